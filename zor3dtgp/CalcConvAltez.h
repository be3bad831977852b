// SPDX-License-Identifier: MIT
// CCalcConvAltez: the conversion of GPS heights to local heights, fitted on
// common points with known local heights (one point is enough).
#pragma once

#include "CalcGps.h"
#include "zor3dtgp_export.h"

#include <zor2cogr.h>

class ZOR3DTGP_API CCalcConvAltez : public CCalcGps {
public:
    CCalcConvAltez(CConvAltez* conv, CLibGps* lib) : CCalcGps(lib), Conv(conv) {}

    void PrendeDatiCalcolo();
    bool Calcola();
    void GetDatiPntAt(int i, bool& usable, bool& used, std::string& nome, double& locZ, double& Z,
                      double& res) const;
    void InvertConsPntAt(int i);
    CConvAltez* GetConvAltez() const { return Conv; }

private:
    CConvAltez* Conv;
};
