// SPDX-License-Identifier: MIT
// CCalcSngSezStra: fits a road template on one cross section — the core at
// the road's grade height, then on each side a retaining wall when the
// template has one there, and a slope of variable extension reaching the
// ground — and stores the result as the section's formation; a template with
// a road-bed box gives the box as the section's second project.
#pragma once

#include "zor5ucsr_export.h"

#include <zor3dtpf.h>

// One side as fitted: the height of its wall (0: none), the extension of its
// slope beyond the core's edge or the wall's end (0: no slope), fill (true) or
// cut, and whether it reached the ground.
struct TLatoSagoma {
    double altMuro = 0.0;
    double estensione = 0.0;
    bool riporto = false;
    bool terreno = false;
};

class ZOR5UCSR_API CCalcSngSezStra {
public:
    CCalcSngSezStra(const CElementiStrada& elementi, const CSagomaStra& sagoma, const CSngPrfl& strada, CSngPrfl& sez);

    // Fits the template at the road's progressive distance `dist`; false (the
    // section's projects untouched) when the road has no grade there.
    bool CalcSagoma(double dist);

    const TLatoSagoma& LatoSx() const { return sx_; }
    const TLatoSagoma& LatoDx() const { return dx_; }

    // Where the slope line P0–P1 first meets the section's ground (valid
    // stretch only): true with the point nearest to P0; otherwise false with
    // the last valid ground vertex on the side `lato`.
    bool CercaIntersezConTerreno(TPtSez p0, TPtSez p1, int lato, TPtSez& h) const;

    // The side's points from the core's edge outwards: the edge, the wall's
    // end when it has a wall, the slope's end when it has a slope.
    std::vector<TPtSez> PuntiLato(double quota, int lato, const TLatoSagoma& l) const;

private:
    TLatoSagoma CalcolaLato(double quota, int lato, bool riporto) const;
    void CalcolaScarpa(double quota, int lato, TPtSez da, TLatoSagoma& l) const;
    TPtSez FineScarpa(double quota, int lato, bool riporto, TPtSez da, double estensione) const;
    double Scarto(double quota, int lato, const TLatoSagoma& l) const;

    const CElementiStrada& elementi_;
    const CSagomaStra& sagoma_;
    const CSngPrfl& strada_;
    CSngPrfl& sez_;
    std::size_t primoValido_ = 0, ultimoValido_ = 0;
    bool terreno_ = false;
    TLatoSagoma sx_, dx_;
};
