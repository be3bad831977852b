// SPDX-License-Identifier: MIT
// The computation of one triangle piece against the reference plane, and the
// crossing rule that splits a piece where the ground passes through the plane.
#pragma once

#include "VolumiTipi.h"

// The four totals a run adds up.
struct TTotaliVol {
    double areaPiana = 0, areaReale = 0, sterro = 0, riporto = 0;
};

// The piece whole: sides, semi-perimeter, plan and surface areas (from cross
// products, exact for slivers), mean heights and the signed volume.
ZOR5UCCL_API void CalcoloTriangElem(const TVrtTri& t, const TOPO_PLANE& p, TCALCELEMTRIANGINFO& ris);

// The piece through the crossing rule: computed whole when the ground does not
// pass through the plane inside it, else as the three parts on either side
// of the crossing line, whose ends go to `linee`. Each computed part is added
// to `tot` and given to `report`; either interface may be null.
ZOR5UCCL_API void CalcTriangConContrQuota(const TVrtTri& t, const TOPO_PLANE& p, TTotaliVol& tot,
                                          IReportGenerator* report, IConstLineAdder* linee);

// The height of the piece's plane at (x, y); false for a piece without plan extent.
ZOR5UCCL_API bool QuotaSulPezzo(const TVrtTri& t, double x, double y, double& z);

// The cut and fill only (no areas or report): the balance and the searches
// for a plane evaluate this many times.
void SterroRiportoPezzo(const TVrtTri& t, const TOPO_PLANE& p, double& sterro, double& riporto);
