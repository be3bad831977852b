// A whole-process driver of triangulation and contours (with the spline fit):
//   contour_driver POINTS STEP
// prints levels= polylines= vertices=.
#include "tin_input.h"

#include <CalcCvLv.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: contour_driver PUNTI PASSO\n");
        return 2;
    }
    CDtm d;
    size_t letti = 0;
    if (!CaricaPunti(argv[1], d, letti) || TriangolaDtm(d).risultato != TRI_OK)
        return 1;
    d.opzCvLv.equidistanza = std::strtod(argv[2], nullptr);
    const TEsitoCvLv r = CCalcCvLv(d).Calcola();
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", r.errore.c_str());
        return 1;
    }
    std::printf("levels=%zu polylines=%d vertices=%lld\n", r.livelli.size(), r.polilinee,
                static_cast<long long>(r.vertici));
    return 0;
}
