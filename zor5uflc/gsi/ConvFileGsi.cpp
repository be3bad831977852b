// SPDX-License-Identifier: MIT
// CConvFileGsi: GSI word lines into one job, its stations and points.
#include "gsi/ConvFileGsi.h"

#include "TestoRiga.h"
#include "UnitaStrum.h"

#include <LibCmp.h>
#include <zor0util.h>

namespace {
using TGenere = CRigaGsi::TGenere;
constexpr double kDivAngolo = CRigaGsi::DIV_ANGOLO;
constexpr double kDivLunghezza = CRigaGsi::DIV_LUNGHEZZA;

using testoriga::IsBlank;
}  // namespace

// Every measured value starts invalid. Until a "09", "03", "51", "04" or "50" line sets
// m_AltPriDef, a point line without word 87 keeps an invalid target height.
CConvFileGsi::CConvFileGsi(CLibCmp& lib, std::string* nomeFile)
    : CConvRighe(lib, nomeFile),
      m_AltPri(VAL_NON_VALIDO),
      m_AltPriDef(VAL_NON_VALIDO),
      m_DistIncl(VAL_NON_VALIDO),
      m_Zenit(VAL_NON_VALIDO),
      m_Oriz(VAL_NON_VALIDO),
      m_Temper(VAL_NON_VALIDO),
      m_Pressi(VAL_NON_VALIDO),
      m_AltStr(VAL_NON_VALIDO)
{
}

CConvFileGsi::~CConvFileGsi() = default;

void CConvFileGsi::NomeDaRiga(std::string& nome) const
{
    // The text between the line's first "+" and the first blank from its
    // fourth character on.
    nome.clear();
    const std::string_view r = m_Parole.GetRiga();
    const size_t piu = r.find('+');
    // Starting at index 3 finds the end of the line's first word. A first "+" that lies past that
    // word yields no name. Example: "110001+0000P001 21..." has its "+" at 6 and its blank at 15,
    // so the name comes from "0000P001".
    size_t blank = 3;
    while (blank < r.size() && !IsBlank(r[blank]))
        ++blank;
    if (piu == std::string_view::npos || piu >= blank)
        return;
    nome.assign(testoriga::TogliZeriIniziali(testoriga::Trim(r.substr(piu + 1, blank - piu - 1))));
}

void CConvFileGsi::RigaPunto()
{
    // Point fields are overwritten line by line. The target height falls back to the default
    // before the distance branch below, which sets 0 only when both are invalid.
    m_bRigaSta = false;
    NomeDaRiga(m_NomePun);
    m_Oriz = m_Parole.Numero(21, TGenere::Angolo, kDivAngolo);
    m_Zenit = m_Parole.Numero(22, TGenere::Angolo, kDivAngolo);
    m_DistIncl = m_Parole.Numero(31, TGenere::Lunghezza, kDivLunghezza);
    m_AltPri = m_Parole.Numero(87, TGenere::Lunghezza, kDivLunghezza);
    if (!EstValido(m_AltPri))
        m_AltPri = m_AltPriDef;
    // Without a slope distance, one is derived from horizontal distance 32 and height difference
    // 33. The derived zenith is used only when word 22 was missing. m_iAvviso = 1 flags the
    // derivation; the test expects one IDS_CONV_AVVISO_1 message for such a file.
    if (!EstValido(m_DistIncl)) {
        const double orizz = m_Parole.Numero(32, TGenere::Lunghezza, kDivLunghezza);
        const double disl = m_Parole.Numero(33, TGenere::Lunghezza, kDivLunghezza);
        double zenit = VAL_NON_VALIDO;
        if (InclinataDaOrizDisl(orizz, disl, zenit, m_DistIncl)) {
            if (!EstValido(m_Zenit))
                m_Zenit = zenit;
            if (!EstValido(m_AltPri))
                m_AltPri = 0.0;
            m_iAvviso = 1;
        }
    }
    // Distances of 1 mm or less count as no distance. For example, "31..00+00000001" reads 0.001
    // and is dropped.
    if (EstValido(m_DistIncl) && m_DistIncl <= 0.001)
        m_DistIncl = VAL_NON_VALIDO;
    // Word 71 gives the point code; otherwise the code of the latest "09", "03" or "51" line is
    // used.
    m_CodePun = m_Parole.Testo(71);
    if (m_CodePun.empty())
        m_CodePun = m_CodeDef;
}

