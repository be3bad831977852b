// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the road sections file reader; sections it accepts
// go through the block computation and the matching of each pair.
#include <AreeSezione.h>
#include <FileSezioni.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFileSezioni f;
    std::string err;
    if (!LeggeTestoSezioni(std::string_view(reinterpret_cast<const char*>(data), size), f, err)) {
        if (err.empty() || !f.sezioni.empty())
            std::abort();
        return 0;
    }
    if (f.cassonetti.size() != f.sezioni.size())
        std::abort();
    for (std::size_t s = 1; s < f.sezioni.size(); ++s) {
        TAreeSez prec, corr;
        CalcAreeeSezione(f.sezioni[s - 1].linea, prec);
        CalcAreeeSezione(f.sezioni[s].linea, corr);
        (void)UguagliaBlocchi(f.sezioni[s - 1].linea, prec, f.sezioni[s].linea, corr);
        for (const TAreeSez* a : {&prec, &corr})
            for (const TBloccoArea& b : a->blocchi)
                if (!(b.inizio <= b.fine))
                    std::abort();
    }
    return 0;
}
