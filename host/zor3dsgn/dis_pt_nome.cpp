// SPDX-License-Identifier: MIT
// Named points drawn as inserts with name, height and code attributes.
#include "zor3dsgn.h"

#include <zor0util.h>

// Takes everything after the first four characters without checking that they are the prefix:
// "PTN_STD" gives "STD", while "PTN_" or anything shorter gives an empty model.
std::string ModelloDaNomeBlocco(const std::string& blocco)
{
    return blocco.size() > 4 ? blocco.substr(4) : std::string();
}

CDisPtNome::CDisPtNome(CLumaEng& eng, std::string modello) : eng_(eng), modello_(std::move(modello))
{
    modelli_.push_back(modello_);
}

bool CDisPtNome::PreparaBlocco(const std::string& modello)
{
    const std::string blocco = kPrefissoBloccoPtNome + modello;
    // A block already marked with the named-point user type is reused; a block of that name with
    // another user type goes through DefineBlock and is then marked 4096.
    if (eng_.GetBlockUserType(blocco) == kTipoBloccoPtNome)
        return true;
    if (!eng_.DefineBlock(blocco))
        return false;
    eng_.SetBlockUserType(blocco, kTipoBloccoPtNome);
    return true;
}

namespace {
// Where the model places the labels, from the insertion point, in units of
// the text height: name up right, height right, code down right.
constexpr double kScostX = 0.6;
// With a text height of 2.5 the name sits at (x+1.5, y+1.5), the height at y-1.25 and the code at
// y-4.0.
constexpr double kScostY[3] = {0.6, -0.5, -1.6};
}

int CDisPtNome::AggiungiPunto(double x, double y, double z, const std::string& nome, const std::string& codice,
                              const std::string& /*altro*/)
{
    // An invalid X or Y refuses the point; an invalid Z still draws it, at height 0 with an empty
    // height label.
    if (!EstValido(x) || !EstValido(y) || !PreparaBlocco(modello_))
        return 0;
    const TPnt3 p{x, y, EstValido(z) ? z : 0.0};
    const int ins = eng_.CreateInsert(eng_.GetCurrentLayer(), kPrefissoBloccoPtNome + modello_, p);
    if (!ins)
        return 0;
    const double h = eng_.GetDimensText();
    const std::string quota = EstValido(z) ? StringDaDouble(z, 0, 3) : std::string();
    const char* tag[3] = {"NOME", "QUOTA", "CODICE"};
    const std::string val[3] = {nome, quota, codice};
    // The attribute order is fixed (0 name, 1 height, 2 code), because readers of named points
    // take the name and code by index.
    for (int i = 0; i < 3; ++i)
        eng_.AddAttrib(ins, tag[i], val[i], TPnt3{x + kScostX * h, y + kScostY[i] * h, p.z}, h);
    // An insert that cannot be placed is deleted so the engine does not keep it unplaced; only
    // placed points are counted.
    if (!eng_.AddAndDrawEntToList(ins)) {
        eng_.DeleteThisEnt(ins);
        return 0;
    }
    ++disegnati_;
    return ins;
}

void CDisPtNome::PosizionaScritte(int insert, const TPnt3& p, bool posizioni, bool rotazioni)
{
    const double h = eng_.GetDimensText();
    for (int i = 0; i < 3 && i < eng_.GetNoAttrib(insert); ++i) {
        const int a = eng_.GetAttribNo(insert, i);
        TPnt3 q;
        double rot = 0;
        std::string testo;
        if (!eng_.GetValAttrib(a, q, rot, testo))
            continue;
        // Positions are rebuilt from the current text height, not the height the label was drawn
        // with.
        if (posizioni)
            q = TPnt3{p.x + kScostX * h, p.y + kScostY[i] * h, p.z};
        if (rotazioni)
            rot = 0;
        eng_.SetValAttrib(a, q, rot);
    }
}

bool CDisPtNome::ModifyEntWithNewModel(int ent, const std::string& modello)
{
    TPnt3 p;
    if (!eng_.IsPtGrafName(ent) || !eng_.GetValInsert(ent, p) || modello.empty() || !PreparaBlocco(modello))
        return false;
    // Attributes that are missing or unreadable stay empty in the new insert.
    std::string val[3];
    for (int i = 0; i < 3 && i < eng_.GetNoAttrib(ent); ++i) {
        TPnt3 q;
        double rot = 0;
        eng_.GetValAttrib(eng_.GetAttribNo(ent, i), q, rot, val[i]);
    }
    const int ins = eng_.CreateInsert(eng_.GetCurrentLayer(), kPrefissoBloccoPtNome + modello, p);
    if (!ins)
        return false;
    const double h = eng_.GetDimensText();
    const char* tag[3] = {"NOME", "QUOTA", "CODICE"};
    for (int i = 0; i < 3; ++i)
        eng_.AddAttrib(ins, tag[i], val[i], TPnt3{p.x + kScostX * h, p.y + kScostY[i] * h, p.z}, h);
    // The new insert goes on the current layer with default label places; the old one is blanked
    // while its handle is still valid, then dropped.
    eng_.DrawBlankEnt(ent);
    eng_.DeleteThisEnt(ent);
    return eng_.AddAndDrawEntToList(ins);
}

bool CDisPtNome::AnnullaModificheEnt(int ent, bool posizioni, bool rotazioni, bool modello)
{
    TPnt3 p;
    if (!eng_.IsPtGrafName(ent) || !eng_.GetValInsert(ent, p))
        return false;
    // A model change rebuilds the point through ModifyEntWithNewModel, so on that path the
    // posizioni and rotazioni flags are not used.
    if (modello && ModelloDaNomeBlocco(eng_.GetBlockName(ent)) != modello_)
        return ModifyEntWithNewModel(ent, modello_);
    PosizionaScritte(ent, p, posizioni, rotazioni);
    return true;
}
