// A whole-process driver of the triangulation for timing beside peer tools:
//   tin_driver POINTS [BREAKLINES]
// reads the points, merges them into vertices, triangulates (with the
// breaklines as constraints) and prints points= vertices= triangles=.
#include <TriangolaDtm.h>
#include <zor3dtcl.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "uso: tin_driver PUNTI [LINEE_DI_ROTTURA]\n");
        return 2;
    }
    std::string bytes, err;
    std::vector<TCoVrt> p;
    if (!LeggeFileIntero(argv[1], bytes, err) || !LeggePuntiXYZ(bytes, p, err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 1;
    }
    CDtm d;
    d.opzTri = COpzTri();
    if (argc == 3) {
        std::vector<std::vector<TCoVrt>> pol;
        if (!LeggeFileIntero(argv[2], bytes, err) || !LeggePolilinee(bytes, pol, err)) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 1;
        }
        for (auto& l : pol) {
            p.insert(p.end(), l.begin(), l.end());   // breakline vertices are points too
            d.vnc.AddPolilinea(std::move(l));
        }
    }
    UnisciPuntiInVrt(p, d.tri);
    const TEsitoTri r = TriangolaDtm(d);
    std::printf("points=%zu vertices=%d triangles=%d constraints=%d missing=%d result=%d\n", p.size(), r.vertici,
                r.triangoli, r.vincoli, r.vincoliMancanti, r.risultato);
    return r.risultato == TRI_OK ? 0 : 1;
}
