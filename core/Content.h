#pragma once

#include <string>
#include <string_view>

struct Configuration;
class HashManager;
class TextureList;

// What a loader may reach while it reads a game's files: the logs, the game's folders, the
// configuration, the shared name tables and the level's textures. Loaders take this instead of the
// Engine so their signatures say how little they touch; the Engine implements it, and a tool or a
// test can implement it without starting one.
class Content {
public:
    // A progress or error line of the message log.
    virtual void log(std::string_view text) = 0;
    // A message about a file: the message, then the name.
    virtual void log(std::string_view text, std::string_view name) = 0;
    // A library's own words on why a load failed, for the developer's console beside the log's
    // fixed message.
    virtual void reportDetail(std::string_view detail) const = 0;
    // Game root + sub-folder ("data", "scripts", "textures", ...) + name, recorded in the media log.
    // A name that would lead out of the game root gives the empty path, which opens nothing.
    virtual std::string mediaPath(std::string_view subFolder, std::string_view name) = 0;
    virtual const Configuration& configuration() const = 0;
    // The name tables shared by every loader; null until start-up has made them.
    virtual HashManager* nameTables() = 0;
    // The level's textures; null while no level's objects exist.
    virtual TextureList* textureList() = 0;

protected:
    ~Content() = default;
};
