/*
 * Checks the conversions between a volume factor, a level in hundredths of a decibel kept within
 * -9600..0, and a linear gain, including lowering the level with distance. Out-of-range, NaN and
 * infinite-like inputs must clamp, never leave the range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio/VolumeLevel.h"

namespace {

struct VolumeCase {
    float volume;
    int level;
};

// The factor maps linearly onto the range: 0.85 gives -(0.15 * 9600) = -1440; anything above 1
// gives 0, and anything below 0, or NaN, gives -9600.
TEST(VolumeLevel, MapsTheFactorToHundredthsOfADecibelWithinRange) {
    const VolumeCase cases[] = {
        {1.0f, 0},     {0.85f, -1440}, {0.5f, -4800}, {0.0f, -9600},
        {1.5f, 0},     {-0.2f, -9600}, {std::numeric_limits<float>::quiet_NaN(), -9600},
        {1e30f, 0},    {-1e30f, -9600},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.volume);
        EXPECT_EQ(volumeLevel(c.volume), c.level);
    }
}

// -2000 gives 10^-1 = 0.1, and -9600 gives 10^-4.8, about 1.585e-5.
TEST(VolumeLevel, GainIsTenToTheLevelOverTwoThousand) {
    EXPECT_FLOAT_EQ(levelGain(0), 1.0f);
    EXPECT_FLOAT_EQ(levelGain(-2000), 0.1f);
    EXPECT_NEAR(levelGain(-9600), 1.585e-5f, 1e-8f);
}

struct DistanceCase {
    int master;
    float reach;
    float distance;
    int level;
};

// The gain falls linearly to nothing at the reach; the level never leaves -9600..0.
TEST(VolumeLevel, DistanceLowersTheLevelAndStaysInRange) {
    // At half the reach the gain is 0.5, i.e. 2000 * log10(0.5) = -602, added to the master level
    // (-1440 - 602 = -2042); at 80 of 100 the gain is 0.2, i.e. -1397.94, kept as -1397; at or
    // past the reach the level is -9600; a reach of 0 leaves the master level as it is.
    const DistanceCase cases[] = {
        {0, 100.0f, 0.0f, 0},          {0, 100.0f, 50.0f, -602},       {-1440, 100.0f, 50.0f, -2042},
        {0, 100.0f, 80.0f, -1397},     {0, 100.0f, 100.0f, -9600},     {0, 100.0f, 99.9999f, -9600},
        {0, 100.0f, 250.0f, -9600},    {-1440, 0.0f, 0.0f, -1440},     {-9600, 100.0f, 10.0f, -9600},
    };
    for (const DistanceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.master << " " << c.reach << " " << c.distance);
        EXPECT_EQ(distanceLevel(c.master, c.reach, c.distance), c.level);
    }
}

}  // namespace
