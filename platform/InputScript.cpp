/*
 * Parses a recorded-play text file line by line into key, button, motion and cursor events, plus
 * screenshot requests. readInputScript strips comments, reads the frame number, hands the rest of
 * the line to readAction, and accepts the line only if nothing follows. The first bad line ends
 * the read with an error naming the file and line.
 */
#include "platform/InputScript.h"

#include <SDL_keyboard.h>

#include <fstream>
#include <sstream>

#include "platform/KeyCodeMap.h"

namespace platform {
namespace {

// Only the exact lowercase words "down" and "up" are accepted.
bool readPressed(std::istream& in, bool& down) {
    std::string word;
    if (!(in >> word)) return false;
    if (word != "down" && word != "up") return false;
    down = word == "down";
    return true;
}

int buttonNumber(const std::string& name) {
    if (name == "left") return 0;
    if (name == "right") return 1;
    if (name == "middle") return 2;
    return -1;
}

// One line's action after its frame number; false when it does not read.
bool readAction(std::istream& in, int frame, InputScript& script) {
    std::string action;
    if (!(in >> action)) return false;
    InputEvent event;
    event.frame = frame;
    if (action == "key") {
        std::string name;
        if (!(in >> name) || !readPressed(in, event.down)) return false;
        // The SDL key name goes to an SDL scancode and then to a DirectInput code. A result that
        // is not above 0 rejects the line, as an unknown name would.
        event.code = directInputCodeOf(SDL_GetScancodeFromName(name.c_str()));
        if (event.code <= 0) return false;
    } else if (action == "button") {
        std::string name;
        if (!(in >> name) || !readPressed(in, event.down)) return false;
        event.kind = InputEvent::Kind::Button;
        event.code = buttonNumber(name);
        if (event.code < 0) return false;
    } else if (action == "mouse" || action == "cursor") {
        event.kind = action == "mouse" ? InputEvent::Kind::Motion : InputEvent::Kind::Cursor;
        if (!(in >> event.x >> event.y)) return false;
    } else if (action == "screenshot") {
        // Screenshots go to their own list and return early, so they never become events.
        FrameShot shot{frame, {}};
        if (!(in >> shot.path)) return false;
        script.shots.push_back(std::move(shot));
        return true;
    } else {
        return false;
    }
    script.events.push_back(event);
    return true;
}

}  // namespace

std::optional<InputScript> readInputScript(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot open the input script \"" + path + "\"";
        return std::nullopt;
    }
    InputScript script;
    int lastFrame = 0;
    int lineNumber = 0;
    for (std::string line; std::getline(file, line);) {
        ++lineNumber;
        // Without a '#', find returns npos and the whole line is kept.
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        int frame = 0;
        // If no frame number reads and the stream is at its end, the line was blank. Text that is
        // not a number falls through to the error.
        if (!(in >> frame)) {
            if (in.eof()) continue;  // blank or comment only
        } else if (frame >= lastFrame && frame > 0 && readAction(in, frame, script)) {
            std::string extra;
            // A token left over after the action makes the whole line unreadable.
            if (!(in >> extra)) {
                lastFrame = frame;
                continue;
            }
        }
        error = path + ":" + std::to_string(lineNumber) + ": cannot read \"" + line + "\"";
        return std::nullopt;
    }
    return script;
}

}  // namespace platform
