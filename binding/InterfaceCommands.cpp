// Fonts, queued text, menu images, buttons and the overlay image.

#include "binding/Commands.h"
#include "engine/Engine.h"
#include "ui/FontList.h"
#include "ui/FontQue.h"
#include "ui/MenuManager.h"

namespace {

void addFont(CommandCall& call) {
    FontDescription description;
    description.height = call.intArg(0);
    description.width = call.intArg(1);
    description.weight = call.intArg(2);
    description.mipLevels = call.intArg(3);
    // Only the low eight bits count, so 256 gives upright text and 257 gives italic.
    description.italic = (call.intArg(4) & 0xFF) != 0;
    description.faceName.assign(call.nameArg(5));
    FontList* fonts = call.engine.fonts.get();
    // The result is -1 both when there is no font list and when addFont fails, and either case
    // logs the line.
    const int index = fonts ? fonts->addFont(call.engine, description) : -1;
    if (index == -1) call.engine.log("Could Not Add Font.");
    call.result = skValue(index);
}

// The whole text goes to the queue, which keeps up to its own 255 characters.
void drawText(CommandCall& call) {
    const int font = call.intArg(0);
    const skText text = call.textArg(1);
    TextRequest request;
    request.font = font;
    request.text.assign({text.c_str(), static_cast<std::size_t>(text.length())});
    request.x = call.intArg(2);
    request.y = call.intArg(3);
    request.red = call.intArg(4);
    request.green = call.intArg(5);
    request.blue = call.intArg(6);
    request.alpha = call.intArg(7);
    const FontList* fonts = call.engine.fonts.get();
    // The font index must name an existing font: with 3 fonts, 0 to 2 are queued and 3 is dropped
    // silently. The arguments are read before this check, and the result is never set.
    if (!fonts || !call.engine.fontQue || font < 0 || font >= fonts->count()) return;
    call.engine.fontQue->queueText(request);
}

void addImage(CommandCall& call) {
    const std::string name = call.nameArg(0);
    MenuManager* menu = call.engine.menuManager.get();
    // The result is -1 without a menu manager, the same value that drawOverlay treats as no
    // texture.
    call.result = skValue(menu ? menu->loadTexture(call.engine, name) : -1);
}

void removeImage(CommandCall& call) {
    const int index = call.intArg(0);
    if (call.engine.menuManager) call.engine.menuManager->removeTexture(index);
}

// The arguments after the texture of an image command: height, width, x, y, rotation, z, blend.
struct ImagePlace {
    int height, width, x, y;
    float rotation, z;
    bool blend;
};

// The seven arguments start at `first`. drawImage passes 1 to skip its texture, and the scope and
// video commands pass 0.
ImagePlace imagePlace(const CommandCall& call, int first) {
    return {call.intArg(first),          call.intArg(first + 1),      call.intArg(first + 2), call.intArg(first + 3),
            call.floatArg(first + 4), call.floatArg(first + 5), call.boolArg(first + 6)};
}

void drawImage(CommandCall& call) {
    const int texture = call.intArg(0);
    const ImagePlace p = imagePlace(call, 1);
    if (call.engine.menuManager) {
        // The queue calls take rotation ahead of the size and position, unlike the argument order
        // of the script.
        call.engine.menuManager->queueImage(texture, p.rotation, p.height, p.width, p.x, p.y, p.z, p.blend);
    }
}

void drawScopeImage(CommandCall& call) {
    const ImagePlace p = imagePlace(call, 0);
    if (call.engine.menuManager) {
        call.engine.menuManager->queueScopeImage(p.rotation, p.height, p.width, p.x, p.y, p.z, p.blend);
    }
}

void drawVideoImage(CommandCall& call) {
    const ImagePlace p = imagePlace(call, 0);
    if (call.engine.menuManager) {
        call.engine.menuManager->queueVideoImage(p.rotation, p.height, p.width, p.x, p.y, p.z, p.blend);
    }
}

void addSqrButton(CommandCall& call) {
    const int x = call.intArg(0), y = call.intArg(1), width = call.intArg(2), height = call.intArg(3);
    const int group = call.intArg(4);
    MenuManager* menu = call.engine.menuManager.get();
    // The arguments run x, y, width, height, group. The result is -1 without a menu manager.
    call.result = skValue(menu ? menu->buttons().addRectangle(x, y, width, height, group) : -1);
}

void addRndButton(CommandCall& call) {
    const int x = call.intArg(0), y = call.intArg(1), radius = call.intArg(2), group = call.intArg(3);
    MenuManager* menu = call.engine.menuManager.get();
    call.result = skValue(menu ? menu->buttons().addRound(x, y, radius, group) : -1);
}

void getButton(CommandCall& call) {
    const int x = call.intArg(0), y = call.intArg(1), group = call.intArg(2);
    const MenuManager* menu = call.engine.menuManager.get();
    // The result is -1 without a menu manager; otherwise it is whatever the button list's hit test
    // returns for that group.
    call.result = skValue(menu ? menu->buttons().hitTest(x, y, group) : -1);
}

void drawOverlay(CommandCall& call) {
    const int texture = call.intArg(0);
    // A texture of -1, as addImage returns on failure, leaves any earlier overlay request as it
    // was.
    if (texture == -1) return;
    call.engine.overlayRequestIndex = texture;
    call.engine.overlayRequest = true;
}

}  // namespace

void addInterfaceCommands(CommandTable& table) {
    // Each slot is the number that GameScript::callMethod looks up and passes to runCommand.
    table[12] = addFont;
    table[13] = drawText;
    table[56] = drawImage;
    table[57] = addImage;
    table[65] = drawOverlay;
    table[77] = addRndButton;
    table[78] = addSqrButton;
    table[106] = getButton;
    table[137] = drawVideoImage;
    table[154] = drawScopeImage;
    table[168] = removeImage;
}
