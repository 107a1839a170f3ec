// Starts the tool's start-up probe and a bare Qt program alternately, each
// under the offscreen platform, and measures the time from process start to
// the window shown and the process's peak resident memory.
// Usage: brelvo_startup_bench [rounds]   (default 10)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct Sample {
    double milliseconds = 0;
    long peakKilobytes = 0;
};

std::string OwnDirectory()
{
    std::vector<char> path(4096);
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0)
        return ".";
    std::string self(path.data(), static_cast<size_t>(n));
    return self.substr(0, self.rfind('/'));
}

bool Run(const std::vector<std::string>& command, Sample& sample)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
        return false;
    }
    std::string output;
    char buffer[256];
    bool shown = false;
    while (!shown) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        output.append(buffer, static_cast<size_t>(n));
        shown = output.find("shown\n") != std::string::npos;
    }
    const auto end = std::chrono::steady_clock::now();
    close(fds[0]);
    int status = 0;
    rusage usage {};
    wait4(child, &status, 0, &usage);
    if (!shown || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not show its window and end cleanly\n", argv[0]);
        return false;
    }
    sample.milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
    sample.peakKilobytes = usage.ru_maxrss;
    return true;
}

template <class T> T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string dir = OwnDirectory();
    const std::vector<std::string> tool { dir + "/brelvo_startup_probe", BRELVO_SAMPLE_SERVER };
    const std::vector<std::string> bare { dir + "/brelvo_bare_probe" };

    // One unmeasured run of each warms the file cache.
    Sample warm;
    if (!Run(tool, warm) || !Run(bare, warm))
        return 1;

    std::vector<double> toolTimes, bareTimes;
    std::vector<long> toolMemory, bareMemory;
    for (int i = 0; i < rounds; ++i) {
        Sample t, b;
        if (!Run(tool, t) || !Run(bare, b))
            return 1;
        toolTimes.push_back(t.milliseconds);
        toolMemory.push_back(t.peakKilobytes);
        bareTimes.push_back(b.milliseconds);
        bareMemory.push_back(b.peakKilobytes);
    }

    const double toolTime = Median(toolTimes), bareTime = Median(bareTimes);
    const long toolPeak = Median(toolMemory), barePeak = Median(bareMemory);
    std::printf(
        "Start-up to main window shown, median of %d alternating runs (offscreen)\n", rounds);
    std::printf("%-22s %12s %16s\n", "", "time (ms)", "peak RSS (KiB)");
    std::printf("%-22s %12.1f %16ld\n", "Brelvo_Control", toolTime, toolPeak);
    std::printf("%-22s %12.1f %16ld\n", "bare Qt window", bareTime, barePeak);
    std::printf("%-22s %12.2f %16.2f\n", "ratio", toolTime / bareTime,
        static_cast<double>(toolPeak) / static_cast<double>(barePeak));
    std::printf("goal: both ratios at most 1.30\n");
    return 0;
}
