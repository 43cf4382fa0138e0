#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/Clock.h"
#include "base/Errors.h"
#include "media/AssetCatalogue.h"
#include "support/BlockText.h"
#include "support/StandInPictures.h"
#include "ui/BuildForm.h"

namespace {

// The owner of a small form: a member for each element and timer, and
// handlers that log who raised them.
struct Owner {
    void catch_click(ui::Component& sender) { raised.push_back("catch " + sender.Name()); }
    void tick(ui::Component& sender) { raised.push_back("tick " + sender.Name()); }
    void create(ui::Component& sender) { raised.push_back("create " + sender.Name()); }

    // Null until build_form binds them. The rows hold pointers to members, not addresses, so the
    // same constant tables serve the separate Owner of each test.
    ui::Label* catcher = nullptr;
    ui::Image* picture = nullptr;
    ui::Label* caption = nullptr;
    ui::Timer* ticker = nullptr;
    // For the form of a font and a picture asked for twice.
    ui::Label* again = nullptr;
    ui::Image* copy = nullptr;
    std::vector<std::string> raised;
};

using Row = ui::ElementRow<Owner>;

// The rows differ in what they leave out: the catcher names no font, the picture no click handler,
// and the caption sets nearly everything. The tests rely on the defaults as much as on the values
// given.
constexpr Row rows[] = {
    {.name = "catcher",
     .label = &Owner::catcher,
     .width = 40,
     .height = 30,
     .transparent = true,
     .on_click = &Owner::catch_click},
    {.name = "picture",
     .image = &Owner::picture,
     .left = 5,
     .top = 6,
     .width = 7,
     .height = 8,
     .picture = "TITLECOMF",
     .picture_kind = media::AssetKind::bmp},
    {.name = "caption",
     .label = &Owner::caption,
     .left = 1,
     .top = 2,
     .width = 3,
     .height = 4,
     .visible = false,
     .enabled = false,
     .text = "FLY",
     .font_px = 13,
     .bold = true,
     .colour = 0xFFFFFF,
     .autosize = true},
};
constexpr ui::TimerRow<Owner> timers[] = {
    {.name = "ticker", .timer = &Owner::ticker, .period_ns = 5'000'000, .on_timer = &Owner::tick}};

// A test that passes only elements still gets the ticker row, so its names and members must not
// clash with that one.
ui::FormDescription<Owner> description(std::span<const Row> elements,
                                       std::span<const ui::TimerRow<Owner>> timer_rows = timers) {
    return {.name = "TestForm",
            .caption = "Test",
            .client_width = 40,
            .client_height = 30,
            .font_family = "Tahoma",
            .bold_sample = "FLY",
            .elements = elements,
            .timers = timer_rows,
            .on_create = &Owner::create};
}

class FormBuilt : public testing::Test {
protected:
    // The message of the logic error that building `rows` gives, if any.
    std::string refusal(std::span<const Row> elements, std::span<const ui::TimerRow<Owner>> timer_rows = timers) {
        // Only a std::logic_error becomes text. Another exception leaves the helper and fails the
        // test, and a form that builds gives "built", which matches no expected message.
        try {
            ui::build_form(form, owner, description(elements, timer_rows), pictures);
        } catch (const std::logic_error& failure) {
            return failure.what();
        }
        return "built";
    }

