#pragma once
#include "base/Texts.h"

#include <stdexcept>
#include <string>

namespace base {

// The failures of the platform layer. They end the handler that meets them and
// are reported once, at the boundary of the event that ran it. Their texts
// are the catalogue's (base/Texts.h, all inline): src/platform, which throws
// them too, is linked below base and uses nothing of base's library.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that cannot be opened for reading.
class EFOpenError : public PlatformError {
public:
    EFOpenError(const std::string& path, const std::string& reason)
        : PlatformError(base::texts::say(base::texts::Text::file_not_opened, {path, reason})) {}
};

// A file that cannot be created or written.
class EFCreateError : public PlatformError {
public:
    EFCreateError(const std::string& path, const std::string& reason)
        : PlatformError(base::texts::say(base::texts::Text::file_not_created, {path, reason})) {}
};

// A carried picture that the catalogue does not hold.
class EResNotFound : public PlatformError {
public:
    explicit EResNotFound(const std::string& name)
        : PlatformError(base::texts::say(base::texts::Text::resource_missing, {name})) {}
};

// A text that is not an integer.
class EConvertError : public PlatformError {
public:
    explicit EConvertError(const std::string& text)
        : PlatformError(base::texts::say(base::texts::Text::not_an_integer, {text})) {}
};

// A line asked for beyond the end of a list.
class EStringListError : public PlatformError {
public:
    explicit EStringListError(int index)
        : PlatformError(base::texts::say(base::texts::Text::list_index, {std::to_string(index)})) {}
};

// Memory ran out, as the platform reports it: a file too large to hold, for
// instance, is the player's problem, not a fault of the program.
class EOutOfMemory : public PlatformError {
public:
    EOutOfMemory() : PlatformError(base::texts::say(base::texts::Text::out_of_memory)) {}
};

// Bytes that are not a picture of the kind asked for.
class EInvalidGraphic : public PlatformError {
public:
    using PlatformError::PlatformError;
};

// The full path of `path` as the reports name it (defined by each system).
std::string full_path(const std::string& path);

// The system's description of an errno value, without trailing blanks, line
// ends and full stops (defined by each system).
std::string system_error_text(int error_number);

// The text of the error box: a "." is appended when the last character sorts
// after "." (any non-ASCII character does).
std::string report_text(const std::string& message);

}  // namespace base