void CConvFileGsi::RigaStazione()
{
    m_bRigaSta = true;
    NomeDaRiga(m_NomeSta);
    // No word on a set-up line sets temperature or pressure, so values left by an earlier station
    // are cleared.
    m_Temper = m_Pressi = VAL_NON_VALIDO;
    m_AltStr = m_Parole.Numero(88, TGenere::Lunghezza, kDivLunghezza);
    m_IdenSta = m_Parole.Testo(71);
}

CConvFileGsi::TRecord CConvFileGsi::RigaInformazioni()
{
    // The sub-code: the last two characters of the code block's value.
    const std::string_view r = m_Parole.GetRiga();
    // The code block is the line's first word, up to its first blank. For example,
    // "410001+00000001" gives the value "00000001" and the sub-code "01".
    size_t fine = 0;
    while (fine < r.size() && !IsBlank(r[fine]))
        ++fine;
    std::string_view valore;
    bool meno = false;
    if (!CRigaGsi::Valore(r.substr(0, fine), valore, meno) || valore.size() < 2)
        return TRecord::Nessuno;
    const std::string_view sub = valore.substr(valore.size() - 2);
    if (sub == "01") {
        m_NomeSta = m_Parole.Testo(42);
        m_IdenSta = m_Parole.Testo(44);
        m_Temper = m_Pressi = VAL_NON_VALIDO;
        m_AltStr = m_Parole.Numero(43, TGenere::Lunghezza, kDivLunghezza);
    } else if (sub == "30") {
        m_NomeSta = m_Parole.Testo(42);
        m_IdenSta.clear();
        m_Temper = m_Pressi = VAL_NON_VALIDO;
        m_AltStr = m_Parole.Numero(44, TGenere::Lunghezza, kDivLunghezza);
        if (!EstValido(m_AltStr))
            m_AltStr = m_Parole.Numero(43, TGenere::Lunghezza, kDivLunghezza);
        else
            m_IdenSta = m_Parole.Testo(43);
    } else if (sub == "09" || sub == "03" || sub == "51") {
        // A line without word 43 leaves the default target height invalid.
        m_CodeDef = m_Parole.Testo(42);
        m_AltPriDef = m_Parole.Numero(43, TGenere::Lunghezza, kDivLunghezza);
        return TRecord::Nessuno;
    } else if (sub == "04" || sub == "50") {
        m_AltPriDef = m_Parole.Numero(42, TGenere::Lunghezza, kDivLunghezza);
        return TRecord::Nessuno;
    } else {
        return TRecord::Nessuno;
    }
    // Only the "01" and "30" branches reach here and make a station.
    m_bRigaSta = true;
    return TRecord::Stazione;
}

bool CConvFileGsi::HaMisure() const
{
    for (int wi : {21, 22, 31, 32, 33})
        if (m_Parole.HaParola(wi))
            return true;
    return false;
}