    // The form is constructed from the clock and the text, so both are declared before it: members
    // are made in this order and destroyed in the reverse.
    base::ManualClock clock;
    support::BlockText text;
    ui::Form form{clock, text};
    media::AssetCatalogue pictures{std::make_unique<support::StandInPictures>()};
    Owner owner;
};

TEST_F(FormBuilt, ElementsTimersAndHandlersComeFromTheRows) {
    ui::build_form(form, owner, description(rows), pictures);
    EXPECT_EQ(form.Name(), "TestForm");
    EXPECT_EQ(form.Caption, "Test");
    EXPECT_EQ(form.ClientWidth(), 40);
    // The stacking order is the order of the rows, so index 0 is the first row.
    ASSERT_EQ(form.stacking().size(), 3u);
    EXPECT_EQ(form.stacking()[0]->Name(), "catcher");
    EXPECT_EQ(form.stacking()[2]->Name(), "caption");

    EXPECT_EQ(owner.picture, &form.component<ui::Image>("picture"));
    // Addresses are compared: the image must show the very picture that the catalogue hands out,
    // not an equal copy.
    ASSERT_EQ(owner.picture->Picture(), &pictures.load(media::AssetKind::bmp, "TITLECOMF"));
    EXPECT_EQ(owner.picture->Picture()->width,
              std::ssize(media::AssetCatalogue::find(media::AssetKind::bmp, "TITLECOMF")));
    EXPECT_EQ(owner.picture->Width(), 7);

    EXPECT_EQ(owner.caption, &form.component<ui::Label>("caption"));
    EXPECT_FALSE(owner.caption->Visible());
    EXPECT_FALSE(owner.caption->Enabled());
    // Family and bold sample come from the form's description, height and weight from the row.
    EXPECT_EQ(owner.caption->Style().font,
              (ui::FontRequest{.family = "Tahoma", .height = 13, .bold = true, .bold_sample = "FLY"}));
    EXPECT_EQ(owner.caption->Left(), 1);
    EXPECT_NE(owner.caption->Width(), 3);  // auto-size: the text's width

    // The handlers are called directly, without a click or a moving clock, so the log shows the
    // binding alone. The ticker can therefore be raised while it is still disabled.
    owner.catcher->OnClick(*owner.catcher);
    EXPECT_FALSE(owner.ticker->Enabled());
    EXPECT_EQ(owner.ticker->Interval(), 5'000'000);
    owner.ticker->OnTimer(*owner.ticker);
    form.OnCreate(form);
    // Events that no row or description names stay empty handlers, which test as false.
    EXPECT_FALSE(form.OnDestroy);
    EXPECT_FALSE(owner.picture->OnClick);
    EXPECT_EQ(owner.raised, (std::vector<std::string>{"catch catcher", "tick ticker", "create TestForm"}));
}

TEST_F(FormBuilt, PictureKindIsTheRowsNotGuessedFromTheName) {
    // "TITLE" is carried as a JPEG only.
    const Row as_bitmap[] = {
        {.name = "bg", .image = &Owner::picture, .picture = "TITLE", .picture_kind = media::AssetKind::bmp}};
    EXPECT_THROW(ui::build_form(form, owner, description(as_bitmap), pictures), base::EResNotFound);
}

// A new element is one row; a row that cannot be told from another, or that
// binds no member, stops the program at its start.
struct FaultyCase {
    // Also the suffix of the test's name, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    std::vector<Row> rows;
    std::vector<ui::TimerRow<Owner>> timers;
    std::string message;
};

class FaultyDescription : public FormBuilt, public testing::WithParamInterface<FaultyCase> {};

TEST_P(FaultyDescription, IsRefusedNamingTheRow) {
    EXPECT_EQ(refusal(GetParam().rows, GetParam().timers), GetParam().message);
}

// Elements and timers share one set of names, compared without regard to case. A repeated name is
// reported in the later row's spelling, "Catcher", while a shared member is reported by the
// earlier row, "catcher" and not "caption".
INSTANTIATE_TEST_SUITE_P(
    Cases, FaultyDescription,
    testing::Values(
        FaultyCase{"NameGivenTwiceInAnotherCase",
                   {{.name = "catcher", .label = &Owner::catcher}, {.name = "Catcher", .label = &Owner::caption}},
                   {},
                   "TestForm: the row \"Catcher\" is given twice"},
        FaultyCase{"TimerNamedLikeAnElement",
                   {{.name = "ticker", .label = &Owner::catcher}},
                   {{.name = "ticker", .timer = &Owner::ticker}},
                   "TestForm: the row \"ticker\" is given twice"},
        FaultyCase{"MemberBoundTwice",
                   {{.name = "catcher", .label = &Owner::catcher}, {.name = "caption", .label = &Owner::catcher}},
                   {},
                   "TestForm: the row \"catcher\" shares its member"},
        FaultyCase{"NoMember",
                   {{.name = "catcher"}},
                   {},
                   "TestForm: the row \"catcher\" needs a name and one image or label member"},
        FaultyCase{"BothMembers",
                   {{.name = "catcher", .image = &Owner::picture, .label = &Owner::catcher}},
                   {},
                   "TestForm: the row \"catcher\" needs a name and one image or label member"},
        FaultyCase{"NoName",
                   {{.label = &Owner::catcher}},
                   {},
                   "TestForm: the row without a name needs a name and one image or label member"},
        FaultyCase{"TimerWithoutMember",
                   {},
                   {{.name = "ticker"}},
                   "TestForm: the row \"ticker\" needs a name and a timer member"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormBuilt, LookupOfAMissingNameOrAnotherTypeNamesIt) {
    ui::build_form(form, owner, description(rows), pictures);
    // Lookup ignores case too, and asking for the base type ui::Element finds an image.
    EXPECT_EQ(&form.component<ui::Element>("PICTURE"), form.stacking()[1]);
    // FindComponent answers a missing name with null, where component throws.
    EXPECT_EQ(form.FindComponent("pan6"), nullptr);
    auto message_of = [](const std::function<void()>& lookup) -> std::string {
        try {
            lookup();
        } catch (const std::logic_error& failure) {
            return failure.what();
        }
        return "no error";
    };
    EXPECT_EQ(message_of([&] { form.component<ui::Image>("pan6"); }), "TestForm has no component named \"pan6\"");
    EXPECT_EQ(message_of([&] { form.component<ui::Image>("caption"); }),
              "TestForm has a component \"caption\" of another type");
}

// A text renderer that notes each font that it is asked to measure with, and
// a decoder that counts the pictures that it decodes.
class NotedText final : public ui::TextRenderer {
public:
    // Only measuring is noted; rendering passes straight through and leaves no trace in the list.
    ui::TextSize measure(const ui::FontRequest& font, const std::string& text) override {
        measured.push_back(font);
        return blocks.measure(font, text);
    }
    ui::TextMask render(const ui::FontRequest& font, const std::string& text) override {
        return blocks.render(font, text);
    }
    std::pair<std::string, std::string> font_files(const ui::FontRequest& font) override {
        return blocks.font_files(font);
    }

    std::vector<ui::FontRequest> measured;

private:
    support::BlockText blocks;
};

class CountedPictures final : public media::PictureDecoder {
public:
    // The catalogue takes ownership of the decoder, so the count lives outside it in the test,
    // which must keep the integer alive as long as the catalogue. The reference also lets the
    // const decode change it.
    explicit CountedPictures(int& decoded) : decoded(decoded) {}
    media::Picture decode(media::AssetKind kind, std::span<const std::uint8_t> bytes) const override {
        ++decoded;
        return support::StandInPictures().decode(kind, bytes);
    }

private:
    int& decoded;
};

// Starting lets the system run between the steps that open the form's fonts
// and pictures: each is one step, and the building then opens nothing more.
TEST(FormPrepared, EachFontAndPictureIsOneStepAndTheBuildingOpensNothingMore) {
    // The last two rows ask again for what earlier rows need: "again" for the caption's bold 13
    // font, "copy" for the bitmap of "picture", though it names no kind.
    const Row prepared[] = {rows[0],
                            rows[1],
                            rows[2],
                            {.name = "again", .label = &Owner::again, .font_px = 13, .bold = true},
                            {.name = "copy", .image = &Owner::copy, .picture = "TITLECOMF"}};
    int decoded = 0;
    NotedText text;
    media::AssetCatalogue pictures{std::make_unique<CountedPictures>(decoded)};
    const auto steps = ui::preparations(description(prepared), pictures, text);
    ASSERT_EQ(steps.size(), 3u);  // two fonts, one picture
    for (const auto& step : steps) step();
    EXPECT_EQ(decoded, 1);
    // A copy, because the building may measure more text and lengthen the renderer's own list.
    const std::vector<ui::FontRequest> opened = text.measured;
    // The catcher gives no size and no weight, which yields the plain font of height 11; the
    // caption and "again" share the second one.
    EXPECT_EQ(opened,
              (std::vector<ui::FontRequest>{{.family = "Tahoma", .height = 11, .bold = false, .bold_sample = "FLY"},
                                            {.family = "Tahoma", .height = 13, .bold = true, .bold_sample = "FLY"}}));

    base::ManualClock clock;
    ui::Form form{clock, text};
    Owner owner;
    ui::build_form(form, owner, description(prepared), pictures);
    // Still 1 after two images were built, so both took the picture that the step had decoded.
    EXPECT_EQ(decoded, 1);
    // The building may measure again, as an auto-sized caption needs its text's width, but only
    // with fonts that a step has already opened.
    for (const auto& font : text.measured) EXPECT_NE(std::ranges::find(opened, font), opened.end());
}

// A picture that a step cannot open is reported by the building, as before.
TEST(FormPrepared, APictureThatFailsIsLeftToTheBuilding) {
    const Row missing[] = {{.name = "bg", .image = &Owner::picture, .picture = "NOSUCHPICTURE"}};
    int decoded = 0;
    NotedText text;
    media::AssetCatalogue pictures{std::make_unique<CountedPictures>(decoded)};
    // The step keeps the failure to itself, so that the error appears in one place, when the form
    // is built below.
    for (const auto& step : ui::preparations(description(missing), pictures, text)) EXPECT_NO_THROW(step());
    base::ManualClock clock;
    ui::Form form{clock, text};
    Owner owner;
    EXPECT_THROW(ui::build_form(form, owner, description(missing), pictures), base::EResNotFound);
}

// Only the platform's failures reach the player's error box; anything else
// is a fault of the program and leaves the dispatch.
TEST_F(FormBuilt, DispatchReportsPlatformFailuresOnly) {
    std::vector<std::string> reported;
    form.report_error = [&](const std::string& message) { reported.push_back(message); };
    // Running out of memory counts as a platform failure here, along with the program's own
    // conversion and list errors.
    form.dispatch([] { throw base::EConvertError("x"); });
    form.dispatch([] { throw base::EStringListError(3); });
    form.dispatch([] { throw std::bad_alloc(); });
    EXPECT_EQ(reported,
              (std::vector<std::string>{"'x' は有効な整数値ではありません",
                                        "リストのインデックスが範囲を超えています (3)", "メモリが不足しています"}));
    // These must pass through dispatch unchanged. std::bad_cast derives from std::exception just
    // as std::bad_alloc does, so a handler that caught that common base would wrongly swallow it.
    EXPECT_THROW(form.dispatch([] { throw std::logic_error("bug"); }), std::logic_error);
    EXPECT_THROW(form.dispatch([] { throw std::bad_cast(); }), std::bad_cast);
    EXPECT_THROW(form.dispatch([] { throw std::out_of_range("bug"); }), std::out_of_range);
    // Still the three messages from above: an exception that leaves dispatch is not reported as
    // well.
    EXPECT_EQ(reported.size(), 3u);
}

}  // namespace
