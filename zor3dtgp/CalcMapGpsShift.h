// SPDX-License-Identifier: MIT
// CCalcMapGpsShift: the mean shift between the GPS coordinates and the map
// projection on common points (correction type 1); the shift is kept in the
// conversion, which takes it off every later conversion.
#pragma once

#include "CalcGps.h"
#include "zor3dtgp_export.h"

#include <zor2cogr.h>

class ZOR3DTGP_API CCalcMapGpsShift : public CCalcGps {
public:
    CCalcMapGpsShift(CConvCoord* conv, CLibGps* lib) : CCalcGps(lib), Conv(conv) {}

    void SettaTipoCorrez(int tipo) { Tipo = tipo; }
    void PrendeDatiCalcolo();
    bool CalcolaIlGpsShift();
    double GetXShift() const { return XShift; }
    double GetYShift() const { return YShift; }
    double GetLatShift() const { return LatShift; }
    double GetLonShift() const { return LonShift; }
    void GetDatiPntAt(int i, bool& usable, bool& used, std::string& nome, double& X, double& Y, double& res) const;
    void InvertConsPntAt(int i);
    void SettaSoloPntAt(int i, double& X, double& Y);

private:
    CConvCoord* Conv;
    int Tipo = 0;
    double LatShift = 0, LonShift = 0, XShift = 0, YShift = 0;
};
