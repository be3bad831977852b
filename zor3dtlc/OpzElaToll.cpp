// SPDX-License-Identifier: MIT
// COpzElaToll: defaults, settings and record of the tolerances.
#include "OpzElaToll.h"

#include <fpstream.h>
#include <ChiaviOpz.h>

namespace {
const char* const kSez = "OPZ-ELA";

// Every setting with its default. Tolerances are kept in the settings file
// as value * factor, and their defaults are given in the file's units.
using T = COpzElaToll;
constexpr ChiaveOpz<T> kChiavi[] = {
    {"RicAutoOr", &T::RicAutoOr, true},           {"MedPtSemp", &T::MedPtSemp, false},
    {"CalcTolle", &T::CalcTolle, false},
    {"TlfPtDpDs", &T::TlfPtDpDs, 10.0, 1000},     {"TlpPtDpDs", &T::TlpPtDpDs, 1.0, 1000000},
    {"TlfPtDpAn", &T::TlfPtDpAn, 30.0, 10000},    {"TolPoliDs", &T::TolPoliDs, 6000.0, 1},
    {"TolPoliAn", &T::TolPoliAn, 1.0, 100},       {"TlfPoliQu", &T::TlfPoliQu, 5.0, 1000},
    {"TlpPoliQu", &T::TlpPoliQu, 5.0, 1000},      {"TolCalcCs", &T::TolCalcCs, 500.0, 1000},
    {"TolCalcCp", &T::TolCalcCp, 50.0, 1000},     {"TolCalcQu", &T::TolCalcQu, 50.0, 1000},
    // The height tolerances, last: books older than 661 had none of their own.
    {"AltMinPri", &T::AltMinPri, 1000.0, 1000},   {"AltMaxPri", &T::AltMaxPri, 5000.0, 1000},
    {"TlfPtDpQu", &T::TlfPtDpQu, 10.0, 1000},     {"TlpPtDpQu", &T::TlpPtDpQu, 1.0, 1000000},
};
constexpr std::size_t kPrimaTolleranzaQuota = 13;   // AltMinPri: from here on, absent before 661

// The file order of the fourteen doubles.
constexpr double COpzElaToll::*kOrdineFile[] = {
    &COpzElaToll::TlfPtDpDs, &COpzElaToll::TlpPtDpDs, &COpzElaToll::TlfPtDpAn, &COpzElaToll::TolPoliDs,
    &COpzElaToll::TolPoliAn, &COpzElaToll::TlfPoliQu, &COpzElaToll::TlpPoliQu, &COpzElaToll::TolCalcCs,
    &COpzElaToll::TolCalcCp, &COpzElaToll::TolCalcQu, &COpzElaToll::AltMinPri, &COpzElaToll::AltMaxPri,
    &COpzElaToll::TlfPtDpQu, &COpzElaToll::TlpPtDpQu,
};
}  // namespace

COpzElaToll::COpzElaToll()
{
    RisettaOpz();
    GetDaIni();
}

void COpzElaToll::RisettaOpz()
{
    chiavi_opz::Risetta<T>(*this, kChiavi);
}

void COpzElaToll::GetDaIni()
{
    chiavi_opz::LeggeDaIni<T>(*this, CIniFile(), kSez, kChiavi);
}

bool COpzElaToll::SetInIni() const
{
    CIniFile ini;
    return chiavi_opz::ScriveInIni<T>(*this, ini, kSez, kChiavi);
}

bool COpzElaToll::SalvaInFile(ofpstream& out, short v) const
{
    out.WriteBool(RicAutoOr);
    out.WriteBool(CalcTolle);
    for (auto f : kOrdineFile)
        out.WriteDouble(this->*f);
    if (v >= 691)
        out.WriteBool(MedPtSemp);
    return out.good();
}

bool COpzElaToll::LeggeDaFile(ifpstream& in, bool load, short v)
{
    COpzElaToll r(*this);
    if (!in.ReadBoolB2(r.RicAutoOr) || !in.ReadBoolB2(r.CalcTolle))
        return false;
    for (auto f : kOrdineFile)
        if (!in.ReadDouble(r.*f))
            return false;
    if (v >= 691 && !in.ReadBoolB2(r.MedPtSemp))
        return false;
    if (v < 661)   // books of that age had no height tolerances of their own: the defaults
        chiavi_opz::Risetta<T>(r, std::span(kChiavi).subspan(kPrimaTolleranzaQuota));
    if (load)
        *this = r;
    return true;
}
