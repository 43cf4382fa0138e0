// Runs a fuzz target once on each input of the folders (or files) given, as
// libFuzzer would: the test build replays the committed seeds and the inputs
// the fuzzer found, so that a finding that comes back fails `make test` without
// any fuzzing there. A failing input aborts the program; its name is the last
// one written.
//   replay_<target> FOLDER_OR_FILE...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (fs::is_directory(argv[i])) {
            for (const auto& entry : fs::directory_iterator(argv[i]))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else if (fs::is_regular_file(argv[i])) {
            inputs.emplace_back(argv[i]);
        } else {
            std::fprintf(stderr, "no input at %s\n", argv[i]);
            return 2;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    for (const fs::path& input : inputs) {
        std::printf("%s\n", input.c_str());
        std::fflush(stdout);
        // Exactly as large as the input, so that a read past its end is one
        // past the allocation, where AddressSanitizer sees it.
        std::vector<std::uint8_t> bytes(fs::file_size(input));
        std::ifstream(input, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes));
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return inputs.empty() ? 2 : 0;
}
