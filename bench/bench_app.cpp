// Start-up time of the window program: from process start to the main
// window painted, on the demo data directory, compared with a bare Qt window
// (the target is within 1.5 times). Both programs print the monotonic clock
// at the moment their window stood painted; the time counted runs from just
// before the process is spawned to that moment, so the teardown after it is
// not counted. Both run on the offscreen platform.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

long long nowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// Runs the program; seconds from the spawn to the "shown" line, or -1.
double secondsToShown(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", 0, 0);
    pid_t pid = 0;
    long long start = nowNs();
    int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return -1;
    }
    std::string out;
    char buf[256];
    ssize_t n = 0;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) {
        out.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    auto pos = out.find("shown ");
    if (pos == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1;
    }
    long long shown = std::atoll(out.c_str() + pos + 6);
    return static_cast<double>(shown - start) / 1e9;
}

const std::string& demoDir() {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / "zorel-bench-app-demo";
        auto build = std::filesystem::path(ZOREL_CLI_BIN).parent_path().parent_path();
        std::string cmd = std::string(ZOREL_SOURCE) + "/scripts/make-demo.sh " + build.string() +
                          " " + d.string() + " > /dev/null";
        if (std::system(cmd.c_str()) != 0) {
            std::abort();
        }
        return d.string();
    }();
    return dir;
}

void prepareEnvironment() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    auto config = std::filesystem::temp_directory_path() / "zorel-bench-config";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : (n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

// Starts the program and the bare window in turn, so that both meet the
// machine in the same state, and reports the medians of their times to the
// painted window (a start now and then takes much longer when the machine is
// busy, which would pull a mean) and the ratio of the medians. The time of
// an iteration is one start of the program.
void BM_StartToWindow(benchmark::State& state) {
    prepareEnvironment();
    const std::vector<std::string> zorel{ZOREL_BIN, "--data", demoDir(), "--quit-after-show"};
    const std::vector<std::string> bare{BARE_WINDOW_BIN};
    std::vector<double> z, b;
    for (auto _ : state) {
        const double sz = secondsToShown(zorel);
        const double sb = secondsToShown(bare);
        if (sz < 0 || sb < 0) {
            state.SkipWithError("a program did not report its window");
            break;
        }
        z.push_back(sz);
        b.push_back(sb);
        state.SetIterationTime(sz);
    }
    if (!z.empty()) {
        state.counters["zorel_median_ms"] = median(z) * 1e3;
        state.counters["bare_median_ms"] = median(b) * 1e3;
        state.counters["ratio"] = median(z) / median(b);
    }
}
BENCHMARK(BM_StartToWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

} // namespace

BENCHMARK_MAIN();
