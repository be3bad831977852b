// SPDX-License-Identifier: MIT
// Fitting Cline's planar curve under tension through a polyline: the curve
// runs through every vertex, parameterised by the cumulative chord, with the
// tension σ′ = |σ|·(intervals)/(length). Open curves take their end
// directions as given angles when σ ≥ 0 and from the first and last three
// vertices when σ < 0; closed curves are periodic.
#pragma once

#include "zor5uccl_export.h"

#include <cstddef>
#include <vector>

struct TSplineFit {
    std::vector<double> xpp, ypp;   // second-derivative terms, one per vertex
    std::vector<double> h;          // chord to the next vertex (last: 0)
    double sigmaP = 0;              // the fitted tension σ′
    double corde = 0;               // the chords' sum, in order, each before h's floor
};

// Fits the curve through (x[i], y[i]). `chiusa`: the last vertex repeats
// the first and the curve is periodic (at least 3 vertices). For open
// curves with σ ≥ 0 the end directions are the angles ang0 and angN in
// degrees. False when fewer than two vertices are given.
ZOR5UCCL_API bool AdattaSpline(const std::vector<double>& x, const std::vector<double>& y, double sigma, bool chiusa,
                               TSplineFit& out, double ang0 = 0.0, double angN = 0.0);

// One point of the fitted curve on interval i (0 ≤ t ≤ h[i]).
ZOR5UCCL_API void PuntoSpline(const std::vector<double>& x, const std::vector<double>& y, const TSplineFit& f,
                              size_t i, double t, double& px, double& py);
