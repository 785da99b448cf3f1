/*
 * Checks the engine's image captures on the real graphics device. renderTopView writes a 1024 x
 * 1024 TopView.bmp and renderSideViews writes four 512 x 512 side views into the game root. The
 * tests read the BMPs back and sample chosen pixels, and they check that the camera mode and the
 * device's render target and depth-stencil surface are restored afterwards. A failed write goes to
 * a recording dialog. The fixture builds the engine piece by piece instead of running a start-up,
 * and writes square text models textured with a generated red PNG. The last tests drive the
 * RenderTopView and RenderLODTex script commands and check that each ends the program.
 */
#include <cstring>
#include <fstream>
#include <iterator>

#include <stb/stb_image.h>

#include "EngineGl.h"
#include "binding/CommandNames.h"
#include "binding/GameScript.h"
#include "core/HashManager.h"
#include "engine/ImageCapture.h"
#include "engine/ImageCaptureMaterials.h"
#include "world/ModelList.h"
#include "gfx/Device.h"
#include "gfx/ImageFile.h"
#include "platform/Dialogs.h"
#include "render/Camera.h"
#include "world/ForestManager.h"

namespace {

namespace fs = std::filesystem;

// Colours are 0xRRGGBB, the same layout as Bitmap::rgb, so they compare directly.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;

// A 4 x 4 square about the origin in the plane `plane` ("xz" lies flat, "xy" stands facing -z),
// wound both ways so it shows from either side.
std::string squareModel(const std::string& plane) {
    // Flat squares have y 0; standing ones have z 0 and y = b + 2, so corner(-2, -2) gives (-2, 0,
    // 0) and the square spans y 0 to 4, resting on the ground.
    const bool flat = plane == "xz";
    const auto corner = [&](float a, float b) {
        return flat ? std::to_string(a) + "; 0.0; " + std::to_string(b) + ";"
                    : std::to_string(a) + "; " + std::to_string(b + 2.0f) + "; 0.0;";
    };
    // The four triangles list the same two faces in both windings, so the square draws whichever
    // way the device culls, and the texture coordinates spread the whole of red.png over it.
    return "xof 0303txt 0032\n"
           "Material Paint { 1.0; 1.0; 1.0; 1.0;; 0.0; 0.0; 0.0; 0.0;; 0.0; 0.0; 0.0;; TextureFilename { \"red.png\"; } }\n"
           "Mesh Square {\n  4;\n  " +
           corner(-2, -2) + ",\n  " + corner(-2, 2) + ",\n  " + corner(2, 2) + ",\n  " + corner(2, -2) +
           ";\n  4;\n  3; 0, 1, 2;,\n  3; 0, 2, 3;,\n  3; 2, 1, 0;,\n  3; 3, 2, 0;;\n"
           "  MeshTextureCoords { 4; 0.0; 1.0;, 0.0; 0.0;, 1.0; 0.0;, 1.0; 1.0;; }\n"
           "  MeshMaterialList { 1; 4; 0, 0, 0, 0;; { Paint } }\n}\n";
}

// Remembers what the message boxes said.
class RecordingDialogs final : public platform::Dialogs {
public:
    // Any yes/no question is answered no; only the informing boxes are recorded.
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    void inform(const std::string& text, const std::string& caption) override {
        shown.push_back(text);
        captions.push_back(caption);
    }
    std::vector<std::string> shown, captions;
};

struct Bitmap {
    int width = 0, height = 0, bitsPerPixel = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row 0 at the top

    // Row-major: pixel (x, y) is element y * width + x.
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y * width + x)]; }
};

