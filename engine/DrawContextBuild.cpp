// What the draws and the passes read of the frame: gathered here, at the top, so render/ never
// reaches the actors or the Engine.
#include "actors/Player.h"
#include "actors/WeaponsManager.h"
#include "engine/Engine.h"
#include "models/AnimatedModel.h"
#include "physics/PhysicsManager.h"
#include "render/EffectsManager.h"
#include "render/LightManager.h"
#include "render/RenderTarget.h"
#include "render/ScreenPasses.h"
#include "render/ShadowPass.h"
#include "ui/InterfaceFrame.h"
#include "ui/MenuManager.h"

namespace {

// Without a weapons manager the flash is default-built, so draws read it without a null check.
WeaponFlash weaponFlashOf(const WeaponsManager* weapons) {
    if (!weapons) return {};
    return {weapons->flashLit(), weapons->flashPosition()};
}

// Without a player the light is default-built. Otherwise a leading true and the player's position,
// radius, light switch and light radius fill it in field order.
PlayerLight playerLightOf(const Player* player) {
    if (!player) return {};
    return {true, player->position(), player->radius(), player->lightOn, player->lightRadius};
}

// Null when there is no effects manager; otherwise whatever the manager returns for that index.
Effect* effectAt(const EffectsManager* effects, int index) { return effects ? effects->effect(index) : nullptr; }

}  // namespace

// Copies the frame state onto the FrameState base of the result, then adds pointers and switches.
// The two shadow maps are the textures of shadow targets 0 and 1, in that order.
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

// The focus is the player's position, or the position of a default-built light when there is no
// player.
ShadowPassSetup Engine::shadowPassSetup() const {
    return {
        .casters = shadowCasters,
        .switches = {.depthShadow = config.depthShadow,
                     .projShadow = config.projShadow,
                     .worldShadows = config.worldShadows,
                     .toonDepth = config.toonDepth,
                     .indoors = indoors,
                     .renderWeapon = renderWeapon},
        .shadowMap = effectAt(effectsManager.get(), effects.shadowMap),
        .targets = {shadowTargets[0].get(), shadowTargets[1].get()},
        .primarySurfaces = primarySurfaces,
        .camera = camera.get(),
        .focus = playerLightOf(player.get()).position,
    };
}

// depthMap is the texture of shadow target 0, the same map drawContext hands to draws as its first
// shadow map.
ScreenPassSetup Engine::screenPassSetup() const {
    return {
        .camera = camera.get(),
        .glow = effectAt(effectsManager.get(), effects.glow),
        .toon = effectAt(effectsManager.get(), effects.toon),
        .glowTargets = {glowTargets[0].get(), glowTargets[1].get(), glowTargets[2].get()},
        .depthMap = targetTexture(shadowTargets[0]),
        .primarySurfaces = primarySurfaces,
    };
}

// Each call builds a fresh DrawContext, so a setup holds the frame state as it was when the setup
// was taken.
ModelDrawSetup Engine::modelDrawSetup() const {
    return {
        .draw = drawContext(),
        .textures = textures.get(),
        .pawn = effectAt(effectsManager.get(), effects.pawn),
        .shadowMap = effectAt(effectsManager.get(), effects.shadowMap),
    };
}

InterfaceFrame Engine::interfaceFrame() const {
    // The overlay image is fetched only when an index has been set and a menu manager exists;
    // otherwise image stays null. The overlayRequest flag is not consulted here.
    const bool overlayAsked = overlayRequestIndex != -1 && menuManager;
    return {
        .menu = menuManager.get(),
        .overlay = overlayManager.get(),
        .fontQue = fontQue.get(),
        .fonts = fonts.get(),
        .overlayDraw = {.passes = screenPassSetup(),
                        .toonDepth = config.toonDepth,
                        .image = overlayAsked ? menuManager->texture(overlayRequestIndex) : nullptr},
        .useGlow = config.useGlow,
        .effects = effectsManager.get(),
        .screenWidth = screenWidth,
        .screenHeight = screenHeight,
    };
}

// Uses the same fresh DrawContext as the model setup, but with the object-mapping effect and the
// level's model list.
ObjectDrawSetup Engine::objectDrawSetup() const {
    return {
        .draw = drawContext(),
        .effect = effectAt(effectsManager.get(), effects.objectMapping),
        .models = models.get(),
        .textures = textures.get(),
    };
}
