// SPDX-License-Identifier: MIT
// CCalcRaccO: a horizontal curve at an axis vertex, and the ground points
// along the whole axis found again on the terrain model.
#pragma once

#include "zor5ucsr_export.h"

#include <zor3dtcl.h>
#include <zor3dtpf.h>
#include <zor4ucpf.h>

#include <cstddef>
#include <string>
#include <vector>

class CDisPlanStra;

class ZOR5UCSR_API CCalcRaccO : public CCalcIntersModMatTerr {
public:
    // The road is profile `indice` of `set`; `dis` (may be null) is its plan
    // drawing, removed and drawn again when the axis changes.
    CCalcRaccO(const CDtm& dtm, CPrfl& set, std::size_t indice, CDisPlanStra* dis = nullptr);

    // Puts a curve at the principal vertex nearest to (x, y), the first and
    // last excepted, after the questions and the curve dialog. The road's
    // sections (and their drawing) are deleted as soon as the user agrees;
    // the axis changes only when the curve can be made.
    bool CalcRaccCircVrtNearTo(double x, double y);
    // Puts the curve `def` on vertex i without dialogs (the last step of the
    // above): false, nothing changed and the reason said to the sink, when
    // the curve cannot be made.
    bool MettiRaccordo(std::size_t i, const TDefRaccO& def, std::string* perche = nullptr);
    // Finds the ground points along the whole axis and puts them in the
    // profile (derived vertices replaced), with the progressive distances of
    // the axis vertices, the named curve points and the profile's length,
    // heights and datum.
    void CalcolaNuoviVrtDerivati();

protected:
    void TrovatoIntersezione(double x, double y, double z, double dist) override;

private:
    void RiordinaVrtAggiunti();

    CPrfl& set_;
    CSngPrfl* prf_;
    CDisPlanStra* dis_;
    double distCorr_ = 0;   // running progressive distance of the piece searched
    bool rovescia_ = false; // exit clothoid: distances counted from its far end
    double lungPezzo_ = 0;
    std::vector<TVrtPrfl> trovati_;   // ground hits (kind 2)
    std::vector<TVrtPrfl> nominati_;  // named curve points (kind 32)
};
