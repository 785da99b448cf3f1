/*
 * Sets several fields of a track at once and remembers the last track set as current.
 */
#include "models/AnimationTracks.h"

#include "models/AnimationController.h"

void AnimationTracks::setTrack(int track, float weight, float speed, bool enable) {
    if (controller_) {
        controller_->setTrackSpeed(track, speed);
        controller_->setTrackWeight(track, weight);
        controller_->setTrackEnable(track, enable);
    }
    // The track becomes current even without a controller, or when the controller refuses it.
    current_ = track;
}

void AnimationTracks::disableCurrent() {
    if (controller_) controller_->setTrackEnable(current_, false);
}

void AnimationTracks::disableAll() {
    if (!controller_) return;
    for (int track = 0; track < controller_->maxTrackCount(); ++track) controller_->setTrackEnable(track, false);
}
