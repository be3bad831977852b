// SPDX-License-Identifier: MIT
// COpzListDisEgn: the book-wide drawing options and their option sets.
#include "OpzListDisEgn.h"

#include "fpstream.h"

#include <ChiaviOpz.h>

#include <algorithm>
#include <cstdio>

namespace {
// Tests whether i is a valid index for a container of the given size. Negative indices always
// fail.
bool InRange(int size, int i)
{
    return i >= 0 && i < size;
}
}  // namespace

// With a null common list, the list points to itself and loads the shared set names from its own
// section. The qualified calls run this class's versions during construction.
COpzListDisEgn::COpzListDisEgn(COpzListDisEgn* common, const char* iniKey)
    : IniKey(std::string(iniKey ? iniKey : "").substr(0, COpzDisEgn::MAX_INI_KEY)),
      Common(common ? common : this)
{
    COpzListDisEgn::RisettaOpz();
    COpzListDisEgn::GetDaIni();
    if (!common)
        COpzListDisEgn::GetDaIniOpzComList();
}

// If o is its own common list, the copy points to itself. Otherwise it shares o's common list. The
// sets are deep-copied.
COpzListDisEgn::COpzListDisEgn(const COpzListDisEgn& o)
    : IniKey(o.IniKey), Common(o.Common == &o ? this : o.Common)
{
    CopiaDataList(o);
    CopiaSet(o);
}

COpzListDisEgn& COpzListDisEgn::operator=(const COpzListDisEgn& o)
{
    // Guards against self-assignment, which would otherwise clone every set for nothing.
    if (this == &o)
        return *this;
    IniKey = o.IniKey;
    Common = (o.Common == &o) ? this : o.Common;
    CopiaDataList(o);
    CopiaSet(o);
    return *this;
}

COpzListDisEgn::~COpzListDisEgn() = default;

void COpzListDisEgn::CopiaDataList(const COpzListDisEgn& o)
{
    ColLinee = o.ColLinee;
    ColEllissi = o.ColEllissi;
    VisLinee = o.VisLinee;
    VisEllissi = o.VisEllissi;
    NDecQuot = o.NDecQuot;
    RapScala = o.RapScala;
}

// Builds the new vector first and then replaces OpzNor in one move. Each clone is rebased to this
// list's IniKey, so it reads and writes under this list's sections.
void COpzListDisEgn::CopiaSet(const COpzListDisEgn& o)
{
    std::vector<std::unique_ptr<COpzDisEgn>> sets;
    sets.reserve(o.OpzNor.size());
    for (const auto& s : o.OpzNor) {
        auto c = s->Clone();
        c->SetIniKeyBase(IniKey.c_str());
        sets.push_back(std::move(c));
    }
    OpzNor = std::move(sets);
}

namespace {
using L = COpzListDisEgn;
// The table gives the key, the member and the default used by the chiavi_opz reset, load and store
// helpers.
constexpr ChiaveOpz<L> kChiaviLista[] = {
    {"ColLinee", &L::ColLinee, int16_t{9}},   {"ColEllissi", &L::ColEllissi, int16_t{5}},
    {"VisLinee", &L::VisLinee, int16_t{1}},   {"VisEllissi", &L::VisEllissi, int16_t{1}},
    {"NDecQuot", &L::NDecQuot, int16_t{3}},   {"RapScala", &L::RapScala, 1000.0},
};
}  // namespace

void COpzListDisEgn::RisettaOpz()
{
    chiavi_opz::Risetta<L>(*this, kChiaviLista);
}

void COpzListDisEgn::GetDaIni()
{
    chiavi_opz::LeggeDaIni<L>(*this, CIniFile(), IniKey.c_str(), kChiaviLista);
}

void COpzListDisEgn::SetInIni() const
{
    CIniFile ini;
    chiavi_opz::ScriveInIni<L>(*this, ini, IniKey.c_str(), kChiaviLista);
}

