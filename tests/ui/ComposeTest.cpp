/*
 * Composes small forms onto a canvas and checks single pixels, or the box around all that differs
 * from a background. The fixture owns the form and one canvas, which later compose calls reuse, so
 * a test can change an element and look at the next frame. The helpers add elements in stacking
 * order, the newest on top. The later tests turn to sizes that follow content, to when the form
 * asks for a repaint, and to the memory that a canvas holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "base/Clock.h"
#include "media/Picture.h"
#include "support/BlockText.h"
#include "ui/Canvas.h"
#include "ui/Form.h"

namespace {

using ui::Colour;
using ui::rgb;

constexpr Colour grey = rgb(240, 240, 240);
constexpr Colour red = rgb(255, 0, 0);
constexpr Colour green = rgb(0, 255, 0);
constexpr Colour blue = rgb(0, 0, 255);
constexpr Colour white = rgb(255, 255, 255);

media::Picture solid(int width, int height, Colour colour, media::PictureKind kind = media::PictureKind::bitmap) {
    media::Picture picture;
    picture.kind = kind;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<std::size_t>(width) * height, colour);
    return picture;
}

// Every pixel a different colour that names its place, so a shifted draw shows.
media::Picture numbered(int width, int height) {
    media::Picture picture;
    picture.width = width;
    picture.height = height;
    // Pixels are stored row by row from the top, so the inner loop runs over x. The pixel at (3,
    // 2) is rgb(1, 3, 2); sides of up to 256 keep the colours distinct.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.pixels.push_back(rgb(1, x, y));
    return picture;
}

// Right and bottom are exclusive. The start values are inside out, so the first pixel found sets
// all four sides, and a right of -1 means that none was found.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

class Compose : public testing::Test {
protected:
    Compose() {
        form.set_client_size(40, 30);
        form.Color = grey;
    }

    const ui::Canvas& compose() {
        form.compose(canvas);
        return canvas;
    }

    ui::Label& label(ui::Rect bounds, const std::string& text, bool transparent, bool autosize = false,
                     bool centred = false) {
        ui::LabelStyle style;
        style.font = ui::FontRequest{.family = "Tahoma", .height = 13, .bold = true};
        style.colour = white;
        style.background = blue;
        style.transparent = transparent;
        style.autosize = autosize;
        style.alignment = centred ? ui::Alignment::centre : ui::Alignment::left;
        style.layout = centred ? ui::Layout::centre : ui::Layout::top;
        // The number of elements so far makes the name unique, as these tests never remove one:
        // the first is label0, an image after it image1.
        return form.add_label("label" + std::to_string(form.stacking().size()), bounds, style, text);
    }

    ui::Image& image(ui::Rect bounds, media::Picture picture, bool transparent = false) {
        ui::Image& added = form.add_image("image" + std::to_string(form.stacking().size()), bounds, transparent);
        added.SetPicture(std::move(picture));
        return added;
    }

    // The smallest box around the pixels of `area` that differ from `background`.
    Box differing(Colour background, ui::Rect area = {0, 0, 1 << 20, 1 << 20}) const {
        Box box;
        // The default area is far larger than any canvas here, so cutting it to the bounds means
        // the whole canvas and keeps at() inside it.
        area = area.intersect(canvas.bounds());
        for (int y = area.top; y < area.bottom(); ++y)
            for (int x = area.left; x < area.right(); ++x)
                if (canvas.at(x, y) != background) {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x + 1);
                    box.bottom = std::max(box.bottom, y + 1);
                }
        return box;
    }

    // The form is built from the clock and the text renderer, so both stand before it: members are
    // made in this order and destroyed in reverse.
    base::ManualClock clock;
    support::BlockText text;
    ui::Form form{clock, text};
    ui::Canvas canvas{0, 0};
};

TEST_F(Compose, BackgroundColourWhereNothingLies) {
    image({10, 5, 4, 3}, solid(4, 3, red));
    compose();
    ASSERT_EQ(canvas.width(), 40);
    ASSERT_EQ(canvas.height(), 30);
    Box box = differing(grey);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 5);
    // Exclusive sides: 10 + 4 = 14 and 5 + 3 = 8.
    EXPECT_EQ(box.right, 14);
    EXPECT_EQ(box.bottom, 8);

    // The same canvas has to take on the new size and colour. The image still covers (12, 6),
    // which lies inside the smaller client area.
    form.set_client_size(20, 10);
    form.Color = green;
    compose();
    EXPECT_EQ(canvas.width(), 20);
    EXPECT_EQ(canvas.height(), 10);
    EXPECT_EQ(canvas.at(0, 0), green);
    EXPECT_EQ(canvas.at(12, 6), red);
}

TEST_F(Compose, LaterElementsLieAboveEarlierOnesUntilTheOrderChanges) {
    ui::Image& low = image({0, 0, 10, 10}, solid(10, 10, red));
    ui::Image& high = image({5, 5, 10, 10}, solid(10, 10, green));
    compose();
    // The two squares share the pixels from 5 to 9 on both axes, so (7, 7) shows which one is on
    // top, while (2, 2) belongs to the lower one alone.
    EXPECT_EQ(canvas.at(7, 7), green);
    EXPECT_EQ(canvas.at(2, 2), red);

    low.BringToFront();
    compose();
    EXPECT_EQ(canvas.at(7, 7), red);
    EXPECT_EQ(canvas.at(12, 12), green);

    low.SendToBack();
    compose();
    EXPECT_EQ(canvas.at(7, 7), green);

    // The lower element is at the back already, so sending the other one behind it swaps them
    // again.
    high.SendToBack();
    compose();
    EXPECT_EQ(canvas.at(7, 7), red);
}

TEST_F(Compose, ImageIsCutAtTheClientAreaAndAtItsOwnRectangle) {
    image({-3, -2, 8, 8}, numbered(8, 8));  // sticks out at the left and top
    image({10, 10, 4, 3}, numbered(8, 8));  // smaller element than its picture
    image({20, 20, 6, 6}, numbered(2, 2));  // larger element than its picture
    image({36, 27, 8, 8}, numbered(8, 8));  // sticks out at the right and bottom
    compose();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            Colour want = grey;
            // The element starts at -3, -2 and ends before 5, 6, so the client's corner shows
            // picture pixel (3, 2). A draw that moved the picture instead of cutting it would show
            // (0, 0) there.
            if (x < 5 && y < 6) want = rgb(1, x + 3, y + 2);
            if (x >= 10 && x < 14 && y >= 10 && y < 13) want = rgb(1, x - 10, y - 10);
            // The picture is neither stretched nor repeated: the rest of the 6 by 6 element stays
            // grey.
            if (x >= 20 && x < 22 && y >= 20 && y < 22) want = rgb(1, x - 20, y - 20);
            // Only 40 - 36 = 4 columns and 30 - 27 = 3 rows are left inside.
            if (x >= 36 && y >= 27) want = rgb(1, x - 36, y - 27);
            ASSERT_EQ(canvas.at(x, y), want) << "at " << x << "," << y;
        }
}

TEST_F(Compose, ImageEntirelyOutsideTheClientAreaDrawsNothing) {
    // The first image ends at x = -10. The other two start at 40 and 30, the first column and row
    // outside, so a bound that is off by one would show.
    image({-20, 5, 10, 10}, solid(10, 10, red));
    image({40, 5, 10, 10}, solid(10, 10, red));
    image({5, 30, 10, 10}, solid(10, 10, red));
    compose();
    EXPECT_TRUE(differing(grey).empty());
}

TEST_F(Compose, TransparentBitmapLeavesOutExactlyTheLowerLeftColour) {
    // Lower-left is the key; the top-right pixel shares it, and one pixel is
    // only one step away from it.
    media::Picture picture;
    picture.width = 3;
    picture.height = 2;
    // Rows run from the top, so the lower-left pixel is at index (2 - 1) * 3 = 3, which is white.
    // Index 2 is the other white one, and the last entry differs from white by 1 in red alone.
    picture.pixels = {rgb(1, 2, 3), rgb(10, 20, 30), white, white, green, rgb(254, 255, 255)};
    image({0, 0, 40, 30}, solid(40, 30, red));
    image({2, 2, 3, 2}, picture, true);
    image({10, 2, 3, 2}, picture, false);
    compose();
    // Red is the backdrop seen through the two keyed pixels. The opaque copy at x = 10 has to keep
    // them white.
    const Colour keyed[] = {rgb(1, 2, 3), rgb(10, 20, 30), red, red, green, rgb(254, 255, 255)};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(canvas.at(2 + x, 2 + y), keyed[y * 3 + x]) << x << "," << y;
            EXPECT_EQ(canvas.at(10 + x, 2 + y), picture.at(x, y)) << x << "," << y;
        }
}

TEST_F(Compose, JpegPictureInATransparentElementIsOpaque) {
    image({0, 0, 40, 30}, solid(40, 30, red));
    // All pixels equal the lower-left one, so as a bitmap this picture would vanish completely;
    // the jpeg kind alone keeps it visible.
    image({5, 5, 4, 4}, solid(4, 4, white, media::PictureKind::jpeg), true);
    compose();
    EXPECT_EQ(canvas.at(5, 8), white);
    EXPECT_EQ(canvas.at(8, 5), white);
}

TEST_F(Compose, OpaqueLabelFillsItsRectangle) {
    label({5, 6, 7, 8}, "", false);
    compose();
    Box box = differing(grey);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 6);
    EXPECT_EQ(box.right, 12);
    EXPECT_EQ(box.bottom, 14);
    EXPECT_EQ(canvas.at(5, 6), blue);
    // The last pixel inside is at 5 + 7 - 1 = 11 and 6 + 8 - 1 = 13.
    EXPECT_EQ(canvas.at(11, 13), blue);
}

TEST_F(Compose, TransparentLabelWithoutTextDrawsNothing) {
    image({0, 0, 20, 20}, numbered(20, 20));
    compose();
    // This is a copy, as the next compose writes to the same canvas.
    auto before = canvas.pixels();
    label({0, 0, 40, 30}, "", true);
    compose();
    EXPECT_EQ(canvas.pixels(), before);
}

TEST_F(Compose, LabelTextIsDrawnInsideItsRectangle) {
    form.set_client_size(200, 60);
    label({10, 20, 100, 25}, "FLY", true);
    compose();
    Box box = differing(grey);
    ASSERT_FALSE(box.empty()) << "no text drawn";
    EXPECT_GE(box.left, 10);
    EXPECT_GE(box.top, 20);
    // The limits are the label's far sides, 10 + 100 and 20 + 25.
    EXPECT_LE(box.right, 110);
    EXPECT_LE(box.bottom, 45);
    EXPECT_LT(box.left, 20) << "left-aligned text starts near the left edge";

    bool solid_text = false;
    // One pixel of the pure text colour is enough; the others may be blended with the background.
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) solid_text |= canvas.at(x, y) == white;
    EXPECT_TRUE(solid_text) << "text colour never reached";
}

TEST_F(Compose, LabelTextIsCutAtItsRectangle) {
    form.set_client_size(200, 60);
    // A rectangle of 12 by 5 is too small for this text at height 13, so ink outside it would mean
    // that the cut is missing.
    label({10, 20, 12, 5}, "STORY STORY", true);
    compose();
    Box box = differing(grey);
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.left, 10);
    EXPECT_GE(box.top, 20);
    EXPECT_LE(box.right, 22);
    EXPECT_LE(box.bottom, 25);
}

TEST_F(Compose, CentredLabelPutsTheTextInTheMiddle) {
    form.set_client_size(200, 80);
    label({20, 10, 160, 60}, "STORY", false, false, true);
    compose();
    EXPECT_EQ(canvas.at(20, 10), blue);
    EXPECT_EQ(canvas.at(179, 69), blue);
    // The label is opaque, so its text has to be looked for against blue, within the label only;
    // the grey around it would count as different too.
    Box box = differing(blue, {20, 10, 160, 60});
    ASSERT_FALSE(box.empty());
    // Glyph bearings make the ink box a little off the text box.
    EXPECT_NEAR((box.left + box.right) / 2.0, 100.0, 3.0);
    // The label's middle is at 20 + 160 / 2 = 100 across and 10 + 60 / 2 = 40 down.
    EXPECT_NEAR((box.top + box.bottom) / 2.0, 40.0, 4.0);
    // Ink near the left or top edge would mean that the text fills the label, and then the middle
    // would prove nothing.
    EXPECT_GT(box.left, 40);
    EXPECT_GT(box.top, 20);
}

TEST_F(Compose, AutosizeLabelTakesTheWidthOfItsTextAndKeepsLeftAndTop) {
    ui::Label& autosized = label({7, 9, 1, 1}, "FLY", true, true);
    const int short_width = autosized.Width();
    EXPECT_GT(short_width, 0);
    EXPECT_GT(autosized.Height(), 5);
    autosized.SetText("FLY FLY FLY");
    // Three words and two spaces have to take more than twice the width of one word.
    EXPECT_GT(autosized.Width(), 2 * short_width);
    autosized.SetText("FLY");
    // The size shrinks again with the text, so it does not only grow.
    EXPECT_EQ(autosized.Width(), short_width);
    EXPECT_EQ(autosized.Left(), 7);
    EXPECT_EQ(autosized.Top(), 9);

    // Without autosize the given 3 by 4 stays, whatever the text needs.
    ui::Label& fixed = label({7, 9, 3, 4}, "FLY FLY FLY", true);
    fixed.SetText("F");
    EXPECT_EQ(fixed.Width(), 3);
    EXPECT_EQ(fixed.Height(), 4);
}

TEST_F(Compose, AutosizeImageTakesThePictureSize) {
    ui::Image& picture = image({3, 4, 1, 1}, solid(6, 5, red));
    // Setting a picture leaves the size alone while autosize is off; turning it on applies the
    // size of the picture already there.
    EXPECT_EQ(picture.Width(), 1);
    picture.SetAutoSize(true);
    EXPECT_EQ(picture.Width(), 6);
    EXPECT_EQ(picture.Height(), 5);
    picture.SetPicture(solid(2, 3, red));
    EXPECT_EQ(picture.Width(), 2);
    EXPECT_EQ(picture.Height(), 3);
    EXPECT_EQ(picture.Left(), 3);
}

TEST_F(Compose, HiddenElementsDrawNothing) {
    image({0, 0, 10, 10}, solid(10, 10, red)).SetVisible(false);
    // An opaque label fills its rectangle even without text, so it tests the background, and the
    // next label tests the text.
    label({10, 10, 10, 10}, "", false).SetVisible(false);
    label({0, 10, 40, 20}, "FLY", true).SetVisible(false);
    compose();
    EXPECT_TRUE(differing(grey).empty());
}

// One case of the Repaint test: a change to the image or the label, and whether the form has to
// paint after it. The name becomes part of the test's name, so it holds letters only.
struct Change {
    const char* name;
    std::function<void(ui::Image&, ui::Label&)> apply;
    bool repaints;
};

class Repaint : public Compose, public testing::WithParamInterface<Change> {};

TEST_P(Repaint, IsNeededAfterAVisibleChangeOnly) {
    ui::Image& picture = image({0, 0, 5, 5}, solid(5, 5, red));
    ui::Label& text = label({0, 10, 20, 10}, "FLY", true);
    // Adding the elements already asks for a paint. Composing clears that, so what needs_paint
    // says after the change comes from the change alone.
    EXPECT_TRUE(form.needs_paint());
    compose();
    EXPECT_FALSE(form.needs_paint());
    GetParam().apply(picture, text);
    EXPECT_EQ(form.needs_paint(), GetParam().repaints);
    compose();
    EXPECT_FALSE(form.needs_paint());
}

// The cases with false set a value that is there already. The image was added first and the label
// last, so BringToFront and SendToBack really change the order, which counts as a change although
// the two do not overlap.
INSTANTIATE_TEST_SUITE_P(
    Changes, Repaint,
    testing::Values(Change{"Move", [](ui::Image& i, ui::Label&) { i.SetLeft(3); }, true},
                    Change{"MoveDown", [](ui::Image& i, ui::Label&) { i.SetTop(-3); }, true},
                    Change{"MoveInPlace", [](ui::Image& i, ui::Label&) { i.SetLeft(0); }, false},
                    Change{"Hide", [](ui::Image& i, ui::Label&) { i.SetVisible(false); }, true},
                    Change{"ShowShown", [](ui::Image& i, ui::Label&) { i.SetVisible(true); }, false},
                    Change{"NewPicture", [](ui::Image& i, ui::Label&) { i.SetPicture(solid(5, 5, green)); }, true},
                    Change{"NewText", [](ui::Image&, ui::Label& l) { l.SetText("STORY"); }, true},
                    Change{"SameText", [](ui::Image&, ui::Label& l) { l.SetText("FLY"); }, false},
                    Change{"BringToFront", [](ui::Image& i, ui::Label&) { i.BringToFront(); }, true},
                    Change{"SendToBack", [](ui::Image&, ui::Label& l) { l.SendToBack(); }, true}),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(Compose, ClientResizeNeedsARepaint) {
    compose();
    // The fixture already set 40 by 30, so this call changes nothing.
    form.set_client_size(40, 30);
    EXPECT_FALSE(form.needs_paint());
    form.set_client_size(41, 30);
    EXPECT_TRUE(form.needs_paint());
}

// A window dragged huge and back must not keep the huge frame's memory.
TEST_F(Compose, AFrameGivesItsMemoryBackWhenTheClientShrinks) {
    form.set_client_size(4000, 3000);
    compose();
    ASSERT_EQ(canvas.pixels().size(), 4000u * 3000u);
    form.set_client_size(400, 430);
    compose();
    EXPECT_EQ(canvas.width(), 400);
    // The capacity is checked, not the size: a vector that merely shrinks would keep room for all
    // 12,000,000 pixels of the large frame.
    EXPECT_LE(canvas.pixels().capacity(), 400u * 430u);
}

}  // namespace
