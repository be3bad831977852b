// SPDX-License-Identifier: MIT
// CConvFileVirgole: one measurement per comma list.
#include "elenchi/ConvFileVirgole.h"

#include "UnitaStrum.h"
#include "elenchi/CampiRiga.h"

CConvFileVirgole::CConvFileVirgole(CLibCmp& lib, std::string* nomeFile) : CConvElenco(lib, nomeFile) {}

CConvFileVirgole::~CConvFileVirgole() = default;

void CConvFileVirgole::ConverteRiga(const std::string& riga)
{
    // Empty and one-character lines add no measurement.
    if (riga.size() < 2)
        return;
    CCampiRiga c(riga, ',');
    c.Campo(m_Sta);
    c.Campo(m_NomePun);
    m_Oriz = NumeroDaTesto(c.Campo());
    m_Zenit = NumeroDaTesto(c.Campo());
    m_DistIncl = NumeroDaTesto(c.Campo());
    m_AltStr = NumeroDaTesto(c.Campo());
    m_AltPri = NumeroDaTesto(c.Campo());
    // The code is everything after the seventh comma, trimmed, so commas in it stay:
    // "S,P,1,2,3,4,5,a,b" gives the code "a,b".
    m_CodePun.assign(c.Resto());
    SalvaMisura();
}
