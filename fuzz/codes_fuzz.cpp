// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the code conversion table reader as a table file,
// then converts codes with what it loaded.
#include "fuzz_support.h"

#include <zor3mgen.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::QuietImport();
    fuzzsupport::MemFile file(data, size);
    if (!file.ok())
        return 0;
    CConvCod conv;
    conv.CaricaTabella(file.name());
    // The bytes' first line as a code, and codes of the documented examples.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string first = text.substr(0, text.find('\n')).substr(0, 256);
    for (const std::string& code : {first, std::string("FE 12"), std::string("ALB"), std::string(), std::string(" ")}) {
        (void)conv.CodeConvertito(code);
        (void)conv.IdenConvertito(code);
        (void)conv.ModalitaConver(code);
    }
    return 0;
}
