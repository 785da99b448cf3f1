// Runs the orval-script tool on small script files and checks its exit status
// and both output streams.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Exit status of one run (-1 if the process did not exit normally), with everything it wrote to
// standard output and standard error.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Reads a whole file as bytes; a file that cannot be opened gives an empty string.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

class OrvalScript : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // Each test gets a base path from its own name; the script and the two captured streams
        // use it with .s, .out and .err added.
        base_ = testing::TempDir() + "orval_script_" + name;
        script_ = base_ + ".s";
    }
    void TearDown() override
    {
        // Only these three files are removed; any other path a test creates is its own to clean
        // up.
        for (const char* suffix : {".s", ".out", ".err"})
            std::remove((base_ + suffix).c_str());
    }

    void write(const std::string& text) { std::ofstream(script_, std::ios::binary) << text; }

    // The arguments are joined to the tool path unquoted, so the shell splits them at spaces.
    Outcome run(const std::string& arguments) { return run(std::string(ORVAL_SCRIPT) + " " + arguments, "", ""); }
    // Runs a shell command, wrapped in before and after, with its streams caught.
    Outcome run(const std::string& shell, const char* before, const char* after)
    {
        // before and after wrap only the command and leave the redirections outside, so the
        // streams caught are those of a wrapping sh -c.
        const std::string command = before + shell + after + " >" + base_ + ".out 2>" + base_ + ".err";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(base_ + ".out"), slurp(base_ + ".err")};
    }

    std::string base_;
    std::string script_;
};

TEST_F(OrvalScript, RunsMainAndWritesTheTrace)
{
    // # joins text, so main traces "count 1", and advance(2) then traces 2 * 3.
    write("Game {\n count [1]\n main [() {\n  trace(\"count \" # count);\n  advance(2);\n }]\n"
          " advance [(n) { trace(n * 3); }]\n}\n");
    const Outcome outcome = run(script_);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "count 1\n6\n");
    EXPECT_EQ(outcome.err, "");
}

TEST_F(OrvalScript, RunsTheNamedMethodWithTracing)
{
    write("Game { step [() {\n trace(1);\n}] main [() { trace(0); }] }");
    // With --trace, each traced call first prints a location line naming the file, the method and
    // the called function, then its own output.
    const Outcome outcome = run("--trace " + script_ + " step");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, script_ + ":step:1:trace()\n1\n");
}

TEST_F(OrvalScript, ExitStatusTellsTheKindOfError)
{
    struct Case {
        const char* script;
        int status;
        const char* suffix;  // of the error text, after the file name
    };
    // Statuses by case: 1 for runtime errors, including recursion that is too deep; 2 for a parse
    // error inside a method; 3 for a file missing its closing brace; 4 for self[-1]; 5 for a
    // script without main. An empty suffix only requires that some error text appears.
    const Case cases[] = {
        {"G { main [() {\n\n x = 1 / 0; }] }", 1, ":main:0-Divide by zero error"},
        {"G { main [() { x = ; }] }", 2, ":main:0:Parse error near \"\"\n"},
        {"G { main [() { }] ", 3, ":Expected right brace parsing sub-list"},
        {"G { a [1] main [() { trace(self[-1]); }] }", 4, ""},
        {"G { other [() { }] }", 5, ""},
        {"G { main [() { f(); }] f [() { f(); }] }", 1, ":f:0-Method calls nested too deeply\n"},
    };
    for (const Case& c : cases) {
        write(c.script);
        const Outcome outcome = run(script_);
        EXPECT_EQ(outcome.status, c.status) << c.script;
        EXPECT_EQ(outcome.out, "") << c.script;
        if (*c.suffix)
            EXPECT_EQ(outcome.err, script_ + c.suffix) << c.script;
        else
            EXPECT_FALSE(outcome.err.empty()) << c.script;
    }
}

TEST_F(OrvalScript, TraceBeforeAnErrorStaysOnStandardOutput)
{
    // Output traced before the failure must still reach standard output, followed by the error on
    // standard error.
    write("G { main [() { trace(\"before\"); missing(); }] }");
    const Outcome outcome = run(script_);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "before\n");
    EXPECT_EQ(outcome.err, script_ + ":main:0-Method missing not found\n");
}

// A source that cannot be read is an empty script: nothing answers "main".
TEST_F(OrvalScript, UnreadableSourcesHaveNoMethods)
{
    write("G { main [() { trace(1); }] }");
    const std::string folder = base_ + ".dir";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // A missing file, a folder, a path below an ordinary file and a 300-character file name must
    // all behave the same way.
    const std::string paths[] = {
        base_ + ".absent",
        folder,
        script_ + "/below-a-file.s",
        testing::TempDir() + std::string(300, 'n') + ".s",
    };
    for (const std::string& path : paths) {
        const Outcome outcome = run(path);
        EXPECT_EQ(outcome.status, 5) << path;
        EXPECT_EQ(outcome.out, "") << path;
        // Unlike the errors above, this message has no file name in front.
        EXPECT_EQ(outcome.err, "Method main not found\n") << path;
    }
    // Removed by hand, since TearDown only removes the three suffixed files.
    rmdir(folder.c_str());
}

// AddressSanitizer's allocator ends the process itself when memory runs out.
#if !defined(__SANITIZE_ADDRESS__)
TEST_F(OrvalScript, RunningOutOfMemoryIsARuntimeError)
{
    // Doubling s forty times needs far more memory than the limit allows, so an allocation fails
    // partway through the loop.
    write("G { main [() { trace(\"start\"); s = \"x\"; for i = 0 to 40 { s = s # s; } }] }");
    const std::string command = "ulimit -v 150000; " + std::string(ORVAL_SCRIPT) + " " + script_;
    // The ulimit must apply to the tool's own process, so the whole command runs inside sh -c,
    // which before and after quote.
    const Outcome outcome = run(command, "sh -c '", "'");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "start\n");
    EXPECT_EQ(outcome.err, "Out of memory\n");
}
#endif

TEST_F(OrvalScript, BadCommandLine)
{
    // No arguments and three arguments are both usage errors and give status 64.
    EXPECT_EQ(run("").status, 64);
    EXPECT_EQ(run("a b c").status, 64);
}

}  // namespace
