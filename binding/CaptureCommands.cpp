// The picture tools: a map of the level seen from above and side views of one model. Each ends the
// program after its work, whether or not the picture could be saved.
#include "binding/Commands.h"
#include "engine/Engine.h"
#include "engine/ImageCapture.h"

namespace {

constexpr float kTopViewNear = 0.1f;
// The eye looks down at a point a little off the vertical, so the world's up still fixes which way
// the map's top faces.
constexpr float kTopViewLean = 2.0f;

void renderTopViewCommand(CommandCall& call) {
    const float x = call.floatArg(0), y = call.floatArg(1), z = call.floatArg(2);
    TopView view;
    view.eye = {x, y, z};
    view.target = {x, 0.0f, z - kTopViewLean};
    view.width = call.floatArg(3);
    view.height = call.floatArg(4);
    view.nearDistance = kTopViewNear;
    view.farDistance = call.floatArg(5);
    renderTopView(call.engine, view);
    call.engine.quitRequested = true;
}

void renderLodTex(CommandCall& call) {
    const float height = call.floatArg(0), distance = call.floatArg(1);
    const std::string model = call.nameArg(2);
    renderSideViews(call.engine, height, distance, model);
    call.engine.postQuitMessage();
}

}  // namespace

void addCaptureCommands(CommandTable& table) {
    table[39] = renderLodTex;
    table[79] = renderTopViewCommand;
}
