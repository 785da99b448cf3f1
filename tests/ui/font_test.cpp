#include <algorithm>
#include <climits>
#include <string>

#include "UiFixture.h"

namespace {

// The box around every pixel that is not the background.
struct LitBox {
    int left = UiFixture::kWidth, top = UiFixture::kHeight, right = -1, bottom = -1;
    int count = 0;
    bool any() const { return count > 0; }
};

LitBox litBox(const std::vector<std::uint32_t>& pixels) {
    LitBox box;
    for (int y = 0; y < UiFixture::kHeight; ++y) {
        for (int x = 0; x < UiFixture::kWidth; ++x) {
            if (UiFixture::at(pixels, x, y) == 0) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
            ++box.count;
        }
    }
    return box;
}

class FontTest : public UiFixture {
protected:
    int addFont(const char* face, int height = 20, int width = 10) {
        FontDescription d;
        d.height = height;
        d.width = width;
        d.weight = 400;
        d.faceName = face;
        return engine->fonts->addFont(*engine, d);
    }
    void queue(int font, const std::string& text, int x, int y, int red, int green, int blue, int alpha = 255) {
        TextRequest r;
        r.font = font;
        r.text.assign(text);
        r.x = x;
        r.y = y;
        r.red = red;
        r.green = green;
        r.blue = blue;
        r.alpha = alpha;
        ASSERT_TRUE(engine->fontQue->queueText(r));
    }
    std::vector<std::uint32_t> renderText() {
        clear();
        engine->fontQue->render(*engine->fonts, device);
        return frame();
    }
};

// Five characters of a 10 x 20 font at (100, 50) stay inside (100, 50) to (160, 70); ten capital Ws
// are wider than their rectangle (to 210) and are cut at its edge. Red 300 is drawn as 44.
TEST_F(FontTest, TextIsDrawnInsideItsRectangleInItsColour) {
    const int font = addFont("DejaVu Sans");
    ASSERT_EQ(font, 0);
    struct Case {
        const char* text;
        int right;
        bool reachesTheEdge;
    };
    for (const Case& c : {Case{"HELLO", 160, false}, Case{"WWWWWWWWWW", 210, true}}) {
        SCOPED_TRACE(c.text);
        queue(font, c.text, 100, 50, 300, 255, 0);
        const auto pixels = renderText();
        const LitBox box = litBox(pixels);
        ASSERT_GT(box.count, 40);
        EXPECT_GE(box.left, 100);
        EXPECT_GE(box.top, 50);
        EXPECT_LT(box.right, c.right);
        EXPECT_LT(box.bottom, 70);
        if (c.reachesTheEdge) {
            EXPECT_EQ(box.right, c.right - 1);
        }
        const auto full = std::count(pixels.begin(), pixels.end(), 0xFF2CFF00u);
        EXPECT_GT(full, 10) << "fully covered pixels take the requested colour";
    }
    EXPECT_EQ(engine->fontQue->count(), 0);
    EXPECT_FALSE(litBox(renderText()).any()) << "queued text lasts one frame";
}

TEST_F(FontTest, FormatFlagsPlaceTheTextInTheRectangle) {
    addFont("DejaVu Sans");
    gfx::Font& font = *engine->fonts->font(0)->font;
    const gfx::Rect rect{100, 100, 400, 200};
    struct Case {
        unsigned format;
        int centreX, centreY;
    };
    const int width = font.textWidth("Menu");
    for (const Case& c : {Case{gfx::DT_LEFT, 100 + width / 2, 100 + font.lineHeight() / 2},
                          Case{gfx::DT_CENTER | gfx::DT_VCENTER, 250, 150},
                          Case{gfx::DT_RIGHT | gfx::DT_BOTTOM, 400 - width / 2, 200 - font.lineHeight() / 2}}) {
        SCOPED_TRACE(c.format);
        clear();
        EXPECT_EQ(font.drawText(*device, "Menu", rect, c.format, 0xFFFFFFFF), font.lineHeight());
        const LitBox box = litBox(frame());
        ASSERT_TRUE(box.any());
        EXPECT_NEAR((box.left + box.right) / 2, c.centreX, 4);
        EXPECT_NEAR((box.top + box.bottom) / 2, c.centreY, 6);
    }
}

// Requests in one font share a draw, but a request in another font between them must still come
// out between them: three identical lines on one spot end up in the last one's colour.
TEST_F(FontTest, RequestsKeepTheirOrderAcrossFonts) {
    ASSERT_EQ(addFont("DejaVu Sans"), 0);
    ASSERT_EQ(addFont("DejaVu Sans"), 1);
    queue(0, "MMMM", 100, 50, 255, 0, 0);
    queue(1, "MMMM", 100, 50, 0, 255, 0);
    queue(0, "MMMM", 100, 50, 0, 0, 255);
    queue(0, "MMMM", 300, 200, 255, 255, 255);
    const auto pixels = renderText();
    int blue = 0, green = 0, white = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t colour = at(pixels, x, y);
            blue += colour == 0x0000FF;
            green += colour == 0x00FF00;
            white += colour == 0xFFFFFF;
        }
    }
    EXPECT_GT(blue, 10);
    EXPECT_EQ(green, 0);
    EXPECT_GT(white, 10) << "a second line of the first font is drawn too";
}

