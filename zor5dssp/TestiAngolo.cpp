// SPDX-License-Identifier: MIT
// The plan-angle texts of the table: rounded first, then split.
#include "zor5dssp.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {
std::string DueCifre(long long v)
{
    return (v < 10 ? "0" : "") + std::to_string(v);
}
}  // namespace

TTestiAngolo TestiAngoloPlan(double gon, int decimali)
{
    TTestiAngolo t;
    if (!std::isfinite(gon))
        return t;
    decimali = decimali < 0 ? 0 : decimali > 8 ? 8 : decimali;
    long long scala = 1;
    for (int i = 0; i < decimali; ++i)
        scala *= 10;
    const bool negativo = gon < 0;
    // In gon: the rounded whole count of the last decimal, split into its two parts.
    const long long unita = std::llround(std::fabs(gon) * static_cast<double>(scala));
    const std::string segno = negativo && unita > 0 ? "-" : "";
    t.gonIntero = segno + std::to_string(unita / scala);
    if (decimali > 0) {
        std::string d = std::to_string(unita % scala);
        t.gonDecimali = "." + std::string(static_cast<std::size_t>(decimali) - d.size(), '0') + d;
    }
    // In degrees: rounded to whole seconds, which carry into minutes and degrees.
    const long long secondi = std::llround(std::fabs(gon) * 0.9 * 3600.0);
    const std::string segnoG = negativo && secondi > 0 ? "-" : "";
    t.gradi = segnoG + std::to_string(secondi / 3600);
    t.primiSecondi = DueCifre((secondi / 60) % 60) + "'" + DueCifre(secondi % 60) + "''";
    return t;
}
