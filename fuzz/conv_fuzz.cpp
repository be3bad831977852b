// Feeds arbitrary bytes to the instrument converters: the first byte picks
// the converter (0-15: formats 1 to 16 of the format table, 16: GTS-7,
// 17: MM2, 18: MMT, 19: SCR, then again from 0), the rest is the file.
#include "fuzz_support.h"

#include <FConvFile.h>
#include <LibCmp.h>
#include <LibConOri.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzzsupport::QuietImport();
    fuzzsupport::MemFile file(data + 1, size - 1);
    if (!file.ok())
        return 0;
    std::string name = file.name();
    COriData ori(0);
    CLibCmp lib(nullptr, &ori, -1);
    static const char* const kPerNome[] = {"GT7", "MM2", "MMT", "SCR"};
    const int scelta = data[0] % (NU_FORMATI_NO_TOPCON + 4);
    auto conv = scelta < NU_FORMATI_NO_TOPCON ? CreaConvNoTopcon(scelta + 1, lib, &name)
                                              : CreaConvDaEstensione(kPerNome[scelta - NU_FORMATI_NO_TOPCON], lib, &name);
    if (conv)
        conv->Esegui();
    return 0;
}
