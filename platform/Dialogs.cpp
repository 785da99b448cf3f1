/*
 * Shows blocking SDL message boxes with no parent window: a Yes/No question and a plain notice.
 */
#include "platform/Dialogs.h"

#include <SDL.h>

namespace platform {
namespace {

constexpr int kYes = 1;
constexpr int kNo = 0;

}  // namespace

bool SdlDialogs::askYesNo(const std::string& text, const std::string& caption) {
    // Return chooses Yes and Escape chooses No, so the keyboard alone can answer.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, "Yes"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, "No"},
    };
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, nullptr, caption.c_str(), text.c_str(),
                                    SDL_arraysize(buttons), buttons, nullptr};
    int answer = kNo;
    if (SDL_ShowMessageBox(&box, &answer) != 0) return false;
    return answer == kYes;
}

void SdlDialogs::inform(const std::string& text, const std::string& caption) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), nullptr);
}

}  // namespace platform
