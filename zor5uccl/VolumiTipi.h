// SPDX-License-Identifier: MIT
// The types of the earthwork-volume computations: the reference plane, the
// result of one triangle piece, the totals of a run, the options of the
// host's dialog and the three interfaces a run reports to.
#pragma once

#include "zor5uccl_export.h"

#include <zor3dtcl.h>

#include <cstdint>
#include <string>

// The reference plane z = a·x + b·y + c.
struct TOPO_PLANE {
    double a = 0, b = 0, c = 0;
};

inline double CalcoloQuotaSuRiferimento(const TOPO_PLANE& p, double x, double y)
{
    return p.a * x + p.b * y + p.c;
}

// Modes of a run.
inline constexpr int16_t VOL_MODO_NESSUNO = -2;
inline constexpr int16_t VOL_MODO_ORIZZ = 1;
inline constexpr int16_t VOL_MODO_3PT = 2;
inline constexpr int16_t VOL_MODO_PIANO = 3;
inline constexpr int16_t VOL_MODO_PENDENZA = 4;
inline constexpr int16_t VOL_MODO_MIN_SPOST_BIL = 5;   // balanced, least earth movement
inline constexpr int16_t VOL_MODO_MIN_MAX_STERRO = 6;  // balanced, smallest greatest cut
inline constexpr int16_t VOL_MODO_MIN_SPOST = 7;       // least earth movement
// Codes of SetCalcModeEx for the found planes.
inline constexpr int VOL_CALC_EX_MIN_SPOST_BIL = 2000;
inline constexpr int VOL_CALC_EX_MIN_MAX_STERRO = 2001;
inline constexpr int VOL_CALC_EX_MIN_SPOST = 2002;

// The result of one piece.
struct TCALCELEMTRIANGINFO {
    double volume = 0;        // signed: positive is cut
    double zMedTerreno = 0;   // mean ground height
    double zMedRif = 0;       // mean reference height
    double areaPiana = 0, areaReale = 0;
    double sterro = 0, riporto = 0;
    double zRif[3] = {};      // reference heights at the vertices
    double lato[3] = {};      // plan side k: vertex k to vertex k+1
    double semiPerimetro = 0;
};

// The totals of a run and what set its plane.
struct TVOLUMICALCINFO {
    double areaPiana = 0, areaReale = 0, sterro = 0, riporto = 0;
    int16_t sterroEqRiporto = 0;
    int16_t modo = VOL_MODO_NESSUNO;
    double rapporto = 1.0;      // fill-to-cut ratio k of a balanced run
    std::string nomePunto[3];
    double quota = 0;           // horizontal mode
    TOPO_PLANE piano;           // given plane
    double x[3] = {}, y[3] = {}, z[3] = {};   // three points; x[0], y[0], z[0] the base point
    double azimut = 0, pendenza1 = 0, pendenza2 = 0;   // gon, percent
};

// The options of the host's dialog.
struct TOpzCalcVol {
    int modo = VOL_MODO_ORIZZ;
    std::string nome[3];
    double x[3] = {}, y[3] = {}, z[3] = {};
    double azimut = 0, pendenza1 = 0, pendenza2 = 0;
    int livelloReport = 0;     // 0 none, 1 to 3
    bool stampaTotali = false;
    bool disegnaLinee = false;
};

class ZOR5UCCL_API IProgHandler {
public:
    virtual ~IProgHandler() = default;
    virtual void Progress(int32_t triangolo) = 0;
};

class ZOR5UCCL_API IReportGenerator {
public:
    virtual ~IReportGenerator() = default;
    virtual void ElabTriangle(int32_t triangolo) = 0;
    virtual void ElabTriangleResults(const TVrtTri& pezzo, const TCALCELEMTRIANGINFO& ris) = 0;
};

class ZOR5UCCL_API IConstLineAdder {
public:
    virtual ~IConstLineAdder() = default;
    // One segment of the line where the piece crosses the plane.
    virtual void AddLines(const TVrtTri& pezzo, const TOPO_PLANE& piano, const double p1[3], const double p2[3]) = 0;
};
