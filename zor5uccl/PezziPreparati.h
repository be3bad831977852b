// SPDX-License-Identifier: MIT
// The pieces of a volume set laid out once for the searches of a plane: the
// coordinates centred at the vertices' mean, one array per coordinate, and
// each piece's plan area. The searches evaluate cut and fill hundreds of
// times for slopes close to each other; here every evaluation is one tight
// loop, and the balance of a slope starts from the one found before.
#pragma once

#include "TriVolume.h"

#include <vector>

class ZOR5UCCL_API CPezziPreparati {
public:
    explicit CPezziPreparati(const CTriVolume& set);

    size_t NumPezzi() const { return area_.size(); }
    double CentroX() const { return mx_; }
    double CentroY() const { return my_; }

    // The slopes of the plane z = a·(x − cx) + b·(y − cy) + c: the heights of
    // the ground above the sloped plane through the centre, their range and
    // the area-weighted mean.
    void Pendenze(double a, double b);
    double HMin() const { return hmin_; }
    double HMax() const { return hmax_; }

    // Cut, fill and the plan areas in cut and in fill against the current
    // slopes at height c, each piece by the exact integral of the positive and
    // negative parts of its linear difference.
    struct TValori {
        double sterro = 0, riporto = 0, areaSterro = 0, areaRiporto = 0;
    };
    TValori Valuta(double c) const;
    // The same against z = a·(x − cx) + b·(y − cy) + c, the current slopes aside.
    TValori Valuta(double a, double b, double c) const;

    // The height c for which fill = k · cut with the current slopes: Newton's
    // steps on f(c) = fill − k · cut (f' = fill area + k · cut area), kept in a
    // bracket with bisection, from the last height found, until the step
    // vanishes (at most 60 steps). k ≥ 0 and finite.
    double QuotaBilanciata(double k);

private:
    std::vector<double> x_[3], y_[3], z_[3], h_[3], area_;
    double mx_ = 0, my_ = 0;
    double hmin_ = 0, hmax_ = 0, somma_ = 0, areaTot_ = 0;   // somma_: Σ area · mean h
    double ultima_ = 0;
    bool haUltima_ = false;
};
