// A frame composed from what changed must equal the frame composed whole.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "media/Picture.h"
#include "support/BlockText.h"
#include "ui/Canvas.h"
#include "ui/Form.h"

namespace {

// A picture whose pixels differ from place to place, with its key colour
// (the lower-left pixel) spread over it so that keyed draws show holes.
media::Picture patterned(int width, int height, int seed, media::PictureKind kind) {
    // Every fifth diagonal gets the key colour: with seed 0 these are the pixels whose x + y is 0,
    // 5, 10 and so on.
    media::Picture picture;
    picture.kind = kind;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back((x + y + seed) % 5 == 0 ? 0x00FF00FFu : ui::rgb(seed * 40 % 256, x * 9, y * 7));
    // The diagonals need not meet the lower-left corner, so it is set by hand; otherwise another
    // colour could become the key.
    picture.pixels[static_cast<std::size_t>(height - 1) * width] = 0x00FF00FFu;
    return picture;
}

// A form of six overlapping images and three labels, with random changes to apply to them. The
// vectors hold plain pointers to elements that the form handed out by reference.
class Damage : public testing::Test {
protected:
    Damage() {
        form.set_client_size(120, 90);
        // Bitmaps land on even places and jpegs on odd ones. The bitmaps grow from 20 by 15 to 47
        // by 33, so a new picture can be smaller or larger than its element.
        for (int seed = 0; seed < 4; ++seed) {
            pictures.push_back(patterned(20 + seed * 9, 15 + seed * 6, seed, media::PictureKind::bitmap));
            pictures.push_back(patterned(31, 17, seed + 4, media::PictureKind::jpeg));
        }
        for (int i = 0; i < 6; ++i) {
            // Steps of 15 and 10 are less than the 30 by 25 size, so neighbours overlap. Even
            // images are transparent and start with a bitmap, which makes their keyed holes show
            // what lies below.
            ui::Image& image = form.add_image("image" + std::to_string(i), {i * 15, i * 10, 30, 25}, i % 2 == 0);
            image.SetPicture(pictures[i % pictures.size()]);
            images.push_back(&image);
            elements.push_back(&image);
        }
        for (int i = 0; i < 3; ++i) {
            ui::LabelStyle style;
            style.font = ui::FontRequest{.family = "Tahoma", .height = 11 + i, .bold = i != 1};
            style.colour = ui::rgb(255, 255, 255 - 100 * i);
            style.background = ui::rgb(0, 0, 90);
            // Label 2 is the only opaque one, and label 1 the only one of fixed size.
            style.transparent = i != 2;
            style.autosize = i != 1;
            style.alignment = i == 1 ? ui::Alignment::centre : ui::Alignment::left;
            ui::Label& label = form.add_label("label" + std::to_string(i), {10 * i, 60, 50, 14}, style, texts[i]);
            labels.push_back(&label);
            elements.push_back(&label);
        }
    }

    // One change of the kinds that the game makes, drawn from `random`.
    void change(std::mt19937& random) {
        // Gives 0 to n - 1. Taking the remainder of the raw generator value keeps the sequence the
        // same with every standard library, which its distributions would not promise.
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        ui::Element& element = *elements[pick(static_cast<int>(elements.size()))];
        switch (pick(9)) {
            case 0:
                // Gives -40 to 119, so elements also hang over the edges or leave the client area.
                element.SetLeft(pick(160) - 40);
                break;
            case 1:
                element.SetTop(pick(130) - 40);
                break;
            case 2:
                element.SetVisible(!element.Visible());
                break;
            case 3:
                element.BringToFront();
                break;
            case 4:
                element.SendToBack();
                break;
            case 5:
                images[pick(static_cast<int>(images.size()))]->SetPicture(
                    pictures[pick(static_cast<int>(pictures.size()))]);
                break;
            case 6:
                // Autosize is never turned off again, so from here on a new picture also resizes
                // this image.
                images[pick(static_cast<int>(images.size()))]->SetAutoSize(true);
                break;
            case 7:
                labels[pick(static_cast<int>(labels.size()))]->SetText(texts[pick(5)]);
                break;
            default:
                // Moves by -3 to 3, so that the old and new places mostly overlap.
                element.SetLeft(element.Left() + pick(7) - 3);
                break;
        }
    }

    base::ManualClock clock;
    support::BlockText text;
    ui::Form form{clock, text};
    // Filled before any image shows one, and never again: the images keep
    // pointing into it.
    std::vector<media::Picture> pictures;
    std::vector<ui::Image*> images;
    std::vector<ui::Label*> labels;
    std::vector<ui::Element*> elements;
    const char* texts[5] = {"FLY", "スピード：120km/h", "", "New Record！", "到達距離：7キロメートル"};
};

TEST_F(Damage, ComposingWhatChangedEqualsComposingEverything) {
    std::mt19937 random(20261215);
    // The first canvas lives through all steps and gets only the changes, so an area once missed
    // stays wrong on it; the second is composed whole each time.
    ui::Canvas kept(0, 0), whole(0, 0);
    for (int step = 0; step < 4000; ++step) {
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) change(random);
        // Now and then the client size changes along with the elements; at step 250 it becomes 125
        // by 90.
        if (step % 500 == 250) form.set_client_size(120 + step % 7, 90 - step % 5);
        const std::vector<ui::Rect> changed = form.compose_changes(kept);
        // A reported area must touch the canvas, as changes wholly outside it leave nothing to
        // redraw.
        for (const ui::Rect& area : changed) ASSERT_FALSE(area.intersect(kept.bounds()).empty());
        form.compose(whole);
        ASSERT_EQ(kept.pixels(), whole.pixels()) << "after step " << step;
        ASSERT_FALSE(form.needs_paint());
    }
}

TEST_F(Damage, OnlyTheOldAndNewPlacesOfAMovedElementAreRedrawn) {
    ui::Canvas kept(0, 0);
    // The first call draws everything, so that the next one reports the move alone.
    form.compose_changes(kept);
    images[0]->SetLeft(images[0]->Left() + 2);
    const std::vector<ui::Rect> changed = form.compose_changes(kept);
    ASSERT_EQ(changed.size(), 1u);
    const ui::Rect& area = changed[0];
    // The image moves from 0 to 2, so one area from 0 with width 30 + 2 = 32 covers both places.
    EXPECT_EQ(area.left, images[0]->Left() - 2);
    EXPECT_EQ(area.width, images[0]->Width() + 2);
    EXPECT_EQ(area.height, images[0]->Height());
    EXPECT_TRUE(form.compose_changes(kept).empty());
}

}  // namespace
