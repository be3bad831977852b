// SPDX-License-Identifier: MIT
// COpzListDisEtp and its option-set classes: defaults, settings and the
// drawing-option block of the field book at every version.
#include "OpzListDisEtp.h"

#include <fpstream.h>
#include <zor1inif.h>

namespace {
// Builds the five drawing-option sets of the field book, in the order of the enum and of the names
// in kNomi, gives each its fixed defaults or reads them from its settings section, and moves the
// block in and out of the book. Saving picks a layout by version: from 720 the base list's own
// format, from 690 the data list followed by each set's record, below 690 a short layout of three
// groups, the line colour, one symbol size and, from 670, a decimal digit. Reading fills a copy
// and hands its values over with AssegnaValori only when every part was read and load is true.
const char* const kNomi[COpzListDisEtp::NU_OPZ_ETP] = {"Stazioni", "Punti Dettaglio", "Punti Dett. OR",
                                                      "Punti Dett. PO", "Punti di Orientamento"};

// Gives symbol, name, description and height text one colour.
void Colori(COpzDisEgn& s, int16_t c)
{
    s.ColSimb = s.ColNome = s.ColDesc = s.ColQuot = c;
}

// Reads the four colours from the set's own settings section; def is the value passed to GetShort
// for every key.
void LeggiColori(COpzDisEgn& s, const CIniFile& ini, int16_t def)
{
    // The string is held in a local so the pointer from c_str stays valid through the four reads.
    const std::string key = s.GetIniKeyFull();
    const char* sez = key.c_str();
    s.ColSimb = ini.GetShort(sez, "ColSimb", def);
    s.ColNome = ini.GetShort(sez, "ColNome", def);
    s.ColDesc = ini.GetShort(sez, "ColDesc", def);
    s.ColQuot = ini.GetShort(sez, "ColQuot", def);
}
}  // namespace

void COpzDisStaEtp::doRisettaOpz()
{
    // The base reset runs first so the station values below replace its colours and symbol kind.
    COpzDisEgn::doRisettaOpz();
    Colori(*this, 5);
    TipoSimb = 3;
}

void COpzDisStaEtp::doGetDaIni()
{
    COpzDisEgn::doGetDaIni();
    CIniFile ini;
    LeggiColori(*this, ini, 5);
    TipoSimb = ini.GetShort(GetIniKeyFull().c_str(), "TipoSimb", 3);
}

void COpzDisPunEtp::doRisettaOpz()
{
    COpzDisEgn::doRisettaOpz();
    Colori(*this, 3);
    TipoSimb = 1;
}

void COpzDisPunEtp::doGetDaIni()
{
    COpzDisEgn::doGetDaIni();
    CIniFile ini;
    LeggiColori(*this, ini, 3);
    TipoSimb = ini.GetShort(GetIniKeyFull().c_str(), "TipoSimb", 1);
}

void COpzDisPcdEtp::doRisettaOpz()
{
    // Starts from the detail-point defaults and only hides the symbol.
    COpzDisPunEtp::doRisettaOpz();
    VisSimb = 0;
}

void COpzDisPcdEtp::doGetDaIni()
{
    COpzDisPunEtp::doGetDaIni();
    CIniFile ini;
    VisSimb = ini.GetShort(GetIniKeyFull().c_str(), "VisSimb", 0);
}

void COpzDisOriEtp::doRisettaOpz()
{
    COpzDisEgn::doRisettaOpz();
    VisSimb = 0;
    Colori(*this, 4);
    TipoSimb = 6;
}

void COpzDisOriEtp::doGetDaIni()
{
    COpzDisEgn::doGetDaIni();
    CIniFile ini;
    // Kept in a local, as in LeggiColori, so sez stays valid for both GetShort calls.
    const std::string key = GetIniKeyFull();
    const char* sez = key.c_str();
    VisSimb = ini.GetShort(sez, "VisSimb", 0);
    LeggiColori(*this, ini, 4);
    TipoSimb = ini.GetShort(sez, "TipoSimb", 6);
}

