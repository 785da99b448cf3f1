#include <gtest/gtest.h>

#include "gfx/Device.h"
#include "render/ScreenQuads.h"

namespace {

struct Corner {
    float x, y, u, v;
};

void expectQuad(const ScreenQuad& quad, const Corner (&expected)[4]) {
    for (int i = 0; i < 4; ++i) {
        const ScreenVertex& v = quad[static_cast<std::size_t>(i)];
        EXPECT_FLOAT_EQ(v.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(v.y, expected[i].y) << i;
        EXPECT_FLOAT_EQ(v.u, expected[i].u) << i;
        EXPECT_FLOAT_EQ(v.v, expected[i].v) << i;
        EXPECT_EQ(v.z, 1.0f);
        EXPECT_EQ(v.rhw, 1.0f);
        EXPECT_EQ(v.colour, 0xFFFFFFFFu);
    }
}

// A viewport of 400 x 300 at (10, 20) on an 800 x 600 screen: texture coordinates reach the
// viewport's share of the screen; the glow quad spans the glow size from the viewport's corner.
TEST(ScreenQuads, CornersFollowTheViewportAndTheGlowSize) {
    const gfx::Viewport viewport{10, 20, 400, 300, 0.0f, 1.0f};
    expectQuad(viewportQuad(viewport, 800, 600),
               {{10, 20, 0, 0}, {10, 320, 0, 0.5f}, {410, 20, 0.5f, 0}, {410, 320, 0.5f, 0.5f}});
    expectQuad(glowQuad(viewport, 800, 600, 256),
               {{10, 20, 0, 0}, {10, 256, 0, 0.5f}, {256, 20, 0.5f, 0}, {256, 256, 0.5f, 0.5f}});
}

}  // namespace
