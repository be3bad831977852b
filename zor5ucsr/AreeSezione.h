// SPDX-License-Identifier: MIT
// The earthwork areas of one section: its formation line (offset across the
// section, project − ground difference) cut into blocks of one sign, and the
// matching of the blocks of two neighbouring sections.
#pragma once

#include "zor5ucsr_export.h"

#include <vector>

// Reported values: round2 to centimetres, round3 to millimetres (halves away from zero).
ZOR5UCSR_API double Round2(double v);
ZOR5UCSR_API double Round3(double v);

// One point of the formation line: offset x (negative left of the axis) and the
// project − ground difference h (positive where the project is above the ground;
// invalid where it is not defined).
struct TPtFormaz {
    double x;
    double h;
};

// A block of one sign: start and end offsets, rounded area, sign (+1 fill,
// −1 cut) and piece number (0 for a block that was not split).
struct TBloccoArea {
    double inizio;
    double fine;
    double area;
    int segno;
    int pezzo;
};

// The blocks of a section and the offsets at which they are to be split.
struct TAreeSez {
    std::vector<TBloccoArea> blocchi;
    std::vector<double> divisioni;
};

// Computes the blocks of the formation line with the split offsets of `aree`.
// A segment whose ends lie on opposite sides of the ground is split at its
// crossing, so cut and fill are never netted in one block.
ZOR5UCSR_API void CalcAreeeSezione(const std::vector<TPtFormaz>& linea, TAreeSez& aree);

// Matches the blocks of two neighbouring sections: each block boundary of one
// that falls inside a block of the other splits it, both are computed again,
// and blocks beyond the other's ends are copied there with area 0. Returns the
// number of disagreements left: each position but the last whose ends differ
// when both lists hold as many blocks, or one when the counts differ.
ZOR5UCSR_API int UguagliaBlocchi(const std::vector<TPtFormaz>& lineaPrec, TAreeSez& prec,
                     const std::vector<TPtFormaz>& lineaCorr, TAreeSez& corr);
