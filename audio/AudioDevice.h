#pragma once

#include <memory>
#include <string>

#include <AL/alc.h>

// The sound output: the OpenAL device and its context, current for the whole process while it lives.
// Sound effects and the soundtrack share it, and each keeps it alive for as long as it plays.
class AudioDevice {
public:
    // The output in use, opened when nobody holds it. Null, with the library's reason in `error`,
    // when no output can be opened; the engine then runs silent.
    static std::shared_ptr<AudioDevice> open(std::string& error);

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    AudioDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

    ALCdevice* device_;
    ALCcontext* context_;
};

// Headless runs play into OpenAL's null output, which mixes and discards; must be called before the
// first device is opened.
void useSilentAudioOutput();