// The header fields of a BMP file and its pixels; an empty bitmap when it is not one.
Bitmap readBitmap(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    Bitmap bitmap;
    // 54 bytes are the 14-byte BMP file header plus the 40-byte info header, the least that holds
    // the fields read below.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return bitmap;
    std::int32_t width = 0, height = 0;
    std::uint16_t bits = 0;
    // Offsets 18, 22 and 28 are the info header's width, height and bits-per-pixel fields. They
    // are kept apart from the decode, so a test can check the file's stated size and depth.
    std::memcpy(&width, &bytes[18], 4);
    std::memcpy(&height, &bytes[22], 4);
    std::memcpy(&bits, &bytes[28], 2);
    int w = 0, h = 0, channels = 0;
    // stb decodes to three channels and returns the top row first whatever the file's row order,
    // which gives the top-down layout Bitmap promises.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 3);
    if (!pixels) return bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.bitsPerPixel = bits;
    for (int i = 0; i < w * h; ++i) {
        bitmap.rgb.push_back(static_cast<std::uint32_t>(pixels[i * 3]) << 16 |
                             static_cast<std::uint32_t>(pixels[i * 3 + 1]) << 8 | pixels[i * 3 + 2]);
    }
    stbi_image_free(pixels);
    return bitmap;
}

// Each of the three 8-bit channels must be within the tolerance; 0x7F0000 against 0x800000 passes,
// being one off in red only.
bool near(std::uint32_t actual, std::uint32_t expected, int tolerance = 3) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) return false;
    }
    return true;
}

// An engine on the real device with its materials, camera, name tables and empty level objects,
// a red-textured flat square "floor.x" and a standing one "wall.x" in its game root.
class ImageCaptureTest : public EngineGlFixture {
protected:
    void SetUp() override {
        EngineGlFixture::SetUp();
        fs::create_directories(root / "textures");
        fs::create_directories(root / "models");
        fs::create_directories(root / "scripts");
        std::string error;
        ASSERT_TRUE(gfx::writeImageFile((root / "textures" / "red.png").string(), gfx::ImageFileFormat::Png, 4, 4,
                                        std::vector<std::uint32_t>(16, 0xFF000000 | kRed), error));
        writeFile("models/floor.x", squareModel("xz"));
        writeFile("models/wall.x", squareModel("xy"));
        // A frame limit of 0 is passed, and message boxes are routed to the recording dialogs so
        // tests can read them.
        enginePlatform = platformWith(0);
        enginePlatform.dialogs = &dialogs;
        engine = std::make_unique<Engine>(root.string());
        engine->usePlatform(&enginePlatform);
        // The camera, primary surfaces and level objects are set up after the screen size and name
        // tables they may read. The surfaces taken here are what the tests expect the device to be
        // back on after a capture.
        engine->screenWidth = engine->screenHeight = 64;
        engine->hashManager = std::make_unique<HashManager>();
        fillCommandTable(engine->hashManager->commands);
        engine->materials = std::make_unique<MaterialsManager>();
        engine->camera = std::make_unique<Camera>();
        ASSERT_TRUE(engine->camera->initialiseCamera(engine->screenWidth, engine->screenHeight));
        ASSERT_TRUE(engine->primarySurfaces.take(*GraphicsDevice::instance().device()));
        engine->createLevelObjects();
    }
    void TearDown() override {
        // Torn down in reverse of creation: script, then engine, then the fixture's device and
        // window.
        script.reset();
        engine.reset();
        EngineGlFixture::TearDown();
    }

    // One segment of `model` at the origin, as a level's world file places it.
    void loadWorldWith(const std::string& model) {
        writeFile("data/world.orv", "red.png\n1\n1 0 0 0\n" + model +
                                        " 0 0 0 0 FALSE none none 400 1.0 200 1.0 100 1.0 TRUE\n");
        // On failure, the last log line is printed to say why the world file was refused.
        ASSERT_TRUE(engine->levelLoaders.world("world.orv")) << engine->messageLog.lines().back();
    }

    // Runs `body` as the game script's first order.
    void runScript(const std::string& body) {
        writeFile("scripts/game.s", "Game {\nINIT [() { " + body + " }]\n}\n");
        // The script is loaded as a Game script starting at its INIT order, and runOrder runs that
        // order once.
        script = loadGameScript(*engine, "game.s", "GAME", "INIT", ScriptKind::Game);
        ASSERT_NE(script, nullptr);
        script->runOrder();
    }

    bool quitPosted() const {
        // A Quit in the queue means the engine posted a quit through the message pump, rather than
        // only setting a flag.
        return std::find(messages.queue.begin(), messages.queue.end(), platform::Message::Quit) != messages.queue.end();
    }

