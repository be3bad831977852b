// SPDX-License-Identifier: MIT
// A whole-process driver of the triangulation for timing beside peer tools:
//   tin_driver POINTS [BREAKLINES]
// reads the points, merges them into vertices, triangulates (with the
// breaklines as constraints, their vertices added to the points) and prints
// points= vertices= triangles= (and a checksum of the triangles and their
// neighbours with TIN_CHECKSUM set). TIN_THREADS sets the threads (see
// tin_input.h).
#include "tin_input.h"

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "uso: tin_driver PUNTI [LINEE_DI_ROTTURA]\n");
        return 2;
    }
    std::vector<std::vector<TCoVrt>> pol;
    std::vector<TCoVrt> extra;
    if (argc == 3) {
        std::string bytes, err;
        if (!LeggeFileIntero(argv[2], bytes, err) || !LeggePolilinee(bytes, pol, err)) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 1;
        }
        for (const auto& l : pol)
            extra.insert(extra.end(), l.begin(), l.end());
    }
    CDtm d;
    size_t letti = 0;
    if (!CaricaPunti(argv[1], d, letti, extra))
        return 1;
    for (auto& l : pol)
        d.vnc.AddPolilinea(std::move(l));
    const TEsitoTri r = TriangolaDtm(d, {}, ThreadDriver());
    std::printf("points=%zu vertices=%d triangles=%d constraints=%d missing=%d result=%d", letti, r.vertici, r.triangoli,
                r.vincoli, r.vincoliMancanti, r.risultato);
    if (ConImpronta()) {
        CImpronta h;
        for (const TTriangolo& t : d.tri.Triangoli()) {
            h.Aggiungi(t.v);
            h.Aggiungi(t.adj);
        }
        std::printf(" checksum=%016llx", static_cast<unsigned long long>(h.Valore()));
    }
    std::printf("\n");
    return r.risultato == TRI_OK ? 0 : 1;
}
