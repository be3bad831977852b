// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the points-file reader of the commands (checking
// that the coordinates alone, on one thread or two, are the same reading), the
// point and polyline list readers, and what the point reader accepts to the merging and the triangulation (bounded in size
// so that one input stays quick).
#include <PuntiFile.h>
#include <TriangolaDtm.h>
#include <zor3dtcl.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view b(reinterpret_cast<const char*>(data), size);
    std::string err;
    TPuntiFile punti;
    const bool puntiOk = LeggePuntiTesto(b, punti, err);
    // The coordinates alone, on one thread and on two, are the same reading:
    // the same answer, the same message, the same coordinates bit for bit.
    for (const int thread : {1, 2}) {
        TCoordPunti coord;
        std::string errCoord;
        if (LeggePuntiTesto(b, coord, errCoord, thread) != puntiOk || errCoord != err)
            __builtin_trap();
        if (!puntiOk)
            continue;
        if (coord.punti.size() != punti.punti.size() || coord.senzaQuota != punti.senzaQuota)
            __builtin_trap();
        for (size_t i = 0; i < coord.punti.size(); ++i) {
            const TPuntoFile& q = punti.punti[i];
            const double a[3] = {coord.punti[i].x, coord.punti[i].y, coord.punti[i].z}, c[3] = {q.e, q.n, q.h};
            if (std::memcmp(a, c, sizeof a) != 0)
                __builtin_trap();
        }
    }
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
