// What the draws read of the frame: gathered here, at the top, so render/ never reaches the actors.
#include "actors/Player.h"
#include "actors/WeaponsManager.h"
#include "engine/Engine.h"
#include "render/LightManager.h"
#include "render/RenderTarget.h"

namespace {

WeaponFlash weaponFlashOf(const WeaponsManager* weapons) {
    if (!weapons) return {};
    return {weapons->flashLit(), weapons->flashPosition()};
}

PlayerLight playerLightOf(const Player* player) {
    if (!player) return {};
    return {true, player->position(), player->radius(), player->lightOn, player->lightRadius};
}

}  // namespace

DrawContext Engine::drawContext() const {
    DrawContext draw;
    static_cast<FrameState&>(draw) = frame;
    draw.camera = camera.get();
    draw.depthShadow = config.depthShadow;
    draw.projShadow = config.projShadow;
    draw.toonDepth = config.toonDepth;
    draw.shadowMaps = {targetTexture(shadowTargets[0]), targetTexture(shadowTargets[1])};
    draw.volumeTexture = lightManager ? lightManager->volumeTexture() : nullptr;
    draw.flash = weaponFlashOf(weapons.get());
    draw.playerLight = playerLightOf(player.get());
    return draw;
}
