#pragma once

#include <array>

// A clickable area a script defined: a rectangle, or a circle about (x, y).
struct MenuButton {
    enum Kind { Rectangle = 0, Round = 1 };
    int index = 0;
    int kind = Rectangle;
    float radius = 0.0f;
    int group = 0;  // what a hit test asks for
    int x = 0, y = 0;
    int width = 0, height = 0;  // rectangles only
};

// The buttons in the order they were added, at most kCapacity.
class MenuButtons {
public:
    static constexpr int kCapacity = 100;

    // The new button's index, or -1 when the list is full.
    int addRectangle(int x, int y, int width, int height, int group);
    int addRound(int x, int y, int radius, int group);

    // The first button of `group` that contains the point, or -1. Edges are outside: a rectangle
    // holds bx < x < bx + width and by < y < by + height, a circle the points nearer its centre
    // than its radius.
    int hitTest(int x, int y, int group) const;

    int count() const { return count_; }

private:
    int add(MenuButton button);

    std::array<MenuButton, kCapacity> buttons_{};
    int count_ = 0;
};
