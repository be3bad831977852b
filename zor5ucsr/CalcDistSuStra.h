// SPDX-License-Identifier: MIT
// CCalcDistSuStra: the progressive distance of a plan point along a road's axis.
#pragma once

#include "zor5ucsr_export.h"

#include <zor3dtpf.h>

class ZOR5UCSR_API CCalcDistSuStra {
public:
    explicit CCalcDistSuStra(const CSngPrfl& strada) : asse_(strada) {}
    // The progressive distance of the nearest perpendicular foot of (x, y)
    // on the axis: on straights, and on arcs and clothoids the foot on the
    // element itself (to 1e-6 m), whole elements searched. Invalid
    // (1.7e200) when no foot falls on the axis.
    double CalcolaDistanza(double x, double y) const;
    // The same with the signed offset (negative left); false when no foot.
    bool CalcolaDistanza(double x, double y, double& dist, double& offset) const
    {
        return asse_.Stazione(x, y, dist, offset);
    }
    const CAsseStrada& Asse() const { return asse_; }

private:
    CAsseStrada asse_;
};
