// SPDX-License-Identifier: MIT
// Units of instrument values: degrees, DDD.MMSS, mil and feet to gon and metres.
#include "UnitaStrum.h"

#include <zor0util.h>

#include <algorithm>
#include <cmath>
#include <string>

// Accepts only an optional sign, integer digits and an optional dot with digits, after trimming.
// Any other character makes it invalid.
double GradiSessInGon(std::string_view campo)
{
    std::string t(campo);
    StringTrimBoth(t);
    size_t p = 0;
    bool neg = false;
    if (p < t.size() && (t[p] == '+' || t[p] == '-'))
        neg = t[p++] == '-';
    double gradi = 0.0;
    bool any = false;
    while (p < t.size() && t[p] >= '0' && t[p] <= '9') {
        gradi = gradi * 10.0 + (t[p++] - '0');
        any = true;
    }
    std::string frac;
    if (p < t.size() && t[p] == '.') {
        ++p;
        while (p < t.size() && t[p] >= '0' && t[p] <= '9')
            frac += t[p++];
    }
    if (p != t.size() || (!any && frac.empty()) || !EstValido(gradi))
        return VAL_NON_VALIDO;
    // Short fractions are padded with zeros, so "10.3" reads as 10°30'. For "10.30", minutes are
    // 30 and seconds 0, giving 10.5° and 11.6667 gon.
    frac.resize(std::max<size_t>(frac.size(), 4), '0');
    const double primi = (frac[0] - '0') * 10 + (frac[1] - '0');
    double secondi = (frac[2] - '0') * 10 + (frac[3] - '0');
    double scala = 0.1;
    // Digits after the fourth are decimals of a second. For "10.301525", seconds are 15 + 0.2 +
    // 0.05 = 15.25.
    for (size_t i = 4; i < frac.size() && scala > 1e-300; ++i, scala /= 10.0)
        secondi += (frac[i] - '0') * scala;
    const double deg = gradi + primi / 60.0 + secondi / 3600.0;
    const double gon = deg * 400.0 / 360.0;
    return neg ? -gon : gon;
}

double AngoloInGon(double v, TUniAng u)
{
    if (!EstValido(v))
        return v;
    switch (u) {
    case TUniAng::Gon:
        return v;
    case TUniAng::Gradi:
        return v * 400.0 / 360.0;
    case TUniAng::GradiSess:
        return VAL_NON_VALIDO;
    case TUniAng::Mil:
        // There are 6400 mil in a full circle, so 1600 mil gives 100 gon.
        return v * 400.0 / 6400.0;
    }
    return v;
}

double NumeroDaTesto(std::string_view testo)
{
    char buf[128];
    // A short text is copied with a terminating NUL into a stack buffer, which avoids building a
    // std::string.
    if (testo.size() < sizeof buf) {
        testo.copy(buf, testo.size());
        buf[testo.size()] = '\0';
        // A NUL inside the text ends the number there, as it ends the text.
        return DoubleDaArChar(buf);
    }
    return DoubleDaString(std::string(testo));
}

double AngoloDaTesto(std::string_view testo, TUniAng u)
{
    if (u == TUniAng::GradiSess)
        return GradiSessInGon(testo);
    return AngoloInGon(NumeroDaTesto(testo), u);
}

double LunghezzaInMetri(double v, TUniLun u)
{
    if (!EstValido(v) || u == TUniLun::Metri)
        return v;
    // Any unit other than metres is feet.
    return v * PIEDE_IN_METRI;
}

bool InclinataDaOrizDisl(double orizz, double disl, double& zenit, double& incl, TRegolaZenit regola)
{
    if (!EstValido(orizz) || !EstValido(disl)) {
        zenit = incl = VAL_NON_VALIDO;
        return false;
    }
    const bool arrotonda = regola == TRegolaZenit::Arrotondata;
    const double gonPerRad = arrotonda ? 63.66197722844561 : 200.0 / PI_DIECI_CIFRE;
    double z = 100.0;
    // A height difference of zero is a level sight, so the zenith is 100 gon.
    if (disl != 0.0) {
        // atan lies in ±100 gon. A negative difference gives a negative angle, and adding 200
        // moves it between 100 and 200. For example, orizz 10 and disl −10 give −50 gon, which
        // becomes 150.
        z = std::atan(orizz / disl) * gonPerRad;
        if (z < 0.0)
            z += 200.0;
    }
    zenit = arrotonda ? ArrotondatoAtDec(z, 4) : z;
    const double d = std::hypot(disl, orizz);
    // The slope distance is invalid when the hypotenuse is not a valid value.
    incl = !EstValido(d) ? VAL_NON_VALIDO : arrotonda ? ArrotondatoAtDec(d, 3) : d;
    return true;
}
