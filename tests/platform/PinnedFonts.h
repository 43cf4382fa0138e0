#pragma once
#include <gtest/gtest.h>

namespace golden {

// Whether the game's texts resolve to the faces that the reference images
// were made with (Wine's Tahoma, IPAGothic); a failure names the Debian
// package to install.
::testing::AssertionResult fonts_are_pinned();

}  // namespace golden
