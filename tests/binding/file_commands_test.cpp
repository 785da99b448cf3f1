/*
 * Drives the FileWrite and ReadFromFile script commands through the shared script fixture, against
 * files in the game root. The tests cover truncating versus appending, reading the token that
 * follows a key, the 31-character cut on file names, and names that lead out of the game root.
 * Each test first loads an empty game script so that commands can be called. ReadFromFile's result
 * is compared with a marker so that "no result at all" can be told apart from an empty string.
 */
#include "ScriptFixture.h"

namespace {

using Lines = std::vector<std::string>;

skValue text(const std::string& s) { return skValue(skText(s.c_str())); }

class FileCommands : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // Commands can only be called once a script is loaded, and an empty source is enough for
        // that.
        ASSERT_TRUE(load(""));
    }
    void fileWrite(const std::string& file, const std::string& line, bool append) {
        command("FileWrite", {text(file), text(line), skValue(append)});
    }
    // ReadFromFile's result, or the marker when it gives none.
    skValue readFromFile(const std::string& file, const std::string& key) {
        return command("ReadFromFile", {text(file), text(key)}, skValue(kNoResult));
    }
    // An Int result equal to this value means the command gave nothing, as opposed to an empty
    // String.
    static constexpr int kNoResult = -12345;
};

TEST_F(FileCommands, WriteTruncatesOrAppends) {
    fileWrite("out.txt", "first", false);
    fileWrite("out.txt", "second", false);
    EXPECT_EQ(readLines("out.txt"), Lines{"second"});
    fileWrite("out.txt", "third", true);
    EXPECT_EQ(readLines("out.txt"), (Lines{"second", "third"}));
}

TEST_F(FileCommands, ReadFindsTheTokenAfterTheKey) {
    writeFile("keys.txt", "speed 4\nname   bob\n");
    const struct {
        const char* file;
        const char* key;
        skValue::Kind kind;
        const char* result;
    } cases[] = {
        {"keys.txt", "name", skValue::Kind::String, "bob"},
        {"keys.txt", "speed", skValue::Kind::String, "4"},
        {"keys.txt", "bob", skValue::Kind::String, ""},  // the key is the last token: nothing follows it
        {"keys.txt", "Name", skValue::Kind::Int, nullptr},  // keys match exactly
        {"keys.txt", "colour", skValue::Kind::Int, nullptr},
        {"missing.txt", "name", skValue::Kind::String, ""},
    };
    // A case with a null result expects the Int marker, which is distinct from the empty String
    // that a missing file or a trailing key yields.
    for (const auto& c : cases) {
        const skValue result = readFromFile(c.file, c.key);
        ASSERT_EQ(result.kind(), c.kind) << c.file << " " << c.key;
        if (c.result) {
            EXPECT_STREQ(result.asText().c_str(), c.result) << c.key;
        } else {
            EXPECT_EQ(result.asInt(), kNoResult) << c.key;
        }
    }
}

TEST_F(FileCommands, FileNamesAreCutAt31Characters) {
    // Thirty-one n's plus a suffix: everything past the 31st character, extension included, is
    // dropped, so the file lands under the bare 31-character name.
    const std::string longName = std::string(31, 'n') + "-ignored.txt";
    fileWrite(longName, "kept", false);
    EXPECT_EQ(readLines(std::string(31, 'n')), Lines{"kept"});
    writeFile(std::string(31, 'k'), "key value");
    // Appending ".txt" still reaches the file named with 31 k's, because the cut removes the
    // extension.
    EXPECT_STREQ(readFromFile(std::string(31, 'k') + ".txt", "key").asText().c_str(), "value");
}

TEST_F(FileCommands, NamesOutsideTheGameRootFailAsUnopenableFiles) {
    // Short enough that the cut leaves each name whole.
    const std::filesystem::path outside = root.parent_path() / ("o" + std::to_string(::getpid()) + ".txt");
    std::filesystem::remove(outside);
    // A link in the game root that leads out counts as leaving it, dangling or not.
    std::filesystem::create_symlink(outside, root / "link.txt");
    // Four ways out: a parent step, an absolute path, a name with backslash-separated parent
    // steps, and the link.
    const std::string names[] = {"../" + outside.filename().string(), outside.string(),
                                 "data\\..\\..\\" + outside.filename().string(), "link.txt"};
    for (const std::string& name : names) {
        fileWrite(name, "escaped", false);
        EXPECT_FALSE(std::filesystem::exists(outside)) << name;
        // The outside file is created only after the write check, so a read that escaped would
        // find "escaped"; an empty String result shows it failed like a missing file.
        std::ofstream(outside) << "key escaped\n";
        const skValue result = readFromFile(name, "key");
        EXPECT_EQ(result.kind(), skValue::Kind::String) << name;
        EXPECT_STREQ(result.asText().c_str(), "") << name;
        std::filesystem::remove(outside);
    }
}

}  // namespace
