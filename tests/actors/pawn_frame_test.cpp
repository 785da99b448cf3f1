/*
 * Checks the per-frame pawn passes. collectVisiblePawns sorts pawns into an on-screen list and a
 * shadow-caster list, using the frustum planes stored in the frame. drawPawns sets each pawn's
 * onScreen flag from what it actually drew, the shadow pass renders casters into a projected
 * shadow target, and WorldCollide tests the current pawn against loaded scenery. The visibility
 * tests need no device. The draw tests create a 64 by 64 device, camera and default effects first,
 * and run updatePawns before collecting so scripts have set each pawn's flags.
 */
#include <algorithm>

#include "PawnFixture.h"
#include "actors/PawnFrame.h"
#include "core/VisibilityLists.h"
#include "math/Projection.h"
#include "math/View.h"
#include "physics/WorldManager.h"
#include "render/Camera.h"
#include "render/EffectsManager.h"
#include "render/RenderTarget.h"
#include "render/ShadowPass.h"
#include "gfx/D3DConstants.h"

namespace {

// Copies the index of every entry the list iterates over, in order, so a whole list can be
// compared against an expected vector in one check.
std::vector<int> indices(const EndMarkedList<IndexEntry>& list) {
    std::vector<int> out;
    for (const IndexEntry& entry : list) out.push_back(entry.index);
    return out;
}

// The player stands at the origin looking along +z with the sun 300 units above.
class PawnVisibilityTest : public PawnFixture {
protected:
    void SetUp() override {
        PawnFixture::SetUp();
        // Fresh lists are built from the fixture's config, so no entries carry over from another
        // test.
        engine->visibility = std::make_unique<VisibilityLists>(engine->config);
        // With a field of view of 1 radian, square aspect and far plane 500, a pawn at z 50 lies
        // inside the frustum, one at z 5000 lies past the far plane, and anything at negative z is
        // behind the near plane.
        const math::Matrix view = math::matrixLookAtLH({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
        const math::Matrix projection = math::matrixPerspectiveFovLH(1.0f, 1.0f, 0.1f, 500.0f);
        // The planes are set straight from these matrices, with no camera or device created.
        engine->frame.frustumPlanes = frustumPlanesFrom(view * projection);
        engine->frame.sunOffset[1] = 300.0f;
        placePlayer({});
    }
};

TEST_F(PawnVisibilityTest, PawnsBehindTheCameraCastShadowsButAreNotOnScreen) {
    // Expected results: the pawn 50 ahead is both on screen and a caster, and the one 30 behind is
    // only a caster. The two at 5000 units either way are in neither list.
    ASSERT_TRUE(loadBoxPawns({"ahead", "behind", "far", "distantBehind"}));
    pawn(0).setPosition({0, 0, 50});
    pawn(1).setPosition({0, 0, -30});
    pawn(2).setPosition({0, 0, 5000});
    pawn(3).setPosition({0, 0, -5000});
    pawn(1).setOnScreen(true);  // seen in an earlier frame
    collectVisiblePawns(*engine);
    // Each list ends with an entry whose index is -1 directly after its last real entry; here that
    // is slot 1, after the single visible pawn.
    EXPECT_EQ(indices(engine->visibility->visiblePawns), (std::vector<int>{0}));
    EXPECT_EQ(indices(engine->visibility->shadowPawns), (std::vector<int>{0, 1}));
    EXPECT_EQ(engine->visibility->visiblePawns[1].index, -1) << "the list is closed";
    EXPECT_FALSE(pawn(1).onScreen) << "a pawn out of view is off screen, not as it was";
    EXPECT_FALSE(pawn(1).ai.onScreen);
}

// With the pawn table reset, collection still writes the end markers, so both lists read as empty.
TEST_F(PawnVisibilityTest, PawnListsCloseEmptyWithoutPawns) {
    engine->pawns.reset();
    collectVisiblePawns(*engine);
    EXPECT_EQ(engine->visibility->visiblePawns.size(), 0);
    EXPECT_EQ(engine->visibility->shadowPawns[0].index, -1);
}

}  // namespace

namespace {

// The real device with the default effects; the camera looks from 10 units in front of the origin.
class PawnDrawTest : public PawnFixture {
protected:
    void SetUp() override {
        PawnFixture::SetUp();
        // A real device is used because onScreen comes from drawing and the shadow pass renders
        // into a texture.
        useDevice(true);
        GraphicsDevice& graphics = GraphicsDevice::instance();
        ASSERT_TRUE(graphics.create(window, 64, 64, false)) << graphics.lastError();
        engine->screenWidth = engine->screenHeight = 64;
        engine->camera = std::make_unique<Camera>();
        ASSERT_TRUE(engine->camera->initialiseCamera(engine->screenWidth, engine->screenHeight));
        engine->effectsManager = std::make_unique<EffectsManager>(engine->config.maxEffects);
        ASSERT_TRUE(
            loadDefaultEffects(*engine, *engine->effectsManager, engine->effects, shadowSwitchesOf(engine->config)));
        engine->visibility = std::make_unique<VisibilityLists>(engine->config);
        // The player stands at z -10 with the camera one unit up, aimed at (0, 1, 0), so pawns
        // near the origin sit in the middle of the view. The frustum planes are then taken from
        // that camera, so collection and drawing agree.
        Player& player = placePlayer({0, 0, -10});
        player.cameraPosition = {0, 1, -10};
        player.cameraTarget = {0, 1, 0};
        engine->cameraMode = Camera::kLookAtMode;
        engine->placeCamera();
        engine->frame.frustumPlanes = frustumPlanesFrom(engine->camera->viewProjection());
    }

