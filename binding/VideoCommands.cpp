// Videos played onto the menu's video texture, which "DrawVideoImage" shows.
#include "audio/VideoTexture.h"
#include "binding/Commands.h"
#include "engine/Engine.h"
#include "ui/MenuManager.h"

namespace {

VideoTexture* video(CommandCall& call) {
    return call.engine.menuManager ? &call.engine.menuManager->video() : nullptr;
}

// A file that cannot be played is named in the log with its full path; the result says so too.
void playVideoTrack(CommandCall& call) {
    const std::string file = call.nameArg(0);
    VideoTexture* texture = video(call);
    if (!texture) {
        call.result = skValue(false);
        return;
    }
    const std::string path = call.engine.mediaPath("stream", file);
    std::string error;
    const bool opened = texture->openVideo(path, error);
    if (opened) {
        texture->playVideo();
    } else {
        call.engine.log("Could Not Open Video:", path);
        call.engine.reportDetail(error);
    }
    call.result = skValue(opened);
}

void updateVideo(CommandCall& call) {
    if (VideoTexture* texture = video(call)) texture->pumpVideoEvents();
}

void stopVideo(CommandCall& call) {
    if (VideoTexture* texture = video(call)) texture->stopVideo();
}

void freeVideo(CommandCall& call) {
    if (VideoTexture* texture = video(call)) texture->releaseVideo();
}

void isVideoAtEnd(CommandCall& call) {
    const VideoTexture* texture = video(call);
    call.result = skValue(texture && texture->isVideoAtEnd() ? 1 : 0);
}

}  // namespace

void addVideoCommands(CommandTable& table) {
    table[134] = playVideoTrack;
    table[136] = updateVideo;
    table[138] = stopVideo;
    table[139] = freeVideo;
    table[140] = isVideoAtEnd;
}
