// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the profile-set and road-element readers; what
// they accept must be written and read back to the same text.
#include <zor3dtpf.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string err;
    CPrfl set;
    if (LeggePrfl(bytes, set, err)) {
        const std::string t = TestoPrfl(set);
        CPrfl back;
        if (!LeggePrfl(t, back, err) || TestoPrfl(back) != t)
            std::abort();
        for (const auto& p : set.prf) {
            (void)p->GetQuotTerAtDist(p->lungTot / 2);
            for (std::size_t k = 0; k < p->prgt.size(); ++k)
                (void)p->GetQuotAtDistDiPrgt(k, p->lungTot / 3);
        }
    }
    CElementiStrada el;
    if (LeggeElementiStrada(bytes, el, err)) {
        const std::string t = TestoElementiStrada(el);
        CElementiStrada back;
        if (!LeggeElementiStrada(t, back, err) || TestoElementiStrada(back) != t)
            std::abort();
    }
    return 0;
}