// Reads from the common list's section. For example, NuOpzDis=2 reads NomeOpz1 and NomeOpz2. Names
// already in the common list are skipped, so repeated calls add no duplicates, and a count of 0 or
// less adds nothing.
void COpzListDisEgn::GetDaIniOpzComList()
{
    COpzListDisEgn& com = *Common;
    CIniFile ini;
    const char* sez = com.IniKey.c_str();
    const int n = ini.GetShort(sez, "NuOpzDis", 0);
    for (int i = 1; i <= n; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "NomeOpz%d", i);
        const std::string name = ini.GetString(sez, key, std::string("Nuovo"));
        if (com.GetOpzNorFromName(name))
            continue;
        // The new set's constructor first loads the "Nuovo" section. SetNomeOpz then moves it to
        // <key>_<name>, and GetDaIni reloads the values from there.
        COpzDisEgn* set = com.AddOpzNor();
        set->SetNomeOpz(name);
        set->GetDaIni();
    }
}

// Writes the count and the 1-based names, then each set's own section. A set's section is written
// only when it has no "VisSimb" key, so sections already in the file are not overwritten.
void COpzListDisEgn::SetInIniOpzComList() const
{
    const COpzListDisEgn& com = *Common;
    CIniFile ini;
    const char* sez = com.IniKey.c_str();
    ini.WriteShort(sez, "NuOpzDis", static_cast<short>(com.OpzNor.size()));
    for (size_t i = 0; i < com.OpzNor.size(); ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "NomeOpz%d", static_cast<int>(i + 1));
        ini.WriteString(sez, key, com.OpzNor[i]->GetNomeOpz().c_str());
    }
    for (const auto& s : com.OpzNor)
        s->SetInIniIfNotIsIn();
}

// ---- normal list ---------------------------------------------------------

COpzDisEgn* COpzListDisEgn::AddOpzNor()
{
    // The new set is keyed under this list's IniKey, and the list keeps ownership of it.
    OpzNor.push_back(std::make_unique<COpzDisEgn>(IniKey.c_str()));
    return OpzNor.back().get();
}

int COpzListDisEgn::AddOpzNor(std::unique_ptr<COpzDisEgn> set)
{
    // A null set is rejected with -1. Otherwise the set is rebased to this list's key, and its new
    // index is returned.
    if (!set)
        return -1;
    set->SetIniKeyBase(IniKey.c_str());
    OpzNor.push_back(std::move(set));
    return GetNuOpzNor() - 1;
}

bool COpzListDisEgn::InsOpzNorAt(std::unique_ptr<COpzDisEgn> set, int i)
{
    // An index equal to the size is accepted and appends the set at the end.
    if (!set || i < 0 || i > GetNuOpzNor())
        return false;
    set->SetIniKeyBase(IniKey.c_str());
    OpzNor.insert(OpzNor.begin() + i, std::move(set));
    return true;
}

// Matches the set by pointer identity. It returns null when the set is not in this list.
std::unique_ptr<COpzDisEgn> COpzListDisEgn::DelOpzNor(COpzDisEgn* set)
{
    for (size_t i = 0; i < OpzNor.size(); ++i)
        if (OpzNor[i].get() == set)
            return DelOpzNorAt(static_cast<int>(i));
    return nullptr;
}

std::unique_ptr<COpzDisEgn> COpzListDisEgn::DelOpzNorAt(int i)
{
    if (!InRange(GetNuOpzNor(), i))
        return nullptr;
    // The pointer is moved out before the erase, so the set survives and passes to the caller.
    std::unique_ptr<COpzDisEgn> out = std::move(OpzNor[static_cast<size_t>(i)]);
    OpzNor.erase(OpzNor.begin() + i);
    return out;
}

COpzDisEgn* COpzListDisEgn::GetOpzNor(int i) const
{
    return InRange(GetNuOpzNor(), i) ? OpzNor[static_cast<size_t>(i)].get() : nullptr;
}

