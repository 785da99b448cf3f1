/*
 * Tests SkyBoxManager through the level loader and by drawing. SetUp writes six solid-colour 8 x 8
 * face images, and faceNames lists them in the order of the level's sky section.
 * levelLoaders.skyBox or loadSkyBox turns them into a cube texture plus per-face textures. Drawing
 * tests place the eye with lookFrom, clear to opaque black, call drawSkyBox and read back pixels,
 * so each face's colour shows which face is where. Other tests check the box's world matrix and
 * vertices, depth handling against other geometry, sampling along a seam, and that a failed load
 * leaves no sky.
 */
#include <cmath>
#include <numbers>

#include "WorldFixture.h"
#include "gfx/D3DConstants.h"
#include "gfx/Texture.h"
#include "world/SkyBoxGeometry.h"

namespace {

constexpr int kSize = RenderGlFixture::kScreenSize;

// One colour per name of the level's sky section, in its order: top, -X, +X, +Z, -Z, bottom.
struct SkyFace {
    // This is the file name that is written and passed to the loader.
    const char* name;
    // The colours all differ, so one pixel is enough to tell which face is showing.
    std::uint32_t rgb;
    // This is the cube face the image must end up on.
    unsigned cubeFace;
};
constexpr SkyFace kFaces[6] = {
    {"top.png", 0xFF0000, gfx::D3DCUBEMAP_FACE_POSITIVE_Y},   {"left.png", 0x00FF00, gfx::D3DCUBEMAP_FACE_NEGATIVE_X},
    {"right.png", 0x0000FF, gfx::D3DCUBEMAP_FACE_POSITIVE_X}, {"front.png", 0xFFFF00, gfx::D3DCUBEMAP_FACE_POSITIVE_Z},
    {"back.png", 0x00FFFF, gfx::D3DCUBEMAP_FACE_NEGATIVE_Z},  {"bottom.png", 0xFF00FF, gfx::D3DCUBEMAP_FACE_NEGATIVE_Y},
};

class SkyBoxTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Each face is 8 x 8; a face of another size fails the load, as the last test shows.
        for (const SkyFace& face : kFaces) writeColour(face.name, face.rgb, 8);
    }
    // The names are copied in kFaces order, which the loader maps to cube faces.
    static std::array<Name32, 6> faceNames() {
        std::array<Name32, 6> names;
        for (int i = 0; i < 6; ++i) names[i] = kFaces[i].name;
        return names;
    }
    std::uint32_t centreAfterDrawing(float yaw, float pitch) {
        // The eye is placed off the origin, so the checks also show that the box follows the eye.
        lookFrom({5.0f, 3.0f, -7.0f}, yaw, pitch);
        // Clearing to black makes any pixel the sky did not cover fail the colour check.
        device->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        engine->skyBox->drawSkyBox(*engine);
        return readBack()[static_cast<std::size_t>(kSize / 2 * kSize + kSize / 2)];
    }
};

TEST_F(SkyBoxTest, LevelOrderFillsTheCubeFaces) {
    // A result of 0 means the sky loaded.
    ASSERT_EQ(engine->levelLoaders.skyBox(faceNames()), 0);
    ASSERT_NE(engine->skyBox->cubeTexture(), nullptr);
    std::vector<std::uint32_t> texels;
    for (const SkyFace& face : kFaces) {
        // Texel 0 of mip level 0 on each cube face must carry that face's colour with full alpha,
        // which proves the name-to-face order.
        ASSERT_TRUE(device->readSurface(*engine->skyBox->cubeTexture()->faceSurface(face.cubeFace, 0), texels));
        EXPECT_EQ(texels[0], 0xFF000000 | face.rgb) << face.name;
        // The separate per-face texture must hold the same image.
        ASSERT_TRUE(engine->skyBox->faceTexture(face.cubeFace)->readArgb(texels));
        EXPECT_EQ(texels[0], 0xFF000000 | face.rgb) << face.name;
    }
}