CConvFileGsi::TRecord CConvFileGsi::Converte(std::string_view riga)
{
    m_Parole.Divide(riga);
    const std::string_view r = m_Parole.GetRiga();
    // r has already lost a leading "*", so GSI-16 information lines match too.
    if (r.substr(0, 2) == "41")
        return RigaInformazioni();
    // A set-up: station coordinates (words 84 to 86), or an instrument
    // height (88) on a line without readings.
    const bool impianto = m_Parole.HaParola(84) || m_Parole.HaParola(85) || m_Parole.HaParola(86) ||
                          (m_Parole.HaParola(88) && !HaMisure());
    // An orientation line (word 25 ".34", in any unit) adds nothing, unless
    // it sets up a station.
    const std::string_view w25 = m_Parole.GetParola(25);
    // Divide never stores the line's first word, so an orientation word opening the line can only
    // be seen in r itself.
    if (!impianto && ((w25.size() >= 5 && w25.substr(2, 3) == ".34") || r.substr(0, 5) == "25.34"))
        return TRecord::Nessuno;
    // Set-up wins over readings: a line with word 84 and word 21 becomes a station, and its
    // readings are not read.
    if (impianto) {
        RigaStazione();
        return TRecord::Stazione;
    }
    if (!HaMisure()) {
        // Coordinates of a point (words 81 to 83) without readings: a known point.
        if (m_Parole.HaParola(81) && m_Parole.HaParola(82)) {
            // A known point needs valid E (81) and N (82); its height (83) may be invalid.
            // Otherwise the line falls through to Scarta.
            NomeDaRiga(m_NomePun);
            const double e = m_Parole.Numero(81, TGenere::Lunghezza, kDivLunghezza);
            const double n = m_Parole.Numero(82, TGenere::Lunghezza, kDivLunghezza);
            if (EstValido(e) && EstValido(n)) {
                AggiungeNoto(m_NomePun, m_Parole.Testo(71), e, n,
                             m_Parole.Numero(83, TGenere::Lunghezza, kDivLunghezza));
                return TRecord::Nessuno;
            }
        }
        // Blank lines are dropped silently. Any other line is reported, as the one skipped line in
        // LongLinesAreOneLine.
        if (!testoriga::Trim(r).empty())
            Scarta(riga, "nessuna misura GSI (parole 21, 22, 31, 32, 33)");
        return TRecord::Nessuno;
    }
    RigaPunto();
    return TRecord::Punto;
}

void CConvFileGsi::SalvaSta()
{
    // m_Parole still holds the line just converted, so words 84 to 86 below belong to that same
    // line.
    AggiungeSta(m_NomeSta, m_IdenSta, m_AltStr, m_Temper, m_Pressi);
    m_bStaImpianto = GetStaCorr() >= 0;
    // Station coordinates: the station is a known point.
    const double e = m_Parole.Numero(84, TGenere::Lunghezza, kDivLunghezza);
    const double n = m_Parole.Numero(85, TGenere::Lunghezza, kDivLunghezza);
    if (!m_NomeSta.empty() && EstValido(e) && EstValido(n))
        AggiungeNoto(m_NomeSta, std::string(), e, n, m_Parole.Numero(86, TGenere::Lunghezza, kDivLunghezza));
}

void CConvFileGsi::SalvaPun()
{
    // RigaPunto already turned distances of 1 mm or less into invalid. Valid ones are rounded to
    // 0.1 mm and target heights to 1 mm.
    double sd = m_DistIncl;
    if (sd == 0.0)
        sd = VAL_NON_VALIDO;
    else if (EstValido(sd))
        sd = ArrotondatoAtDec(sd, 4);
    const double th = EstValido(m_AltPri) ? ArrotondatoAtDec(m_AltPri, 3) : m_AltPri;
    // This is read before AggiungePun. If no station was current, m_bStaImpianto is cleared, so a
    // station current afterwards can take its height from word 88.
    const bool nuovaSta = GetStaCorr() < 0;
    AggiungePun(m_NomePun, m_CodePun, std::string(), th, sd, m_Zenit, m_Oriz);
    if (nuovaSta)
        m_bStaImpianto = false;
    // A station without set-up words takes the instrument height written on
    // its measurement lines (word 88).
    if (!m_bStaImpianto && GetStaCorr() >= 0)
        if (CSta* sta = m_pLib->GetStaAt(GetJobCorr(), GetStaCorr()); sta && !EstValido(sta->GetAltStr())) {
            double ih = m_Parole.Numero(88, TGenere::Lunghezza, kDivLunghezza);
            if (EstValido(ih))
                sta->SetAltStr(ArrotondatoAtDec(ih, 3));
        }
}

void CConvFileGsi::ConverteRiga(const std::string& riga)
{
    // Parsing into members and saving to the library are split, so SalvaSta and SalvaPun still
    // read the words of this line.
    const TRecord rec = Converte(riga);
    if (rec == TRecord::Stazione)
        SalvaSta();
    else if (rec == TRecord::Punto)
        SalvaPun();
}