COpzDisEgn* COpzListDisEgn::GetOpzNorFromName(const std::string& name) const
{
    for (const auto& s : OpzNor)
        if (s->GetNomeOpz() == name)
            return s.get();
    return nullptr;
}

// Copying a set onto itself is skipped. After the copy, the set is rebased, because the assignment
// took the source's key base.
void COpzListDisEgn::SetOpzNor(int i, const COpzDisEgn& set)
{
    COpzDisEgn* s = GetOpzNor(i);
    if (!s || s == &set)
        return;
    *s = set;
    s->SetIniKeyBase(IniKey.c_str());
}

// ---- common list -----------------------------------------------------------

COpzDisEgn* COpzListDisEgn::AddOpzCom()
{
    // When the list is its own common list, the qualified call runs this class's AddOpzNor.
    // Otherwise the common list's own, virtual, AddOpzNor adds the set.
    return Common == this ? COpzListDisEgn::AddOpzNor() : Common->AddOpzNor();
}

bool COpzListDisEgn::InsOpzComAt(std::unique_ptr<COpzDisEgn> set, int i)
{
    return Common->InsOpzNorAt(std::move(set), i);
}

std::unique_ptr<COpzDisEgn> COpzListDisEgn::DelOpzCom(COpzDisEgn* set)
{
    return Common == this ? COpzListDisEgn::DelOpzNor(set) : Common->DelOpzNor(set);
}

std::unique_ptr<COpzDisEgn> COpzListDisEgn::DelOpzComAt(int i)
{
    return Common == this ? COpzListDisEgn::DelOpzNorAt(i) : Common->DelOpzNorAt(i);
}

// Copies src into the common list through operator=. That replaces the common list's values and
// sets with clones. A null src is ignored.
void COpzListDisEgn::IMpostaComOpzList(const COpzListDisEgn* src)
{
    if (src)
        *Common = *src;
}

// ---- both lists ------------------------------------------------------------

COpzDisEgn* COpzListDisEgn::GetOpzTot(int i) const
{
    if (i < 0)
        return nullptr;
    // For example, with 2 normal and 3 common sets, i=3 gives common set 1, and i=5 gives null
    // through GetOpzCom.
    return i < GetNuOpzNor() ? GetOpzNor(i) : GetOpzCom(i - GetNuOpzNor());
}

COpzDisEgn* COpzListDisEgn::GetOpzTotFromName(const std::string& name) const
{
    COpzDisEgn* s = GetOpzNorFromName(name);
    return s ? s : GetOpzComFromName(name);
}

void COpzListDisEgn::SetOpzTot(int i, const COpzDisEgn& set)
{
    if (i < 0)
        return;
    if (i < GetNuOpzNor())
        SetOpzNor(i, set);
    else
        SetOpzCom(i - GetNuOpzNor(), set);
}

// For example, with common sets A and B, the name "B" gives [Standard, A, B] with selected 2. The
// name "X" gives [Standard, A, B, X] with selected 3. The first match wins.
void COpzListDisEgn::GetNomiComEtSelect(const std::string& name, std::vector<std::string>& names,
                                        int& selected) const
{
    names.clear();
    names.push_back("Standard");
    selected = -1;
    if (name == "Standard")
        selected = 0;
    for (int i = 0; i < GetNuOpzCom(); ++i) {
        names.push_back(GetOpzCom(i)->GetNomeOpz());
        if (selected < 0 && names.back() == name)
            selected = static_cast<int>(names.size()) - 1;
    }
    if (selected < 0) {
        names.push_back(name);
        selected = static_cast<int>(names.size()) - 1;
    }
}

// ---- persistence -----------------------------------------------------------

bool COpzListDisEgn::SalvaInFileDataList(ofpstream& out, short /*v*/) const
{
    // Writes five int16 values and one double, 18 bytes in all, matching DimMinDataList.
    for (int16_t s : {ColLinee, ColEllissi, VisLinee, VisEllissi, NDecQuot})
        out.WriteInt16(s);
    out.WriteDouble(RapScala);
    return out.good();
}

