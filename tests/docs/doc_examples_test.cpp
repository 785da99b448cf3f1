// Every script example in the manual runs through orval-script and must print exactly the output the
// manual shows beside it. An example is a fenced block whose info string is "script example=NAME"
// (optionally "method=M"), followed by a block "output" (optionally "status=N" for the exit status).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Fence {
    std::string info;
    std::string body;
    int line = 0;
};

struct Example {
    std::string page;
    int line = 0;
    std::string name;
    std::string method = "main";
    std::string code;
    std::string output;
    int status = 0;
};

// The value of "key=value" among the words of an info string, or "" when absent.
std::string infoValue(const std::string& info, const std::string& key) {
    std::istringstream words(info);
    for (std::string word; words >> word;) {
        if (word.rfind(key + "=", 0) == 0) return word.substr(key.size() + 1);
    }
    return {};
}

std::vector<Fence> fencesOf(const fs::path& page) {
    std::vector<Fence> fences;
    std::ifstream in(page);
    std::string line;
    Fence* open = nullptr;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.rfind("```", 0) != 0) {
            if (open) open->body += line + "\n";
            continue;
        }
        if (open) {
            open = nullptr;
        } else {
            fences.push_back({line.substr(3), "", number});
            open = &fences.back();
        }
    }
    return fences;
}

// The examples of a page; a script example without an output block right after it is an error.
std::vector<Example> examplesOf(const fs::path& page) {
    std::vector<Example> examples;
    const std::vector<Fence> fences = fencesOf(page);
    for (std::size_t i = 0; i < fences.size(); ++i) {
        if (fences[i].info.rfind("script example=", 0) != 0) continue;
        Example example;
        example.page = page.filename().string();
        example.line = fences[i].line;
        example.name = infoValue(fences[i].info, "example");
        if (const std::string method = infoValue(fences[i].info, "method"); !method.empty()) example.method = method;
        example.code = fences[i].body;
        if (i + 1 < fences.size() && fences[i + 1].info.rfind("output", 0) == 0) {
            example.output = fences[i + 1].body;
            const std::string status = infoValue(fences[i + 1].info, "status");
            example.status = status.empty() ? 0 : std::stoi(status);
        } else {
            ADD_FAILURE() << page << ":" << fences[i].line << ": example " << example.name << " has no output block";
        }
        examples.push_back(example);
    }
    return examples;
}

std::string withoutFinalNewlines(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// Runs the example from its own folder, so error texts name the file as the manual shows it.
void runExample(const Example& example, const fs::path& folder, std::string& output, int& status) {
    const std::string file = example.name + ".s";
    std::ofstream(folder / file) << example.code;
    const std::string command = "cd '" + folder.string() + "' && '" ORVAL_SCRIPT "' " + file + " " + example.method + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    const int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::vector<Example> manualExamples() {
    std::vector<Example> examples;
    for (const auto& item : fs::recursive_directory_iterator(fs::path(ORVAL_SOURCE_DIR) / "docs")) {
        if (item.path().extension() != ".md") continue;
        for (Example& example : examplesOf(item.path())) examples.push_back(std::move(example));
    }
    return examples;
}

TEST(DocExamples, EveryExamplePrintsWhatTheManualShows) {
    const std::vector<Example> examples = manualExamples();
    ASSERT_FALSE(examples.empty()) << "no script examples found under docs/";
    const fs::path folder = fs::temp_directory_path() / ("orval-doc-examples-" + std::to_string(getpid()));
    fs::create_directories(folder);
    for (const Example& example : examples) {
        SCOPED_TRACE(example.page + ":" + std::to_string(example.line) + " example " + example.name);
        std::string output;
        int status = -1;
        runExample(example, folder, output, status);
        EXPECT_EQ(withoutFinalNewlines(output), withoutFinalNewlines(example.output));
        EXPECT_EQ(status, example.status);
    }
    fs::remove_all(folder);
}

TEST(DocExamples, ExampleNamesAreUnique) {
    std::set<std::string> names;
    for (const Example& example : manualExamples()) {
        EXPECT_TRUE(names.insert(example.name).second) << example.page << ":" << example.line << ": " << example.name;
    }
}

}  // namespace
