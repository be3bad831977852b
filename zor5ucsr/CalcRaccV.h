// CCalcRaccV: a vertical curve at the grade vertex nearest to a point of the
// longitudinal profile.
#pragma once

#include "zor5ucsr_export.h"

#include <zor3dtpf.h>

#include <cstddef>

class ZOR5UCSR_API CCalcRaccV {
public:
    CCalcRaccV(CSngPrfl& prf, std::size_t progetto) : prf_(prf), prgt_(progetto) {}
    // Among the project's inner vertices of code 51 or 58 with a valid
    // height, the nearest to (distance, height) gets the curve of the
    // dialog; the project's ground points are then checked again. False,
    // nothing changed, when there is none, the dialog is refused or the
    // curve cannot be made.
    bool CalcRaccVertNearToVrt(double distanza, double quota);

private:
    CSngPrfl& prf_;
    std::size_t prgt_;
};
