// What the costliest sounds cost: loading each as the game does when its
// window is created, and one play of the file's bytes on the audio device,
// each in a child process of its own (wall and CPU time, memory taken).
//   SDL_AUDIODRIVER=dummy build/bench/zavolant_sound_cost [CPU seconds allowed, default 60]
#include "base/Clock.h"
#include "base/Errors.h"
#include "media/SoundFile.h"
#include "media/SoundPlayer.h"
#include "platform/SdlSoundDevice.h"
#include "support/TempFolder.h"
#include "support/WaveFiles.h"

#include "ChildCost.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Sound {
    const char* name;
    fs::path path;
    bool play;  // far too large to hold twice: only loaded
};

std::string load(const fs::path& path) {
    base::MonotonicClock clock;
    const media::SoundPlayer output(clock, std::make_unique<platform::SdlSoundDevice>());
    try {
        return "loaded " + std::to_string(media::load_sound_file(path.string(), output).size()) + " bytes";
    } catch (const base::EFOpenError& error) {
        return std::string("refused: ") + error.what();
    }
}

std::string play(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    platform::SdlSoundDevice device;
    if (!device.open()) return "no audio device";
    const std::int64_t length = device.start(bytes);
    return "plays " + std::to_string(length / 1'000'000) + " ms";
}

void write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    const int allowed_seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    // The measured children end with _Exit: only this process removes the folder.
    const support::TempFolder temp("zavolant-sounds");
    const fs::path& folder = temp.path();
    write(folder / "one_hertz.wav", wave_files::make({.rate = 1, .channels = 1}, 3000, 1000));
    write(folder / "longest.wav", wave_files::make({.rate = 4000, .channels = 1}, 4000 * 30, 1000));
    write(folder / "gigabyte.wav", wave_files::make({.rate = 22050, .channels = 1}, 100, 1000));
    fs::resize_file(folder / "gigabyte.wav", std::uintmax_t(1) << 30);
    fs::create_symlink("/dev/zero", folder / "zero.wav");
    const Sound sounds[] = {
        {"se_jet.wav (carried)", fs::path(ZAVOLANT_SOURCE_DIR) / "files" / "se_jet.wav", true},
        {"6 KB at 1 frame a second", folder / "one_hertz.wav", true},
        {"30 s at 4000 Hz (longest allowed)", folder / "longest.wav", true},
        {"1 GiB file", folder / "gigabyte.wav", false},
        {"link to /dev/zero", folder / "zero.wav", false},
    };
    child_cost::print_header("sound");
    for (const Sound& sound : sounds) {
        const std::size_t bytes = fs::is_regular_file(sound.path) ? fs::file_size(sound.path) : 0;
        child_cost::measure((std::string("load ") + sound.name).c_str(), bytes, [&] { return load(sound.path); },
                            allowed_seconds);
        if (sound.play)
            child_cost::measure((std::string("play ") + sound.name).c_str(), bytes, [&] { return play(sound.path); },
                                allowed_seconds);
    }
}
