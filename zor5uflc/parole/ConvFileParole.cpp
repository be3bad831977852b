// SPDX-License-Identifier: MIT
// The two-letter keyword converters: records, modes and the point computation.
#include "ConvFileParole.h"
#include "UnitaStrum.h"

#include <zor0util.h>

CConvFileParole::CConvFileParole(CLibCmp& lib, std::string* nomeFile) : CConvGen(lib, nomeFile) {}

std::string CConvFileParole::SenzaPrimo(const std::string& v)
{
    // Drops the first character, such as a sign or mark in front of the value.
    return v.empty() ? std::string() : v.substr(1);
}

void CConvFileParole::ChiudeJob()
{
    AggiungeJob(m_S[0], m_S[1], m_S[2], m_S[3]);
}

void CConvFileParole::ChiudePunto()
{
    const double altPri = DoubleDaString(m_S[2]);
    const double hz = DoubleDaString(m_S[3]);
    double v = VAL_NON_VALIDO;
    double sd = VAL_NON_VALIDO;
    // m_Modo 1 reads zenith and slope distance. Any other mode reads a height difference and a
    // horizontal distance and converts them; the notice is set only when that conversion returns
    // true.
    if (m_Modo == 1) {
        v = DoubleDaString(m_S[4]);
        sd = DoubleDaString(m_S[5]);
    } else {
        const double vd = DoubleDaString(m_S[4]);
        const double hd = DoubleDaString(m_S[5]);
        if (InclinataDaOrizDisl(hd, vd, v, sd))
            m_iAvviso = 1;
    }
    if (sd == 0.0)
        sd = VAL_NON_VALIDO;
    AggiungePun(m_S[0], m_S[1], std::string(), altPri, sd, v, hz);
}

void CConvFileParole::ChiudeRecord()
{
    switch (m_Tipo) {
    case Job:
        ChiudeJob();
        break;
    case Stazione:
        AggiungeSta(m_S[0], m_S[1], DoubleDaString(m_S[2]), DoubleDaString(m_S[3]), DoubleDaString(m_S[4]));
        break;
    case Punto:
        ChiudePunto();
        break;
    case Nessuno:
        break;
    }
    // Resetting to Nessuno keeps a second call from writing the same record again.
    m_Tipo = Nessuno;
}

void CConvFileParole::Inizia(Tipo tipo, const std::string& s0)
{
    // The pending record is written before its slots are emptied for the new one.
    ChiudeRecord();
    m_Tipo = tipo;
    for (std::string& s : m_S)
        s.clear();
    m_S[0] = s0;
}

bool CConvFileParole::Esegui()
{
    if (!ApreFile(m_File))
        return false;
    // Inizio runs before the first line; ChiudeRecord after the loop writes the last pending
    // record.
    Inizio();
    while (LeggeRiga(m_File, m_Riga))
        Riga(m_Riga);
    ChiudeRecord();
    return ChiudeFile(m_File);
}

CConvFileParole4::CConvFileParole4(CLibCmp& lib, std::string* nomeFile) : CConvFileParole(lib, nomeFile) {}

void CConvFileParole4::Riga(const std::string& riga)
{
    m_Linea = riga;
    StringTrimBoth(m_Linea);
    // Lines under two characters are skipped; the value starts at the fourth character.
    if (m_Linea.size() < 2)
        return;
    const char a = m_Linea[0];
    const char b = m_Linea[1];
    std::string v = m_Linea.size() > 3 ? m_Linea.substr(3) : std::string();
    StringTrimBoth(v);
    auto is = [&](const char* k) { return a == k[0] && b == k[1]; };
    if (is("LA"))
        Inizia(Job, v);
    else if (is("NS"))
        m_S[2] = v;
    else if (is("DA"))
        m_S[3] = v;
    else if (is("ST"))
        Inizia(Stazione, SenzaPrimo(v));
    else if (is("IS") || is("IP"))
        m_S[1] = v;
    else if (is("HS") || is("HP"))
        m_S[2] = v;
    else if (is("PN"))
        Inizia(Punto, SenzaPrimo(v));
    else if (is("AZ"))
        m_S[3] = v;
    else if (is("ZN") || is("ZH")) {
        m_S[4] = v;
        // The mode last set by ZN/ZH or DT/DO is kept across records until another of these lines
        // changes it.
        m_Modo = is("ZN") ? 1 : 2;
    } else if (is("DT") || is("DO")) {
        m_S[5] = v;
        m_Modo = is("DT") ? 1 : 2;
    }
}

CConvFileParole6::CConvFileParole6(CLibCmp& lib, std::string* nomeFile) : CConvFileParole(lib, nomeFile) {}

void CConvFileParole6::Inizio()
{
    // The job name starts as the file name; the first In line may replace it while no job has been
    // written.
    m_NomeJob = *m_pNomeFile;
    EstraiIlNomeFile(m_NomeJob);
    m_Info.clear();
    // A job record is pending from the start, so it is written at the first St or Pt line, or at
    // the end.
    Inizia(Job, std::string());
}

void CConvFileParole6::ChiudeJob()
{
    AggiungeJob(m_NomeJob, std::string(), std::string(), std::string());
    // Once the job is written, later In lines no longer rename it.
    m_bJobFissato = true;
}

void CConvFileParole6::Riga(const std::string& riga)
{
    if (riga.size() < 2)
        return;
    std::string v = riga.size() > 3 ? riga.substr(3) : std::string();
    StringTrimBoth(v);
    // Measured values: a sign or mark written in the third column.
    const bool segnato = riga.size() > 2 && riga[2] != ' ';
    // A marked value loses its first character, the mark.
    const std::string misura = segnato ? SenzaPrimo(v) : v;
    const char a = riga[0];
    const char b = riga[1];
    auto is = [&](const char* k) { return a == k[0] && b == k[1]; };
    if (is("In")) {
        m_Info = v;
        if (!m_bNomeDaFile && !m_bJobFissato) {
            m_NomeJob = v;
            m_bNomeDaFile = true;
        }
    } else if (is("St") || is("Pt")) {
        Inizia(is("St") ? Stazione : Punto, SenzaPrimo(v));
        // The latest In text becomes the code of this station or point, then is cleared so that it
        // applies to one record only.
        m_S[1] = m_Info;
        m_Info.clear();
    } else if (is("hs") || is("hp")) {
        m_S[2] = v;
    } else if (is("Is") || is("Ip")) {
        m_S[1] = v;
    } else if (is("Az")) {
        m_S[3] = misura;
    } else if (is("Zn") || is("ZH")) {
        m_S[4] = misura;
        m_Modo = is("Zn") ? 1 : 2;
    } else if (is("Dt") || is("DO")) {
        m_S[5] = misura;
        m_Modo = is("Dt") ? 1 : 2;
    }
}