    // The eye is 100 units above the origin, aimed at (0, 0, -2), over a 20 x 20 unit field, so
    // the 1024-pixel map has 51.2 pixels per unit.
    TopView lookingDown() const {
        TopView view;
        view.eye = {0.0f, 100.0f, 0.0f};
        view.target = {0.0f, 0.0f, -2.0f};
        view.width = view.height = 20.0f;
        view.nearDistance = 0.1f;
        view.farDistance = 500.0f;
        return view;
    }

    RecordingDialogs dialogs;
    EnginePlatform enginePlatform;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<GameScript> script;
};

TEST(MaterialsManager, CaptureMaterialsHoldTheirColours) {
    const MaterialsManager materials;
    const gfx::Material& black = materials.material(MaterialsManager::kBlack);
    const gfx::Material& grey = materials.material(MaterialsManager::kHalfGrey);
    const gfx::Material& bright = materials.material(MaterialsManager::kHalfBright);
    EXPECT_EQ(black.emissive, (math::Vec4{0, 0, 0, 1}));
    EXPECT_EQ(black.diffuse, (math::Vec4{0, 0, 0, 1}));
    EXPECT_EQ(grey.diffuse, (math::Vec4{0, 0, 0, 0}));
    EXPECT_EQ(grey.ambient, (math::Vec4{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(grey.emissive, (math::Vec4{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(bright.diffuse, (math::Vec4{1, 1, 1, 1}));
    EXPECT_EQ(bright.specular, (math::Vec4{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(bright.power, 0.0f);
}

TEST_F(ImageCaptureTest, TopViewShowsTheSegmentsOnWhiteAndRestoresTheDevice) {
    loadWorldWith("floor.x");
    engine->cameraMode = Camera::kLookAtMode;
    renderTopView(*engine, lookingDown());
    const Bitmap map = readBitmap(root / "TopView.bmp");
    ASSERT_EQ(map.width, 1024);
    ASSERT_EQ(map.height, 1024);
    EXPECT_EQ(map.bitsPerPixel, 24);
    // The view is centred 2 units towards -z, which is up on the map: the 4-unit square of a 20-unit
    // view covers a fifth of the width, from the centre down, at half brightness (emissive only).
    EXPECT_TRUE(near(map.at(512, 520), 0x800000)) << std::hex << map.at(512, 520);
    // The square runs from the centre row down 4 × 51.2 ≈ 205 pixels to about row 717, and 102
    // pixels either side of column 512. So (422, 700) is inside, while row 500 and column 642 are
    // outside.
    EXPECT_TRUE(near(map.at(512 - 90, 700), 0x800000));
    EXPECT_EQ(map.at(512, 500), kWhite);
    EXPECT_EQ(map.at(512 + 130, 600), kWhite);
    EXPECT_EQ(map.at(5, 5), kWhite);
    // LookAt mode was set before the capture, and first-person mode comes back after it.
    EXPECT_EQ(engine->cameraMode, Camera::kFirstPersonMode);
    gfx::Device& device = *GraphicsDevice::instance().device();
    EXPECT_EQ(device.renderTarget(), engine->primarySurfaces.backBuffer);
    EXPECT_EQ(device.depthStencilSurface(), engine->primarySurfaces.depthStencil);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ImageCaptureTest, TopViewShowsTreesAsBlackSilhouettes) {
    engine->forests = std::make_unique<ForestManager>(2);
    const GridPosition origin;
    // One forest of the floor model at a default-constructed grid position; the test expects its
    // trees black inside the square's area and white far outside.
    ASSERT_TRUE(engine->forests->addForest(*engine, "floor.x", "floor.x", {&origin, 1}, ForestLook{}));
    renderTopView(*engine, lookingDown());
    const Bitmap map = readBitmap(root / "TopView.bmp");
    ASSERT_EQ(map.width, 1024);
    EXPECT_EQ(map.at(512, 540), 0u);
    EXPECT_EQ(map.at(5, 5), kWhite);
}

TEST_F(ImageCaptureTest, TopViewWithoutALevelIsAllWhite) {
    renderTopView(*engine, lookingDown());
    const Bitmap map = readBitmap(root / "TopView.bmp");
    ASSERT_EQ(map.width, 1024);
    // Every one of the 1024 × 1024 pixels must be pure white, with no tolerance.
    EXPECT_EQ(std::count(map.rgb.begin(), map.rgb.end(), kWhite), 1024 * 1024);
}

TEST_F(ImageCaptureTest, SideViewsWriteFourPicturesTurnedAQuarterEach) {
    // The model has to be in the engine's model list; the next test shows that nothing is written
    // otherwise.
    ASSERT_GE(engine->models->load(*engine, "wall.x"), 0);
    renderSideViews(*engine, 2.0f, 10.0f, "wall.x");
    std::vector<Bitmap> views;
    for (const char* name : {"side01.bmp", "side02.bmp", "side03.bmp", "side04.bmp"}) {
        views.push_back(readBitmap(root / name));
        ASSERT_EQ(views.back().width, 512) << name;
        ASSERT_EQ(views.back().height, 512) << name;
        EXPECT_EQ(views.back().at(2, 2), kWhite) << name;
    }
    // Facing the eye the wall fills the middle in full colour (ambient and emissive halves); turned
    // a quarter it is seen edge on.
    EXPECT_TRUE(near(views[0].at(256, 256), kRed)) << std::hex << views[0].at(256, 256);
    EXPECT_TRUE(near(views[2].at(256, 256), kRed));
    EXPECT_EQ(views[1].at(256 + 40, 256), kWhite);
    EXPECT_EQ(views[3].at(256 + 40, 256), kWhite);
    EXPECT_EQ(engine->cameraMode, Camera::kFirstPersonMode);
}

TEST_F(ImageCaptureTest, SideViewsOfAModelTheLevelDoesNotHoldWriteNothing) {
    renderSideViews(*engine, 2.0f, 10.0f, "wall.x");
    for (const char* name : {"side01.bmp", "side02.bmp", "side03.bmp", "side04.bmp"}) {
        EXPECT_FALSE(fs::exists(root / name)) << name;
    }
    EXPECT_EQ(GraphicsDevice::instance().device()->renderTarget(), engine->primarySurfaces.backBuffer);
}

// Nothing goes to the log: the user is told in a message box without a caption.
TEST_F(ImageCaptureTest, AFileThatCannotBeWrittenIsNamedInAMessageBox) {
    // A directory standing at the output path makes the file write fail.
    fs::create_directories(root / "TopView.bmp");
    const std::size_t lines = engine->messageLog.count();
    renderTopView(*engine, lookingDown());
    // The message is the full output path, and the caption is empty.
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{(root / "TopView.bmp").string()});
    EXPECT_EQ(dialogs.captions, std::vector<std::string>{""});
    EXPECT_EQ(engine->messageLog.count(), lines);
}

TEST_F(ImageCaptureTest, CommandsCaptureAndThenEndTheProgram) {
    loadWorldWith("floor.x");
    runScript("RenderTopView(0.0, 100.0, 0.0, 20.0, 20.0, 500.0);");
    // The top-view command sets the engine's quit flag, while the side-view command below posts a
    // Quit to the message pump; each is checked the way it ends the program.
    EXPECT_TRUE(engine->quitRequested);
    EXPECT_TRUE(near(readBitmap(root / "TopView.bmp").at(512, 600), 0x800000));

    ASSERT_GE(engine->models->load(*engine, "wall.x"), 0);
    runScript("RenderLODTex(2.0, 10.0, \"wall.x\");");
    EXPECT_TRUE(quitPosted());
    EXPECT_TRUE(near(readBitmap(root / "side01.bmp").at(256, 256), kRed));
}

// A failed capture ends the program all the same.
TEST_F(ImageCaptureTest, CommandsEndTheProgramWhenNothingWasCaptured) {
    // absent.x was never loaded, so the capture writes nothing, yet the program is still ended.
    runScript("RenderLODTex(2.0, 10.0, \"absent.x\");");
    EXPECT_TRUE(quitPosted());
    EXPECT_FALSE(fs::exists(root / "side01.bmp"));
}

}  // namespace
