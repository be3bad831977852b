// SPDX-License-Identifier: MIT
// A whole-process driver of triangulation and contours (with the spline fit):
//   contour_driver POINTS STEP
// prints levels= polylines= vertices= (and, with TIN_CHECKSUM set, a
// checksum of the stored contours and one of the lengths reported). TIN_THREADS sets the threads (see tin_input.h).
// With TIN_VERIFICA set each contour is also checked against the level below
// (the refits it asks for are declined: none is made) and adjustments= is
// printed. Standard error gets the wall and CPU seconds of the two steps:
// reading and triangulating (tin_s=, tin_cpu_s=) and the contours
// (contour_s=, contour_cpu_s=; CPU time of the whole process, every thread).
#include "tin_input.h"

#include <CalcCvLv.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "uso: contour_driver PUNTI PASSO\n");
        return 2;
    }
    using Orologio = std::chrono::steady_clock;
    auto secondi = [](Orologio::time_point a, Orologio::time_point b) { return std::chrono::duration<double>(b - a).count(); };
    const auto w0 = Orologio::now();
    const std::clock_t c0 = std::clock();
    CDtm d;
    size_t letti = 0;
    if (!CaricaPunti(argv[1], d, letti) || TriangolaDtm(d, {}, ThreadDriver()).risultato != TRI_OK)
        return 1;
    const auto w1 = Orologio::now();
    const std::clock_t c1 = std::clock();
    d.opzCvLv.equidistanza = std::strtod(argv[2], nullptr);
    const bool verifica = std::getenv("TIN_VERIFICA") != nullptr;
    d.opzCvLv.verificaSpline = verifica;
    const TEsitoCvLv r = CCalcCvLv(d).Calcola({}, ThreadDriver());
    const auto w2 = Orologio::now();
    const std::clock_t c2 = std::clock();
    std::fprintf(stderr, "tin_s=%.3f tin_cpu_s=%.3f contour_s=%.3f contour_cpu_s=%.3f\n", secondi(w0, w1),
                 double(c1 - c0) / CLOCKS_PER_SEC, secondi(w1, w2), double(c2 - c1) / CLOCKS_PER_SEC);
    if (!r.ok) {
        std::fprintf(stderr, "%s\n", r.errore.c_str());
        return 1;
    }
    std::printf("levels=%zu polylines=%d vertices=%lld", r.livelli.size(), r.polilinee,
                static_cast<long long>(r.vertici));
    if (verifica)
        std::printf(" adjustments=%d", r.aggiustamenti);
    if (ConImpronta()) {
        CImpronta h;
        for (size_t i = 0; i < d.cvlv.NumCvLv(); ++i) {
            const TSngCvLv& c = d.cvlv.CvLv(i);
            h.Aggiungi(c.livello);
            for (const TVrtPol& v : c.vrt) {
                h.Aggiungi(v.x);
                h.Aggiungi(v.y);
                h.Aggiungi(v.xpp);
                h.Aggiungi(v.ypp);
                h.Aggiungi(v.corda);
                h.Aggiungi(v.estX);
                h.Aggiungi(v.estY);
            }
        }
        std::printf(" checksum=%016llx", static_cast<unsigned long long>(h.Valore()));
        // The lengths the run reports, level by level and in all.
        CImpronta l;
        for (const TCvLvLivello& lv : r.livelli) {
            l.Aggiungi(lv.livello);
            l.Aggiungi(lv.lunghezza);
        }
        l.Aggiungi(r.lunghezza);
        std::printf(" lengths=%016llx", static_cast<unsigned long long>(l.Valore()));
    }
    std::printf("\n");
    return 0;
}
