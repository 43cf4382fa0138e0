#pragma once
#include <string>

namespace base {

// The integer in `text`: optional leading spaces, an optional sign, then
// decimal digits or a hexadecimal number after "$", "x" or "0x", and nothing
// after it, within 32 bits. Throws EConvertError.
int StrToInt(const std::string& text);

}  // namespace base
