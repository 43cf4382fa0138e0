#pragma once
#include <string>
#include <vector>

namespace base {

// A list of text lines read from and written to a text file.
class StringList {
public:
    // Replaces the lines with those of the file. A line ends at CR LF, a lone
    // CR or a lone LF; a break at the very end adds no empty line; a NUL byte
    // ends the text. Throws EFOpenError.
    void LoadFromFile(const std::string& path);
    // Writes every line followed by CR LF, safely (see write_file_safely).
    // Throws EFCreateError.
    void SaveToFile(const std::string& path) const;

    void SetText(const std::string& text);
    std::string Text() const;

    // Throws EStringListError for an index outside the list.
    const std::string& operator[](int index) const;
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    int Count() const { return static_cast<int>(lines_.size()); }

private:
    std::vector<std::string> lines_;
};

}  // namespace base
