#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// One thing a player does at the start of a frame: a key or mouse button pressed or released, the
// mouse moved by some pixels, or the cursor put at a place in the window.
struct InputEvent {
    enum class Kind { Key, Button, Motion, Cursor };
    int frame = 0;
    Kind kind = Kind::Key;
    int code = 0;   // Key: a DirectInput key code; Button: 0 left, 1 right, 2 middle
    bool down = false;
    int x = 0;      // Motion: pixels moved; Cursor: the place
    int y = 0;
};

// A frame whose finished picture is to be kept as a PNG.
struct FrameShot {
    int frame = 0;
    std::string path;
};

// A recorded play: what the player does at which frame, and which frames to photograph. Frames count
// from 1, the first frame the main loop runs.
struct InputScript {
    std::vector<InputEvent> events;  // in the order they happen
    std::vector<FrameShot> shots;
};

// Reads an input script: one action a line, "FRAME key NAME down|up", "FRAME button left|right|middle
// down|up", "FRAME mouse DX DY", "FRAME cursor X Y" or "FRAME screenshot FILE"; key names as SDL
// names them ("W", "Escape", "Space"); '#' starts a comment. Frames may not go backwards. On a line
// that does not read, `error` names it and nothing is returned.
std::optional<InputScript> readInputScript(const std::string& path, std::string& error);

}  // namespace platform
