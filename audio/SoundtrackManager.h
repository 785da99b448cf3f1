#pragma once

#include <memory>
#include <string_view>
#include <vector>

class AudioDevice;
class Content;
class MusicStream;

// The game's music, streamed from files under "stream/". Like a media graph it is built on the first
// load and takes the master volume then; every later load adds a file that plays alongside the
// earlier ones, and running, pausing and stopping act on all of them at once.
class SoundtrackManager {
public:
    SoundtrackManager();
    ~SoundtrackManager();
    SoundtrackManager(const SoundtrackManager&) = delete;
    SoundtrackManager& operator=(const SoundtrackManager&) = delete;

    // Adds "stream/<fileName>". A file that cannot be played is logged ("Failed To Load Soundtrack:"
    // and the full path) and leaves the music as it was; the call itself always succeeds.
    bool loadSoundtrack(Content& content, std::string_view fileName);
    // Each does nothing before the first load.
    void playSoundtrack();
    void pauseSoundtrack();
    void stopSoundtrack();

    bool created() const { return created_; }
    int trackCount() const { return static_cast<int>(tracks_.size()); }
    bool isPlaying() const;
    // The gain every track plays at: the master volume when the music was first loaded.
    float gain() const { return gain_; }

private:
    void create(Content& content);

    bool created_ = false;
    std::shared_ptr<AudioDevice> output_;
    float gain_ = 1.0f;
    std::vector<std::unique_ptr<MusicStream>> tracks_;
};
