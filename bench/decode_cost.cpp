// What the costliest pictures cost to decode: wall and CPU time and the memory
// that the decode itself takes, each in a child process of its own.
//   build/bench/zavolant_decode_cost [CPU seconds allowed per picture, default 60]
#include "base/Errors.h"
#include "media/Decoders.h"
#include "media/HostilePictures.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace {

struct Picture {
    const char* name;
    bool jpeg;
    std::function<hostile::Bytes()> make;
};

long status_kib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
    return 0;
}

double cpu_seconds(const rusage& usage) {
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs in the child: decodes and writes what happened to `out`.
[[noreturn]] void decode_and_report(const hostile::Bytes& bytes, bool jpeg, int out) {
    const long before_kib = status_kib("VmRSS:");
    std::string outcome = "decoded";
    try {
        auto picture = jpeg ? media::decode_jpeg(bytes) : media::decode_bmp(bytes);
        outcome += " " + std::to_string(picture.width) + "x" + std::to_string(picture.height);
    } catch (const base::EInvalidGraphic& error) {
        outcome = std::string("refused: ") + error.what();
    }
    char line[512];
    const int size =
        std::snprintf(line, sizeof line, "%.1f %s", double(status_kib("VmHWM:") - before_kib) / 1024, outcome.c_str());
    if (write(out, line, static_cast<std::size_t>(size)) < 0) std::_Exit(2);
    std::_Exit(0);
}

void measure(const Picture& picture, int allowed_seconds) {
    const hostile::Bytes bytes = picture.make();
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) std::abort();
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        const rlimit cpu{static_cast<rlim_t>(allowed_seconds), static_cast<rlim_t>(allowed_seconds) + 1};
        setrlimit(RLIMIT_CPU, &cpu);
        decode_and_report(bytes, picture.jpeg, pipe_ends[1]);
    }
    close(pipe_ends[1]);
    char report[512] = {};
    const ssize_t got = read(pipe_ends[0], report, sizeof report - 1);
    close(pipe_ends[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (WIFSIGNALED(status))
        std::printf("%-34s %9zu  %6.1f s  %6.1f s CPU  stopped by signal %d\n", picture.name, bytes.size(), wall,
                    cpu_seconds(usage), WTERMSIG(status));
    else
        std::printf("%-34s %9zu  %6.3f s  %6.3f s CPU  %7s MiB more  %s\n", picture.name, bytes.size(), wall,
                    cpu_seconds(usage),
                    got > 0 ? std::string(report, report + std::string(report).find(' ')).c_str() : "?",
                    got > 0 ? report + std::string(report).find(' ') + 1 : "no report");
}

}  // namespace

int main(int argc, char** argv) {
    // Every large block mapped and unmapped on its own, so that the resident
    // size of a child shows what its decode took, not reused heap.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    const int allowed_seconds = argc > 1 ? std::atoi(argv[1]) : 60;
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
    std::printf("%-34s %9s  %s\n", "picture", "bytes", "wall, CPU, memory, outcome");
    for (const Picture& picture : pictures) measure(picture, allowed_seconds);
}
