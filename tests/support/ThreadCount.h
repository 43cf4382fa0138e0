#pragma once
#include <cstddef>

namespace support {

// How many threads the test process runs now.
std::size_t thread_count();

}  // namespace support
