/*
 * Runs the story: storystart sets the mode and shows the first of six lines, each later readstory
 * call shows the next, and the seventh call in all goes to storyend, which puts the mode back to
 * title.
 */
#include "game/Unit1.h"

#include "base/Texts.h"

namespace game {

namespace {

constexpr base::texts::Text story_lines[] = {
    base::texts::Text::story_1, base::texts::Text::story_2, base::texts::Text::story_3,
    base::texts::Text::story_4, base::texts::Text::story_5, base::texts::Text::story_6,
};

}  // namespace

void TForm1::storystart() {
    mode = "story";
    storylabel->SetVisible(true);
    clearcommand();
    clearrecord();
    clicklabel->BringToFront();
    click_sign->SetVisible(true);
    story_line = 1;
    readstory();
}

void TForm1::readstory() {
    if (story_line >= 1 && story_line <= 6)
        storylabel->SetText(base::texts::say(story_lines[story_line - 1]));
    else if (story_line == 7)
        storyend();
    // Also counts the closing call, so story_line then stands at 8 and further calls change no
    // text until storystart resets it.
    story_line += 1;
}

void TForm1::storyend() {
    mode = "title";
    click_sign->SetVisible(false);
    storylabel->SetVisible(false);
    clicklabel->SendToBack();
    showcommand();
    showrecord();
}

}  // namespace game
