// Runs the orval-script tool on small script files and checks its exit status
// and both output streams.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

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
        base_ = testing::TempDir() + "orval_script_" + name;
        script_ = base_ + ".s";
    }
    void TearDown() override
    {
        for (const char* suffix : {".s", ".out", ".err"})
            std::remove((base_ + suffix).c_str());
    }

    void write(const std::string& text) { std::ofstream(script_, std::ios::binary) << text; }

    Outcome run(const std::string& arguments)
    {
        const std::string command = std::string(ORVAL_SCRIPT) + " " + arguments + " >" + base_ + ".out 2>" + base_ + ".err";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(base_ + ".out"), slurp(base_ + ".err")};
    }

    std::string base_;
    std::string script_;
};

TEST_F(OrvalScript, RunsMainAndWritesTheTrace)
{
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
    write("G { main [() { trace(\"before\"); missing(); }] }");
    const Outcome outcome = run(script_);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "before\n");
    EXPECT_EQ(outcome.err, script_ + ":main:0-Method missing not found\n");
}

TEST_F(OrvalScript, MissingFileHasNoMethods)
{
    const Outcome outcome = run(base_ + ".absent");
    EXPECT_EQ(outcome.status, 5);
}

TEST_F(OrvalScript, BadCommandLine)
{
    EXPECT_EQ(run("").status, 64);
    EXPECT_EQ(run("a b c").status, 64);
}

}  // namespace