COpzListDisEtp::COpzListDisEtp(COpzListDisEgn* common) : COpzListDisEgn(common, INI_KEY_DIS_ETP)
{
    // The two middle positions both hold COpzDisPcdEtp sets; only their names from kNomi tell them
    // apart.
    std::unique_ptr<COpzDisEgn> sets[NU_OPZ_ETP] = {
        std::make_unique<COpzDisStaEtp>(), std::make_unique<COpzDisPunEtp>(), std::make_unique<COpzDisPcdEtp>(),
        std::make_unique<COpzDisPcdEtp>(), std::make_unique<COpzDisOriEtp>()};
    // The five sets take the first positions, also when the list is its own
    // common list and already holds shared sets.
    for (int i = 0; i < NU_OPZ_ETP; ++i) {
        sets[i]->SetNomeOpz(kNomi[i]);
        InsOpzNorAt(std::move(sets[i]), i);
    }
}

COpzListDisEtp::~COpzListDisEtp() = default;

void COpzListDisEtp::SetOpzToDef(int kind)
{
    for (int i = 0; i < NU_OPZ_ETP; ++i) {
        COpzDisEgn* s = GetOpzNor(i);
        if (!s)
            continue;
        // Every set is reset first, so settings are read onto clean values; with a negative kind
        // the visibility fields are the only ones that differ from the reset.
        s->RisettaOpz();
        if (kind >= 0) {
            s->GetDaIni();
        } else {
            const int16_t vis = (i == OPZ_STA || i == OPZ_PUN) ? 1 : 0;
            s->VisSimb = s->VisNome = s->VisDesc = s->VisQuot = vis;
        }
    }
}

bool COpzListDisEtp::SalvaInFile(ofpstream& out, short v) const
{
    if (v >= 720)
        return COpzListDisEgn::SalvaInFile(out, v);
    if (v >= 690) {
        // The data list comes first, then one record per set in position order, the same order
        // LeggeDaFile reads at 690 to 719.
        SalvaInFileDataList(out, v);
        for (int i = 0; i < NU_OPZ_ETP; ++i)
            if (const COpzDisEgn* s = GetOpzNor(i))
                s->SalvaInFile(out, v);
        return out.good();
    }
    // The short layout of old books.
    for (int i : {int(OPZ_STA), int(OPZ_PUN), int(OPZ_ORI)}) {
        const COpzDisEgn* s = GetOpzNor(i);
        out.WriteInt16(s ? s->VisSimb : 0);
        out.WriteInt16(s ? s->ColSimb : 0);
        out.WriteBool(s && s->VisNome > 0);
        out.WriteBool(s && s->VisDesc > 0);
        out.WriteBool(s && s->VisQuot > 0);
    }
    out.WriteInt16(ColLinee);
    // The short layout stores one symbol size, taken from the detail-point set, or 1.0 when that
    // set is missing.
    out.WriteDouble(GetOpzPun() ? GetOpzPun()->DimSimb : 1.0);
    if (v >= 670)
        out.WriteUInt8(static_cast<uint8_t>('0' + NDecQuot));
    return out.good();
}