// Characters loaded by a later text of the same draw grow the atlas; the texts queued before them
// must still sample their own glyphs.
TEST_F(FontTest, AtlasGrowingWithinADrawKeepsEarlierGlyphs) {
    // Large enough that the atlas starts one step high and every character needs more.
    const gfx::FontRequest request{40, 20, 400, false, "DejaVu Sans"};
    const gfx::Rect place{100, 50, 300, 110};
    std::string error;
    const auto alone = gfx::Font::create(request, error);
    const auto batched = gfx::Font::create(request, error);
    ASSERT_TRUE(alone && batched) << error;
    clear();
    ASSERT_GT(alone->drawText(*device, "Ag", place, 0, 0xFFFFFFFF), 0);
    const auto expected = frame();
    ASSERT_TRUE(litBox(expected).any());

    std::string everyCharacter;
    for (int code = 0x21; code <= 0xFF; ++code) everyCharacter += static_cast<char>(code);
    clear();
    ASSERT_GT(batched->queueText("Ag", place, 0, 0xFFFFFFFF), 0);
    ASSERT_GT(batched->queueText(everyCharacter, {0, 300, kWidth, 360}, 0, 0xFFFFFFFF), 0);
    ASSERT_TRUE(batched->drawQueued(*device));
    const auto pixels = frame();
    for (int y = place.top; y < place.bottom; ++y) {
        for (int x = place.left; x < place.right; ++x) ASSERT_EQ(at(pixels, x, y), at(expected, x, y)) << x << "," << y;
    }
}

// A face that is not installed is drawn with the installed substitute.
TEST_F(FontTest, UnknownFaceFallsBackToAnInstalledOne) {
    const int font = addFont("No Such Face Anywhere");
    ASSERT_EQ(font, 0);
    EXPECT_FALSE(engine->fonts->font(font)->font->face().family().empty());
    queue(font, "Text", 10, 10, 255, 255, 255);
    EXPECT_TRUE(litBox(renderText()).any());
}

// A width or height of 0 leaves the size to the face, and the rectangle follows the measured size.
TEST_F(FontTest, FontWithoutAWidthIsStillDrawn) {
    const int font = addFont("DejaVu Sans", 0, 0);
    queue(font, "Text", 10, 10, 255, 255, 255);
    EXPECT_TRUE(litBox(renderText()).any());
}

// Sizes a glyph atlas could not hold are refused before anything is rasterised.
TEST_F(FontTest, OutlandishSizesAreRefused) {
    for (const auto& [height, width] : {std::pair{20000, 10}, {-20000, 10}, {20, 100000}, {INT_MIN, 0}}) {
        EXPECT_EQ(addFont("DejaVu Sans", height, width), -1) << height << " x " << width;
    }
    EXPECT_EQ(addFont("DejaVu Sans", 512, 0), 0);
}

TEST_F(FontTest, TheEleventhFontIsRefused) {
    for (int i = 0; i < 10; ++i) ASSERT_EQ(addFont("DejaVu Sans"), i);
    EXPECT_EQ(addFont("DejaVu Sans"), -1);
}

TEST(FontQue, FullQueueAndLongTextAreCut) {
    FontQue que;
    TextRequest request;
    request.text.assign(std::string(300, 'x'));
    EXPECT_EQ(request.text.view().size(), 255u);
    for (int i = 0; i < FontQue::kCapacity; ++i) ASSERT_TRUE(que.queueText(request));
    EXPECT_FALSE(que.queueText(request));
    EXPECT_EQ(que.count(), FontQue::kCapacity);
}

struct ColourCase {
    int red, green, blue, alpha;
    std::uint32_t expected;
};

TEST(FontQue, ColourComponentsKeepTheirLowEightBits) {
    for (const ColourCase& c : {ColourCase{300, 0, 0, 255, 0xFF2C0000}, ColourCase{-1, 256, 511, 0, 0x00FF00FF},
                                ColourCase{10, 20, 30, 40, 0x280A141E}}) {
        TextRequest r;
        r.red = c.red;
        r.green = c.green;
        r.blue = c.blue;
        r.alpha = c.alpha;
        EXPECT_EQ(requestColour(r), c.expected) << c.red << " " << c.green << " " << c.blue << " " << c.alpha;
    }
}

TEST(FontQue, RectangleIsOneWidthLongerThanTheText) {
    TextRequest r;
    r.text.assign("Hello");
    r.x = 100;
    r.y = 50;
    const gfx::Rect rect = requestRectangle(r, 10, 20);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 50);
    EXPECT_EQ(rect.right, 160);
    EXPECT_EQ(rect.bottom, 70);
}

}  // namespace
