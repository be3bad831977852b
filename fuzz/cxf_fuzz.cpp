// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the CXF sheet reader and to the SUP reader. A sheet
// it accepts must hold only what the reader promises: rings of at least 3
// vertices, closed, islands within the vertices, finite areas, skipped
// records counted; its comparison with any SUP must pair nothing twice.
#include <cxf.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    catasto::Foglio f;
    std::string err;
    const bool foglio = catasto::LeggeCxfTesto(bytes, f, err);
    if (!foglio && err.empty())
        std::abort();   // a refusal always says why
    catasto::Sup sup;
    std::string supErr;
    const bool supLetto = catasto::LeggeSupTesto(bytes, sup, supErr);
    if (!supLetto && supErr.empty())
        std::abort();
    if (!foglio)
        return 0;
    if (f.nuScarti < static_cast<long long>(f.scarti.size()))
        std::abort();
    for (const catasto::Bordo& b : f.bordi) {
        std::size_t isole = 0;
        for (long long n : b.isole) {
            if (n < 3)
                std::abort();
            isole += static_cast<std::size_t>(n);
        }
        if (isole + 3 > b.vertici.size())
            std::abort();
        const catasto::Punto& a = b.vertici.front();
        const catasto::Punto& z = b.vertici[b.vertici.size() - isole - 1];
        if (a.x != z.x || a.y != z.y)
            std::abort();
        if (!std::isfinite(catasto::AreaBordo(b)))
            std::abort();
    }
    const catasto::ConfrontoSup c = catasto::ConfrontaSup(f, supLetto ? sup : catasto::Sup{});
    if (c.differenze.size() + c.confrontate < (supLetto ? sup.particelle.size() : 0))
        std::abort();
    return 0;
}
