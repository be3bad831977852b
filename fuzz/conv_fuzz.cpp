// Feeds arbitrary bytes to the converters of the format table: the first
// byte picks the converter (0 to 15: format 1 to 16; 16: format 13 with the
// rules of ".cam" files), the rest is the content of the file.
#include "fuzz_support.h"

#include <ConvGen.h>
#include <FConvFile.h>
#include <LibCmp.h>
#include <LibConOri.h>
#include <elenchi/ConvFileCam.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzzsupport::QuietImport();
    const int scelta = data[0] % (NU_FORMATI_NO_TOPCON + 1);
    fuzzsupport::MemFile file(data + 1, size - 1);
    if (!file.ok())
        return 0;
    std::string name = file.name();
    COriData ori(0);
    CLibCmp lib(nullptr, &ori, -1);
    std::unique_ptr<CConvGen> conv;
    if (scelta == NU_FORMATI_NO_TOPCON)
        conv = std::make_unique<CConvFileCam>(lib, &name, true);
    else
        conv = CreaConvNoTopcon(scelta + 1, lib, &name);
    if (conv)
        conv->Esegui();
    return 0;
}
