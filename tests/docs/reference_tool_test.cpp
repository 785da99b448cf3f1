// orval-reference refuses a reference that misses or misnames a command, field or message, and a page
// that is stale or quotes a message the engine no longer writes. Each case runs the tool on a copy of
// the manual's description files beside the engine's own sources, with one fault put in.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The ORVAL_SOURCE_DIR macro names the source tree; the copied reference files and the linked
// engine folders below are taken from it.
const fs::path kSource = ORVAL_SOURCE_DIR;

struct Outcome {
    int status = -1;
    std::string errors;
};

// Each run builds a folder named by the process id. remove_all first clears anything a previous
// run with the same id left behind, so the copy starts from the shipped files.
class ReferenceTool : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("orval-reference-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "docs");
        fs::copy(kSource / "docs" / "reference", root / "docs" / "reference");
        // The engine folders are linked, not copied, because the tool only reads them. Only the
        // reference files, which the faults edit, are real copies.
        for (const char* folder : {"actors", "audio", "binding", "core", "engine", "input", "models", "particles", "physics",
                                   "render", "ui", "world"}) {
            fs::create_directory_symlink(kSource / folder, root / folder);
        }
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path reference(const char* name) const { return root / "docs" / "reference" / name; }

    // Opening in append mode puts the text after the file's last line. Each fault text therefore
    // ends in its own newline.
    void append(const char* name, const std::string& text) const {
        std::ofstream(reference(name), std::ios::app) << text;
    }

    // Drops the line that starts with `start`.
    void dropLine(const char* name, const std::string& start) const {
        // The file is read whole and closed before the ofstream below truncates it. Every line not
        // starting with `start` is written back with a newline.
        std::ifstream in(reference(name));
        std::ostringstream kept;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind(start, 0) != 0) kept << line << "\n";
        }
        in.close();
        std::ofstream(reference(name)) << kept.str();
    }

    // The root is passed first, then the arguments. Standard output is thrown away and standard
    // error lands in errors.txt. The status is -1 when the tool did not exit normally.
    Outcome run(const std::string& arguments) const {
        const fs::path errors = root / "errors.txt";
        const std::string command = std::string(ORVAL_REFERENCE) + " '" + root.string() + "' " + arguments + " > /dev/null 2> '" +
                                    errors.string() + "'";
        const int raw = std::system(command.c_str());
        std::ifstream in(errors);
        std::ostringstream text;
        text << in.rdbuf();
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
    }

    fs::path root;
};

TEST_F(ReferenceTool, AnUnchangedCopyPasses) {
    // A plain copy checked with --check must exit 0; on failure the tool's messages are printed.
    const Outcome outcome = run("--check");
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
}

// One fault put into one file of the copy: a line added, or the line that starts with `text` removed.
struct Fault {
    // name labels the trace, and file is a file in docs/reference. drop chooses between dropLine
    // and append, and text is the prefix to drop or the line to add. arguments is passed to the
    // tool, and reported must appear in its error output.
    const char* name;
    const char* file;
    bool drop;
    const char* text;
    const char* arguments;
    const char* reported;
};

TEST_F(ReferenceTool, RefusesEachKindOfFault) {
    const Fault faults[] = {
        {"a command that is not the engine's", "commands.txt", false, "Teleport | x: float | none | any | Moves.\n",
         "", "\"Teleport\" is not an engine command"},
        {"a command without its line", "commands.txt", true, "Strafe |", "", "the engine command \"Strafe\" has no line"},
        {"a field without its line", "fields.txt", true, "playerHit |", "", "the engine field \"playerHit\" has no line"},
        {"a field that is not the engine's", "fields.txt", false, "playerMana | int | no | Magic.\n", "",
         "\"playerMana\" is not an engine field"},
        {"a line with a cell missing", "fields.txt", false, "Timer | float\n", "", "expected 4 cells"},
        {"a message the engine does not write", "messages.txt", false, "Could Not Load Dreams. | Sleep. | Wake.\n", "",
         "\"Could Not Load Dreams.\" is not a message the engine writes"},
        {"a stale page", "script-reference.md", false, "edited by hand\n", "--check", "script-reference.md is stale"},
        {"a hand-written page quoting a message that is gone", "data-files.md", false,
         "\nSee \"Could Not Load Pointz\".\n", "--check", "\"Could Not Load Pointz\" is not a message the engine writes"},
    };
    // Each fault gets a fresh copy from TearDown and SetUp, so faults never pile up and each
    // message is caused by its own fault alone.
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        TearDown();
        SetUp();
        if (fault.drop) {
            dropLine(fault.file, fault.text);
        } else {
            append(fault.file, fault.text);
        }
        const Outcome outcome = run(fault.arguments);
        // Every fault must end the tool with status 1. The page faults run with --check, and the
        // description-file faults run with no arguments.
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.errors.find(fault.reported), std::string::npos) << outcome.errors;
    }
}

}  // namespace
