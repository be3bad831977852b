// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the points-file reader of the commands, the point
// and polyline list readers, and what the point reader accepts to the merging and the triangulation (bounded in size
// so that one input stays quick).
#include <PuntiFile.h>
#include <TriangolaDtm.h>
#include <zor3dtcl.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view b(reinterpret_cast<const char*>(data), size);
    std::string err;
    TPuntiFile punti;
    const bool puntiOk = LeggePuntiTesto(b, punti, err);
    std::vector<std::vector<TCoVrt>> pol;
    const bool polOk = LeggePolilinee(b, pol, err);
    if (!puntiOk || punti.punti.size() > 2000)
        return 0;
    std::vector<TCoVrt> p;
    VerticiDaPunti(punti, p, false);
    CDtm d;
    d.opzTri = COpzTri();
    UnisciPuntiInVrt(p, d.tri);
    if (polOk)
        for (auto& l : pol)
            d.vnc.AddPolilinea(l);
    TriangolaDtm(d);
    return 0;
}
