// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the settings file reader as a settings file; every
// getter must answer, and a value written to the file must read back as written.
#include <zor1inif.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("rilievo_ini_fuzz_" + std::to_string(::getpid()) + ".ini"))
            .string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out)
            return 0;
    }
    {
        const CIniFile ini(path);
        // The sections and keys the survey libraries read, in other cases too.
        for (const char* section : {"CONV-COD", "conv-cod", "LIBCMP", "A", ""}) {
            (void)ini.GetString(section, "FileTabella", std::string("x"));
            (void)ini.GetDouble(section, "a", 1.5);
            (void)ini.GetShort(section, "b", 3);
            (void)ini.GetBool(section, "CancCodAlf", false);
            char buffer[16];
            (void)ini.GetString(section, "a", "def", buffer, sizeof buffer);
            if (std::strlen(buffer) >= sizeof buffer)
                std::abort();
            ini.GetLastFile(section, "f1", "f2", "f3", "f4", buffer, sizeof buffer);
        }
    }
    {
        CIniFile ini(path);
        if (ini.WriteString("FUZZ", "Chiave", "valore") && ini.GetString("FUZZ", "Chiave", std::string()) != "valore")
            std::abort();
        if (ini.WriteDouble("FUZZ", "Numero", 0.1) && ini.GetDouble("FUZZ", "Numero", 0) != 0.1)
            std::abort();
    }
    {
        // What was written is in the file for the next reader too.
        const CIniFile again(path);
        if (std::filesystem::exists(path) && again.GetString("FUZZ", "Chiave", std::string()) != "valore")
            std::abort();
    }
    std::remove(path.c_str());
    return 0;
}
