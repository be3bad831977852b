// SPDX-License-Identifier: MIT
// CConvFileM5: labelled "|" fields into stations and points.
#include "m5/ConvFileM5.h"

#include "TestoRiga.h"
#include "UnitaStrum.h"

#include <zor0util.h>

namespace {
using testoriga::IsBlank;
using testoriga::Trim;

// The first blank-free run of the text (after leading blanks), and in `resto`
// what follows it.
std::string_view PrimaParola(std::string_view s, std::string_view* resto = nullptr)
{
    s = Trim(s);
    size_t n = 0;
    while (n < s.size() && !IsBlank(s[n]))
        ++n;
    if (resto)
        *resto = s.substr(n);
    return s.substr(0, n);
}

// The field opened by `etichetta`: from the label to the next "|" (or the
// line's end). Empty, with `trovato` false, when the line has no such label.
std::string_view Campo(std::string_view riga, std::string_view etichetta, bool* trovato = nullptr)
{
    const size_t p = riga.find(etichetta);
    if (trovato)
        *trovato = p != std::string_view::npos;
    if (p == std::string_view::npos)
        return {};
    const size_t fine = riga.find('|', p + 1);
    return riga.substr(p, fine == std::string_view::npos ? std::string_view::npos : fine - p);
}

// Characters from `scarto` on of a field, trimmed; empty past its end.
std::string_view Dopo(std::string_view campo, size_t scarto)
{
    return scarto < campo.size() ? Trim(campo.substr(scarto)) : std::string_view();
}

bool Uguale(std::string_view a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        char d = b[i];
        if (d >= 'a' && d <= 'z')
            d = static_cast<char>(d - 'a' + 'A');
        if (c != d)
            return false;
    }
    return i == a.size() && b[i] == '\0';
}

enum class TGenere { Angolo, Lunghezza };

// The value of a labelled field (a number, then its unit word) in gon or
// metres; invalid when the field is missing or holds no number.
double Numero(std::string_view riga, std::string_view etichetta, TGenere genere)
{
    std::string_view unita;
    const std::string_view valore = PrimaParola(Dopo(Campo(riga, etichetta), 3), &unita);
    unita = PrimaParola(unita);
    if (genere == TGenere::Lunghezza) {
        const double v = NumeroDaTesto(valore);
        return LunghezzaInMetri(v, Uguale(unita, "ft") ? TUniLun::Piedi : TUniLun::Metri);
    }
    TUniAng u = TUniAng::Gon;
    if (Uguale(unita, "DMS"))
        u = TUniAng::GradiSess;
    else if (Uguale(unita, "deg"))
        u = TUniAng::Gradi;
    else if (Uguale(unita, "mil"))
        u = TUniAng::Mil;
    return AngoloDaTesto(valore, u);
}
}  // namespace

CConvFileM5::CConvFileM5(CLibCmp& lib, std::string* nomeFile) : CConvRighe(lib, nomeFile) {}

CConvFileM5::~CConvFileM5() = default;

void CConvFileM5::Salva()
{
    if (m_Sta != m_StaPrec) {
        const double t = DoubleDaString(m_IdenSta);
        AggiungeSta(m_Sta, m_IdenSta, m_AltStr, t, t);
    }
    AggiungePun(m_NomePun, m_CodePun, std::string(), m_AltPri, m_DistIncl, m_Zenit, m_Oriz);
    m_StaPrec = m_Sta;
}

void CConvFileM5::ConverteRiga(const std::string& testo)
{
    const std::string_view riga = testo;
    bool hp = false;
    bool hs = false;
    Campo(riga, "|hp ", &hp);
    Campo(riga, "|hs ", &hs);
    if (hp || hs) {
        // A height line changes the heights it carries, and only those.
        if (hp)
            m_AltPri = Numero(riga, "|hp ", TGenere::Lunghezza);
        if (hs)
            m_AltStr = Numero(riga, "|hs ", TGenere::Lunghezza);
        return;
    }
    bool th = false;
    bool ih = false;
    Campo(riga, "|th ", &th);
    Campo(riga, "|ih ", &ih);
    if (th || ih) {
        if (th)
            m_AltPri = Numero(riga, "|th ", TGenere::Lunghezza);
        if (ih)
            m_AltStr = Numero(riga, "|ih ", TGenere::Lunghezza);
        return;
    }
    bool pi = false;
    const std::string_view blocco = Campo(riga, "|PI", &pi);
    if (riga.size() < 3 || !pi)
        return;
    // Station, point and code come from the "|PI" block alone.
    const std::string_view sta = PrimaParola(Dopo(blocco, 4));
    if (sta.empty() || sta.front() == '|')
        return;
    const bool sd = riga.find("|SD") != std::string_view::npos;
    const bool hd = riga.find("|HD") != std::string_view::npos;
    if (sd && m_bInclinate) {
        m_DistIncl = Numero(riga, "|SD ", TGenere::Lunghezza);
        m_Oriz = Numero(riga, "|Hz ", TGenere::Angolo);
        m_Zenit = Numero(riga, "|V1 ", TGenere::Angolo);
        m_bOrizzontali = false;
    } else if (hd && m_bOrizzontali) {
        const double orizz = Numero(riga, "|HD ", TGenere::Lunghezza);
        m_Oriz = Numero(riga, "|Hz ", TGenere::Angolo);
        const double disl = Numero(riga, "|h ", TGenere::Lunghezza);
        m_bInclinate = false;
        InclinataDaOrizDisl(orizz, disl, m_Zenit, m_DistIncl);
        m_iAvviso = 1;
    } else {
        // Coordinates a recorder wrote for a point: the point information of
        // these lines is laid out as each instrument pleases, so no name can
        // be read from it for a known point.
        if (!sd && !hd && riga.find("|X ") != std::string_view::npos && riga.find("|Y ") != std::string_view::npos)
            Scarta(riga, "coordinate X, Y di un punto: il formato 14 legge solo le misure (SD, HD)");
        return;
    }
    m_Sta.assign(sta);
    m_NomePun.assign(PrimaParola(Dopo(blocco, 9)));
    m_CodePun.assign(Dopo(blocco, 16));
    Salva();
}
