/*
 * Tells the story one line per click, then returns to the title. storystart shows the first line
 * itself, and later clicks come in through clicklabelClick.
 */
#include "game/Unit1.h"

namespace game {

namespace {

const char* const story_lines[] = {
    "おねえさん「おい」",
    "フライングマシーンロボ「なんでしょう」",
    "おねえさん「今パリにいるんだけど」",
    "フライングマシーンロボ「はい」",
    "おねえさん「フランスパンを投げるから30秒くらいで来なさい」",
    "フライングマシーンロボ「分かりました」",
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
        storylabel->SetText(story_lines[story_line - 1]);
    else if (story_line == 7)
        storyend();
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
