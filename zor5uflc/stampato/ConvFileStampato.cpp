// CConvFileStampato: reading the printed station listing.
#include "stampato/ConvFileStampato.h"

#include <zor0util.h>
#include <zor4dglc.h>

#include <algorithm>

namespace {
constexpr int IDS_IDENTIFICAZIONE = 11425;   // marks the identification in a station heading

// The length of the word at the start of s (up to a blank).
size_t LunghezzaParola(const std::string& s)
{
    const size_t b = s.find(' ');
    return b == std::string::npos ? s.size() : b;
}

void TogliBianchiIniziali(std::string& s)
{
    const size_t i = s.find_first_not_of(' ');
    s.erase(0, i == std::string::npos ? s.size() : i);
}

std::string Tratto(const std::string& s, size_t da, size_t a)
{
    std::string t = da < a && a <= s.size() ? s.substr(da, a - da) : std::string();
    StringTrimBoth(t);
    return t;
}
}  // namespace

CConvFileStampato::CConvFileStampato(CLibCmp& lib, std::string* nomeFile) : CConvRighe(lib, nomeFile) {}

void CConvFileStampato::Intestazioni(const std::string& riga)
{
    struct Parola {
        const char* inizio;
        int colonna;   // -1: none
        size_t togli;  // characters the heading word takes at most
    };
    static constexpr Parola kParole[] = {
        {"Pt", Nome, 5}, {"Hz", Hz, 2}, {"V ", Zenit, 2}, {"Di", Dist, 2},
        {"H.", AltPri, 5}, {"De", Descr, 11}, {"pp", -1, 2},
    };
    for (int& c : m_Col)
        c = -1;
    std::string resto = riga;
    int n = 1;
    for (TogliBianchiIniziali(resto); !resto.empty(); TogliBianchiIniziali(resto), ++n) {
        // A word shorter than its heading's count removes only itself.
        size_t togli = LunghezzaParola(resto);
        for (const Parola& p : kParole)
            if (resto.compare(0, 2, p.inizio) == 0) {
                if (p.colonna >= 0)
                    m_Col[p.colonna] = n;
                togli = std::min(togli, p.togli);
                break;
            }
        resto.erase(0, togli);
    }
}

void CConvFileStampato::Stazione(const std::string& riga, size_t p)
{
    std::string nome, iden;
    double altStr = VAL_NON_VALIDO;
    const size_t q = riga.find("H.Str", p);
    if (q != std::string::npos) {
        if (q > p + 10)
            nome = Tratto(riga, p + 10, q);
        const std::string marca = DglcGetString(IDS_IDENTIFICAZIONE);
        const size_t r = marca.empty() ? std::string::npos : riga.find(marca, q);
        if (r != std::string::npos) {
            if (r > q + 8)
                altStr = DoubleDaString(Tratto(riga, q + 8, r));
            iden = Tratto(riga, r + 19, riga.size());
        }
    }
    AggiungeSta(nome, iden, altStr, VAL_NON_VALIDO, VAL_NON_VALIDO);
}

void CConvFileStampato::Dati(const std::string& riga)
{
    std::string resto = riga;
    StringTrimBoth(resto);
    if (resto.empty() || resto.find(' ') == std::string::npos)
        return;
    std::string val[NuColonne];
    bool presente[NuColonne] = {};
    for (int n = 1; !resto.empty(); ++n) {
        const size_t fine = LunghezzaParola(resto);
        std::string token = resto.substr(0, fine);
        for (int c = 0; c < NuColonne; ++c)
            if (m_Col[c] == n) {
                // The description runs to the end of the line.
                val[c] = c == Descr ? resto : token;
                presente[c] = true;
            }
        if (m_Col[Descr] == n)
            break;
        resto.erase(0, fine);
        TogliBianchiIniziali(resto);
    }
    // Titles, dates and totals: no readings, no point.
    for (int c : {Hz, Zenit})
        if (m_Col[c] >= 0 && (!presente[c] || !EstValido(DoubleDaString(val[c]))))
            return;
    double sd = DoubleDaString(val[Dist]);
    if (sd == 0.0)
        sd = VAL_NON_VALIDO;
    StringTrimBoth(val[Descr]);
    AggiungePun(val[Nome], val[Descr], std::string(), DoubleDaString(val[AltPri]), sd, DoubleDaString(val[Zenit]),
                DoubleDaString(val[Hz]));
}

void CConvFileStampato::ConverteRiga(const std::string& riga)
{
    if (riga.find("=============") != std::string::npos || riga.find("-------------") != std::string::npos ||
        riga.find(" Pag.") != std::string::npos)
        return;
    if (const size_t p = riga.find("Stazione"); p != std::string::npos)
        Stazione(riga, p);
    else if (riga.find(" Hz ") != std::string::npos && riga.find(" V  ") != std::string::npos &&
             riga.find(" Di ") != std::string::npos)
        Intestazioni(riga);
    else
        Dati(riga);
}
