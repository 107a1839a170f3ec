// Starts the tool's start-up probe and two baselines alternately, each under
// the offscreen platform, and measures the time from process start to the
// window shown (on the clock, and the processor time the program reports at
// that moment) and the process's peak resident memory. The baselines are a
// bare Qt program showing one empty window, and the text floor: a window with
// one label and one edit in the tool's fonts, the least any window that shows
// text costs.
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
    double milliseconds = 0; // on the clock
    double cpuMilliseconds = 0; // processor time of the program, as it reports it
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
    // The probe writes "shown <processor microseconds>" and a line end.
    size_t shownAt = std::string::npos;
    while (shownAt == std::string::npos || output.find('\n', shownAt) == std::string::npos) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        output.append(buffer, static_cast<size_t>(n));
        shownAt = output.find("shown ");
    }
    const bool shown
        = shownAt != std::string::npos && output.find('\n', shownAt) != std::string::npos;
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
    sample.cpuMilliseconds = std::strtod(output.c_str() + shownAt + 6, nullptr) / 1000.0;
    sample.peakKilobytes = usage.ru_maxrss;
    return true;
}

template <class T> T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

struct Program {
    const char* name;
    std::vector<std::string> command;
    std::vector<double> times;
    std::vector<double> cpuTimes;
    std::vector<long> peaks;
};

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string dir = OwnDirectory();
    std::vector<Program> programs {
        { "Brelvo_Control", { dir + "/brelvo_startup_probe", BRELVO_SAMPLE_SERVER }, {}, {}, {} },
        { "bare Qt window", { dir + "/brelvo_bare_probe" }, {}, {}, {} },
        { "text floor", { dir + "/brelvo_text_floor_probe" }, {}, {}, {} },
    };

    // One unmeasured run of each warms the file cache.
    Sample sample;
    for (const Program& program : programs)
        if (!Run(program.command, sample))
            return 1;

    // The programs take turns, so that a change in the machine's load falls
    // on all of them alike.
    for (int i = 0; i < rounds; ++i)
        for (Program& program : programs) {
            if (!Run(program.command, sample))
                return 1;
            program.times.push_back(sample.milliseconds);
            program.cpuTimes.push_back(sample.cpuMilliseconds);
            program.peaks.push_back(sample.peakKilobytes);
        }

    std::printf(
        "Start-up to main window shown, median of %d alternating runs (offscreen)\n", rounds);
    std::printf("%-22s %12s %12s %16s\n", "", "time (ms)", "CPU (ms)", "peak RSS (KiB)");
    std::vector<double> time, cpu, peak;
    for (const Program& program : programs) {
        time.push_back(Median(program.times));
        cpu.push_back(Median(program.cpuTimes));
        peak.push_back(static_cast<double>(Median(program.peaks)));
        std::printf(
            "%-22s %12.1f %12.1f %16.0f\n", program.name, time.back(), cpu.back(), peak.back());
    }
    for (size_t base = 1; base < programs.size(); ++base) {
        const std::string label = std::string("ratio to ") + programs[base].name;
        std::printf("%-22s %12.2f %12.2f %16.2f\n", label.c_str(), time[0] / time[base],
            cpu[0] / cpu[base], peak[0] / peak[base]);
    }
    std::printf("goal: time and memory ratios to the text floor at most 1.10\n");
    return 0;
}
