#pragma once

#include <memory>
#include <string_view>

class Content;
class HashManager;
class SoundManager;

// The engine's sound manager on the default output, or on none when no output can be opened, which
// is noted in the log and leaves the game silent.
std::unique_ptr<SoundManager> createSoundManager(Content& content);

// Enters `name` in the sound table at the next slot, then loads "sounds/<name>.wav" into that slot.
// The name stays entered when the load fails ("Could Not Load Sound:" and the file name), so it then
// reaches whichever sound loads next.
bool loadSoundByName(Content& content, SoundManager& sounds, std::string_view name);

// Reads the sound list "data/<fileName>": each "SOUND#" is followed by a name loaded as above; other
// tokens are passed over. False only when the file cannot be opened.
bool loadSoundList(Content& content, SoundManager& sounds, std::string_view fileName);

// The slot a sound name was entered at, -1 when it was not (or there are no tables yet).
int soundIndex(const HashManager* tables, std::string_view name);
