// SPDX-License-Identifier: MIT
// CRigaGsi: GSI words and the units of their values.
#include "gsi/ParoleGsi.h"

#include "TestoRiga.h"
#include "UnitaStrum.h"

#include <zor0util.h>

#include <cmath>

namespace {
using testoriga::IsBlank;

bool IsDigit(char c)
{
    // The character codes are compared directly, so neither the locale nor the signedness of char
    // affects the result.
    return c >= '0' && c <= '9';
}

// Powers of ten of the divisors below, exact.
constexpr double kDieci[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0};

// DDD.MMSSs written as whole digits with five implied decimals, in gon;
// invalid when the value holds anything but digits.
double GradiSessGsi(std::string_view cifre)
{
    // At most 64 digits, plus a "." and a leading "0", are written, within 80.
    char buf[80];
    if (cifre.empty() || cifre.size() > 64)
        return VAL_NON_VALIDO;
    for (char c : cifre)
        if (!IsDigit(c))
            return VAL_NON_VALIDO;
    // The last five digits are the decimals. "04530000" gives intere 3 and "045.30000", which is
    // 45 degrees 30 minutes. "00000001" gives "000.00001".
    const size_t intere = cifre.size() > 5 ? cifre.size() - 5 : 0;
    size_t n = 0;
    if (intere == 0)
        buf[n++] = '0';
    for (size_t i = 0; i < intere; ++i)
        buf[n++] = cifre[i];
    buf[n++] = '.';
    // Values shorter than five digits are padded after the point, so "1" gives "0.00001".
    for (size_t k = cifre.size(); k < 5; ++k)
        buf[n++] = '0';
    for (size_t i = intere; i < cifre.size(); ++i)
        buf[n++] = cifre[i];
    return GradiSessInGon(std::string_view(buf, n));
}
}  // namespace

void CRigaGsi::Divide(std::string_view riga)
{
    // Only the indices stored by the previous line are reset, not all 100 slots.
    for (int i = 0; i < nuUsate_; ++i)
        parole_[usate_[i]] = std::string_view();
    nuUsate_ = 0;
    if (!riga.empty() && riga[0] == '*')
        riga.remove_prefix(1);
    riga_ = riga;
    const size_t n = riga.size();
    size_t i = 0;
    while (i < n) {
        // A word at index 0, the line's first word, is never stored, so "11" and "41" never appear
        // as words.
        const bool dopoBlank = i > 0;   // every word but one at the line's start follows a blank
        const size_t inizio = i;
        while (i < n && !IsBlank(riga[i]))
            ++i;
        // Only words starting with two digits get an index. Short words and words like "x" are
        // ignored.
        if (dopoBlank && i - inizio >= 2 && IsDigit(riga[inizio]) && IsDigit(riga[inizio + 1])) {
            const int wi = (riga[inizio] - '0') * 10 + (riga[inizio + 1] - '0');
            // When an index repeats, the first word is kept.
            if (parole_[wi].data() == nullptr) {
                parole_[wi] = riga.substr(inizio, i - inizio);
                usate_[nuUsate_++] = static_cast<uint8_t>(wi);
            }
        }
        while (i < n && IsBlank(riga[i]))
            ++i;
    }
}

bool CRigaGsi::Valore(std::string_view parola, std::string_view& valore, bool& meno)
{
    size_t segno = std::string_view::npos;
    // The search starts at index 1, so a sign at index 0 is skipped. The first sign found wins:
    // "87+1500" has its sign at 2 and the value "1500".
    for (size_t i = 1; i < parola.size(); ++i)
        if (parola[i] == '+' || parola[i] == '-') {
            segno = i;
            break;
        }
    if (segno == std::string_view::npos)
        return false;
    meno = parola[segno] == '-';
    valore = testoriga::Trim(parola.substr(segno + 1));
    return true;
}

double CRigaGsi::NumeroDiParola(std::string_view parola, TGenere genere, double divisore)
{
    std::string_view valore;
    bool meno = false;
    if (!Valore(parola, valore, meno))
        return VAL_NON_VALIDO;
    // The unit is the sixth character, when it comes before the sign.
    const char unita = valore.data() - parola.data() > 6 ? parola[5] : '.';
    return Scala(valore, meno, unita, genere, divisore);
}

double CRigaGsi::Scala(std::string_view valore, bool meno, char unita, TGenere genere, double divisore)
{
    if (valore.empty())
        return VAL_NON_VALIDO;
    double v = VAL_NON_VALIDO;
    // For example, "21.323+09000000" reads 9000000 / 100000 = 90 degrees, which is 100 gon.
    // "31..01+00010000" reads 10 ft, which is 3.048 m.
    if (genere == TGenere::Angolo) {
        if (unita == '4') {
            v = GradiSessGsi(valore);
        } else {
            TUniAng u = TUniAng::Gon;
            double d = divisore;
            switch (unita) {
            case '2': d = kDieci[5]; break;
            case '3': u = TUniAng::Gradi; d = kDieci[5]; break;
            case '5': u = TUniAng::Mil; d = kDieci[4]; break;
            default: break;
            }
            const double n = NumeroDaTesto(valore);
            v = EstValido(n) ? AngoloInGon(n / d, u) : VAL_NON_VALIDO;
        }
    } else {
        TUniLun u = TUniLun::Metri;
        double d = divisore;
        switch (unita) {
        case '0': d = kDieci[3]; break;
        case '1': u = TUniLun::Piedi; d = kDieci[3]; break;
        case '6': d = kDieci[4]; break;
        case '7': u = TUniLun::Piedi; d = kDieci[4]; break;
        case '8': d = kDieci[5]; break;
        default: break;
        }
        const double n = NumeroDaTesto(valore);
        v = EstValido(n) ? LunghezzaInMetri(n / d, u) : VAL_NON_VALIDO;
    }
    // An invalid value is returned before the sign is applied, so "-" never negates the invalid
    // marker.
    if (!EstValido(v))
        return VAL_NON_VALIDO;
    return meno ? -v : v;
}

double CRigaGsi::Numero(int wi, TGenere genere, double divisore) const
{
    if (!HaParola(wi))
        return VAL_NON_VALIDO;
    return NumeroDiParola(parole_[wi], genere, divisore);
}

std::string CRigaGsi::Testo(int wi) const
{
    std::string out;
    if (!HaParola(wi))
        return out;
    const std::string_view p = parole_[wi];
    // Only "+" starts the text here, unlike Valore. "42....+000ST-01" gives "ST01", and a word
    // with only a "-" gives an empty text.
    const size_t piu = p.find('+', 1);
    if (piu == std::string_view::npos)
        return out;
    const std::string_view t = testoriga::TogliZeriIniziali(p.substr(piu + 1));
    out.reserve(t.size());
    for (char c : t)
        if (c != '-')
            out += c;
    return out;
}
