// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the instrument converters: the first byte picks
// the converter (0 to 15: formats 1 to 16 of the format table; 16: format 13
// with the rules of ".cam" files; 17: MM2; 18: MMT; 19: GTS-7; 20: SCR;
// 21 on: the named formats of kPerValore; then again from 0), the rest is
// the content of the file. The content also
// goes through the detection of formats.
#include "fuzz_support.h"

#include <ConvGen.h>
#include <FConvFile.h>
#include <Formati.h>
#include <LibCmp.h>
#include <LibConOri.h>
#include <elenchi/ConvFileCam.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    fuzzsupport::QuietImport();
    static const char* const kPerNome[] = {"MM2", "MMT", "GT7", "SCR"};
    static const char* const kPerValore[] = {"rw5", "nikon", "gts", "zeiss", "tcr705", "leica1200"};
    constexpr int kPrimoValore = NU_FORMATI_NO_TOPCON + 5;
    const int scelta = data[0] % (kPrimoValore + static_cast<int>(std::size(kPerValore)));
    fuzzsupport::MemFile file(data + 1, size - 1);
    if (!file.ok())
        return 0;
    std::string name = file.name();
    std::string perche;
    RiconosciTesto(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), "GSI", &perche);
    COriData ori(0);
    CLibCmp lib(nullptr, &ori, -1);
    std::unique_ptr<CConvGen> conv;
    if (scelta < NU_FORMATI_NO_TOPCON)
        conv = CreaConvNoTopcon(scelta + 1, lib, &name);
    else if (scelta == NU_FORMATI_NO_TOPCON)
        conv = std::make_unique<CConvFileCam>(lib, &name, true);
    else if (scelta < kPrimoValore)
        conv = CreaConvDaEstensione(kPerNome[scelta - NU_FORMATI_NO_TOPCON - 1], lib, &name);
    else if (const TFormato* f = TrovaFormato(kPerValore[scelta - kPrimoValore]))
        conv = f->crea(lib, &name);
    if (conv)
        conv->Esegui();
    return 0;
}
