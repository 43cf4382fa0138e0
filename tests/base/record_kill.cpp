// Kills the records writer at random moments, many times, and checks after
// each kill that the records file holds either the old or the new records,
// whole, and that the next write leaves no stray file; then runs two writers
// at once, one of them killed, while a reader checks every read is whole.
//   build/tests/zavolant_record_kill [kills, default 1000]
// Exits 1 on any torn file or stray file.
#include "base/Errors.h"
#include "base/Files.h"
#include "base/StrToInt.h"
#include "base/StringList.h"
#include "support/TempFolder.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void save(const std::string& path, int value) {
    base::StringList lines;
    lines.Add(std::to_string(value));
    lines.Add(std::to_string(value));
    lines.SaveToFile(path);
}

// The value of a whole records file, or -1 for anything else.
int whole_value(const std::string& path) {
    try {
        base::StringList lines;
        lines.LoadFromFile(path);
        const int value = base::StrToInt(lines[0]);
        return lines.Count() == 2 && base::StrToInt(lines[1]) == value ? value : -1;
    } catch (const base::PlatformError&) {
        return -1;
    }
}

int strays(const fs::path& folder) {
    return static_cast<int>(
        std::count_if(fs::directory_iterator(folder), fs::directory_iterator(),
                      [](const fs::directory_entry& e) { return e.path().filename() != "record"; }));
}

// A writer in a child process saving `first`, `first` + 1, ... `count` times.
pid_t start_writer(const std::string& path, int first, int count) {
    const pid_t child = fork();
    if (child == 0) {
        try {
            for (int i = 0; i < count; ++i) save(path, first + i);
        } catch (const base::PlatformError& error) {
            std::fprintf(stderr, "writer: %s\n", error.what());
            std::_Exit(1);
        }
        std::_Exit(0);
    }
    return child;
}

bool finished_normally(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    // The writers end with _Exit: only this process removes the folder.
    const support::TempFolder temp("zavolant-kill");
    const fs::path folder = temp / "files";
    fs::create_directory(folder);
    const std::string path = (folder / "record").string();
    save(path, 0);

    // How long a whole write takes from the fork, so that the kills fall
    // anywhere in it.
    std::vector<double> durations;
    for (int i = 0; i < 21; ++i) {
        const auto start = Clock::now();
        finished_normally(start_writer(path, 0, 1));
        durations.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::nth_element(durations.begin(), durations.begin() + 10, durations.end());
    const double write_us = durations[10];

    std::mt19937 random(12345);
    std::uniform_real_distribution<double> moment(0, write_us * 1.2);
    int previous = 0, completed = 0, kept_old = 0, took_new = 0, torn = 0, left_by_kills = 0, not_cleaned = 0;
    for (int i = 1; i <= kills; ++i) {
        const pid_t child = start_writer(path, i, 1);
        std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(moment(random)));
        kill(child, SIGKILL);
        const bool finished = finished_normally(child);
        completed += finished;
        const int value = whole_value(path);
        if (value == previous) {
            ++kept_old;
        } else if (value == i) {
            ++took_new;
            previous = i;
        } else {
            ++torn;
            std::fprintf(stderr, "kill %d: the records file is neither old nor new\n", i);
        }
        const int left = strays(folder);
        if (finished && left > 0) ++not_cleaned;
        left_by_kills += !finished && left > 0;
    }
    save(path, kills + 1);
    const int left_at_end = strays(folder);
    if (whole_value(path) != kills + 1) ++torn;

    // Two games at once, one of them killed half way, while a reader reads.
    const int writes = std::max(kills / 4, 20);
    const pid_t first = start_writer(path, 1000000, writes);
    const pid_t second = start_writer(path, 2000000, writes);
    int reads = 0, torn_reads = 0;
    const auto until = Clock::now() + std::chrono::duration<double, std::micro>(write_us * writes / 2);
    while (Clock::now() < until) {
        ++reads;
        torn_reads += whole_value(path) < 0;
    }
    kill(second, SIGKILL);
    const bool first_finished = finished_normally(first);
    finished_normally(second);
    for (int i = 0; i < 100; ++i, ++reads) torn_reads += whole_value(path) < 0;
    save(path, 3000000);
    const int left_after_both = strays(folder);

    std::printf("write: %.0f us from fork to exit\n", write_us);
    std::printf("kills: %d (%d writes had finished), file kept old records %d times, took new %d times, torn %d\n",
                kills, completed, kept_old, took_new, torn);
    std::printf("stray files: left by %d killed writes, left after a finished write %d, after the last write %d\n",
                left_by_kills, not_cleaned, left_at_end);
    std::printf("two writers at once: %d reads, %d torn; first writer %s; stray files after the next write %d\n", reads,
                torn_reads, first_finished ? "finished" : "FAILED", left_after_both);
    const bool sound =
        torn == 0 && not_cleaned == 0 && left_at_end == 0 && torn_reads == 0 && first_finished && left_after_both == 0;
    std::printf("%s\n", sound ? "record writer sound" : "RECORD WRITER BROKEN");
    return sound ? 0 : 1;
}
