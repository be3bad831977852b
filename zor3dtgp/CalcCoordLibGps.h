// SPDX-License-Identifier: MIT
// FCalcCoordLibGps: the plane coordinates of every point of the groups marked
// for processing, through each group's conversion.
#pragma once

#include "zor3dtgp_export.h"

class CLibGps;
class ZORNotifySource;

// Returns the number of points given plane coordinates.
ZOR3DTGP_API int FCalcCoordLibGps(CLibGps* lib, ZORNotifySource* source);
