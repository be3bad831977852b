// SPDX-License-Identifier: MIT
// CConvElenco: the base of the converters of one measurement per line, each
// line naming its station (formats 13, 15 and 16). A line whose station
// identifier differs from the previous line's adds a station first.
#pragma once

#include "ConvRighe.h"

#include <string>

class ZOR5UFLC_API CConvElenco : public CConvRighe {
public:
    CConvElenco(CLibCmp& lib, std::string* nomeFile);
    ~CConvElenco() override;

protected:
    // The measurement read from a line into the fields below: the station
    // when its identifier changed, then the point (a slope distance of
    // exactly 0 is no distance).
    void SalvaMisura();

    std::string m_Sta;       // station identifier
    std::string m_IdenSta;   // station identification
    std::string m_NomePun;
    std::string m_CodePun;
    double m_AltStr = 0.0;
    double m_AltPri = 0.0;
    double m_DistIncl = 0.0;
    double m_Zenit = 0.0;
    double m_Oriz = 0.0;

private:
    std::string m_StaPrec;
};
