#include "audio/AudioDevice.h"

#include <cstdlib>

#include <AL/al.h>

// OpenAL keeps one current context per process, so there is one output, shared by all who ask while
// anyone holds it.
std::shared_ptr<AudioDevice> AudioDevice::open(std::string& error) {
    static std::weak_ptr<AudioDevice> shared;
    if (auto existing = shared.lock()) return existing;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no sound output device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        error = "the sound output device gave no usable context";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // Sounds are placed by their own level, never by where the listener stands.
    alDistanceModel(AL_NONE);
    std::shared_ptr<AudioDevice> output(new AudioDevice(device, context));
    shared = output;
    return output;
}

AudioDevice::~AudioDevice() {
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void useSilentAudioOutput() { setenv("ALSOFT_DRIVERS", "null", 1); }
