/*
 * Tests readConfiguration, TokenReader and boundCapacities. readConfiguration reads "KEY# value"
 * tokens into a Configuration on top of its defaults. An unknown key is passed over, the last of a
 * repeated key wins, numbers read as atoi and atof would, a switch is on only for the exact text
 * TRUE, and names are cut to 31 characters. TokenReader splits on whitespace, cuts tokens to 63
 * characters and reads 0 past its end. boundCapacities then brings capacities into range and
 * returns a note for each value it changes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/Configuration.h"
#include "core/TokenReader.h"

namespace {

std::filesystem::path writeTemp(const std::string& text) {
    // Naming the file by process id keeps concurrent runs apart.
    const auto path = std::filesystem::temp_directory_path() / ("orval-config-" + std::to_string(::getpid()));
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anyone reads it.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

struct ConfigCase {
    const char* name;
    std::string file;
    std::function<void(const Configuration&)> check;
};

class ConfigurationFile : public testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigurationFile, Reads) {
    const ConfigCase& c = GetParam();
    const auto path = writeTemp(c.file);
    Configuration config;
    // An existing file reads as true even when it is empty.
    EXPECT_TRUE(readConfiguration(path.string(), config));
    c.check(config);
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ConfigurationFile,
    testing::Values(
        ConfigCase{"empty_keeps_defaults", "",
                   [](const Configuration& c) {
                       EXPECT_EQ(c.maxPawns, 100);
                       EXPECT_EQ(c.worldScale, 32);
                       EXPECT_EQ(c.glowTarget.format, 21);
                       EXPECT_EQ(c.shadowTarget.format, 41);
                       EXPECT_EQ(c.projectTarget.size, 1024);
                       EXPECT_FLOAT_EQ(c.farDistance, 564.0f);
                       EXPECT_EQ(c.gameScript, "gamescript.s");
                       EXPECT_TRUE(c.useGlow);
                       EXPECT_FALSE(c.depthShadow);
                       EXPECT_FLOAT_EQ(c.renderScale, 1.0f);  // today's look: full size, no cap
                       EXPECT_EQ(c.frameRateCap, 0);
                   }},
        ConfigCase{"quality_settings", "RENDERSCALE# 0.5 FRAMERATECAP# 30",
                   [](const Configuration& c) {
                       // Values in range are kept as written.
                       EXPECT_FLOAT_EQ(c.renderScale, 0.5f);
                       EXPECT_EQ(c.frameRateCap, 30);
                   }},
        ConfigCase{"render_scale_below_quarter_is_raised", "RENDERSCALE# 0.1",
                   [](const Configuration& c) { EXPECT_FLOAT_EQ(c.renderScale, 0.25f); }},
        ConfigCase{"render_scale_above_one_is_full_size", "RENDERSCALE# 2",
                   [](const Configuration& c) { EXPECT_FLOAT_EQ(c.renderScale, 1.0f); }},
        ConfigCase{"malformed_render_scale_is_full_size", "RENDERSCALE# half",
                   [](const Configuration& c) { EXPECT_FLOAT_EQ(c.renderScale, 1.0f); }},
        ConfigCase{"worldscale_truncates", "WORLDSCALE# 2.9",
                   [](const Configuration& c) { EXPECT_EQ(c.worldScale, 2); }},
        ConfigCase{"selector_one_is_r16f", "GLOWTARGET# 1 512",
                   [](const Configuration& c) {
                       // Selector 1 gives format 111, the format named in the case name. Selector
                       // 7 is not a choice, so the format stays while the size is still set.
                       // Selectors 0 and 2 give 21 and 41.
                       EXPECT_EQ(c.glowTarget.format, 111);
                       EXPECT_EQ(c.glowTarget.size, 512);
                   }},
        ConfigCase{"selector_seven_keeps_format_sets_size", "GLOWTARGET# 7 512",
                   [](const Configuration& c) {
                       EXPECT_EQ(c.glowTarget.format, 21);
                       EXPECT_EQ(c.glowTarget.size, 512);
                   }},
        ConfigCase{"selector_two_and_zero", "SHADOWTARGET# 0 128 PROJECTTARGET# 2 256",
                   [](const Configuration& c) {
                       EXPECT_EQ(c.shadowTarget.format, 21);
                       EXPECT_EQ(c.projectTarget.format, 41);
                       EXPECT_EQ(c.projectTarget.size, 256);
                   }},
        ConfigCase{"repeated_key_last_wins", "MAXPAWNS# 100\nMAXPAWNS# 5",
                   [](const Configuration& c) { EXPECT_EQ(c.maxPawns, 5); }},
        ConfigCase{"lower_case_true_is_false", "USEGLOW# true WORLDSHADOWS# TRUE",
                   [](const Configuration& c) {
                       // Lower-case "true" reads as off, turning the glow that is on by default
                       // off.
                       EXPECT_FALSE(c.useGlow);
                       EXPECT_TRUE(c.worldShadows);
                   }},
        ConfigCase{"unknown_key_passed_over", "FOO# 12 MAXFONTS# 3",
                   [](const Configuration& c) { EXPECT_EQ(c.maxFonts, 3); }},
        ConfigCase{"menu_name", "MENU# title.s\tGAME#   other.s",
                   [](const Configuration& c) {
                       EXPECT_EQ(c.menuScript, "title.s");
                       EXPECT_EQ(c.gameScript, "other.s");
                   }},
        ConfigCase{"pointlist_false_does_not_clear", "POINTLIST# TRUE POINTLIST# FALSE",
                   [](const Configuration& c) { EXPECT_TRUE(c.pointList); }},
        ConfigCase{"non_numbers_read_zero", "MAXTEXTURES# lots VOLUME# loud",
                   [](const Configuration& c) {
                       // Text that is not a number converts to 0, just as atoi and atof give.
                       EXPECT_EQ(c.maxTextures, 0);
                       EXPECT_FLOAT_EQ(c.volume, 0.0f);
                   }},
        ConfigCase{"key_at_end_without_values_keeps_defaults", "MAXMODELS# 3 FARNEARFOV# 100",
                   [](const Configuration& c) {
                       // FARNEARFOV takes three numbers; with only one left before the end, far is
                       // set and near and field of view keep their defaults.
                       const Configuration defaults;
                       EXPECT_EQ(c.maxModels, 3);
                       EXPECT_FLOAT_EQ(c.farDistance, 100.0f);
                       EXPECT_FLOAT_EQ(c.nearDistance, defaults.nearDistance);
                       EXPECT_FLOAT_EQ(c.fieldOfView, defaults.fieldOfView);
                   }},
        ConfigCase{"name_key_at_end_keeps_default", "MAXMODELS# 3 GAME#",
                   [](const Configuration& c) { EXPECT_EQ(c.gameScript.view(), "gamescript.s"); }},
        ConfigCase{"long_name_cut_to_31", "WEAPONS# abcdefghijklmnopqrstuvwxyz0123456789.orv",
                   [](const Configuration& c) { EXPECT_EQ(c.weaponsFile, "abcdefghijklmnopqrstuvwxyz01234"); }},
        ConfigCase{"over_long_token_is_one_token",
                   "MAXSOUNDS# 7 " + std::string(70, 'A') + "MAXPAWNS# 9 MAXEFFECTS# 4",
                   [](const Configuration& c) {
                       // The 70 A's form one token; MAXPAWNS# is glued to its end, so it is never
                       // read as a key, and MAXEFFECTS after it still reads.
                       EXPECT_EQ(c.maxSounds, 7);
                       EXPECT_EQ(c.maxPawns, 100);  // glued to the long token, so never a key
                       EXPECT_EQ(c.maxEffects, 4);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigurationFileMissing, LeavesDefaultsAndReportsFalse) {
    Configuration config;
    config.maxPawns = 3;
    // A missing file reports false and leaves the values it was given, even ones that are not
    // defaults.
    EXPECT_FALSE(readConfiguration("/nonexistent/configure.orv", config));
    EXPECT_EQ(config.maxPawns, 3);
}

TEST(TokenReader, TokensAreCutAt63AndValuesReadAsAtoiAtof) {
    // "12abc" reads 12 and "-3.5e1x" reads -35, because conversion stops at the first bad
    // character. "True" is not a switch.
    const auto path = writeTemp(std::string(80, 'z') + " 12abc -3.5e1x  \n\t TRUE True");
    TokenReader in;
    ASSERT_TRUE(in.open(path.string()));
    EXPECT_EQ(in.readToken(), std::string(63, 'z'));
    EXPECT_EQ(in.readInt(), 12);
    EXPECT_FLOAT_EQ(in.readFloat(), -35.0f);
    EXPECT_TRUE(in.readSwitch());
    EXPECT_FALSE(in.readSwitch());
    // Trailing whitespace is skipped, so the reader is at its end and a further int reads 0.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(in.readInt(), 0);
    std::filesystem::remove(path);
}

TEST(TokenReader, AFolderIsNotAnOpenableFile) {
    TokenReader in;
    // Opening a folder fails and leaves the reader at its end.
    EXPECT_FALSE(in.open(std::filesystem::temp_directory_path().string()));
    EXPECT_TRUE(in.atEnd());
}

}  // namespace

namespace {

// A capacity no game could fill would have start-up touch gigabytes; it is brought into its bound
// with a line naming what was given and what is used. Values in bounds pass untouched and unnoted.
TEST(ConfigurationBounds, OutOfRangeValuesAreBoundedWithANote) {
    const struct {
        std::string file;
        std::function<int(const Configuration&)> value;
        int expected;
        const char* note;  // null: nothing noted
    } cases[] = {
        {"MAXPAWNS# 2147483647", [](const Configuration& c) { return c.maxPawns; }, 4096,
         "Configuration Value Out Of Range: MAXPAWNS# 2147483647, Using 4096"},
        {"MAXSEGMENTS# -3", [](const Configuration& c) { return c.maxSegments; }, 0,
         "Configuration Value Out Of Range: MAXSEGMENTS# -3, Using 0"},
        {"PROJECTTARGET# 2 1000000", [](const Configuration& c) { return c.projectTarget.size; }, 8192,
         "Configuration Value Out Of Range: PROJECTTARGET# 1000000, Using 8192"},
        {"MAXTEXTURES# 16384", [](const Configuration& c) { return c.maxTextures; }, 16384, nullptr},
        {"", [](const Configuration& c) { return c.maxSounds; }, 50, nullptr},
        // Beyond an int, or not a number: the nearest int, or 0, never an undefined conversion.
        {"WORLDSCALE# 3.2e11", [](const Configuration& c) { return c.worldScale; }, 2147483647, nullptr},
        {"WORLDSCALE# -3.2e11", [](const Configuration& c) { return c.worldScale; }, -2147483647 - 1, nullptr},
        {"WORLDSCALE# nan", [](const Configuration& c) { return c.worldScale; }, 0, nullptr},
    };
    // The note for PROJECTTARGET quotes only the size, not the selector. WORLDSCALE values beyond
    // an int saturate and NaN gives 0, all without a note.
    for (const auto& c : cases) {
        const auto path = writeTemp(c.file);
        Configuration config;
        ASSERT_TRUE(readConfiguration(path.string(), config));
        // Bounding runs after reading, on the finished configuration; the returned list is empty
        // when nothing was changed.
        const std::vector<std::string> notes = boundCapacities(config);
        EXPECT_EQ(c.value(config), c.expected) << c.file;
        EXPECT_EQ(notes, c.note ? std::vector<std::string>{c.note} : std::vector<std::string>{}) << c.file;
        std::filesystem::remove(path);
    }
}

}  // namespace
