// SPDX-License-Identifier: MIT
// CConvElenco: a station whenever the identifier changes, a point per line.
#include "elenchi/ConvElenco.h"

#include <zor0util.h>

CConvElenco::CConvElenco(CLibCmp& lib, std::string* nomeFile) : CConvRighe(lib, nomeFile) {}

CConvElenco::~CConvElenco() = default;

void CConvElenco::SalvaMisura()
{
    if (m_Sta != m_StaPrec)
        AggiungeSta(m_Sta, m_IdenSta, m_AltStr, VAL_NON_VALIDO, VAL_NON_VALIDO);
    const double dist = m_DistIncl == 0.0 ? VAL_NON_VALIDO : m_DistIncl;
    AggiungePun(m_NomePun, m_CodePun, std::string(), m_AltPri, dist, m_Zenit, m_Oriz);
    m_StaPrec = m_Sta;
}
