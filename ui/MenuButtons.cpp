/*
 * Stores script-defined clickable areas in a fixed array and answers which one contains a point.
 * Two builders fill one shape's fields, and a shared add stamps the index and stores the button.
 * Hit testing scans in the order buttons were added, so where areas of one group overlap, the
 * earliest wins.
 */
#include "ui/MenuButtons.h"

namespace {

bool contains(const MenuButton& b, int x, int y) {
    if (b.kind == MenuButton::Rectangle) return b.x < x && x < b.x + b.width && b.y < y && y < b.y + b.height;
    const double dx = x - b.x;
    const double dy = y - b.y;
    // Computed in doubles so squaring large offsets cannot overflow int. For centre (10, 10),
    // radius 5 and point (13, 14), 9 + 16 = 25 is not below 25, so the point is outside.
    return dx * dx + dy * dy < static_cast<double>(b.radius) * b.radius;
}

}  // namespace

int MenuButtons::add(MenuButton button) {
    if (count_ >= kCapacity) return -1;
    // The stored index equals the array slot, so hitTest can return it as it stands.
    button.index = count_;
    buttons_[static_cast<std::size_t>(count_)] = button;
    return count_++;
}

int MenuButtons::addRectangle(int x, int y, int width, int height, int group) {
    MenuButton button;
    button.kind = MenuButton::Rectangle;
    button.group = group;
    button.x = x;
    button.y = y;
    button.width = width;
    button.height = height;
    return add(button);
}

int MenuButtons::addRound(int x, int y, int radius, int group) {
    MenuButton button;
    button.kind = MenuButton::Round;
    button.radius = static_cast<float>(radius);
    button.group = group;
    button.x = x;
    button.y = y;
    return add(button);
}

int MenuButtons::hitTest(int x, int y, int group) const {
    for (int i = 0; i < count_; ++i) {
        const MenuButton& button = buttons_[static_cast<std::size_t>(i)];
        if (button.group == group && contains(button, x, y)) return button.index;
    }
    return -1;
}
