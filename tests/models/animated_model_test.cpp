/*
 * Exercises AnimatedModel through ModelFixture, which supplies the engine, writes .x content to
 * disk with writeModel and provides the two-bone figure. A model is loaded with loadModel, which
 * needs animation sets, or with loadHierarchy, which does not. updateModel(world) then combines
 * the frame matrices and moves the bone volumes. Queries such as bonePosition, boneMatrix and
 * hitTest only see what the last updateModel produced. Posing follows a fixed order:
 * cloneController, then AnimationTracks::setTrack, then advanceTime, then applyPose and finally
 * updateModel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ModelFixture.h"
#include "math/Rotation.h"
#include "models/AnimationController.h"
#include "models/AnimationTracks.h"
#include "models/MeshBuilding.h"

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2.0f;

// Compares component by component within 1e-4, because float rotations by pi/2 leave residues near
// 1e-7 where an exact zero is expected.
void expectNear(math::Vec3 actual, math::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A figure without animation sets: the model of a static prop.
content::XFile stillFigure() {
    // Keeps the figure's frames and skin but drops every animation set, so loadHierarchy accepts
    // the file and loadModel refuses it.
    content::XFile file = twoBoneFigure();
    file.animationSets.clear();
    return file;
}

class AnimatedModelTest : public ModelFixture {
protected:
    // The two-bone figure, loaded and placed at the origin.
    AnimatedModel& figure() {
        // EXPECT rather than ASSERT, because the helper must still return a reference. The
        // identity update gives bone positions and volumes a valid state before any test queries
        // them.
        EXPECT_TRUE(model.loadModel(*engine, writeModel("figure.x", twoBoneFigure())));
        model.updateModel(math::matrixIdentity());
        return model;
    }

    AnimatedModel model;
};

// Each case is a file name, whether the file is written, whether it is written with animation, and
// the expected results of the full and the plain load.
TEST_F(AnimatedModelTest, TheFullLoadNeedsTheFileAndItsAnimation) {
    struct Case {
        const char* name;
        bool writeIt;
        bool animated;
        bool loads;
        bool loadsPlain;
    };
    for (const Case c : {Case{"missing.x", false, true, false, false}, Case{"still.x", true, false, false, true},
                         Case{"figure.x", true, true, true, true}}) {
        // The missing case only builds the media path and never writes a file, so both loads fail.
        const std::string path = c.writeIt ? writeModel(c.name, c.animated ? twoBoneFigure() : stillFigure())
                                           : engine->mediaPath("models", c.name);
        AnimatedModel full;
        EXPECT_EQ(full.loadModel(*engine, path), c.loads) << c.name;
        // A failed full load leaves no root frame behind.
        EXPECT_EQ(full.root() != nullptr, c.loads) << c.name;
        AnimatedModel plain;
        EXPECT_EQ(plain.loadHierarchy(*engine, path), c.loadsPlain) << c.name;
        // hasAnimation holds only when the plain load succeeded and the written file kept its
        // sets.
        EXPECT_EQ(plain.hasAnimation(), c.loadsPlain && c.animated) << c.name;
    }
}

// The numbers run on from one model to the next: neither counter restarts with a load.
TEST_F(AnimatedModelTest, UnnamedFramesAndMeshesAreNumberedAcrossLoads) {
    content::XMesh mesh;
    appendBox(mesh, {0, 0, 0}, 1.0f, 0);
    // An unnamed root frame holds the box and one unnamed child frame holds the same box, with no
    // animation sets.
    const content::XFile file{std::nullopt, {{"", content::xIdentity(), mesh, {{"", content::xIdentity(), mesh, {}}}}}, {}};
    const std::string path = writeModel("anonymous.x", file);

    AnimatedModel first;
    AnimatedModel second;
    ASSERT_TRUE(first.loadHierarchy(*engine, path));
    ASSERT_TRUE(second.loadHierarchy(*engine, path));
    // rfind with position 0 is a starts-with check. stoi then reads the counter after the prefix.
    const auto number = [](const std::string& name, const std::string& prefix) {
        EXPECT_EQ(name.rfind(prefix, 0), 0u) << name;
        return std::stoi(name.substr(prefix.size()));
    };
    // Numbers are handed out in load order. If the first root is unknown_frame_7, its child is 8
    // and the second model's root is 9; meshes count the same way.
    const int frame = number(first.root()->name, "unknown_frame_");
    const int mesh0 = number(first.root()->mesh->name, "unknown_mesh_");
    EXPECT_EQ(first.root()->child->name, "unknown_frame_" + std::to_string(frame + 1));
    EXPECT_EQ(first.root()->child->mesh->name, "unknown_mesh_" + std::to_string(mesh0 + 1));
    EXPECT_EQ(second.root()->name, "unknown_frame_" + std::to_string(frame + 2));
    EXPECT_EQ(second.root()->mesh->name, "unknown_mesh_" + std::to_string(mesh0 + 2));
}

TEST_F(AnimatedModelTest, BonesFollowTheWorldAndUnknownNamesAnswerWithTheRoot) {
    AnimatedModel& m = figure();
    // Row-vector order applies the quarter turn first and then the move of 5 along z.
    const math::Matrix world = math::matrixRotationY(kQuarterTurn) * math::matrixTranslation(0.0f, 0.0f, 5.0f);
    m.updateModel(world);
    // A quarter turn about y carries +x to -z.
    expectNear(m.bonePosition("Right"), {0.0f, 0.0f, -5.0f});
    // Left sits at (-10, 0, 0) in the bind pose. The turn carries it to (0, 0, 10) and the move
    // gives (0, 0, 15). Right likewise goes from (10, 0, 0) to (0, 0, -10), then to (0, 0, -5).
    expectNear(m.bonePosition("Left"), {0.0f, 0.0f, 15.0f});
    // An unknown name falls back to the root, which sits at the origin and so ends at (0, 0, 5).
    expectNear(m.bonePosition("Nobody"), {0.0f, 0.0f, 5.0f});
    EXPECT_EQ(m.boneMatrix("Nobody"), m.root()->combined);
    // Right's combined matrix is its local matrix applied before the world.
    EXPECT_EQ(m.boneMatrix("Right"), m.findFrame("Right")->local * world);
}

TEST_F(AnimatedModelTest, BoneRotationTurnsTheBindPoseAndIgnoresUnknownBones) {
    AnimatedModel& m = figure();
    m.setBoneRotation("Right", math::matrixRotationZ(kQuarterTurn));
    // Each call turns from the bind pose. Stacking the two turns would carry Right from (10, 0, 0)
    // to (-10, 0, 0) instead of (0, 10, 0).
    m.setBoneRotation("Right", math::matrixRotationZ(kQuarterTurn));  // from the bind pose again, not on top
    // An unknown bone is ignored, with no failure and no effect.
    m.setBoneRotation("Nobody", math::matrixRotationZ(kQuarterTurn));
    m.updateModel(math::matrixIdentity());
    expectNear(m.bonePosition("Right"), {0.0f, 10.0f, 0.0f});
    // Left keeps its bind place, so it does not hang under Right.
    expectNear(m.bonePosition("Left"), {-10.0f, 0.0f, 0.0f});
}

// Skinned bone volumes sit around the vertices each bone weighs and move with the bone.
TEST_F(AnimatedModelTest, HitTestsFindTheBoneWhoseBoxThePointTouches) {
    AnimatedModel& m = figure();
    // The figure has one volume per skinned bone. Volume 1 is centred on Right's vertices at x =
    // 10.
    ASSERT_EQ(m.boneVolumes().size(), 2u);
    expectNear(m.boneVolumes()[1].centre, {10.0f, 0.0f, 0.0f});
    struct Case {
        math::Vec3 point;
        int volume;  // -1: no hit
    };
    // Points 4.5 or 4.9 off a bone's axis hit its volume. The origin, between the two bones,
    // misses, and so does a point 5.5 off Right's axis.
    for (const Case c : {Case{{-10.0f, 0.0f, 4.5f}, 0}, Case{{10.0f, 4.9f, 0.0f}, 1}, Case{{0.0f, 0.0f, 0.0f}, -1},
                         Case{{10.0f, 0.0f, 5.5f}, -1}}) {
        const auto hit = m.hitTest(c.point);
        EXPECT_EQ(hit ? hit->volume : -1, c.volume) << c.point.x << " " << c.point.y << " " << c.point.z;
        if (hit) {
            // A hit reports the queried point unchanged.
            EXPECT_EQ(hit->point, c.point);
        }
    }
    // Lifting the world by 100 carries the volumes with it, so the old point misses and the same
    // point raised by 100 hits.
    m.updateModel(math::matrixTranslation(0.0f, 100.0f, 0.0f));
    EXPECT_FALSE(m.hitTest({10.0f, 4.9f, 0.0f}));
    EXPECT_EQ(m.hitTest({10.0f, 104.9f, 0.0f})->volume, 1);
    // The palette matrix of entry 1 puts the bone's bind place back at the origin, so only the
    // world's lift of 100 remains.
    expectNear(m.paletteBonePosition(1), {0.0f, 100.0f, 0.0f});  // offset undoes the bind place
    // An index past the two bones answers the zero vector.
    expectNear(m.paletteBonePosition(2), {});
}

TEST_F(AnimatedModelTest, AnOwnControllerPosesTheFramesAndTheVolumes) {
    AnimatedModel& m = figure();
    // The clone has room for 10 tracks and 10 sets. Its tracks keep their set assignment but start
    // disabled.
    auto controller = m.cloneController(10);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->maxTrackCount(), 10);
    EXPECT_EQ(controller->maxAnimationSetCount(), 10);
    EXPECT_FALSE(controller->track(0).enabled);
    EXPECT_EQ(controller->track(0).set, 0);

    AnimationTracks tracks(controller.get());
    tracks.setTrack(0, 1.0f, 1.0f, true);
    // Half a second into the figure's animation, Right has moved from x = 10 to x = 15.
    controller->advanceTime(0.5);
    // applyPose writes the frames' local matrices; only the following updateModel combines them
    // and moves the volumes.
    m.applyPose(*controller);
    m.updateModel(math::matrixIdentity());
    expectNear(m.bonePosition("Right"), {15.0f, 0.0f, 0.0f});
    expectNear(m.boneVolumes()[1].centre, {15.0f, 0.0f, 0.0f});
    // The hit uses the volume's posed place, not its bind place at x = 10.
    EXPECT_EQ(m.hitTest({15.0f, 0.0f, 4.5f})->volume, 1);
    // The model's own controller is untouched by its clone.
    EXPECT_FALSE(m.controller()->track(0).enabled);
}

TEST_F(AnimatedModelTest, AddedAnimationsPlayTheirFirstSetOnTheGivenTrack) {
    AnimatedModel& m = figure();
    auto controller = m.cloneController(10);
    content::XFile waving = stillFigure();
    // Keys are in ticks, 4800 to the second here. "wave" lifts Left by 8 over one second; "unused"
    // follows it in the file.
    waving.animationSets = {{"wave", {{"Left", {}, {}, {{0, {-10, 0, 0}}, {4800, {-10, 8, 0}}}}}},
                            {"unused", {{"Left", {}, {}, {{0, {0, 0, 0}}}}}}};
    const std::string wave = writeModel("wave.x", waving);

    // Track 3 of the clone is pointed at the file's first set, "wave".
    ASSERT_TRUE(m.addAnimation(*engine, wave, *controller, 3));
    EXPECT_EQ(controller->animationSetCount(), 2);
    EXPECT_EQ(controller->animationSet(controller->track(3).set)->name, "wave");

    struct Case {
        std::string path;
        int track;
    };
    // These fail in turn for an absent file, a file without animation sets, and track 10, which
    // lies outside the clone's ten tracks 0 to 9.
    for (const Case& c : {Case{engine->mediaPath("models", "absent.x"), 4}, Case{writeModel("still.x", stillFigure()), 4},
                          Case{wave, 10}}) {
        EXPECT_FALSE(m.addAnimation(*engine, c.path, *controller, c.track)) << c.path << " " << c.track;
    }
    // The failed calls leave track 4 without a set.
    EXPECT_EQ(controller->track(4).set, -1);

    AnimationTracks tracks(controller.get());
    tracks.setTrack(3, 1.0f, 1.0f, true);
    controller->advanceTime(0.25);
    m.applyPose(*controller);
    m.updateModel(math::matrixIdentity());
    // A quarter of the one-second wave lifts Left by 8 × 0.25 = 2.
    expectNear(m.bonePosition("Left"), {-10.0f, 2.0f, 0.0f});
}

TEST_F(AnimatedModelTest, LocalBoundsCoverEveryVertexWhereItsFramePutsIt) {
    const ModelBounds& figureBounds = figure().localBounds();
    // The figure spans ±11 in x and ±1 in y and z. Its radius is the corner distance sqrt(11² + 1²
    // + 1²) = sqrt(123).
    expectNear(figureBounds.min, {-11.0f, -1.0f, -1.0f});
    expectNear(figureBounds.max, {11.0f, 1.0f, 1.0f});
    expectNear(figureBounds.centre, {});
    EXPECT_NEAR(figureBounds.radius, std::sqrt(123.0f), 1e-4f);

    content::XMesh box;
    appendBox(box, {0, 0, 0}, 1.0f, 0);
    // The box has half-size 1 and its frame is lifted by 5, so its bounds run from y = 4 to y = 6.
    const content::XFile moved{std::nullopt, {{"Prop", content::xTranslation(0, 5, 0), box, {}}}, {}};
    AnimatedModel prop;
    ASSERT_TRUE(prop.loadHierarchy(*engine, writeModel("prop.x", moved)));
    expectNear(prop.localBounds().min, {-1.0f, 4.0f, -1.0f});
    expectNear(prop.localBounds().max, {1.0f, 6.0f, 1.0f});
    // Without skin, each mesh frame has a volume of its own.
    ASSERT_EQ(prop.boneVolumes().size(), 1u);
    // The frame's volume reaches past the box's top at y = 6, and it answers without any
    // updateModel call after the load.
    EXPECT_EQ(prop.hitTest({0.0f, 9.5f, 0.0f})->volume, 0);
}

// 70 bones, each weighing a box of its own, cannot share one palette of 64.
TEST_F(AnimatedModelTest, MoreThanAPaletteOfBonesIsDrawnInSeveralGroups) {
    constexpr int kBones = 70;
    content::XMesh mesh;
    content::XFrame root{"Root", content::xIdentity(), std::nullopt, {}};
    for (int b = 0; b < kBones; ++b) {
        const std::string name = "Bone" + std::to_string(b);
        // Boxes sit 3 apart along x. Each bone's offset undoes its own frame's translation.
        const float x = 3.0f * b;
        mesh.skin.push_back({name, {}, {}, content::xTranslation(-x, 0, 0)});
        appendBox(mesh, {x, 0, 0}, 1.0f, b);
        root.children.push_back({name, content::xTranslation(x, 0, 0), std::nullopt, {}});
    }
    root.mesh = mesh;
    ASSERT_TRUE(model.loadHierarchy(*engine, writeModel("many.x", content::XFile{std::nullopt, {root}, {}})));

    const MeshGeometry& geometry = model.root()->mesh->geometry;
    ASSERT_TRUE(geometry.skinned);
    // Seventy bones overflow one palette of kMaxPaletteSize, so the mesh is split into subsets.
    EXPECT_EQ(geometry.paletteSize, kMaxPaletteSize);
    ASSERT_GE(geometry.subsets.size(), 2u);
    std::vector<bool> drawn(kBones, false);
    for (const MeshSubset& subset : geometry.subsets) {
        // Every subset carries a full palette of bone ids, whatever number of bones it actually
        // uses.
        ASSERT_EQ(subset.boneIds.size(), static_cast<std::size_t>(kMaxPaletteSize));
        for (int v = subset.vertexStart; v < subset.vertexStart + subset.vertexCount; ++v) {
            const MeshVertex& vertex = geometry.vertices[static_cast<std::size_t>(v)];
            // Blend indices are slots in the subset's palette, not bone numbers. boneIds maps a
            // slot back to the bone.
            const int bone = subset.boneIds[vertex.blendIndices[0]];
            ASSERT_GE(bone, 0);
            // A box has half-size 1, so each vertex lies within 1 of its bone's x = 3 × bone.
            EXPECT_NEAR(vertex.position.x, 3.0f * bone, 1.0f) << "vertex " << v;
            EXPECT_FLOAT_EQ(vertex.blendWeights[0], 1.0f);
            drawn[static_cast<std::size_t>(bone)] = true;
        }
        // Indices count from the subset's vertexStart, so each must stay below vertexCount.
        for (std::size_t i = 0; i < static_cast<std::size_t>(subset.faceCount) * 3; ++i) {
            EXPECT_LT(geometry.indices[static_cast<std::size_t>(subset.indexStart) + i],
                      static_cast<std::uint32_t>(subset.vertexCount));
        }
    }
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), true), kBones);
    EXPECT_EQ(model.boneVolumes().size(), static_cast<std::size_t>(kBones));
    model.updateModel(math::matrixIdentity());
    // Bone 69 sits at x = 207, so the point 4.5 past it falls in volume 69.
    EXPECT_EQ(model.hitTest({3.0f * 69 + 4.5f, 0.0f, 0.0f})->volume, 69);
}

// Without a device the tangent-space mesh cannot be made on it; the model still loads and answers.
TEST_F(AnimatedModelTest, AMeshThatCannotReachTheDeviceIsReportedByName) {
    // The tests run with no graphics device, which is this test's precondition.
    ASSERT_EQ(GraphicsDevice::instance().device(), nullptr);
    AnimatedModel& m = figure();
    // The logged pair carries the mesh's own name, Body, next to the message.
    EXPECT_TRUE(loggedPair(*engine, "Failed To Generate Bump Mesh .", "Body"));  // the mesh's own name
    EXPECT_EQ(m.root()->mesh->mesh, nullptr);
    // The device-side mesh stays null, but the CPU geometry is still built and skinned.
    EXPECT_TRUE(m.root()->mesh->geometry.skinned);
}

}  // namespace

namespace {

// The demo game's figure: idle on track 0, walk on track 1, its fall on track 2; walking swings the legs apart.
TEST_F(AnimatedModelTest, TheShippedFigureWalks) {
    // Loads the figure shipped with the game from the source tree.
    ASSERT_TRUE(model.loadModel(*engine, std::string(ORVAL_SOURCE_DIR) + "/game/models/figure.x"));
    const AnimationController& own = *model.controller();
    ASSERT_EQ(own.animationSetCount(), 3);
    // Tracks 0 and 1 are checked through their assigned sets; "die" is checked by set index only.
    EXPECT_EQ(own.animationSet(own.track(0).set)->name, "idle");
    EXPECT_EQ(own.animationSet(own.track(1).set)->name, "walk");
    EXPECT_EQ(own.animationSet(2)->name, "die");
    // The figure stands on y = 0 and reaches y = 6.75.
    EXPECT_NEAR(model.localBounds().min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(model.localBounds().max.y, 6.75f, 1e-4f);
    ASSERT_EQ(model.boneVolumes().size(), 7u);
    for (const BoneVolume& volume : model.boneVolumes()) EXPECT_TRUE(volume.used);

    auto controller = model.cloneController(10);
    // A temporary AnimationTracks is enough, because setTrack writes into the controller. Without
    // advanceTime, the walk at time 0 already parts the legs.
    AnimationTracks(controller.get()).setTrack(1, 1.0f, 1.0f, true);
    model.applyPose(*controller);
    model.updateModel(math::matrixIdentity());
    // Volumes 5 and 6 are the legs, mirrored across z = 0.
    const float leftLeg = model.boneVolumes()[5].centre.z;
    const float rightLeg = model.boneVolumes()[6].centre.z;
    EXPECT_GT(std::fabs(leftLeg), 0.5f);
    EXPECT_NEAR(leftLeg, -rightLeg, 1e-3f);
}

}  // namespace

namespace {

// An empty first set keeps track 0, so the walk the file writes second plays on track 1.
TEST_F(AnimatedModelTest, AnEmptyFirstSetLeavesTheNextSetOnTrackOne) {
    content::XFile file = twoBoneFigure();
    // An empty set goes before the figure's own sets, so the figure's first set moves to file
    // index 1.
    file.animationSets.insert(file.animationSets.begin(), content::XAnimationSet{"nothing", {}});
    ASSERT_TRUE(model.loadModel(*engine, writeModel("late.x", file)));
    const AnimationController& own = *model.controller();
    // The empty set is still registered, so every written set keeps its place.
    ASSERT_EQ(own.animationSetCount(), static_cast<int>(file.animationSets.size()));
    EXPECT_EQ(own.animationSet(own.track(0).set)->name, "nothing");
    EXPECT_EQ(own.animationSet(own.track(1).set)->name, file.animationSets[1].name);
}

// Frame walks and the release of a model keep off the call stack, however many sibling frames it has.
TEST_F(AnimatedModelTest, AVeryLongSiblingChainLoadsAndGoes) {
    std::string text = "xof 0303txt 0032\n";
    // One hundred thousand sibling frames at a single level.
    for (int i = 0; i < 100000; ++i) text += "Frame {}\n";
    auto chain = std::make_unique<AnimatedModel>();
    ASSERT_TRUE(chain->loadHierarchy(*engine, writeModel("siblings.x", text)));
    chain->updateModel(math::matrixIdentity());
    // Releasing the model frees the whole chain; the test passes if neither the update nor the
    // release overflows the stack.
    chain.reset();
}

}  // namespace
