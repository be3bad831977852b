// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the report writer as a report template, filled
// with a body of a few lines.
#include <zor4stam.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {
// A folder of its own that stands for the program folder: rpt/fuzz.qdt in it
// is the template.
const std::filesystem::path& Home()
{
    static const std::filesystem::path home = [] {
        const auto dir = std::filesystem::temp_directory_path() / ("rilievo_report_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "rpt");
        ::setenv("RILIEVO_HOME", dir.c_str(), 1);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Home(), ec);
        });
        return dir;
    }();
    return home;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path home = Home();
    {
        std::ofstream out(home / "rpt" / "fuzz.qdt", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            return 0;
    }
    CFileOutTmp f;
    if (!f.IsFileAperto("rpt/fuzz.qdt"))
        return 0;
    f.ScriviStringaLn("1|S1|{FILE}|");
    f.ScriviStringaTab("2", 4);
    f.ScriviNumero(12.345, 3);
    f.ScriviStringaLn();
    f.SetFileReport((home / "stampa.txt").string());
    f.StampaReport("fuzz", "{RIGHE}{FILE}.DAT");
    return 0;
}
