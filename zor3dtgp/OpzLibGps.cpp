// SPDX-License-Identifier: MIT
// COpzLibGps: settings and record.
#include "OpzLibGps.h"

#include <fpstream.h>
#include <zor1inif.h>

namespace {
const char* const kSez = "OPZ-GPS-VAR";
}

COpzLibGps::COpzLibGps()
{
    // File2Do3D comes from the settings file and defaults to true when the key is missing.
    GetDaIni();
}

void COpzLibGps::GetDaIni()
{
    CIniFile ini;
    // File2Do3D is the only option kept in the settings file; CdElab and the two flags live only
    // in the book record.
    File2Do3D = ini.GetBool(kSez, "File2Do3D", true);
}

bool COpzLibGps::SetInIni() const
{
    CIniFile ini;
    return ini.WriteBool(kSez, "File2Do3D", File2Do3D);
}

bool COpzLibGps::SalvaInFile(ofpstream& out) const
{
    out.WriteInt16(CdElab);
    out.WriteBool(File2Do3D);
    out.WriteBool(Flag2);
    out.WriteBool(Flag3);
    return out.good();
}

bool COpzLibGps::LeggeDaFile(ifpstream& in, bool load)
{
    int16_t cd = 0;
    bool f1 = false, f2 = false, f3 = false;
    // All four values are read before any is assigned. With load false the bytes are still
    // consumed, which skips the record.
    if (!in.ReadInt16(cd) || !in.ReadBoolB2(f1) || !in.ReadBoolB2(f2) || !in.ReadBoolB2(f3))
        return false;
    if (load) {
        CdElab = cd;
        File2Do3D = f1;
        Flag2 = f2;
        Flag3 = f3;
    }
    return true;
}
