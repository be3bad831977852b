// SPDX-License-Identifier: MIT
// CConvFileSpazi: one measurement per blank-separated list.
#include "elenchi/ConvFileSpazi.h"

#include "UnitaStrum.h"
#include "elenchi/CampiRiga.h"

CConvFileSpazi::CConvFileSpazi(CLibCmp& lib, std::string* nomeFile) : CConvElenco(lib, nomeFile) {}

CConvFileSpazi::~CConvFileSpazi() = default;

void CConvFileSpazi::ConverteRiga(const std::string& riga)
{
    // Empty and one-character lines add no measurement.
    if (riga.size() < 2)
        return;
    // Each field ends at a run of blanks or tabs, so no field but the code, taken as the trimmed
    // rest of the line, can hold a blank.
    CCampiRiga c(riga, ' ');
    c.Campo(m_Sta);
    c.Campo(m_NomePun);
    c.Campo(m_IdenSta);
    m_AltStr = NumeroDaTesto(c.Campo());
    m_AltPri = NumeroDaTesto(c.Campo());
    m_Zenit = NumeroDaTesto(c.Campo());
    m_Oriz = NumeroDaTesto(c.Campo());
    m_DistIncl = NumeroDaTesto(c.Campo());
    m_CodePun.assign(c.Resto());
    SalvaMisura();
}
