#pragma once

#include <memory>
#include <string>
#include <vector>

#include "math/Matrix.h"
#include "math/Quaternion.h"
#include "math/Vector.h"

// One key of an animated frame; times are in seconds from the start of the set.
template <class T>
struct AnimationKey {
    float time = 0.0f;
    T value{};
};

// The keys that move one frame, found by the frame's name. A channel with no keys of a kind leaves
// that part of the frame at its identity (no translation, no rotation, unit scale).
struct AnimationChannel {
    std::string frameName;
    std::vector<AnimationKey<math::Vec3>> positions;
    std::vector<AnimationKey<math::Quaternion>> rotations;
    std::vector<AnimationKey<math::Vec3>> scales;
};

// One animation of a model file. Immutable once loaded, so controllers cloned for many pawns share it.
struct AnimationSet {
    std::string name;
    float length = 0.0f;  // seconds; a track's position wraps at it
    std::vector<AnimationChannel> channels;
};

// A track plays one set at its own speed and position; its weight says how much of the blend it owns.
struct AnimationTrack {
    int set = -1;
    float weight = 1.0f;
    float speed = 1.0f;
    bool enabled = false;
    double position = 0.0;  // seconds of this track's own clock, before wrapping
};

// The local transform the controller asks of one frame.
struct FramePose {
    std::string frameName;
    math::Matrix local = math::matrixIdentity();
};

// Plays animation sets on a fixed number of tracks and blends the enabled ones. Capacities are fixed at
// creation: a set beyond them is refused, never grown into.
class AnimationController {
public:
    AnimationController(int maxSets, int maxTracks);

    int maxAnimationSetCount() const { return maxSets_; }
    int maxTrackCount() const { return static_cast<int>(tracks_.size()); }
    int animationSetCount() const { return static_cast<int>(sets_.size()); }

    // The new set's index, or -1 when the controller is full or the set is null.
    int registerAnimationSet(std::shared_ptr<const AnimationSet> set);
    // Null for an index outside the registered sets.
    const AnimationSet* animationSet(int index) const;

    // Each answers false (and changes nothing) for a track or set outside the controller.
    bool setTrackAnimationSet(int track, int set);
    bool setTrackWeight(int track, float weight);
    bool setTrackSpeed(int track, float speed);
    bool setTrackEnable(int track, bool enable);
    bool setTrackPosition(int track, double position);
    // A disabled track with no set for an index outside the controller.
    AnimationTrack track(int index) const;

    // Moves the global clock and every enabled track by `seconds` times the track's speed.
    void advanceTime(double seconds);
    double time() const { return time_; }

    // The blended local transform of every frame that an enabled track of positive weight animates:
    // translations and scales averaged by weight, rotations blended by weight along the shorter arc.
    // Frames no such track touches are absent, so they keep whatever the model holds.
    std::vector<FramePose> pose() const;

    // A copy holding the same sets on the same tracks, with room for `maxSets` sets and `maxTracks`
    // tracks (never less than this one holds), every track disabled and the clock at 0.
    std::unique_ptr<AnimationController> clone(int maxSets, int maxTracks) const;

private:
    int maxSets_;
    double time_ = 0.0;
    std::vector<std::shared_ptr<const AnimationSet>> sets_;
    std::vector<AnimationTrack> tracks_;
};
