// SPDX-License-Identifier: MIT
// CCalcElemStra: the road elements the user picks, drawn in plan.
#pragma once

#include "zor5ucsr_export.h"

#include <zor3dtpf.h>

#include <cstddef>

class CLumaEng;

class ZOR5UCSR_API CCalcElemStra {
public:
    // `elementi` (may be null) gives the sections' templates, for the shoulders.
    CCalcElemStra(CPrfl& set, std::size_t indice, CLumaEng& eng, const CElementiStrada* elementi = nullptr)
        : set_(set), prf_(set.Get(indice)), eng_(eng), elementi_(elementi)
    {
    }
    // The element dialog on the road's element options; on OK the choice is
    // kept in the road and, in order: the sections are renamed (the naming
    // dialog: numbered or by progressive distance, with a prefix), then the
    // section points, curve radii, section tables, section names, curve
    // point names (made again first), carriageway, shoulders, slope toes and
    // the road's and sections' labels are drawn. Every kind is first removed
    // from the drawing, so a kind not chosen goes and none is ever doubled.
    // Returns the number of entities drawn (-1 when the dialog was refused).
    int ScegliElementi();

private:
    CPrfl& set_;
    CSngPrfl* prf_;
    CLumaEng& eng_;
    const CElementiStrada* elementi_;
};
