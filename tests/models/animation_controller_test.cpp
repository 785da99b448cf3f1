/*
 * Drives AnimationController directly with hand-built AnimationSets, using AnimationTracks to set
 * each track's weight, speed and enable flag. Each set is registered for an index and assigned to
 * a track. pose() then blends every enabled track with nonzero weight into one FramePose per
 * animated frame. Track positions are in seconds and wrap around the set's length. Indices outside
 * the controller's capacity are refused, not honoured.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "math/Rotation.h"
#include "math/Transform.h"
#include "models/AnimationController.h"
#include "models/AnimationTracks.h"

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2.0f;

// "Bone" moves from x = 0 to x = 10 and turns a quarter about y over a 1 s set.
std::shared_ptr<const AnimationSet> moveAndTurn() {
    // Keys sit at 0 s and 1 s, so a track's position maps straight onto the move, e.g. 0.25 s
    // gives x = 2.5.
    auto set = std::make_shared<AnimationSet>();
    set->name = "move";
    set->length = 1.0f;
    AnimationChannel bone{"Bone", {}, {}, {}};
    bone.positions = {{0.0f, {0, 0, 0}}, {1.0f, {10, 0, 0}}};
    bone.rotations = {{0.0f, {}}, {1.0f, math::quaternionRotationAxis({0, 1, 0}, kQuarterTurn)}};
    set->channels.push_back(bone);
    return set;
}

// "Bone" held at `place`, turned by `angle` about y.
std::shared_ptr<const AnimationSet> hold(math::Vec3 place, float angle = 0.0f) {
    auto set = std::make_shared<AnimationSet>();
    set->length = 1.0f;
    // A single key at time 0 holds the bone still at any track position.
    AnimationChannel bone{"Bone", {{0.0f, place}}, {{0.0f, math::quaternionRotationAxis({0, 1, 0}, angle)}}, {}};
    set->channels.push_back(bone);
    return set;
}

// The turn about y that the pose gives to the x axis.
float yawOf(const math::Matrix& local) {
    // A normal transform drops the translation. A quarter turn about y carries +x to -z, so
    // atan2(-z, x) reads that turn as +pi/2.
    const math::Vec3 x = math::vec3TransformNormal({1, 0, 0}, local);
    return std::atan2(-x.z, x.x);
}

// With row vectors, the translation lives in row 3.
math::Vec3 placeOf(const math::Matrix& local) { return {local.m[3][0], local.m[3][1], local.m[3][2]}; }

FramePose onlyPose(const std::vector<FramePose>& poses) {
    EXPECT_EQ(poses.size(), 1u);
    // Returns a default pose when none exists, so the failed count is reported instead of a crash.
    return poses.empty() ? FramePose{} : poses.front();
}

class ControllerTest : public testing::Test {
protected:
    // Room for 4 tracks and 4 sets. tracks is declared after controller, so it is built after the
    // controller it points to.
    ControllerTest() : controller(4, 4), tracks(&controller) {}

    int addOnTrack(std::shared_ptr<const AnimationSet> set, int track) {
        const int index = controller.registerAnimationSet(std::move(set));
        EXPECT_TRUE(controller.setTrackAnimationSet(track, index));
        return index;
    }

    AnimationController controller;
    AnimationTracks tracks;
};

TEST_F(ControllerTest, KeysInterpolateLinearlyAndSlerpAndTheSetLoops) {
    addOnTrack(moveAndTurn(), 0);
    tracks.setTrack(0, 1.0f, 1.0f, true);
    struct Case {
        double position;
        float x;
        float yaw;
    };
    // The last two cases wrap: 1.75 and -0.25 both land on 0.75 s of the 1 s set, which gives x =
    // 7.5 and three quarters of the turn.
    for (const Case c : {Case{0.0, 0.0f, 0.0f}, Case{0.25, 2.5f, kQuarterTurn / 4}, Case{0.5, 5.0f, kQuarterTurn / 2},
                         Case{1.75, 7.5f, kQuarterTurn * 3 / 4}, Case{-0.25, 7.5f, kQuarterTurn * 3 / 4}}) {
        // The position is set directly, so no time needs to pass.
        controller.setTrackPosition(0, c.position);
        const FramePose pose = onlyPose(controller.pose());
        EXPECT_EQ(pose.frameName, "Bone");
        EXPECT_NEAR(placeOf(pose.local).x, c.x, 1e-4f) << c.position;
        EXPECT_NEAR(yawOf(pose.local), c.yaw, 1e-4f) << c.position;
    }
}

TEST_F(ControllerTest, OnlyEnabledTracksMoveWithTimeAtTheirSpeed) {
    addOnTrack(moveAndTurn(), 0);
    addOnTrack(moveAndTurn(), 1);
    tracks.setTrack(0, 1.0f, 2.0f, true);
    controller.advanceTime(0.2);
    EXPECT_DOUBLE_EQ(controller.time(), 0.2);
    // Speed 2 over 0.2 s gives a position of 0.4. Track 1 is never enabled, so it stays at 0.
    EXPECT_DOUBLE_EQ(controller.track(0).position, 0.4);
    EXPECT_DOUBLE_EQ(controller.track(1).position, 0.0);
    // At 0.4 s the bone has moved 0.4 × 10 = 4.
    EXPECT_NEAR(placeOf(onlyPose(controller.pose()).local).x, 4.0f, 1e-4f);
}

// BlendAnimation with blend 0.25: track A weighs 0.75, track B 0.25.
TEST_F(ControllerTest, BlendedTracksAverageByWeight) {
    addOnTrack(hold({4, 0, 0}), 0);
    addOnTrack(hold({0, 8, 0}, kQuarterTurn), 1);
    const float blend = 0.25f;
    tracks.setTrack(0, 1.0f - blend, 1.0f, true);
    tracks.setTrack(1, blend, 1.0f, true);
    EXPECT_FLOAT_EQ(controller.track(0).weight, 0.75f);
    EXPECT_FLOAT_EQ(controller.track(1).weight, 0.25f);
    // currentTrack is the track most recently given to setTrack.
    EXPECT_EQ(tracks.currentTrack(), 1);

    const math::Matrix local = onlyPose(controller.pose()).local;
    // x = 0.75 × 4 + 0.25 × 0 = 3 and y = 0.75 × 0 + 0.25 × 8 = 2.
    EXPECT_NEAR(placeOf(local).x, 3.0f, 1e-4f);
    EXPECT_NEAR(placeOf(local).y, 2.0f, 1e-4f);
    // The turn blends the same way: a quarter of the quarter turn.
    EXPECT_NEAR(yawOf(local), kQuarterTurn / 4, 1e-4f);
}

// q and -q are one turn; blending them must not cancel out.
TEST_F(ControllerTest, OppositeSignsOfOneTurnBlendToThatTurn) {
    auto negated = std::make_shared<AnimationSet>(*hold({}, kQuarterTurn));
    math::Quaternion& q = negated->channels[0].rotations[0].value;
    // Negates every component, which gives the same rotation with the opposite sign. A plain
    // weighted sum of q and -q would be zero.
    q = {-q.x, -q.y, -q.z, -q.w};
    addOnTrack(hold({}, kQuarterTurn), 0);
    addOnTrack(negated, 1);
    tracks.setTrack(0, 0.5f, 1.0f, true);
    tracks.setTrack(1, 0.5f, 1.0f, true);
    EXPECT_NEAR(yawOf(onlyPose(controller.pose()).local), kQuarterTurn, 1e-4f);
}

TEST_F(ControllerTest, DisabledOrWeightlessTracksLeaveFramesAlone) {
    addOnTrack(hold({1, 0, 0}), 0);
    addOnTrack(hold({2, 0, 0}), 1);
    // No track is enabled yet, so no frame is posed.
    EXPECT_TRUE(controller.pose().empty());
    tracks.setTrack(0, 0.0f, 1.0f, true);
    // An enabled track with weight 0 still poses nothing.
    EXPECT_TRUE(controller.pose().empty());
    tracks.setTrack(1, 1.0f, 1.0f, true);
    // Only the current track, 1, is disabled; track 0 keeps running.
    tracks.disableCurrent();
    EXPECT_FALSE(controller.track(1).enabled);
    EXPECT_TRUE(controller.track(0).enabled);
    tracks.setTrack(1, 1.0f, 1.0f, true);
    tracks.disableAll();
    for (int t = 0; t < controller.maxTrackCount(); ++t) EXPECT_FALSE(controller.track(t).enabled) << t;
}

TEST_F(ControllerTest, RequestsOutsideTheControllerAreRefused) {
    for (int s = 0; s < controller.maxAnimationSetCount(); ++s) EXPECT_EQ(controller.registerAnimationSet(hold({})), s);
    // With all 4 set slots full, the next registration and a null set both return -1.
    EXPECT_EQ(controller.registerAnimationSet(hold({})), -1);
    EXPECT_EQ(controller.registerAnimationSet(nullptr), -1);
    // Set 4 and track 4 are each one past the end, and track -1 is below it; each call returns
    // false.
    EXPECT_FALSE(controller.setTrackAnimationSet(0, 4));
    EXPECT_FALSE(controller.setTrackAnimationSet(4, 0));
    EXPECT_FALSE(controller.setTrackEnable(-1, true));
    EXPECT_FALSE(controller.setTrackWeight(4, 1.0f));
    // An out-of-range track reads as a disabled default track.
    EXPECT_FALSE(controller.track(9).enabled);
    // setTrack on a track that does not exist changes no track but still records it as current.
    tracks.setTrack(7, 1.0f, 1.0f, true);  // nothing to set, and nothing breaks
    EXPECT_EQ(tracks.currentTrack(), 7);
}

TEST_F(ControllerTest, ACloneHasRoomToGrowAndStartsStill) {
    addOnTrack(moveAndTurn(), 0);
    addOnTrack(hold({}), 1);
    tracks.setTrack(0, 0.5f, 3.0f, true);
    controller.advanceTime(0.5);

    // The clone gets room for 40 tracks and 40 sets.
    const auto clone = controller.clone(40, 40);
    EXPECT_EQ(clone->maxAnimationSetCount(), 40);
    EXPECT_EQ(clone->maxTrackCount(), 40);
    EXPECT_EQ(clone->animationSetCount(), 2);
    // The clone shares the same set objects rather than copies.
    EXPECT_EQ(clone->animationSet(0), controller.animationSet(0));
    const AnimationTrack first = clone->track(0);
    // Set assignments carry over, while the enabled flag and position start over.
    EXPECT_EQ(first.set, 0);
    EXPECT_FALSE(first.enabled);
    EXPECT_DOUBLE_EQ(first.position, 0.0);
    EXPECT_EQ(clone->track(1).set, 1);
    EXPECT_EQ(clone->track(5).set, -1);
    // Registration continues after the two carried sets, at index 2.
    EXPECT_EQ(clone->registerAnimationSet(hold({})), 2);
}

}  // namespace
