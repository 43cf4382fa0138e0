/*
 * Forks a child for each measurement, lets it run the action and send one line of text back
 * through a pipe, then prints a row. The child reports memory and outcome; the parent takes the
 * wall time and the CPU time that the kernel accounts to that child.
 */
#include "ChildCost.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace child_cost {

namespace {

// The number after `field`: atol skips the blanks and stops at the unit, so "VmRSS:   5120 kB"
// gives 5120. A missing field gives 0.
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

// Runs in the child: runs the action and writes what happened to `out`.
[[noreturn]] void run_and_report(const std::function<std::string()>& action, int out) {
    // Every large block mapped and unmapped on its own, so that the resident
    // size shows what the action took, not reused heap.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    // The peak after the action less this is the memory figure: 10240 KiB now and a peak of 30720
    // print 20.0.
    const long before_kib = status_kib("VmRSS:");
    const std::string outcome = action();
    char line[512];
    const int size =
        std::snprintf(line, sizeof line, "%.1f %s", double(status_kib("VmHWM:") - before_kib) / 1024, outcome.c_str());
    if (write(out, line, static_cast<std::size_t>(size)) < 0) std::_Exit(2);
    // _Exit flushes no stdio, so rows that the parent had buffered at the fork are not printed
    // twice.
    std::_Exit(0);
}

}  // namespace

void print_header(const char* what) {
    std::printf("%-36s %10s  %s\n", what, "bytes", "wall, CPU, memory, outcome");
}

void measure(const char* name, std::size_t bytes, const std::function<std::string()>& action, int allowed_seconds) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) std::abort();
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        // The soft limit raises SIGXCPU; the hard one, a second later, kills.
        const rlimit cpu{static_cast<rlim_t>(allowed_seconds), static_cast<rlim_t>(allowed_seconds) + 1};
        setrlimit(RLIMIT_CPU, &cpu);
        run_and_report(action, pipe_ends[1]);
    }
    // With this copy of the write end open, read would never see the end of the pipe if the child
    // died silently.
    close(pipe_ends[1]);
    char report[512] = {};
    const ssize_t got = read(pipe_ends[0], report, sizeof report - 1);
    close(pipe_ends[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (WIFSIGNALED(status)) {
        std::printf("%-36s %10zu  %6.1f s  %6.1f s CPU  stopped by signal %d\n", name, bytes, wall, cpu_seconds(usage),
                    WTERMSIG(status));
        return;
    }
    const std::string text = got > 0 ? std::string(report, static_cast<std::size_t>(got)) : "? no report";
    // The first space ends the memory figure; "? no report" puts "?" in that column.
    const std::size_t space = text.find(' ');
    std::printf("%-36s %10zu  %6.3f s  %6.3f s CPU  %7s MiB more  %s\n", name, bytes, wall, cpu_seconds(usage),
                text.substr(0, space).c_str(), text.substr(space + 1).c_str());
}

}  // namespace child_cost
