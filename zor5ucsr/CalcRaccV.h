// SPDX-License-Identifier: MIT
// CCalcRaccV: a vertical curve at the grade vertex nearest to a point of the
// longitudinal profile.
#pragma once

#include "zor5ucsr_export.h"

#include <zor3dtpf.h>

#include <cstddef>

class CLumaEng;

class ZOR5UCSR_API CCalcRaccV {
public:
    // `eng`: the CAD engine whose selection a refused dialog clears (none: no drawing shown).
    CCalcRaccV(CSngPrfl& prf, std::size_t progetto, CLumaEng* eng = nullptr) : prf_(prf), prgt_(progetto), eng_(eng) {}
    // Among the project's inner vertices of code 51 or 58 with a valid
    // height, the nearest to (distance, height) gets the curve of the
    // dialog; the project's ground points are then checked again. False,
    // nothing changed, when there is none, the dialog is refused (then every
    // entity of the drawing is deselected) or the curve cannot be made.
    bool CalcRaccVertNearToVrt(double distanza, double quota);

private:
    CSngPrfl& prf_;
    std::size_t prgt_;
    CLumaEng* eng_;
};
