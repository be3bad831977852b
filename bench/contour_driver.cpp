// A whole-process driver of triangulation and contours (with the spline fit):
//   contour_driver POINTS STEP
// prints levels= polylines= vertices=.
#include <CalcCvLv.h>
#include <TriangolaDtm.h>
#include <zor3dtcl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: contour_driver PUNTI PASSO\n");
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
    d.opzCvLv = COpzCvLv();
    d.opzCvLv.equidistanza = std::strtod(argv[2], nullptr);
    UnisciPuntiInVrt(p, d.tri);
    if (TriangolaDtm(d).risultato != TRI_OK)
        return 1;
    const TEsitoCvLv r = CCalcCvLv(d).Calcola();
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", r.errore.c_str());
        return 1;
    }
    std::printf("levels=%zu polylines=%d vertices=%lld\n", r.livelli.size(), r.polilinee,
                static_cast<long long>(r.vertici));
    return 0;
}
