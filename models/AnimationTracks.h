#pragma once

class AnimationController;

// Drives a controller by track number: play one track, or blend two. Track n plays set n of the file.
class AnimationTracks {
public:
    explicit AnimationTracks(AnimationController* controller = nullptr) : controller_(controller) {}

    void setController(AnimationController* controller) { controller_ = controller; }
    AnimationController* controller() const { return controller_; }
    int currentTrack() const { return current_; }

    // Speed, weight and enable on `track`, which then becomes current.
    void setTrack(int track, float weight, float speed, bool enable);
    void disableCurrent();
    // Every track up to the controller's track count.
    void disableAll();

private:
    AnimationController* controller_;
    int current_ = 0;
};
