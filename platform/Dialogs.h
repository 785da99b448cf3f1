#pragma once

#include <string>

namespace platform {

// The only questions the engine ever asks the player. Where no dialog can be shown, every question
// answers No, so a run without a display never waits for anyone.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual bool askYesNo(const std::string& text, const std::string& caption) = 0;
    virtual void inform(const std::string& text, const std::string& caption) = 0;
};

// Message boxes through SDL, without an owner window; a box that cannot be shown answers No.
class SdlDialogs final : public Dialogs {
public:
    bool askYesNo(const std::string& text, const std::string& caption) override;
    void inform(const std::string& text, const std::string& caption) override;
};

// For headless runs: asks nobody and answers No.
class SilentDialogs final : public Dialogs {
public:
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    void inform(const std::string&, const std::string&) override {}
};

}  // namespace platform
