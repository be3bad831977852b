// CCalcElemStra: the road elements the user picks, drawn in plan.
#pragma once

#include "zor5ucsr_export.h"

#include <zor3dtpf.h>

#include <cstddef>

class CLumaEng;

class ZOR5UCSR_API CCalcElemStra {
public:
    CCalcElemStra(CPrfl& set, std::size_t indice, CLumaEng& eng) : set_(set), prf_(set.Get(indice)), eng_(eng) {}
    // The element dialog; on OK the choice is kept and, in order, the curve
    // point names are made again and drawn, then the curve radii. Returns
    // the number of entities drawn (-1 when the dialog was refused).
    int ScegliElementi();

private:
    CPrfl& set_;
    CSngPrfl* prf_;
    CLumaEng& eng_;
};
