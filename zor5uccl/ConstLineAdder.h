// SPDX-License-Identifier: MIT
// The line where the ground crosses the reference plane, drawn on the CAD
// engine: each segment on "STER-RIP-1" and, from its midpoint, a tick on the
// fill side (ground below the plane) on "STER-RIP-2".
#pragma once

#include "VolumiTipi.h"

class CLumaEng;

class ZOR5UCCL_API CConstLineAdder : public IConstLineAdder {
public:
    // Makes the two layers when absent (continuous linetype, colour 7); the
    // tick length is half the engine's text height.
    explicit CConstLineAdder(CLumaEng& eng);
    void AddLines(const TVrtTri& pezzo, const TOPO_PLANE& piano, const double p1[3], const double p2[3]) override;
    int NumSegmenti() const { return segmenti_; }
    int NumTacche() const { return tacche_; }

private:
    CLumaEng& eng_;
    int layer1_ = 0, layer2_ = 0, ltype_ = 0;
    double tacca_ = 0;
    int segmenti_ = 0, tacche_ = 0;
};
