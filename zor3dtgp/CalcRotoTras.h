// SPDX-License-Identifier: MIT
// CCalcRotoTras: the plane roto-translation from GPS points to common points
// with known local coordinates, fitted on two or more points or set from one
// point, an origin, a scale and a rotation.
#pragma once

#include "CalcGps.h"
#include "zor3dtgp_export.h"

#include <zor2cogr.h>

class ZOR3DTGP_API CCalcRotoTras : public CCalcGps {
public:
    CCalcRotoTras(CConvLocal* conv, CLibGps* lib) : CCalcGps(lib), Conv(conv) {}

    void PrendeDatiCalcolo();
    bool CalcolaLaRotTra();
    void PrendeDatiSetCoeff();
    void ImpostaOrigEtScala(double x0, double y0, double scala, double quarto);
    void GetDatiPntAt(int i, bool& usable, bool& used, std::string& nome, double& X, double& Y, double& res) const;
    void InvertConsPntAt(int i);
    void SettaSoloPntAt(int i, double& X, double& Y);
    CConvLocal* GetConvLocal() const { return Conv; }

private:
    CConvLocal* Conv;
};
