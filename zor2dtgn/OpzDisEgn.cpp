// SPDX-License-Identifier: MIT
// COpzDisEgn: resets, settings and the option-set record.
#include "OpzDisEgn.h"

#include "fpstream.h"

#include <zor1inif.h>

namespace {
// Binds a settings key to an int16 member and its default, so reset, load and store can walk one
// table instead of naming each field.
struct ChiaveShort {
    const char* key;
    int16_t COpzDisEgn::*field;
    int16_t def;
};
struct ChiaveDouble {
    const char* key;
    double COpzDisEgn::*field;
    double def;
};
struct ChiaveTesto {
    const char* key;
    std::string COpzDisEgn::*field;
};

// Each entry gives the key, the member, and the value that doRisettaOpz assigns and doGetDaIni
// passes to GetShort as its default.
constexpr ChiaveShort kShort[] = {
    {"VisSimb", &COpzDisEgn::VisSimb, 1}, {"VisNome", &COpzDisEgn::VisNome, 1},
    {"VisDesc", &COpzDisEgn::VisDesc, 0}, {"VisQuot", &COpzDisEgn::VisQuot, 0},
    {"ColSimb", &COpzDisEgn::ColSimb, 3}, {"ColNome", &COpzDisEgn::ColNome, 3},
    {"ColDesc", &COpzDisEgn::ColDesc, 3}, {"ColQuot", &COpzDisEgn::ColQuot, 3},
    {"TipoSimb", &COpzDisEgn::TipoSimb, 1},
};
constexpr ChiaveDouble kDouble[] = {
    {"DimSimb", &COpzDisEgn::DimSimb, 1.0},   {"DimNome", &COpzDisEgn::DimNome, 1.0},
    {"DimDesc", &COpzDisEgn::DimDesc, 1.0},   {"DimQuot", &COpzDisEgn::DimQuot, 1.0},
    {"XPosNome", &COpzDisEgn::XPosNome, 1.0}, {"XPosDesc", &COpzDisEgn::XPosDesc, 1.0},
    {"XPosQuot", &COpzDisEgn::XPosQuot, 1.0}, {"YPosNome", &COpzDisEgn::YPosNome, -0.5},
    {"YPosDesc", &COpzDisEgn::YPosDesc, 0.8}, {"YPosQuot", &COpzDisEgn::YPosQuot, -1.8},
    {"ARotSimb", &COpzDisEgn::ARotSimb, 0.0}, {"ARotNome", &COpzDisEgn::ARotNome, 0.0},
    {"ARotDesc", &COpzDisEgn::ARotDesc, 0.0}, {"ARotQuot", &COpzDisEgn::ARotQuot, 0.0},
};
// Text entries carry no default: reset and load both use "STANDARD" for every one of them.
constexpr ChiaveTesto kTesto[] = {
    {"StiNome", &COpzDisEgn::StiNome}, {"StiDesc", &COpzDisEgn::StiDesc}, {"StiQuot", &COpzDisEgn::StiQuot}};

// The ten doubles of the record, in file order.
constexpr double COpzDisEgn::*kRecDouble[] = {
    &COpzDisEgn::DimSimb,  &COpzDisEgn::DimNome,  &COpzDisEgn::DimDesc,  &COpzDisEgn::DimQuot,
    &COpzDisEgn::XPosNome, &COpzDisEgn::XPosDesc, &COpzDisEgn::XPosQuot, &COpzDisEgn::YPosNome,
    &COpzDisEgn::YPosDesc, &COpzDisEgn::YPosQuot,
};
// The four rotations are kept apart from kRecDouble because the record holds them only from
// version 715, after the name and the bool.
constexpr double COpzDisEgn::*kRecRot[] = {&COpzDisEgn::ARotSimb, &COpzDisEgn::ARotNome,
                                           &COpzDisEgn::ARotDesc, &COpzDisEgn::ARotQuot};
}  // namespace

// The order matters: SetNomeOpz must build IniKeyFull before doGetDaIni reads the section. For
// example, base "Lib" gives the section "Lib_Nuovo". The qualified calls run this class's
// versions.
COpzDisEgn::COpzDisEgn(const char* iniKeyBase)
{
    for (int16_t& s : Switch)
        s = 1;
    Spazio = "Mondo";
    // A null base becomes an empty one, cut to MAX_INI_KEY characters.
    IniKeyBase = std::string(iniKeyBase ? iniKeyBase : "").substr(0, MAX_INI_KEY);
    SetNomeOpz("Nuovo");
    COpzDisEgn::doRisettaOpz();
    COpzDisEgn::doGetDaIni();
}

COpzDisEgn::~COpzDisEgn() = default;

std::unique_ptr<COpzDisEgn> COpzDisEgn::Clone() const
{
    // The defaulted copy constructor copies every member, including Switch, NomeOpz and both INI
    // keys.
    return std::make_unique<COpzDisEgn>(*this);
}

// Resets values only. NomeOpz, IniKeyBase and IniKeyFull keep their current values.
void COpzDisEgn::doRisettaOpz()
{
    for (const ChiaveShort& c : kShort)
        this->*c.field = c.def;
    for (const ChiaveDouble& c : kDouble)
        this->*c.field = c.def;
    for (const ChiaveTesto& c : kTesto)
        this->*c.field = "STANDARD";
    Spazio = "Mondo";
    for (int16_t& s : Switch)
        s = 1;
}