// Looking along each axis from anywhere shows that axis's face: the box surrounds the eye.
TEST_F(SkyBoxTest, TheBoxSurroundsTheEyeWithEachFaceWhereItBelongs) {
    ASSERT_EQ(engine->levelLoaders.skyBox(faceNames()), 0);
    // Yaw 0 looks along +Z and each quarter turn of yaw turns towards +X. Positive pitch looks
    // down and negative pitch looks up.
    const float quarter = std::numbers::pi_v<float> / 2.0f;
    struct Case {
        const char* view;
        float yaw, pitch;
        std::uint32_t rgb;
    };
    const Case cases[] = {
        {"+Z", 0.0f, 0.0f, 0xFFFF00},          {"+X", quarter, 0.0f, 0x0000FF}, {"-Z", 2 * quarter, 0.0f, 0x00FFFF},
        {"-X", -quarter, 0.0f, 0x00FF00},      {"down", 0.0f, 0.95f, 0xFF00FF}, {"up", 0.0f, -0.95f, 0xFF0000},
    };
    for (const Case& c : cases) EXPECT_EQ(centreAfterDrawing(c.yaw, c.pitch), 0xFF000000 | c.rgb) << c.view;
}

TEST_F(SkyBoxTest, TheBoxIsCentredTwoUnitsAboveTheEye) {
    const math::Vec3 eye{12.0f, -4.0f, 30.0f};
    // boxWorld takes the negated eye. For example, eye (12, -4, 30) gives the translation (12, -2,
    // 30).
    const math::Matrix world = SkyBoxManager::boxWorld(-eye);
    EXPECT_EQ(world.m[3][0], eye.x);
    EXPECT_EQ(world.m[3][1], eye.y + 2.0f);
    EXPECT_EQ(world.m[3][2], eye.z);
    // Every vertex lies on its face's plane of the unit cube.
    const auto vertices = sky::boxVertices();
    // Vertices come in fours, one face per four, in the order +x, -x, +y, -y, +z, -z. For example,
    // vertex 9 is on face 2, so its y is 1.
    const int axis[6] = {0, 0, 1, 1, 2, 2};
    const float side[6] = {1, -1, 1, -1, 1, -1};
    for (int v = 0; v < 24; ++v) {
        const float coordinate[3] = {vertices[v].x, vertices[v].y, vertices[v].z};
        EXPECT_EQ(coordinate[axis[v / 4]], side[v / 4]) << "vertex " << v;
    }
}

// Drawn after the ground, the sky leaves it in place; drawn first, it leaves no depth behind.
TEST_F(SkyBoxTest, TheSkyStaysBehindGeometry) {
    ASSERT_EQ(engine->levelLoaders.skyBox(faceNames()), 0);
    // From the origin looking along +Z, the quad 2 ahead covers the centre, and the front face
    // shows around it.
    lookFrom({0.0f, 0.0f, 0.0f}, 0.0f, 0.0f);
    const struct {
        float x, y, z;
        std::uint32_t colour;
    } quad[4] = {{-0.5f, 0.5f, 2, 0xFF808080}, {0.5f, 0.5f, 2, 0xFF808080}, {-0.5f, -0.5f, 2, 0xFF808080}, {0.5f, -0.5f, 2, 0xFF808080}};
    // With no lighting and no texture, the quad shows its own grey.
    const auto drawQuad = [&] {
        device->setTransform(gfx::D3DTS_VIEW, engine->camera->view());
        device->setTransform(gfx::D3DTS_PROJECTION, engine->camera->projection());
        device->setRenderState(gfx::D3DRS_LIGHTING, 0);
        device->setTexture(0, nullptr);
        device->setFvf(gfx::D3DFVF_XYZ | gfx::D3DFVF_DIFFUSE);
        device->drawPrimitiveUp(gfx::D3DPT_TRIANGLESTRIP, 2, quad, sizeof quad[0]);
    };
    // Drawn first, the sky must leave depth at the cleared value so the quad still passes. Drawn
    // last, it must not cover the quad.
    for (const bool skyFirst : {true, false}) {
        device->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        if (skyFirst) engine->skyBox->drawSkyBox(*engine);
        drawQuad();
        if (!skyFirst) engine->skyBox->drawSkyBox(*engine);
        const auto frame = readBack();
        EXPECT_EQ(frame[static_cast<std::size_t>(kSize / 2 * kSize + kSize / 2)], 0xFF808080u) << skyFirst;
        // Pixel (2, 2), near the top-left corner, lies outside the quad and shows the front face's
        // yellow.
        EXPECT_EQ(frame[static_cast<std::size_t>(2 * kSize + 2)], 0xFFFFFF00u) << "the sky around it, " << skyFirst;
    }
}

