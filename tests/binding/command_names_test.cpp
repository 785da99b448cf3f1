/*
 * Checks that filling a NameTable with the command list numbers each command by its place in the
 * list. A differently cased or empty name looks up as 0, and commandName gives an empty string for
 * 0 and 170.
 */
#include <gtest/gtest.h>

#include <string>

#include "binding/CommandNames.h"
#include "core/NameTable.h"

namespace {

TEST(CommandNames, DictionaryNumbersFollowTheListAndMissIsZero) {
    NameTable dictionary(0);
    fillCommandTable(dictionary);
    const std::pair<const char*, int> cases[] = {
        {"NewOrder", 1},      {"LoadWorldFile", 5}, {"ShutDown", 24},      {"StartGame", 37},
        {"SetTexure", 43},    {"FireKeyDown", 82},  {"ESCAPEKeyDown", 105}, {"FileWrite", 127},
        {"RemoveImage", 168}, {"FindBestPoint", 169}, {"newOrder", 0},      {"", 0},
    };
    for (const auto& [name, number] : cases) EXPECT_EQ(dictionary.lookup(name), number) << name;
    // Looking every name up by its own number shows no two commands share a name, since a
    // duplicate would look up as the other one's number.
    for (int number = 1; number <= kCommandCount; ++number) {
        EXPECT_EQ(dictionary.lookup(commandName(number)), number) << "names are unique";
    }
    EXPECT_STREQ(commandName(0), "");
    EXPECT_STREQ(commandName(170), "");
}

}  // namespace
