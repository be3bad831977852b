// SPDX-License-Identifier: MIT
// zor5uccd — slope hachures between two lines (the top and the foot of a
// slope, each a line or a polyline): ticks from the first line towards the
// second at every step along the first, drawn as lines (two-line form) or as
// thin triangles (triangle form), all on the first line's layer and undone in
// one step. Nothing is drawn for a step that is not positive or that would
// make more than kTrattiBarbetteMax ticks.
#pragma once

#include <zor2cden.h>

#include <cstddef>

inline constexpr std::size_t kTrattiBarbetteMax = 100000;

struct TOpzBarbette {
    double passo = 1.0;   // spacing of the ticks along the first line
    double lunga = 1.0;   // long ticks: this fraction of the way to the second line
    double corta = 0.5;   // short ticks (every other one when alternating)
    bool entrambe = false;   // ticks also from the second line towards the first
    bool alterna = true;
    bool inverti = false;    // start from the first line's other end
};

// The number of ticks drawn; 0 when nothing was drawn (lines unreadable,
// step out of range).
int FCreaBarbetteTriangle(CLumaEng& eng, int linea1, int linea2, const TOpzBarbette& opz);
int FCreaBarbetteDualLine(CLumaEng& eng, int linea1, int linea2, const TOpzBarbette& opz);