// Where two faces meet, each shows only its own image: the front face's top edge must not pick up
// the white of its own bottom row, as a wrapping sampler would blend it in along the seam.
TEST_F(SkyBoxTest, AFaceEdgeShowsOnlyThatFacesImage) {
    constexpr int kFaceSize = 8;
    std::vector<std::uint8_t> front;
    // The front face becomes yellow with a white bottom row, in 3-channel RGB.
    for (int row = 0; row < kFaceSize; ++row) {
        for (int column = 0; column < kFaceSize; ++column) {
            const bool bottom = row == kFaceSize - 1;
            front.insert(front.end(), {0xFF, 0xFF, static_cast<std::uint8_t>(bottom ? 0xFF : 0x00)});
        }
    }
    // This overwrites the front image written in SetUp before the sky is loaded.
    ASSERT_TRUE(stbi_write_png((root / "textures" / "front.png").c_str(), kFaceSize, kFaceSize, 3, front.data(),
                               kFaceSize * 3));
    ASSERT_EQ(engine->levelLoaders.skyBox(faceNames()), 0);
    // The box's top front edge lies 12 units up and 10 ahead of the eye (the box is 10 each way and
    // stands 2 above the eye): look straight at it, so the middle column crosses the seam.
    const std::uint32_t before = device->samplerState(0, gfx::D3DSAMP_ADDRESSU);
    // A negative pitch looks up. atan(12 / 10) aims straight at the top front edge.
    lookFrom({}, 0.0f, -std::atan(12.0f / 10.0f));
    device->clear(gfx::D3DCLEAR_TARGET | gfx::D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    engine->skyBox->drawSkyBox(*engine);
    const auto frame = readBack();
    for (int row = 0; row < kSize; ++row) {
        // The alpha is masked off. Only the front's yellow or the top's red may appear; white from
        // the bottom row would mean blending across the seam.
        const std::uint32_t colour = frame[static_cast<std::size_t>(row * kSize + kSize / 2)] & 0xFFFFFF;
        EXPECT_TRUE(colour == 0xFFFF00 || colour == 0xFF0000) << "row " << row << std::hex << " colour " << colour;
    }
    EXPECT_EQ(device->samplerState(0, gfx::D3DSAMP_ADDRESSU), before) << "later draws keep their addressing";
}

TEST_F(SkyBoxTest, AMissingOrMismatchedFaceFailsTheLoadAndLeavesNoSky) {
    writeColour("large.png", 0x123456, 16);
    struct Case {
        int slot;
        const char* name;
    };
    // The cases are a missing top (slot 0), a missing bottom (slot 5) and a 16 x 16 front (slot 3)
    // among 8 x 8 faces.
    for (const Case& c : {Case{0, "absent.png"}, Case{5, "absent.png"}, Case{3, "large.png"}}) {
        auto names = faceNames();
        names[c.slot] = c.name;
        EXPECT_LT(engine->skyBox->loadSkyBox(*engine, names), 0) << c.slot << " " << c.name;
        EXPECT_FALSE(engine->skyBox->loaded());
        EXPECT_EQ(engine->skyBox->cubeTexture(), nullptr);
    }
    // The bottom face names a file that does not exist, so the section is found but the load
    // fails.
    writeFile("data/level.orv", "SKYBOX# top.png left.png right.png front.png back.png nowhere.png");
    loadLevel(*engine, "level.orv");
    EXPECT_TRUE(logged("Found SkyBox."));
    EXPECT_TRUE(logged("Failed to Load SkyBox."));
    // The log is cleared so the next check sees only the second load's messages.
    engine->messageLog.clear();
    writeFile("data/level.orv", "SKYBOX# top.png left.png right.png front.png back.png bottom.png");
    loadLevel(*engine, "level.orv");
    EXPECT_FALSE(logged("Failed to Load SkyBox."));
    EXPECT_TRUE(engine->skyBox->loaded());
}

}  // namespace
