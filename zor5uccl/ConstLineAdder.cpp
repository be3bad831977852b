// SPDX-License-Identifier: MIT
// Cut/fill lines and their ticks.
#include "ConstLineAdder.h"

#include "CalcoloPezzo.h"

#include <zor2cden.h>

#include <cmath>

namespace {

bool DentroTri(const TVrtTri& t, double x, double y)
{
    int pos = 0, neg = 0;
    for (int i = 0; i < 3; ++i) {
        const double o = Orient2dExact(t.x[i], t.y[i], t.x[i + 1], t.y[i + 1], x, y);
        pos += o > 0;
        neg += o < 0;
    }
    return pos == 0 || neg == 0;
}

}  // namespace

CConstLineAdder::CConstLineAdder(CLumaEng& eng) : eng_(eng)
{
    ltype_ = eng_.GetLineTypeContinuous();
    layer1_ = eng_.SetOrAddLayer("STER-RIP-1", ltype_, 7);
    layer2_ = eng_.SetOrAddLayer("STER-RIP-2", ltype_, 7);
    tacca_ = eng_.GetDimensText() / 2;
}

void CConstLineAdder::AddLines(const TVrtTri& t, const TOPO_PLANE& piano, const double p1[3], const double p2[3])
{
    eng_.AddAndDrawEntToList(eng_.CreateLine(layer1_, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(),
                                             {p1[0], p1[1], p1[2]}, {p2[0], p2[1], p2[2]}));
    ++segmenti_;
    const double dx = p2[0] - p1[0], dy = p2[1] - p1[1];
    const double l = std::hypot(dx, dy);
    if (!(l > 0) || !(tacca_ > 0))
        return;
    const double mx = (p1[0] + p2[0]) / 2, my = (p1[1] + p2[1]) / 2, mz = (p1[2] + p2[2]) / 2;
    for (double verso : {1.0, -1.0}) {
        const double qx = mx - verso * dy / l * tacca_, qy = my + verso * dx / l * tacca_;
        double zt = 0;
        if (!DentroTri(t, qx, qy) || !QuotaSulPezzo(t, qx, qy, zt) || !(zt < CalcoloQuotaSuRiferimento(piano, qx, qy)))
            continue;
        eng_.AddAndDrawEntToList(eng_.CreateLine(layer2_, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(),
                                                 {mx, my, mz}, {qx, qy, CalcoloQuotaSuRiferimento(piano, qx, qy)}));
        ++tacche_;
        return;
    }
}
