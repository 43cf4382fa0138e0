#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/Clock.h"
#include "base/Errors.h"
#include "ui/Form.h"
#include "ui/FormDescription.h"

namespace {

using enum ui::ElementKind;

constexpr ui::ElementRow rows[] = {
    {.name = "catcher", .kind = label, .width = 40, .height = 30, .transparent = true, .on_click = "catch"},
    {.name = "picture",
     .left = 5,
     .top = 6,
     .width = 7,
     .height = 8,
     .picture = "TITLECOMF",
     .picture_kind = media::AssetKind::bmp},
    {.name = "caption",
     .kind = label,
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
constexpr ui::TimerRow timers[] = {{.name = "ticker", .period_ns = 5'000'000, .on_timer = "tick"}};

ui::FormDescription description(std::span<const ui::ElementRow> elements) {
    return {.caption = "Test",
            .client_width = 40,
            .client_height = 30,
            .font_family = "Tahoma",
            .elements = elements,
            .timers = timers,
            .on_create = "create"};
}

class FormBuilt : public testing::Test {
protected:
    FormBuilt() {
        handlers.notify["catch"] = [this](ui::Component& sender) { raised.push_back("catch " + sender.Name()); };
        handlers.notify["tick"] = [this](ui::Component& sender) { raised.push_back("tick " + sender.Name()); };
        handlers.notify["create"] = [this](ui::Component& sender) { raised.push_back("create " + sender.Name()); };
    }

    base::ManualClock clock;
    ui::Form form{clock};
    ui::Handlers handlers;
    std::vector<std::string> raised;
};

TEST_F(FormBuilt, ElementsTimersAndHandlersComeFromTheRows) {
    ui::build_form(form, description(rows), handlers);
    EXPECT_EQ(form.Caption, "Test");
    EXPECT_EQ(form.ClientWidth(), 40);
    ASSERT_EQ(form.stacking().size(), 3u);
    EXPECT_EQ(form.stacking()[0]->Name(), "catcher");
    EXPECT_EQ(form.stacking()[2]->Name(), "caption");

    const auto& picture = form.component<ui::Image>("picture");
    ASSERT_NE(picture.Picture(), nullptr);
    EXPECT_EQ(picture.Picture()->width, 116);
    EXPECT_EQ(picture.Width(), 7);

    const auto& caption = form.component<ui::Label>("caption");
    EXPECT_FALSE(caption.Visible());
    EXPECT_FALSE(caption.Enabled());
    EXPECT_EQ(caption.Style().font, (ui::FontSpec{"Tahoma", 13, true}));
    EXPECT_EQ(caption.Left(), 1);
    EXPECT_NE(caption.Width(), 3);  // auto-size: the text's width

    auto& catcher = form.component<ui::Label>("catcher");
    catcher.OnClick(catcher);
    auto& ticker = form.component<ui::Timer>("ticker");
    EXPECT_FALSE(ticker.Enabled());
    EXPECT_EQ(ticker.Interval(), 5'000'000);
    ticker.OnTimer(ticker);
    form.OnCreate(form);
    EXPECT_FALSE(form.OnDestroy);
    EXPECT_EQ(raised, (std::vector<std::string>{"catch catcher", "tick ticker", "create Form1"}));
}

TEST_F(FormBuilt, PictureKindIsTheRowsNotGuessedFromTheName) {
    // "TITLE" is carried as a JPEG only.
    const ui::ElementRow as_bitmap[] = {{.name = "bg", .picture = "TITLE", .picture_kind = media::AssetKind::bmp}};
    EXPECT_THROW(ui::build_form(form, description(as_bitmap), handlers), base::EResNotFound);
}

TEST_F(FormBuilt, MissingHandlerIsAProgrammingError) {
    handlers.notify.erase("tick");
    EXPECT_THROW(ui::build_form(form, description(rows), handlers), std::logic_error);
}

TEST_F(FormBuilt, LookupOfAMissingNameOrAnotherTypeNamesIt) {
    ui::build_form(form, description(rows), handlers);
    EXPECT_EQ(&form.component<ui::Element>("PICTURE"), form.stacking()[1]);
    EXPECT_EQ(form.FindComponent("pan6"), nullptr);
    auto message_of = [](const std::function<void()>& lookup) -> std::string {
        try {
            lookup();
        } catch (const std::logic_error& failure) {
            return failure.what();
        }
        return "no error";
    };
    EXPECT_EQ(message_of([&] { form.component<ui::Image>("pan6"); }), "Form1 has no component named \"pan6\"");
    EXPECT_EQ(message_of([&] { form.component<ui::Image>("caption"); }),
              "Form1 has a component \"caption\" of another type");
}

// Only the platform's failures reach the player's error box; anything else
// is a fault of the program and leaves the dispatch.
TEST_F(FormBuilt, DispatchReportsPlatformFailuresOnly) {
    std::vector<std::string> reported;
    form.report_error = [&](const std::string& message) { reported.push_back(message); };
    form.dispatch([] { throw base::EConvertError("x"); });
    form.dispatch([] { throw base::EStringListError(3); });
    form.dispatch([] { throw std::bad_alloc(); });
    EXPECT_EQ(reported,
              (std::vector<std::string>{"'x' は有効な整数値ではありません",
                                        "リストのインデックスが範囲を超えています (3)", "メモリが不足しています"}));
    EXPECT_THROW(form.dispatch([] { throw std::logic_error("bug"); }), std::logic_error);
    EXPECT_THROW(form.dispatch([] { throw std::bad_cast(); }), std::bad_cast);
    EXPECT_THROW(form.dispatch([] { throw std::out_of_range("bug"); }), std::out_of_range);
    EXPECT_EQ(reported.size(), 3u);
}

}  // namespace
