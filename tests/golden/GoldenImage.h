#pragma once
#include "ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace golden {

// Compares `frame` pixel for pixel with tests/golden/images/<name>.png. On a
// mismatch it writes <name>.actual.png and <name>.diff.png beside the
// reference and names them. With ZAVOLANT_UPDATE_GOLDEN=1 in the environment
// it writes the reference instead.
::testing::AssertionResult matches_golden(const ui::Canvas& frame, const std::string& name);

}  // namespace golden
