// SPDX-License-Identifier: MIT
// COpzDisPunGps and COpzListDisGps: defaults, settings and records.
#include "OpzListDisGps.h"

#include <fpstream.h>
#include <zor1inif.h>

namespace {
// One table drives reset, reading and writing, so a new entry is covered by all three. Each entry
// gives the settings key, the member it fills and its default.
struct Chiave {
    const char* key;
    int16_t COpzDisEgn::*field;
    int16_t def;
};
constexpr Chiave kChiavi[] = {{"ColSimb", &COpzDisEgn::ColSimb, 3}, {"ColNome", &COpzDisEgn::ColNome, 3},
                              {"ColDesc", &COpzDisEgn::ColDesc, 3}, {"ColQuot", &COpzDisEgn::ColQuot, 3},
                              {"TipoSimb", &COpzDisEgn::TipoSimb, 1}};
}  // namespace

COpzDisPunGps::COpzDisPunGps() : COpzDisEgn(INI_KEY_DIS_GPS)
{
    // In a constructor this call runs this class's version; the qualified name makes that
    // explicit.
    COpzDisPunGps::doRisettaOpz();
}

void COpzDisPunGps::doRisettaOpz()
{
    // The base is reset first, then the table's fields are set to their defaults.
    COpzDisEgn::doRisettaOpz();
    for (const Chiave& k : kChiavi)
        this->*k.field = k.def;
}

void COpzDisPunGps::doGetDaIni()
{
    COpzDisEgn::doGetDaIni();
    CIniFile ini;
    // All keys are read from the section named by GetIniKeyFull.
    const std::string sez = GetIniKeyFull();
    for (const Chiave& k : kChiavi)
        this->*k.field = ini.GetShort(sez.c_str(), k.key, k.def);
}

void COpzDisPunGps::doSetInIni() const
{
    COpzDisEgn::doSetInIni();
    CIniFile ini;
    const std::string sez = GetIniKeyFull();
    for (const Chiave& k : kChiavi)
        ini.WriteShort(sez.c_str(), k.key, this->*k.field);
}

COpzListDisGps::COpzListDisGps(COpzListDisEgn* common) : COpzListDisEgn(common, INI_KEY_DIS_GPS)
{
    // The point set is inserted at position 0, which GetOpzPun relies on. Its settings are read
    // before insertion.
    COpzListDisEgn::GetDaIni();
    auto set = std::make_unique<COpzDisPunGps>();
    set->SetNomeOpz("Punti GPS");
    set->GetDaIni();
    InsOpzNorAt(std::move(set), 0);
}

COpzListDisGps::~COpzListDisGps() = default;

// Below 720 the list record is the older form: the data list alone, the
// option sets keep what they hold.
bool COpzListDisGps::SalvaInFile(ofpstream& out, short v) const
{
    // From 720 the full list record is used; below 720 the data list alone.
    if (v >= 720)
        return COpzListDisEgn::SalvaInFile(out, v);
    return SalvaInFileDataList(out, v);
}

bool COpzListDisGps::LeggeDaFile(ifpstream& in, bool load, short v)
{
    if (v >= 720)
        return LeggeDaFileOpzExist(in, load, v);
    // The older form is read into a copy of this list and assigned only when the whole record was
    // read.
    COpzListDisGps r(*this);
    if (!r.LeggeDaFileDataList(in, true, v))
        return false;
    if (load)
        AssegnaValori(r);
    return true;
}

void COpzListDisGps::AssegnaValori(const COpzListDisGps& o)
{
    // The self-assignment check stops CopiaDataList and the set copies from running on the same
    // list.
    if (&o == this)
        return;
    CopiaDataList(o);
    // Sets are copied up to the shorter of the two counts, by value into this list's existing
    // objects. Extra sets on either side are left as they are.
    for (int i = 0; i < GetNuOpzNor() && i < o.GetNuOpzNor(); ++i)
        *GetOpzNor(i) = *o.GetOpzNor(i);
}
