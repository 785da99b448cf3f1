/*
 * Checks how MenuButtons finds the button under a point and how many buttons it holds. The fixture
 * adds two overlapping rectangles in group 1 and a circle in group 2, and each table row asks
 * hitTest for the index of the button containing a point within one group, or -1. A second test
 * fills the list to kCapacity and checks that both add methods then refuse.
 */
#include <gtest/gtest.h>

#include "ui/MenuButtons.h"

namespace {

struct HitCase {
    const char* name;
    int x, y, group;
    int expected;
};

// Two overlapping rectangles of group 1, a circle of radius 20 about (300, 300) in group 2.
class MenuButtonHits : public testing::TestWithParam<HitCase> {
protected:
    void SetUp() override {
        // The rectangles span (100, 100) to (150, 140) and (120, 110) to (170, 150), and points on
        // an edge miss. So (150, 120) misses the first but hits the second.
        ASSERT_EQ(buttons.addRectangle(100, 100, 50, 40, 1), 0);
        ASSERT_EQ(buttons.addRectangle(120, 110, 50, 40, 1), 1);
        ASSERT_EQ(buttons.addRound(300, 300, 20, 2), 2);
    }
    MenuButtons buttons;
};

TEST_P(MenuButtonHits, FirstButtonOfTheGroupContainingThePoint) {
    const HitCase& c = GetParam();
    EXPECT_EQ(buttons.hitTest(c.x, c.y, c.group), c.expected);
}

// Rows are name, point, group and expected index. (314, 314) is 14² + 14² = 392 from the centre
// squared, under 20² = 400, so it hits; (320, 300) lies exactly 20 away and misses.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuButtonHits,
    testing::Values(HitCase{"overlap_first_added_wins", 130, 120, 1, 0},
                    HitCase{"second_alone", 160, 140, 1, 1},
                    HitCase{"left_edge_is_outside", 100, 120, 1, -1},
                    HitCase{"top_edge_is_outside", 110, 100, 1, -1},
                    HitCase{"bottom_edge_is_outside", 110, 140, 1, -1},
                    HitCase{"right_edge_of_first_inside_second", 150, 120, 1, 1},
                    HitCase{"group_no_button_has", 130, 120, 9, -1},
                    HitCase{"other_group_ignores_rectangles", 130, 120, 2, -1},
                    HitCase{"circle_centre", 300, 300, 2, 2},
                    HitCase{"inside_circle_near_its_rim", 314, 314, 2, 2},
                    HitCase{"on_the_circle_is_outside", 320, 300, 2, -1},
                    HitCase{"corner_of_the_bounding_square", 318, 318, 2, -1},
                    HitCase{"far_up_and_left_of_the_circle", 0, 0, 2, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuButtons, TheHundredAndFirstButtonIsRefused) {
    MenuButtons buttons;
    for (int i = 0; i < MenuButtons::kCapacity; ++i) {
        // Even indexes add rectangles and odd ones circles, so the one limit covers both kinds;
        // each add returns the new index.
        ASSERT_EQ(i % 2 ? buttons.addRound(i, i, 5, 0) : buttons.addRectangle(i, i, 5, 5, 0), i);
    }
    // Once full, both adds return -1 and the count stays at kCapacity.
    EXPECT_EQ(buttons.addRectangle(0, 0, 10, 10, 0), -1);
    EXPECT_EQ(buttons.addRound(0, 0, 10, 0), -1);
    EXPECT_EQ(buttons.count(), MenuButtons::kCapacity);
}

}  // namespace