bool COpzListDisEgn::LeggeDaFileDataList(ifpstream& in, bool load, short /*v*/)
{
    // Values are read into locals and stored only after the whole record is read and load is true.
    int16_t s[5] = {};
    double scala = 0;
    for (int16_t& x : s)
        if (!in.ReadInt16(x))
            return false;
    if (!in.ReadDouble(scala))
        return false;
    if (load) {
        ColLinee = s[0];
        ColEllissi = s[1];
        VisLinee = s[2];
        VisEllissi = s[3];
        NDecQuot = s[4];
        RapScala = scala;
    }
    return true;
}

// The return of SalvaInFileDataList is not checked here. The final out.good() is the result.
bool COpzListDisEgn::SalvaInFile(ofpstream& out, short v) const
{
    SalvaInFileDataList(out, v);
    if (out.GetVersion() >= 720) {
        out.WriteInt32(GetNuOpzNor());
        for (const auto& s : OpzNor)
            s->SalvaInFile(out, v);
    }
    return out.good();
}

bool COpzListDisEgn::LeggeNuRecord(ifpstream& in, short v, int32_t& count)
{
    if (!in.ReadInt32(count))
        return false;
    // Each record takes at least DimMinRecord bytes. At version 715 that is 18+12+80+4+40 = 154,
    // so 1000 bytes left allow at most 6 records. A negative count also fails.
    if (count < 0 || static_cast<uint64_t>(count) > in.Remaining() / COpzDisEgn::DimMinRecord(v)) {
        in.SetFailed();
        return false;
    }
    return true;
}

bool COpzListDisEgn::LeggeDaFile(ifpstream& in, bool load, short v)
{
    // Reads into the copy data, so a failure partway leaves this list unchanged.
    COpzListDisEgn data(*this);
    if (!data.LeggeDaFileDataList(in, true, v))
        return false;
    std::vector<std::unique_ptr<COpzDisEgn>> sets;
    if (in.GetVersion() >= 720) {
        int32_t n = 0;
        if (!LeggeNuRecord(in, in.GetVersion(), n))
            return false;
        // Each clone starts from proto's values and then reads its record over them.
        const COpzDisEgn proto(IniKey.c_str());   // one read of the settings, then copies
        for (int32_t i = 0; i < n; ++i) {
            auto s = proto.Clone();
            if (!s->LeggeDaFile(in, true, v))
                return false;
            sets.push_back(std::move(s));
        }
    }
    if (!load)
        return true;
    CopiaDataList(data);
    // Before version 720 the record holds no sets, so the current sets are kept.
    if (in.GetVersion() >= 720)
        OpzNor = std::move(sets);
    return true;
}

bool COpzListDisEgn::LeggeDaFileOpzExist(ifpstream& in, bool load, short v)
{
    COpzListDisEgn data(*this);
    if (!data.LeggeDaFileDataList(in, true, v))
        return false;
    if (in.GetVersion() >= 720) {
        int32_t n = 0;
        if (!LeggeNuRecord(in, in.GetVersion(), n))
            return false;
        // `data` holds clones of the sets: record i goes into clone i.
        COpzDisEgn scarto(IniKey.c_str());
        for (int32_t i = 0; i < n; ++i) {
            COpzDisEgn* dest = data.GetOpzNor(i);
            if (dest) {
                if (!dest->LeggeDaFile(in, true, v))
                    return false;
            } else {
                if (!scarto.LeggeDaFile(in, false, v))
                    return false;
            }
        }
    }
    if (!load)
        return true;
    CopiaDataList(data);
    // Assigns the values into the existing set objects, so pointers to them stay valid. Sets with
    // no record keep their values, because each clone started as a copy.
    for (int i = 0; i < GetNuOpzNor(); ++i)
        *OpzNor[static_cast<size_t>(i)] = *data.GetOpzNor(i);
    return true;
}
