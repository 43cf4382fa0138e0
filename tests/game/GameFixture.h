#pragma once
#include "support/HeadlessGame.h"
#include "support/SpokenLanguage.h"

#include <gtest/gtest.h>

// The headless game of tests/support as a test fixture, in Japanese unless
// the test says otherwise: what it reads never depends on the machine.
class GameFixture : public ::testing::Test, public support::HeadlessGame {
protected:
    explicit GameFixture(base::texts::Language language = base::texts::Language::japanese) : spoken_(language) {}

private:
    support::SpokenLanguage spoken_;
};

// The same game in English.
class EnglishGameFixture : public GameFixture {
protected:
    EnglishGameFixture() : GameFixture(base::texts::Language::english) {}
};

using support::Button;
