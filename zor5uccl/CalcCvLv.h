// SPDX-License-Identifier: MIT
// Contour lines of a terrain model: for each level of a regular series the
// triangles are cut by the level's plane, the pieces chained into
// polylines, thinned, fitted with a curve under tension and stored in the
// model's contour store.
#pragma once

#include "zor5uccl_export.h"

#include <zor3dtcl.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CLumaEng;
class CDisDtm;

// The most levels one run makes; a finer series is refused.
inline constexpr int64_t CVLV_MAX_LIVELLI = 100000;

struct TCvLvLivello {
    double livello = 0;
    int32_t polilinee = 0, chiuse = 0;
    int64_t vertici = 0;
    double lunghezza = 0;   // chords between stored vertices
};

struct TEsitoCvLv {
    bool ok = false;
    std::string errore;             // why the run was refused
    std::vector<TCvLvLivello> livelli;
    int32_t polilinee = 0;
    int64_t vertici = 0;
    double lunghezza = 0;
    int32_t aggiustamenti = 0;      // refits made by the check against the level below
};

class ZOR5UCCL_API CCalcCvLv {
public:
    // The drawing object and the engine may be null (nothing is drawn).
    CCalcCvLv(CDtm& dtm, CDisDtm* dis = nullptr, CLumaEng* eng = nullptr);

    // The full run: questions and options through the dialog library,
    // computation, drawing. False when the model has no vertices or the user
    // declines.
    bool Esegui();
    // The computation proper with the model's options: empties the store and
    // fills it level by level. `progresso` receives 0..100. The levels are
    // cut, chained and fitted on `thread` threads (0: one per core, one for a
    // small model; 1: this thread only) and stored in level order by this
    // thread, so the contours, their order and the adjustments do not depend
    // on the count.
    TEsitoCvLv Calcola(const std::function<void(int)>& progresso = {}, int thread = 0);
    // Refits one stored contour with tension sigma and rewrites its vertices.
    void RiCalcoloSpline(TSngCvLv& c, double sigma) const;

private:
    // A contour fitted and waiting to be stored.
    struct TPronta {
        TSngCvLv c;
        double lunghezza = 0;   // chords between its vertices
        bool chiusa = false;
    };
    // A usable triangle as the levels read it: its heights, its vertices
    // and its index, side by side so that the triangles crossing a level are
    // read in sequence.
    struct TTriLivello {
        double z[3];
        int32_t v[3];
        int32_t t;
        double Alta() const { return std::max(z[0], std::max(z[1], z[2])); }   // the highest height
    };
    struct TLavoro;
    void Livello(double L, const std::vector<TTriLivello>& attivi, TLavoro& w, std::vector<TPronta>& pronte) const;
    void Prepara(double L, const std::vector<double>& x, const std::vector<double>& y,
                 std::vector<TPronta>& pronte) const;
    void Memorizza(TPronta&& p, TEsitoCvLv& esito, int32_t livello, int32_t posto);
    bool Verifica(TSngCvLv& nuova, double L, TEsitoCvLv& esito);
    void IncrociIniziali(const std::vector<const std::vector<TPronta>*>& perLivello, int thread);
    // A stored contour's samples with its segments in the cells of a
    // uniform grid over their box.
    struct TCampionata {
        std::vector<double> x, y;
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0, cx = 1, cy = 1;
        size_t lato = 0;
        std::vector<uint32_t> inizio, segmenti;
    };
    static void Campiona(const TSngCvLv& c, TCampionata& r);
    static bool Incrocia(const std::vector<double>& ax, const std::vector<double>& ay, const TCampionata& b);
    const TCampionata& Campionata(size_t i);

    CDtm& dtm_;
    CDisDtm* dis_;
    CLumaEng* eng_;
    // Per triangle: whether it is usable (its three heights valid and not
    // all equal).
    std::vector<uint8_t> usabile_;
    bool chiediAggiusta_ = true, aggiustaConsentito_ = false, avvisaLimite_ = true;
    // The check against the level below. Per stored contour: the number of
    // its level, its place among that level's contours, and whether the
    // check has refitted it. Per level k: whether each pair of its first
    // fits and those of level k - 1 cross (found on the threads before the
    // contours are stored), row by row of level k's contours; and how many
    // contours each level has.
    std::vector<int32_t> livelloDi_, postoDi_, perLivelloN_;
    std::vector<uint8_t> rifatta_;
    std::vector<std::vector<uint8_t>> incroci_;
    // The samples of contours below asked for by the check, by store index,
    // dropped when the contour is refitted.
    std::map<size_t, TCampionata> campionate_;
};

// Stiffens a tension for a refit: |σ| doubled (0 counts as 1), at most 50,
// its sign kept.
ZOR5UCCL_API double IrrigidisciTensione(double sigma);
