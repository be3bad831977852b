// SPDX-License-Identifier: MIT
// CCalcDsOr: settings and record of the reduction options.
#include "CalcDsOr.h"

#include <ChiaviOpz.h>
#include <fpstream.h>

namespace {
// The section of the settings file that holds these keys; reading and writing both use it, so they
// always address the same entries.
const char* const kSez = "CALC-DSOR";
}

struct ChiaviCalcDsOr {
    using C = CCalcDsOr;
    // Each entry binds a key name to a member and to the value it takes when the key is absent;
    // IndcRifr defaults to 0.14, and ValScala defaults to 1.0, so switching FattScal on alone
    // leaves distances unscaled.
    static constexpr ChiaveOpz<C> kChiavi[] = {
        {"SferRifr", &C::SferRifr, false},           {"RiduGeoi", &C::RiduGeoi, false},
        {"FattScal", &C::FattScal, false},           {"IndcRifr", &C::IndcRifr, 0.14},
        {"RaggTerr", &C::RaggTerr, 6372500.0},       {"QuotMedi", &C::QuotMedi, 0.0},
        {"ValScala", &C::ValScala, 1.0},
    };
};

CCalcDsOr::CCalcDsOr()
{
    // A new object starts from the saved settings; the copy constructor skips this and copies the
    // source's values instead.
    GetDaIni();
}

void CCalcDsOr::GetDaIni()
{
    chiavi_opz::LeggeDaIni<CCalcDsOr>(*this, CIniFile(), kSez, ChiaviCalcDsOr::kChiavi);
}

bool CCalcDsOr::SetInIni() const
{
    CIniFile ini;
    return chiavi_opz::ScriveInIni<CCalcDsOr>(*this, ini, kSez, ChiaviCalcDsOr::kChiavi);
}

bool CCalcDsOr::SalvaInFile(ofpstream& out, short v) const
{
    out.WriteBool(SferRifr);
    out.WriteBool(RiduGeoi);
    out.WriteDouble(IndcRifr);
    out.WriteDouble(RaggTerr);
    out.WriteDouble(QuotMedi);
    // The fields must be written in exactly the order LeggeDaFile reads them; records below
    // version 715 end after QuotMedi.
    if (v >= 715) {
        out.WriteBool(FattScal);
        out.WriteDouble(ValScala);
    }
    return out.good();
}

bool CCalcDsOr::LeggeDaFile(ifpstream& in, bool load, short v)
{
    // Reads go into a copy, so a short or failed read leaves this object untouched; with load
    // false the call only checks that the record can be read.
    CCalcDsOr r(*this);
    if (!in.ReadBoolB2(r.SferRifr) || !in.ReadBoolB2(r.RiduGeoi) || !in.ReadDouble(r.IndcRifr) ||
        !in.ReadDouble(r.RaggTerr) || !in.ReadDouble(r.QuotMedi))
        return false;
    if (v >= 715 && !(in.ReadBoolB2(r.FattScal) && in.ReadDouble(r.ValScala)))
        return false;
    if (load)
        *this = r;
    // This runs after the load decision. With v = 700 and load false, the other settings keep
    // their values, but FattScal becomes false and ValScala becomes 1.0.
    if (v < 715) {
        FattScal = false;
        ValScala = 1.0;
    }
    return true;
}
