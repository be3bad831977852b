// SPDX-License-Identifier: MIT
// CConvFileStampato: reading the printed station listing.
#include "stampato/ConvFileStampato.h"

#include "TestoRiga.h"

#include <zor0util.h>
#include <zor4dglc.h>

#include <algorithm>
#include <string_view>

namespace {
constexpr int IDS_IDENTIFICAZIONE = 11425;   // marks the identification in a station heading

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
    std::string_view resto = riga;
    const auto togliBianchi = [&resto] {
        const size_t i = resto.find_first_not_of(' ');
        resto.remove_prefix(i == std::string_view::npos ? resto.size() : i);
    };
    int n = 1;
    for (togliBianchi(); !resto.empty(); togliBianchi(), ++n) {
        // A word shorter than its heading's count removes only itself.
        size_t togli = std::min(resto.find(' '), resto.size());
        for (const Parola& p : kParole)
            if (resto.substr(0, 2) == p.inizio) {
                if (p.colonna >= 0)
                    m_Col[p.colonna] = n;
                togli = std::min(togli, p.togli);
                break;
            }
        resto.remove_prefix(togli);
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
    // Tokens are taken by moving a view along the line (never by erasing its
    // front), so a long line costs its length once.
    std::string_view resto = testoriga::Trim(riga);
    const auto togliBianchi = [&resto] {
        const size_t i = resto.find_first_not_of(' ');
        resto.remove_prefix(i == std::string_view::npos ? resto.size() : i);
    };
    if (resto.empty() || resto.find(' ') == std::string_view::npos)
        return;
    std::string_view val[NuColonne];
    bool presente[NuColonne] = {};
    for (int n = 1; !resto.empty(); ++n) {
        const size_t fine = std::min(resto.find(' '), resto.size());
        const std::string_view token = resto.substr(0, fine);
        for (int c = 0; c < NuColonne; ++c)
            if (m_Col[c] == n) {
                // The description runs to the end of the line.
                val[c] = c == Descr ? resto : token;
                presente[c] = true;
            }
        if (m_Col[Descr] == n)
            break;
        resto.remove_prefix(fine);
        togliBianchi();
    }
    const auto numero = [](std::string_view t) { return DoubleDaString(std::string(t)); };
    // Titles, dates and totals hold no readings and add no point. A line
    // whose readings' columns hold at least two numbers (or "-", a reading
    // not taken) is an observation: when its horizontal reading or zenith
    // angle is not a number it cannot be used, and is reported.
    int letture = 0;
    for (int c : {Hz, Zenit, Dist})
        if (m_Col[c] >= 0 && presente[c] && (val[c] == "-" || EstValido(numero(val[c]))))
            ++letture;
    for (int c : {Hz, Zenit})
        if (m_Col[c] >= 0 && (!presente[c] || !EstValido(numero(val[c])))) {
            if (letture >= 2)
                Scarta(riga, c == Hz ? "lettura orizzontale non numerica" : "angolo zenitale non numerico");
            return;
        }
    double sd = numero(val[Dist]);
    if (sd == 0.0)
        sd = VAL_NON_VALIDO;
    std::string descr(val[Descr]);
    StringTrimBoth(descr);
    AggiungePun(std::string(val[Nome]), descr, std::string(), numero(val[AltPri]), sd, numero(val[Zenit]),
                numero(val[Hz]));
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
