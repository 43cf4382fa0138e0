#pragma once
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

// The headless game of tests/support as a test fixture.
class GameFixture : public ::testing::Test, public support::HeadlessGame {};

using support::Button;
