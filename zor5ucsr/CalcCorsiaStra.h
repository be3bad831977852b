// SPDX-License-Identifier: MIT
// CCalcCorsiaStra: the lane-edge points at every principal vertex of a road.
#pragma once

#include "zor5ucsr_export.h"

#include <zor3dtpf.h>

#include <cstddef>

class ZOR5UCSR_API CCalcCorsiaStra {
public:
    CCalcCorsiaStra(CPrfl& set, std::size_t indice) : set_(set), prf_(set.Get(indice)) {}
    // For every vertex of kind 4 or 8 (B, with A the previous principal
    // vertex): offsets −1 and +1, the parallels to AB at those offsets, their
    // points at B stored as B's side points, and at A the meeting of the
    // previous segment's parallel with this one (A's own offset point for
    // the first segment or parallel lines). Then every curve is computed again.
    void SettaSpecificheCorsia();

private:
    CPrfl& set_;
    CSngPrfl* prf_;
};