bool COpzListDisEtp::LeggeCorto(ifpstream& in, short v)
{
    // One group of the short layout, as written for stations, detail points and orientation
    // points.
    struct Tipo {
        int16_t visSimb = 0, colSimb = 0;
        bool nome = false, desc = false, quot = false;
    } t[3];
    for (Tipo& x : t)
        if (!in.ReadInt16(x.visSimb) || !in.ReadInt16(x.colSimb) || !in.ReadBoolB2(x.nome) ||
            !in.ReadBoolB2(x.desc) || !in.ReadBoolB2(x.quot))
            return false;
    int16_t colLinee = 0;
    double dim = 0;
    // Books older than 670 carry no digit, so this start value gives NDecQuot 3.
    uint8_t dec = '0' + 3;
    if (!in.ReadInt16(colLinee) || !in.ReadDouble(dim))
        return false;
    if (v >= 670 && !in.ReadUInt8(dec))
        return false;

    // Turns the three bools into 0 or 1 and spreads the one stored colour over all four colours.
    auto etichette = [](COpzDisEgn& s, const Tipo& x) {
        s.VisNome = x.nome ? 1 : 0;
        s.VisDesc = x.desc ? 1 : 0;
        s.VisQuot = x.quot ? 1 : 0;
        Colori(s, x.colSimb);
    };
    // All five sets are reset first, so fields the short layout does not carry keep their
    // defaults.
    for (int i = 0; i < NU_OPZ_ETP; ++i)
        if (COpzDisEgn* s = GetOpzNor(i))
            s->RisettaOpz();
    if (COpzDisEgn* s = GetOpzSta()) {
        etichette(*s, t[0]);
        s->VisSimb = t[0].visSimb;
        s->TipoSimb = 3;
    }
    // The three detail-point sets share group t[1]; only the plain detail set may show its symbol,
    // and symbol kind 1 comes only from a stored 2. For example visSimb 2 gives PUN VisSimb 1,
    // TipoSimb 1, and the OR and PO sets VisSimb 0, TipoSimb 1.
    for (int i : {int(OPZ_PUN), int(OPZ_PUN_OR), int(OPZ_PUN_PO)}) {
        if (COpzDisEgn* s = GetOpzNor(i)) {
            etichette(*s, t[1]);
            s->VisSimb = (i == OPZ_PUN && t[1].visSimb > 0) ? 1 : 0;
            s->TipoSimb = (t[1].visSimb == 2) ? 1 : 0;
        }
    }
    if (COpzDisEgn* s = GetOpzOri()) {
        etichette(*s, t[2]);
        s->VisSimb = t[2].visSimb;
        s->TipoSimb = 6;
    }
    // The single stored size sets symbol and text sizes of every set.
    for (int i = 0; i < NU_OPZ_ETP; ++i)
        if (COpzDisEgn* s = GetOpzNor(i))
            s->DimSimb = s->DimNome = s->DimDesc = s->DimQuot = dim;
    ColLinee = colLinee;
    // Undoes the character coding, for example '3' becomes 3.
    NDecQuot = static_cast<int16_t>(dec - '0');
    return true;
}

void COpzListDisEtp::AssegnaValori(const COpzListDisEtp& o)
{
    if (&o == this)
        return;
    CopiaDataList(o);
    // Values are assigned into this list's existing sets one by one, up to the shorter of the two
    // lists.
    for (int i = 0; i < GetNuOpzNor() && i < o.GetNuOpzNor(); ++i)
        *GetOpzNor(i) = *o.GetOpzNor(i);
}

bool COpzListDisEtp::LeggeDaFile(ifpstream& in, bool load, short v)
{
    if (v >= 720)
        return LeggeDaFileOpzExist(in, load, v);
    // A copy is read so a failure part way leaves this list unchanged.
    COpzListDisEtp r(*this);
    if (v >= 690) {
        if (!r.LeggeDaFileDataList(in, true, v))
            return false;
        // Takes the record of a set this list lacks, so the stream stays at the next record.
        COpzDisEgn scarto(INI_KEY_DIS_ETP);
        for (int i = 0; i < NU_OPZ_ETP; ++i) {
            COpzDisEgn* s = r.GetOpzNor(i);
            if (!(s ? s : &scarto)->LeggeDaFile(in, true, v))
                return false;
        }
        // Each set gets its kNomi name back after its record was read.
        for (int i = 0; i < NU_OPZ_ETP; ++i)
            if (COpzDisEgn* s = r.GetOpzNor(i))
                s->SetNomeOpz(kNomi[i]);
    } else if (!r.LeggeCorto(in, v)) {
        return false;
    }
    // With load false the block is only read past and checked.
    if (load)
        AssegnaValori(r);
    return true;
}
