// SPDX-License-Identifier: MIT
// The contour lines of a terrain model as a sheet to print: every contour a thin line, the
// index contours (levels that are multiples of the model's index interval) thicker and with
// their height written along them (every contour, when asked), upright, the line broken under
// it; the surveyed points as small dots; on request, the model's heights as a colour ramp in
// bands under them, each band in the legend.
#pragma once

#include "sheet.h"

#include <cstdint>
#include <vector>

class CDtm;
struct TCoordPunto;
using TCoVrt = TCoordPunto;

namespace cli {

struct ContourSheetStats {
    unsigned long contours = 0, indexContours = 0, labelled = 0;
    unsigned long bands = 0;         // colour bands of the heights (0: not shaded)
    double bandStep = 0;             // their height step
};

struct ContourSheetOptions {
    bool labelAll = false;           // a height label on every contour
    bool shade = false;              // the heights as a colour ramp
};

// The bands of a colour ramp over heights zmin..zmax: the index interval when it gives from 3 to
// 16 bands, else the round step (1, 2, 2.5, 5 times a power of ten) that gives about ten.
double ShadeBandStep(double zmin, double zmax, double indexInterval);
// The colour of band k of n (from the lowest): pale green through yellow to light brown.
std::uint32_t ShadeColour(std::size_t k, std::size_t n);

render::Drawing ContourSheet(const CDtm& dtm, const std::vector<TCoVrt>& points, ContourSheetStats& st,
                             const ContourSheetOptions& o = {});

}  // namespace cli
