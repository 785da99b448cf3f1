#pragma once

namespace platform {

enum class Message { None, Quit, Other };

// The window-message side of the main loop: frames run only when no message is waiting, and a posted
// quit is taken like any other message, so the frame that posted it still completes.
class MessagePump {
public:
    virtual ~MessagePump() = default;
    virtual Message poll() = 0;
    virtual void postQuit() = 0;
};

// SDL's event queue: closing the window arrives as SDL_QUIT, as does a posted quit.
class SdlMessagePump final : public MessagePump {
public:
    Message poll() override;
    void postQuit() override;
};

}  // namespace platform
