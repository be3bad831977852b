// SPDX-License-Identifier: MIT
// CConvFileCam: ".cam" M1/M3 lines and plain comma lines.
#include "elenchi/ConvFileCam.h"

#include "UnitaStrum.h"
#include "elenchi/CampiRiga.h"

#include <zor0util.h>

namespace {
// True when the file name's extension (from its last ".") is ".cam" in any case.
bool EstensioneCam(const std::string* nome)
{
    if (!nome)
        return false;
    const size_t punto = nome->rfind('.');
    if (punto == std::string::npos)
        return false;
    std::string est = nome->substr(punto);
    StringToUpper(est);
    return est == ".CAM";
}
}  // namespace

CConvFileCam::CConvFileCam(CLibCmp& lib, std::string* nomeFile)
    : CConvElenco(lib, nomeFile), m_bCam(EstensioneCam(nomeFile))
{
}

CConvFileCam::CConvFileCam(CLibCmp& lib, std::string* nomeFile, bool regoleCam)
    : CConvElenco(lib, nomeFile), m_bCam(regoleCam)
{
}

CConvFileCam::~CConvFileCam() = default;

bool CConvFileCam::RigaCam(const std::string& riga)
{
    const bool m1 = riga.find("M1") != std::string::npos;
    if (!m1 && riga.find("M3") == std::string::npos)
        return false;
    CCampiRiga c(riga, ',');
    c.Campo(m_Sta);
    if (m1 && !m_Sta.empty())
        m_Sta.erase(0, 1);
    c.Campo(m_NomePun);
    const double d3 = NumeroDaTesto(c.Campo());
    m_Oriz = NumeroDaTesto(c.Campo());
    const double d5 = NumeroDaTesto(c.Campo());
    m_AltStr = NumeroDaTesto(c.Campo());
    m_AltPri = NumeroDaTesto(c.Campo());
    c.Campo(m_CodePun);
    if (m1) {
        m_DistIncl = d3;
        m_Zenit = d5;
    } else {
        // Horizontal distance and ground height difference: the sight runs
        // from the instrument to the target, so the difference is corrected
        // by both heights (a missing height counts as 0).
        const double hs = EstValido(m_AltStr) ? m_AltStr : 0.0;
        const double hp = EstValido(m_AltPri) ? m_AltPri : 0.0;
        const double disl = EstValido(d5) ? d5 + hp - hs : d5;
        InclinataDaOrizDisl(d3, disl, m_Zenit, m_DistIncl);
        m_iAvviso = 2;
    }
    return true;
}

void CConvFileCam::RigaSemplice(const std::string& riga)
{
    CCampiRiga c(riga, ',');
    c.Campo(m_Sta);
    m_AltStr = NumeroDaTesto(c.Campo());
    m_AltPri = NumeroDaTesto(c.Campo());
    c.Campo(m_NomePun);
    m_DistIncl = NumeroDaTesto(c.Campo());
    m_Oriz = NumeroDaTesto(c.Campo());
    m_Zenit = NumeroDaTesto(c.Campo());
    c.Campo(m_CodePun);
}

void CConvFileCam::ConverteRiga(const std::string& riga)
{
    if (riga.size() < 2)
        return;
    if (m_bCam) {
        if (!RigaCam(riga))
            return;
    } else {
        RigaSemplice(riga);
    }
    SalvaMisura();
}
