#include "platform/System.h"
#include "platform/windows/WideText.h"

#include <shlobj.h>
#include <windows.h>

#include <vector>

namespace platform::system {

namespace {

// A face in a file of the Windows fonts folder (`index` within a collection).
struct Face {
    const wchar_t* file;
    int index;
};

struct Family {
    const char* name;
    std::vector<Face> regular;
    std::vector<Face> bold;
};

const std::vector<Family>& families() {
    static const std::vector<Family> known = {
        {"Tahoma", {{L"tahoma.ttf", 0}}, {{L"tahomabd.ttf", 0}}},
    };
    return known;
}

// The Japanese Gothic faces in the order that Windows links them to Tahoma:
// MS UI Gothic first (the second face of msgothic.ttc), then MS Gothic, then
// the faces of the Windows versions that dropped them.
const Family& japanese_gothic() {
    static const Family gothic = {"Japanese Gothic",
                                  {{L"msgothic.ttc", 1}, {L"msgothic.ttc", 0}, {L"meiryo.ttc", 0}, {L"YuGothR.ttc", 0}},
                                  {{L"meiryob.ttc", 0}, {L"YuGothB.ttc", 0}}};
    return gothic;
}

// The Japanese face carried beside the program, for a Windows without one.
constexpr const wchar_t* bundled_japanese = L"ipag.ttf";

std::filesystem::path fonts_folder() {
    wchar_t* folder = nullptr;
    std::filesystem::path path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Fonts, 0, nullptr, &folder)) && folder) path = folder;
    CoTaskMemFree(folder);
    return path;
}

bool is_file(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<FontFile> first_present(const std::vector<Face>& faces, bool bold) {
    const std::filesystem::path folder = fonts_folder();
    if (folder.empty()) return std::nullopt;
    for (const Face& face : faces)
        if (const auto path = folder / face.file; is_file(path))
            return FontFile{windows::narrow(path.wstring()), bold, face.index};
    return std::nullopt;
}

std::optional<FontFile> find(const Family& family, bool bold) {
    if (bold)
        if (auto found = first_present(family.bold, true)) return found;
    return first_present(family.regular, false);
}

}  // namespace

void open_fonts() {}

void close_fonts() {}

FontFile find_font(const std::string& family, bool bold) {
    for (const Family& known : families())
        if (family == known.name)
            if (auto found = find(known, bold)) return *found;
    return find_japanese_font(bold);
}

FontFile find_japanese_font(bool bold) {
    if (auto found = find(japanese_gothic(), bold)) return *found;
    if (const auto program = executable())
        if (const auto path = program->parent_path() / bundled_japanese; is_file(path))
            return FontFile{windows::narrow(path.wstring()), false, 0};
    return {};
}

}  // namespace platform::system
