/*
 * Adds the closing full stop; comparing as unsigned makes non-ASCII bytes sort above it.
 */
#include "base/Errors.h"

namespace base {

std::string report_text(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

}  // namespace base