    // drawPawns must run between beginScene and endScene. The onScreen flags checked afterwards
    // are whatever this single frame left.
    void drawFrame() {
        GraphicsDevice& graphics = GraphicsDevice::instance();
        graphics.clearFrame();
        graphics.beginScene();
        drawPawns(*engine);
        graphics.endScene();
    }
};

TEST_F(PawnDrawTest, OcclusionQueryPutsDrawnPawnsOnScreenAndHiddenOnesOff) {
    // The hidden pawn's INIT clears its Visible flag, and updatePawns runs it before collection.
    // Both pawns still enter the visible list, so only drawing tells them apart.
    writePawnScript("hidden", "INIT [() { Visible = false; }]");
    ASSERT_TRUE(loadBoxPawns({"shown", "hidden"}));
    updatePawns(*engine);
    collectVisiblePawns(*engine);
    ASSERT_EQ(engine->visibility->visiblePawns.size(), 2);
    drawFrame();
    EXPECT_TRUE(pawn(0).onScreen);
    EXPECT_TRUE(pawn(0).ai.onScreen);
    EXPECT_FALSE(pawn(1).onScreen) << "a hidden pawn draws nothing";
    EXPECT_EQ(engine->currentPawn, 1) << "each pawn is current while it draws";

    // Script commands act on the current pawn. Making pawn 0 current and running this order hides
    // the pawn that was shown, and the next frame puts it off screen.
    ASSERT_TRUE(load("INIT [() { Visible = false; }]"));
    engine->currentPawn = 0;
    script->runOrder();
    drawFrame();
    EXPECT_FALSE(pawn(0).onScreen);
}

// The sun stands 100 units over the player; pawns near the player darken the projected shadow map,
// drawn through the casters the engine registers for pawns.
TEST_F(PawnDrawTest, ShadowPassDrawsThePawnsNearThePlayer) {
    gfx::Device& device = *GraphicsDevice::instance().device();
    // Only the projected shadow path is on. It renders into shadow target 1, a 64 by 64 A8R8G8B8
    // target that must exist before the pass runs.
    engine->config.depthShadow = false;
    engine->config.projShadow = true;
    engine->frame.sunOffset[1] = 100.0f;
    engine->frame.sunOffset[2] = -1.0f;
    engine->shadowTargets[1] = std::make_unique<RenderTarget>();
    ASSERT_TRUE(engine->shadowTargets[1]->createTarget(*engine, device, 64, 64, gfx::D3DFMT_A8R8G8B8, 1));
    ASSERT_TRUE(engine->primarySurfaces.take(device));
    engine->player->setPosition({});
    ASSERT_TRUE(loadBoxPawns({"near", "far"}));
    // The far pawn at 5000 units falls out of the shadow list, so only pawn 0 can darken the map.
    pawn(1).setPosition({0, 0, 5000});
    updatePawns(*engine);
    collectVisiblePawns(*engine);
    ASSERT_EQ(indices(engine->visibility->shadowPawns), (std::vector<int>{0}));

    // Each call renders the pass again and counts texels whose lowest byte, the blue channel of
    // A8R8G8B8, is below 0xC0. Repeated calls can therefore be compared.
    const auto darkTexels = [&] {
        renderShadowPass(engine->shadowPassSetup(), engine->frame, engine->shadowReuse);
        std::vector<std::uint32_t> texels;
        EXPECT_TRUE(device.readSurface(*engine->shadowTargets[1]->surface(), texels));
        return std::ranges::count_if(texels, [](std::uint32_t argb) { return (argb & 0xFF) < 0xC0; });
    };
    EXPECT_GT(darkTexels(), 0);
    // The shadow list is not collected again, so the second count shows that the pass itself
    // checks each caster's visible flag.
    pawn(0).visible = false;
    EXPECT_EQ(darkTexels(), 0) << "a hidden pawn casts no shadow";
}

// A box of the world stands with its near face at x = 63; the pawn's sphere reaches 1.73 around its
// middle. The level's world is real scenery, so it needs the device.
TEST_F(PawnDrawTest, WorldCollideTouchesTheSceneryAroundThePawn) {
    // The world file names grass.png, which is looked up under the test root's textures folder, so
    // the real texture is copied there first.
    std::filesystem::create_directories(root / "textures");
    std::filesystem::copy(std::filesystem::path(ORVAL_SOURCE_DIR) / "game" / "textures" / "grass.png",
                          root / "textures" / "grass.png");
    writeFile("data/world.orv", "grass.png 1\n1 0 0 0\nbox.x 0 2 0 0 FALSE none none 0 1 0 1 0 1 TRUE\n");
    ASSERT_TRUE(engine->levelLoaders.world("world.orv"));
    ASSERT_TRUE(loadBoxPawns({"walker"}));
    ASSERT_TRUE(load("INIT [() { }]"));
    engine->currentPawn = 0;
    // The sphere reaches 1.73 from the pawn's middle. Centred at x 61 it reaches 62.73, short of
    // the face at 63; at 62 it reaches 63.73 and touches; at 64 it is past the face.
    for (const auto& [x, touches] : {std::pair{0.0f, false}, {61.0f, false}, {62.0f, true}, {64.0f, true}}) {
        pawn(0).setPosition({x, 0, 0});
        // Each move is followed by updatePawns before WorldCollide is asked.
        updatePawns(*engine);
        EXPECT_EQ(command("WorldCollide", {}).asBool(), touches) << x;
    }
    engine->world.reset();
    EXPECT_FALSE(command("WorldCollide", {}).asBool()) << "no scenery, nothing to touch";
}

}  // namespace
