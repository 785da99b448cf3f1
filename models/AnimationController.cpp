/*
 * Plays and blends animation sets for skinned models. The controller holds shared, immutable sets
 * and a fixed row of tracks. advanceTime moves each enabled track's clock. pose samples every
 * channel of each enabled, positively weighted track at its wrapped time and blends the results
 * per frame name into local matrices. Sampling interpolates between the two keys around the time:
 * linearly for vectors and spherically for rotations.
 */
#include "models/AnimationController.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "math/Quaternion.h"

namespace {

// These overloads let sample use one template for position, scale and rotation keys.
math::Vec3 interpolate(math::Vec3 a, math::Vec3 b, float t) { return math::lerp(a, b, t); }
math::Quaternion interpolate(const math::Quaternion& a, const math::Quaternion& b, float t) {
    return math::quaternionSlerp(a, b, t);
}

// The value at `time`: held before the first key and after the last, interpolated between.
template <class T>
T sample(const std::vector<AnimationKey<T>>& keys, float time, T identity) {
    if (keys.empty()) return identity;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Here the time lies strictly between the first and last keys, so next is never the first key
    // and previous is valid. For example, keys at 0 and 2 with time 0.5 give t = 0.25.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const AnimationKey<T>& key) { return t < key.time; });
    const auto previous = next - 1;
    const float span = next->time - previous->time;
    // Two keys at the same time give a span of 0; t then falls back to 0 instead of dividing by
    // zero.
    const float t = span > 0.0f ? (time - previous->time) / span : 0.0f;
    return interpolate(previous->value, next->value, t);
}

// A track's position folded into its set's length; sets of no length hold their first keys.
float localTime(double position, float length) {
    if (length <= 0.0f) return 0.0f;
    const double wrapped = std::fmod(position, static_cast<double>(length));
    // Negative positions, from negative speeds, wrap upward: position -0.5 with length 2 gives
    // fmod -0.5, which becomes 1.5.
    return static_cast<float>(wrapped < 0.0 ? wrapped + length : wrapped);
}

// The weighted sums of one frame's parts over the tracks that move it. Rotations are blended by
// slerping each new one in by its share of the weight so far: exact for two tracks, and never the
// cancelling-out that summing q and -q (the same turn) would give.
struct Blend {
    float weight = 0.0f;
    math::Vec3 translation;
    math::Vec3 scale;
    math::Quaternion rotation;

    void add(const AnimationChannel& channel, float time, float w) {
        // Missing position keys count as no translation and missing scale keys as unit scale, each
        // weighted like real keys.
        translation += sample(channel.positions, time, math::Vec3{}) * w;
        scale += sample(channel.scales, time, math::Vec3{1.0f, 1.0f, 1.0f}) * w;
        const math::Quaternion q = sample(channel.rotations, time, math::Quaternion{});
        const bool first = weight == 0.0f;
        weight += w;
        // Each new rotation is slerped in by its share of the weight so far. For example, with
        // weights 0.25 then 0.75, rotation is q1 and then becomes slerp(q1, q2, 0.75 / 1.0).
        rotation = first ? q : math::quaternionSlerp(rotation, q, w / weight);
    }

    math::Matrix local() const {
        // Dividing by the total weight turns the sums into weighted means, so weights need not add
        // to 1. The weight is always positive here because pose adds only tracks of positive
        // weight. The parts are multiplied in the order scale, rotation, translation.
        return math::matrixScaling(scale / weight) * math::matrixRotationQuaternion(math::quaternionNormalize(rotation)) *
               math::matrixTranslation(translation / weight);
    }
};

}  // namespace

AnimationController::AnimationController(int maxSets, int maxTracks)
    : maxSets_(std::max(maxSets, 0)), tracks_(static_cast<std::size_t>(std::max(maxTracks, 0))) {}

int AnimationController::registerAnimationSet(std::shared_ptr<const AnimationSet> set) {
    // The constructor clamps maxSets_ to at least 0, so a negative capacity refuses every set.
    if (!set || animationSetCount() >= maxSets_) return -1;
    sets_.push_back(std::move(set));
    return animationSetCount() - 1;
}

const AnimationSet* AnimationController::animationSet(int index) const {
    return index >= 0 && index < animationSetCount() ? sets_[static_cast<std::size_t>(index)].get() : nullptr;
}

bool AnimationController::setTrackAnimationSet(int track, int set) {
    // The set must already be registered; the track's other fields are left untouched.
    if (track < 0 || track >= maxTrackCount() || !animationSet(set)) return false;
    tracks_[static_cast<std::size_t>(track)].set = set;
    return true;
}

bool AnimationController::setTrackWeight(int track, float weight) {
    if (track < 0 || track >= maxTrackCount()) return false;
    tracks_[static_cast<std::size_t>(track)].weight = weight;
    return true;
}

bool AnimationController::setTrackSpeed(int track, float speed) {
    if (track < 0 || track >= maxTrackCount()) return false;
    tracks_[static_cast<std::size_t>(track)].speed = speed;
    return true;
}

bool AnimationController::setTrackEnable(int track, bool enable) {
    if (track < 0 || track >= maxTrackCount()) return false;
    tracks_[static_cast<std::size_t>(track)].enabled = enable;
    return true;
}

bool AnimationController::setTrackPosition(int track, double position) {
    if (track < 0 || track >= maxTrackCount()) return false;
    tracks_[static_cast<std::size_t>(track)].position = position;
    return true;
}

AnimationTrack AnimationController::track(int index) const {
    if (index < 0 || index >= maxTrackCount()) return {};
    return tracks_[static_cast<std::size_t>(index)];
}

void AnimationController::advanceTime(double seconds) {
    // The global clock moves even when no track is enabled, while disabled tracks keep their
    // positions.
    time_ += seconds;
    for (AnimationTrack& track : tracks_) {
        if (track.enabled) track.position += seconds * track.speed;
    }
}

std::vector<FramePose> AnimationController::pose() const {
    // Ordered by name so that the pose comes out the same whatever order the tracks are in.
    std::map<std::string, Blend> blends;
    for (const AnimationTrack& track : tracks_) {
        const AnimationSet* set = animationSet(track.set);
        if (!track.enabled || track.weight <= 0.0f || !set) continue;
        const float time = localTime(track.position, set->length);
        // Channels for the same frame from several tracks meet in one Blend. A track that is
        // disabled, has no set, or has zero or negative weight adds nothing.
        for (const AnimationChannel& channel : set->channels) blends[channel.frameName].add(channel, time, track.weight);
    }
    std::vector<FramePose> poses;
    for (const auto& [name, blend] : blends) poses.push_back({name, blend.local()});
    return poses;
}

std::unique_ptr<AnimationController> AnimationController::clone(int maxSets, int maxTracks) const {
    auto copy = std::make_unique<AnimationController>(std::max(maxSets, animationSetCount()),
                                                      std::max(maxTracks, maxTrackCount()));
    // The copy shares the same set objects through their shared pointers instead of duplicating
    // the sets.
    copy->sets_ = sets_;
    // The copy has at least as many tracks as this one, so every index here is in range, and its
    // extra tracks stay at their defaults. Each copied track keeps its set, weight and speed.
    for (int t = 0; t < maxTrackCount(); ++t) {
        AnimationTrack& track = copy->tracks_[static_cast<std::size_t>(t)];
        track = tracks_[static_cast<std::size_t>(t)];
        track.enabled = false;
        track.position = 0.0;
    }
    return copy;
}
