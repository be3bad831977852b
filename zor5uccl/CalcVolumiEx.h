// SPDX-License-Identifier: MIT
// CCalcVolumiEx: cut and fill between the terrain model and a reference
// plane, piece by piece, reporting to three optional interfaces; the balanced
// plane (fill = k · cut) and the planes the computation finds itself.
#pragma once

#include "CalcoloPezzo.h"
#include "TriVolume.h"

#include <string>
#include <vector>

struct TRisFminunc;

class ZOR5UCCL_API CCalcVolumiEx {
public:
    explicit CCalcVolumiEx(const CTri& tri);
    CCalcVolumiEx(const CCalcVolumiEx&) = delete;
    CCalcVolumiEx& operator=(const CCalcVolumiEx&) = delete;

    // The pieces: all triangles, or those the boundary keeps.
    bool SetBoundary(const std::vector<TCoVrt>& poligono);
    void ResetBoundary();
    // The set from chosen triangles within a triangle boundary (the runs
    // between two models).
    void SetTriangleSet(const TVrtTri& contorno, const std::vector<int32_t>& candidati);
    const CContornoVol& GetBoundary() const { return contorno_; }
    bool IsPtInBoundary(double x, double y) const { return contorno_.PtDentroOSul(x, y); }

    // Mode setters: 0, or -1 when the plane is not defined (collinear points,
    // invalid or non-finite values): then no mode stays set.
    int SetModeHoriz(double h);
    int SetMode3Pt(const TOpzCalcVol& opz);
    int SetModePlane(const TOPO_PLANE& p);
    int SetModePendenza(const TOpzCalcVol& opz);
    // 2000, 2001, 2002: the modes 5, 6, 7 of the found planes; -1 otherwise.
    int SetCalcModeEx(int codice);

    // The run against the current plane: -2 when no mode is set, else 0.
    int CalcoloVolumiAssoluti();
    // Shifts the plane's height so that fill = k · cut, then runs. 0; -3 for a
    // k that is negative or not finite. `h` receives the plane constant.
    int CalcoloVolumiAssolutiSterroEqRiporto(double k, double& h);
    // Only the shift: the plane constant c for which fill = k · cut with the
    // slopes of `p` (Newton's steps kept in a bracket, see CPezziPreparati).
    double TrovaQuotaBilanciata(const TOPO_PLANE& p, double k) const;

    // Least-squares plane through every vertex of every piece (centred at
    // their mean). False when the vertices do not define a plane.
    bool CalcolaPianoMiglioreApprossimazione(TOPO_PLANE& p) const;
    // Finds the plane of the current found mode (5, 6, 7) with ratio k and sets
    // it; false when it could not be found. `ris` receives the minimiser's outcome.
    bool TrovaPiano(double k, TRisFminunc* ris = nullptr);
    // Objectives of the found planes (also used by the tests).
    double ObiettivoMinSpost(const TOPO_PLANE& p, double k) const;   // k · cut + fill
    double SterroMassimo(const TOPO_PLANE& p) const;                 // largest perpendicular cut depth

    void Register(IProgHandler* h) { prog_ = h; }
    void Register(IReportGenerator* r) { report_ = r; }
    void Register(IConstLineAdder* l) { linee_ = l; }
    void UnRegisterClasses() { prog_ = nullptr, report_ = nullptr, linee_ = nullptr; }

    const TVOLUMICALCINFO& GetVolumiCalcInfo() const { return info_; }
    TVOLUMICALCINFO& VolumiCalcInfo() { return info_; }
    const TOPO_PLANE& GetPlane() const { return piano_; }
    const CTriVolume& GetTriangles() const { return set_; }
    // The totals against plane p without report or lines.
    TTotaliVol Totali(const TOPO_PLANE& p) const;

private:
    void DoCalcoloVolumi();
    void NessunModo();
    void AzimutPendenzaDelPiano();

    const CTri& tri_;
    CContornoVol contorno_;
    CTriVolume set_;
    TOPO_PLANE piano_;
    TVOLUMICALCINFO info_;
    IProgHandler* prog_ = nullptr;
    IReportGenerator* report_ = nullptr;
    IConstLineAdder* linee_ = nullptr;
};

// The plane through three points; false when they are collinear or invalid.
ZOR5UCCL_API bool PianoPer3Punti(const double x[3], const double y[3], const double z[3], TOPO_PLANE& p);