// Reads only the keys in the three tables. NomeOpz, Spazio and Switch are not read here, although
// doSetInIni writes NomeOpz.
void COpzDisEgn::doGetDaIni()
{
    CIniFile ini;
    const char* sez = IniKeyFull.c_str();
    for (const ChiaveShort& c : kShort)
        this->*c.field = ini.GetShort(sez, c.key, c.def);
    for (const ChiaveDouble& c : kDouble)
        this->*c.field = ini.GetDouble(sez, c.key, c.def);
    for (const ChiaveTesto& c : kTesto)
        this->*c.field = ini.GetString(sez, c.key, std::string("STANDARD"));
}

void COpzDisEgn::doSetInIni() const
{
    CIniFile ini;
    const char* sez = IniKeyFull.c_str();
    ini.WriteString(sez, "NomeOpz", NomeOpz.c_str());
    for (const ChiaveShort& c : kShort)
        ini.WriteShort(sez, c.key, this->*c.field);
    for (const ChiaveTesto& c : kTesto)
        ini.WriteString(sez, c.key, (this->*c.field).c_str());
    for (const ChiaveDouble& c : kDouble)
        ini.WriteDouble(sez, c.key, this->*c.field);
}

void COpzDisEgn::SetInIniIfNotIsIn() const
{
    CIniFile ini;
    // -1 is not a default in kShort, so getting it back means the section has no "VisSimb" key
    // yet.
    if (ini.GetShort(IniKeyFull.c_str(), "VisSimb", -1) == -1)
        SetInIni();
}

void COpzDisEgn::RifaIniKeyFull()
{
    // For example, "Lib" and "Nuovo" give "Lib_Nuovo". The joined key is cut to MAX_INI_KEY
    // characters.
    IniKeyFull = (IniKeyBase + "_" + NomeOpz).substr(0, MAX_INI_KEY);
}

void COpzDisEgn::SetNomeOpz(const std::string& name)
{
    NomeOpz = name;
    RifaIniKeyFull();
}

void COpzDisEgn::SetIniKeyBase(const char* base)
{
    IniKeyBase = std::string(base ? base : "").substr(0, MAX_INI_KEY);
    RifaIniKeyFull();
}

bool COpzDisEgn::SalvaInFile(ofpstream& out, short /*v*/) const
{
    // The version always comes from the stream; the parameter is ignored.
    const short v = out.GetVersion();
    // The nine int16 values are written in this fixed order. Their 18 bytes match the 9 * 2 term
    // of DimMinRecord.
    for (int16_t s : {VisSimb, VisNome, VisDesc, VisQuot, ColSimb, ColNome, ColDesc, ColQuot, TipoSimb})
        out.WriteInt16(s);
    out.WriteString(StiNome);
    out.WriteString(StiDesc);
    out.WriteString(StiQuot);
    for (auto f : kRecDouble)
        out.WriteDouble(this->*f);
    // The version gates must match LeggeDaFile and DimMinRecord. Version 710 adds Spazio; version
    // 715 adds the name, a bool and the rotations.
    if (v >= 710)
        out.WriteString(Spazio);
    if (v >= 715) {
        out.WriteString(NomeOpz);
        // This writes a placeholder bool, always false. LeggeDaFile reads it and discards it.
        out.WriteBool(false);
        for (auto f : kRecRot)
            out.WriteDouble(this->*f);
    }
    return out.good();
}

bool COpzDisEgn::LeggeDaFile(ifpstream& in, bool load, short /*v*/)
{
    const short v = in.GetVersion();
    // Everything is read into the copy r, so a failure partway leaves *this untouched.
    COpzDisEgn r(*this);
    for (int16_t* s : {&r.VisSimb, &r.VisNome, &r.VisDesc, &r.VisQuot, &r.ColSimb, &r.ColNome, &r.ColDesc,
                       &r.ColQuot, &r.TipoSimb})
        if (!in.ReadInt16(*s))
            return false;
    if (!in.ReadString(r.StiNome) || !in.ReadString(r.StiDesc) || !in.ReadString(r.StiQuot))
        return false;
    for (auto f : kRecDouble)
        if (!in.ReadDouble(r.*f))
            return false;
    if (v >= 710 && !in.ReadString(r.Spazio))
        return false;
    // Records older than 715 carry no name, so the set keeps its current one.
    std::string nome = NomeOpz;
    if (v >= 715) {
        bool ignorato = false;
        if (!in.ReadString(nome) || !in.ReadBoolB1(ignorato))
            return false;
        for (auto f : kRecRot)
            if (!in.ReadDouble(r.*f))
                return false;
    }
    // With load false, the whole record is still consumed, so the stream is left positioned after
    // it.
    if (!load)
        return true;
    // Copy the values only: this set keeps its own class and keys.
    const std::string base = IniKeyBase;
    // The qualified assignment copies only the COpzDisEgn part of r. IniKeyBase is restored
    // afterward, and SetNomeOpz rebuilds IniKeyFull from the name that was read.
    COpzDisEgn::operator=(r);
    IniKeyBase = base;
    SetNomeOpz(nome);
    return true;
}
