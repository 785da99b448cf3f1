/*
 * Lists every generated texture file with the function that makes its image, and writes them all
 * as PNGs into the game's textures folder. The table is fixed at compile time; contentFiles
 * exposes it read-only and writeContent walks it in order, generating each image just before
 * writing it and stopping at the first error, which it reports.
 */
#include "ContentSet.h"

#include "Figure.h"
#include "GroundTextures.h"
#include "Heightmap.h"
#include "HudImages.h"
#include "MenuImages.h"
#include "Models.h"
#include "ParticleImages.h"
#include "PhysicsProps.h"
#include "SkyFaces.h"
#include "WeaponModel.h"

#include <array>
#include <system_error>

namespace content {
namespace {

// Each entry pairs a file name with a generator taking no arguments; the lambdas capture nothing,
// so they fit in this constexpr table alongside plain functions. Sky faces come one per cube face,
// and each button comes in a normal and a hover image.
constexpr std::array files{
    ContentFile{"heightmap.png", makeHeightmap},
    ContentFile{"grass.png", makeGrass},
    ContentFile{"rock.png", makeRock},
    ContentFile{"dirt.png", makeDirt},
    ContentFile{"sand.png", makeSand},
    ContentFile{"sky_right.png", [] { return makeSkyFace(CubeFace::PositiveX); }},
    ContentFile{"sky_left.png", [] { return makeSkyFace(CubeFace::NegativeX); }},
    ContentFile{"sky_top.png", [] { return makeSkyFace(CubeFace::PositiveY); }},
    ContentFile{"sky_bottom.png", [] { return makeSkyFace(CubeFace::NegativeY); }},
    ContentFile{"sky_front.png", [] { return makeSkyFace(CubeFace::PositiveZ); }},
    ContentFile{"sky_back.png", [] { return makeSkyFace(CubeFace::NegativeZ); }},
    ContentFile{"menu_back.png", makeMenuBack},
    ContentFile{"button_play.png", [] { return makeButton("PLAY", false); }},
    ContentFile{"button_play_hover.png", [] { return makeButton("PLAY", true); }},
    ContentFile{"button_quit.png", [] { return makeButton("QUIT", false); }},
    ContentFile{"button_quit_hover.png", [] { return makeButton("QUIT", true); }},
    ContentFile{"button_controls.png", [] { return makeButton("CONTROLS", false); }},
    ContentFile{"button_controls_hover.png", [] { return makeButton("CONTROLS", true); }},
    ContentFile{"button_resume.png", [] { return makeButton("RESUME", false); }},
    ContentFile{"button_resume_hover.png", [] { return makeButton("RESUME", true); }},
    ContentFile{"button_menu.png", [] { return makeButton("MENU", false); }},
    ContentFile{"button_menu_hover.png", [] { return makeButton("MENU", true); }},
    ContentFile{"button_back.png", [] { return makeButton("BACK", false); }},
    ContentFile{"button_back_hover.png", [] { return makeButton("BACK", true); }},
    ContentFile{"crosshair.png", makeCrosshair},
    ContentFile{"hurt.png", makeHurtFlash},
    ContentFile{"hud_panel.png", makeHudPanel},
    ContentFile{"stonewall.png", makeStoneWall},
    ContentFile{"detail.png", makeDetail},
    ContentFile{"figure.png", makeFigureTexture},
    ContentFile{"smoke.png", makeSmokeParticle},
    ContentFile{"dust.png", makeDustParticle},
    ContentFile{"spark.png", makeSparkParticle},
    ContentFile{"rifle.png", makeRifleTexture},
    ContentFile{"crate.png", makeCrateTexture},
    ContentFile{"barrel.png", makeBarrelTexture},
};

} // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const ContentFile> contentFiles()
{
    return files;
}

bool writeContent(const std::filesystem::path& gameDir, std::ostream& errors)
{
    const std::filesystem::path folder = gameDir / "textures";
    std::error_code error;
    // The error_code overload reports failure instead of throwing, and a folder that already
    // exists is not an error.
    std::filesystem::create_directories(folder, error);
    if (error) {
        errors << "make-content: cannot create " << folder.string() << ": " << error.message() << '\n';
        return false;
    }
    // Files before a failing one stay written on disk; the rest are not attempted.
    for (const ContentFile& file : files) {
        const std::filesystem::path path = folder / file.name;
        // Each image is made afresh on every call, so running this twice regenerates every file.
        if (!writePng(file.make(), path)) {
            errors << "make-content: cannot write " << path.string() << '\n';
            return false;
        }
    }
    return true;
}

} // namespace content
