// SPDX-License-Identifier: MIT
// Replays a fuzz target's corpus without libFuzzer: every file named on the
// command line, or found in a folder named there, is fed to the target once.
//
//   <target> [--time-limit SECONDS] FILE|FOLDER...
//
// Each input has a time limit (default 10 s): an input that hangs or takes
// longer (a loop that cannot end, a quadratic reading) stops the replay with
// exit status 3, naming the input. An unreadable file is a failure (status 1).
#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
constexpr int kExitTimeout = 3;
char g_current[4096];   // the input being run, for the watchdog's message

extern "C" void OnAlarm(int)
{
    static const char head[] = "replay: time limit exceeded on input ";
    (void)!::write(2, head, sizeof head - 1);
    (void)!::write(2, g_current, std::strlen(g_current));
    (void)!::write(2, "\n", 1);
    ::_exit(kExitTimeout);
}

int RunFile(const std::filesystem::path& p, unsigned limit, double& slowest, std::string& slowestName)
{
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", p.string().c_str());
        return 1;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const std::string name = p.string();
    const size_t n = std::min(name.size(), sizeof g_current - 1);
    std::memcpy(g_current, name.data(), n);
    g_current[n] = '\0';
    const auto start = std::chrono::steady_clock::now();
    ::alarm(limit);
    LLVMFuzzerTestOneInput(data, bytes.size());
    ::alarm(0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > slowest) {
        slowest = seconds;
        slowestName = name;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv)
{
    unsigned limit = 10;
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--time-limit" && i + 1 < argc) {
            const char* text = argv[++i];
            long v = 0;
            const auto res = std::from_chars(text, text + std::strlen(text), v);
            if (res.ec != std::errc() || *res.ptr != '\0' || v <= 0 || v > 3600) {
                std::fprintf(stderr, "replay: --time-limit wants 1 to 3600 seconds\n");
                return 2;
            }
            limit = static_cast<unsigned>(v);
            continue;
        }
        const std::filesystem::path path(arg);
        if (std::filesystem::is_directory(path)) {
            std::vector<std::filesystem::path> files;
            for (const auto& e : std::filesystem::recursive_directory_iterator(path))
                if (e.is_regular_file())
                    files.push_back(e.path());
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else {
            inputs.push_back(path);
        }
    }
    struct sigaction sa {};
    sa.sa_handler = OnAlarm;
    ::sigaction(SIGALRM, &sa, nullptr);

    int failures = 0;
    double slowest = 0;
    std::string slowestName;
    for (const auto& p : inputs)
        failures += RunFile(p, limit, slowest, slowestName);
    std::printf("replayed %zu inputs (limit %u s each; slowest %.3f s: %s)\n", inputs.size(), limit, slowest,
                slowestName.c_str());
    return failures == 0 && !inputs.empty() ? 0 : 1;
}
