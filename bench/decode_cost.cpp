// What the costliest pictures cost to decode: wall and CPU time and the memory
// that the decode itself takes, each in a child process of its own.
//   build/bench/zavolant_decode_cost [CPU seconds allowed per picture, default 60]
#include "base/Errors.h"
#include "platform/SystemPictureDecoder.h"
#include "support/platform/HostilePictures.h"

#include "ChildCost.h"

#include <cstdlib>
#include <functional>
#include <string>

namespace {

// The bytes come from a function rather than being stored, so that only the picture being measured
// is in memory. The jpeg flag picks the decoder; nothing looks at the bytes to tell the two
// formats apart.
struct Picture {
    const char* name;
    bool jpeg;
    std::function<hostile::Bytes()> make;
};

// The picture's size and what became of it.
std::string decode(const hostile::Bytes& bytes, bool jpeg) {
    // A refusal is a result to print like any other. Only EInvalidGraphic counts as one: another
    // exception leaves this function.
    try {
        auto picture = jpeg ? platform::decode_jpeg(bytes) : platform::decode_bmp(bytes);
        return "decoded " + std::to_string(picture.width) + "x" + std::to_string(picture.height);
    } catch (const base::EInvalidGraphic& error) {
        return std::string("refused: ") + error.what();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int allowed_seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    // The last argument of progressive_jpeg comes on top of ten scans in the names' count: 0 gives
    // 10, 90 gives 100 and 20000 gives 20010.
    const Picture pictures[] = {
        {"progressive 4096x2048, 10 scans", true, [] { return hostile::progressive_jpeg(4096, 2048, 0); }},
        {"progressive 4096x2048, 100 scans", true, [] { return hostile::progressive_jpeg(4096, 2048, 90); }},
        {"progressive 4096x2048, 20010 scans", true, [] { return hostile::progressive_jpeg(4096, 2048, 20000); }},
        {"progressive 1024x1024, 20010 scans", true, [] { return hostile::progressive_jpeg(1024, 1024, 20000); }},
        {"JPEG header 4096x2048", true, [] { return hostile::jpeg_claiming(4096, 2048); }},
        {"JPEG header 8192x8192", true, [] { return hostile::jpeg_claiming(8192, 8192); }},
        {"bitmap header 65535x1024x32", false, [] { return hostile::bmp_header_only(65535, 1024, 32); }},
        {"bitmap header 2048x2048x32", false, [] { return hostile::bmp_header_only(2048, 2048, 32); }},
        {"RLE8 bitmap 4096x2048, ends at once", false, [] { return hostile::rle8_end_only(4096, 2048); }},
        {"RLE8 bitmap 8192x8191, ends at once", false, [] { return hostile::rle8_end_only(8192, 8191); }},
    };
    child_cost::print_header("picture");
    for (const Picture& picture : pictures) {
        // Built before measure is called, so that making the picture is not part of the measured
        // action. The action holds references to the bytes and the table entry, which both outlive
        // the call; the bytes go before the next picture is made.
        const hostile::Bytes bytes = picture.make();
        child_cost::measure(
            picture.name, bytes.size(), [&] { return decode(bytes, picture.jpeg); }, allowed_seconds);
    }
}
