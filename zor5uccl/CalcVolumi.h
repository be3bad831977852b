// SPDX-License-Identifier: MIT
// CCalcVolumi: the volume between two terrain models, by the simple
// difference of their volumes above one height within a boundary, and
// triangle by triangle (the first model, the ground, against the plane of
// each triangle of the second). The first model's triangles are kept in a
// grid index, so each triangle of the second reads only those near it.
#pragma once

#include "CalcoloPezzo.h"
#include "ContornoVolumi.h"

#include <string>
#include <vector>

class CLumaEng;

// The figures of a simple difference.
struct TDiffSemplice {
    double areaContorno = 0;         // P
    double areaPiana[2] = {};        // A1, A2
    double scoperta[2] = {};         // E1, E2 (0 below 0.006)
    double areaReale[2] = {};        // S1, S2
    double volume[2] = {};           // V1 = C1 − F1, V2
    double differenza = 0;           // D = V1 − V2
};

// Outcomes besides 0.
inline constexpr int VOL_DIFF_RIFIUTATO = 1;      // the person answered No
inline constexpr int VOL_DIFF_NO_CONTORNO = -5;   // simple difference without a boundary
inline constexpr int VOL_DIFF_DATI = -6;          // an invalid height

class ZOR5UCCL_API CCalcVolumi {
public:
    CCalcVolumi(CLumaEng* eng, const CTri& primo, void* finestra, std::string nomePrimo);
    bool AssegnaPoligono(const std::vector<TCoVrt>& punti);
    void SetFileReport(const std::string& path) { fileReport_ = path; }
    // Every pair of triangles instead of the grid index (for comparison).
    void SetTutteLeCoppie(bool s) { tutteLeCoppie_ = s; }

    int CalcoloVolumiPerDiffSemplice(const CTri& secondo, std::string nomeSecondo, double h);
    int CalcoloVolumiPerDiffTriPerTri(const CTri& secondo, std::string nomeSecondo);

    const TDiffSemplice& DiffSemplice() const { return diff_; }
    const TTotaliVol& TotaliTriPerTri() const { return totali_; }
    size_t NumPezzi() const { return pezzi_; }
    const std::string& ReportScritto() const { return reportScritto_; }
    bool ReportMancante() const { return reportMancante_; }
    const std::string& ErroreReport() const { return erroreReport_; }
    int NumSegmenti() const { return segmenti_; }

private:
    CLumaEng* eng_;
    const CTri& primo_;
    void* finestra_;
    std::string nomePrimo_, fileReport_, reportScritto_, erroreReport_;
    std::vector<TCoVrt> poligono_;
    bool tutteLeCoppie_ = false, reportMancante_ = false;
    TDiffSemplice diff_;
    TTotaliVol totali_;
    size_t pezzi_ = 0;
    int segmenti_ = 0;
};
