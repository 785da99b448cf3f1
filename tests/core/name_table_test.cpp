/*
 * Tests NameTable's hash and bucket rule and its insert and lookup, then checks that HashManager's
 * clearLevelTables empties the texture and model tables while the sound and command tables keep
 * their entries. Each table is built with the value that lookup returns for a name it does not
 * hold, as the tests read it.
 */
#include <gtest/gtest.h>

#include "core/HashManager.h"

namespace {

// One expected result per name; a bucket of -1 marks the hash that bucketOf gives no bucket. For
// example, "ab" is 4 * 97 + 98 = 486.
struct HashCase {
    const char* name;
    std::int32_t hash;
    int bucket;
};

// Hand-computed with h = 4h + c over signed bytes.
const HashCase kHashCases[] = {
    {"", 0, 0},
    {"a", 97, 97},
    {"ab", 486, 486},
    {"vzwxz", 40522, 486},                             // shares a bucket with "ab"
    {"\xff", -1, 1},                                   // bytes above 127 count as negative
    {"acccccccccccdacd", INT32_MIN, -1},               // the one hash without a bucket
};

TEST(NameTable, HashAndBucketRule) {
    for (const HashCase& c : kHashCases) {
        EXPECT_EQ(NameTable::hash(c.name), c.hash) << c.name;
        EXPECT_EQ(NameTable::bucketOf(c.hash), c.bucket) << c.name;
    }
}

// A repeated insert returns false and keeps the first value, and names sharing bucket 486 still
// keep their own values.
TEST(NameTable, FirstValueKeptAndCollisionsKeptApart) {
    NameTable table(-1);
    EXPECT_TRUE(table.insert("ab", 1));
    EXPECT_TRUE(table.insert("vzwxz", 2));
    EXPECT_FALSE(table.insert("ab", 3));
    EXPECT_EQ(table.lookup("ab"), 1);
    EXPECT_EQ(table.lookup("vzwxz"), 2);
    EXPECT_EQ(table.lookup("AB"), -1);  // case matters
}

// The empty name and the name whose hash has no bucket are both refused, so lookup gives the miss
// value 0 for them.
TEST(NameTable, UnstorableNamesAndMissValues) {
    NameTable commands(0);
    EXPECT_FALSE(commands.insert("", 5));
    EXPECT_FALSE(commands.insert("acccccccccccdacd", 5));
    EXPECT_EQ(commands.lookup("acccccccccccdacd"), 0);
    EXPECT_EQ(commands.lookup(""), 0);
    EXPECT_EQ(commands.lookup("Nothing"), 0);
}

// After clearing, textures and models give their miss value -1. Sounds and commands still hold
// what was put in. The last two lines check only the miss values of renderStates (0) and
// particleEffects (-1).
TEST(HashManager, LevelTablesClearOthersStay) {
    HashManager tables;
    tables.textures.insert("rock.png", 0);
    tables.models.insert("tree.x", 0);
    tables.sounds.insert("shot", 0);
    tables.commands.insert("Quit", 1);
    tables.clearLevelTables();
    EXPECT_EQ(tables.textures.lookup("rock.png"), -1);
    EXPECT_EQ(tables.models.lookup("tree.x"), -1);
    EXPECT_EQ(tables.sounds.lookup("shot"), 0);
    EXPECT_EQ(tables.commands.lookup("Quit"), 1);
    EXPECT_EQ(tables.renderStates.lookup("Quit"), 0);
    EXPECT_EQ(tables.particleEffects.lookup("Quit"), -1);
}

}  // namespace
