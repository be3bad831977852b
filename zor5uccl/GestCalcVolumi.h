// SPDX-License-Identifier: MIT
// CGestCalcVolumi: the host's entry point to the earthwork volumes. It sets
// the plane, runs the computation with the report and the cut/fill lines the
// options ask for, and finds the balanced and optimal planes.
#pragma once

#include "CalcVolumiEx.h"

#include <pax4optim.h>

#include <string>
#include <vector>

class CLumaEng;

// Outcomes of a run besides 0.
inline constexpr int VOL_ERR_NESSUN_MODO = -2;
inline constexpr int VOL_ERR_RAPPORTO = -3;      // k negative or not finite
inline constexpr int VOL_ERR_PIANO = -4;         // no plane could be found

class ZOR5UCCL_API CGestCalcVolumi {
public:
    // eng may be null (no lines are drawn then); the report's title is the
    // file-name part of nomeReport.
    CGestCalcVolumi(CLumaEng* eng, const CTri& tri, void* finestra, std::string nomeReport);

    // Where the reports go (default: the title with ".txt").
    void SetFileReport(const std::string& path) { fileReport_ = path; }

    int SetModeHoriz(double h) { return calc_.SetModeHoriz(h); }
    // Collinear points: message 10674 (title 10664), -1 and no mode set.
    int SetMode3Pt(const TOpzCalcVol& opz);
    int SetModePlane(const TOPO_PLANE& p) { return calc_.SetModePlane(p); }
    int SetModePendenza(const TOpzCalcVol& opz);
    bool SetBoundary(const std::vector<TCoVrt>& poligono) { return calc_.SetBoundary(poligono); }
    void ResetBoundary() { calc_.ResetBoundary(); }

    int CalcoloVolumiAssoluti(const TOpzCalcVol& opz);
    int CalcoloVolumiAssolutiSterroEqRiporto(const TOpzCalcVol& opz, double k);
    int CalcoloVolumiAssolutiSterroEqRiportoAndMinSpostTerra(const TOpzCalcVol& opz, double k);
    int CalcoloVolumiAssolutiSterroEqRiportoAndMinMaxSterro(const TOpzCalcVol& opz, double k);
    int CalcoloVolumiAssolutiMinSpostTerra(const TOpzCalcVol& opz, double k);

    bool IsPtInBoundary(double x, double y) const { return calc_.IsPtInBoundary(x, y); }
    double GetZOnComputedPlane(double x, double y) const { return CalcoloQuotaSuRiferimento(calc_.GetPlane(), x, y); }
    const TOPO_PLANE& GetComputedPlane() const { return calc_.GetPlane(); }
    const TVOLUMICALCINFO& GetVolumiCalcInfo() const { return calc_.GetVolumiCalcInfo(); }
    CCalcVolumiEx& Calc() { return calc_; }

    // What the last run wrote: the report's path ("" for none), whether a
    // report was asked for but its template could not be opened or it could
    // not be written (with the reason), the lines drawn, the minimiser's outcome.
    const std::string& ReportScritto() const { return reportScritto_; }
    bool ReportMancante() const { return reportMancante_; }
    const std::string& ErroreReport() const { return erroreReport_; }
    int NumSegmenti() const { return segmenti_; }
    int NumTacche() const { return tacche_; }
    const TRisFminunc& EsitoRicerca() const { return ricerca_; }

private:
    template <class F> int Esegui(const TOpzCalcVol& opz, F&& run);
    int Trova(const TOpzCalcVol& opz, int codice, double k);

    CLumaEng* eng_;
    CCalcVolumiEx calc_;
    void* finestra_;
    std::string nomeReport_, fileReport_, reportScritto_, erroreReport_;
    bool reportMancante_ = false;
    int segmenti_ = 0, tacche_ = 0;
    TRisFminunc ricerca_;
};
