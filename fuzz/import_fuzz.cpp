// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to `rilievo import` without --format: the detection
// of formats reads the file, and the converter of the format it ranks first
// imports it into a book, exactly as the command does. The first byte picks
// the file's extension (detection orders by it formats the content leaves
// equal, and format 13 takes its rules from it); the rest is the content.
#include "fuzz_support.h"

#include <FConvFile.h>
#include <Formati.h>
#include <LibCmp.h>
#include <LibConOri.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

// A folder of this process for the file under test, removed at exit.
class Cartella {
public:
    Cartella()
    {
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        std::string modello = (ec ? std::filesystem::path("/tmp") : base).string() + "/rilievo-import-fuzz-XXXXXX";
        if (::mkdtemp(modello.data()))
            path_ = modello;
    }
    ~Cartella()
    {
        if (!path_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
        }
    }
    Cartella(const Cartella&) = delete;
    Cartella& operator=(const Cartella&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzzsupport::QuietImport();
    static Cartella cartella;
    if (cartella.path().empty())
        return 0;
    static const char* const kEstensioni[] = {"", ".txt", ".cam", ".CAM", ".sdr", ".gsi", ".pre", ".dat",
                                              ".gt7", ".scr", ".rw5", ".raw", ".rec", ".m5", ".job", ".mm2"};
    const std::string file = cartella.path() + "/strumento" + kEstensioni[data[0] % std::size(kEstensioni)];
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
        if (!out)
            return 0;
    }
    std::string perche;
    const auto formati = RiconosciFormato(file, &perche);
    if (formati.empty())
        return 0;
    COriData ori(0);
    CLibCmp lib(nullptr, &ori, -1);
    TEsitoImport esito;
    FImportaFile(lib, file, *formati.front(), esito, false);
    return 0;
}
