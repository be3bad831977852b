// SPDX-License-Identifier: MIT
// Inserts, their attributes, blocks and their user types, and the search of a
// named point near a position.
#include "engine_internal.h"

#include <lum/core/Block.h>
#include <lum/core/BlockTable.h>
#include <lum/core/Drawing.h>
#include <lum/core/EntCollection.h>
#include <lum/core/EntInsert.h>
#include <lum/core/EntTable.h>
#include <lum/core/EntText.h>
#include <lum/core/Layer.h>

#include <cmath>

using namespace lum::core;

namespace {
// A block name's key for its user type: names ignore case.
std::string Chiave(const std::string& name)
{
    std::string k = name;
    for (char& c : k)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return k;
}

const CEntAttrib* Attributo(const CEnt* e)
{
    return e && e->GetType() == 9 ? static_cast<const CEntAttrib*>(e) : nullptr;
}
}  // namespace

bool CLumaEng::DefineBlock(const std::string& name)
{
    if (name.empty())
        return false;
    CBlockTable* t = data_->GetMainDrawing()->GetBlockTable();
    if (t->Find(fnd::String(name)))
        return true;
    auto b = fnd::RefPtr<CBlock>::Adopt(CBlock::Create(fnd::String(name), TPnt3{}, 0, 0));
    BeginEvent();
    const bool ok = t->Add(b.get());
    EndEvent();
    return ok;
}

int CLumaEng::CreateInsert(int layer, const std::string& block, const TPnt3& p, double scale, double rotation)
{
    CBlock* b = data_->GetMainDrawing()->GetBlockTable()->Find(fnd::String(block));
    if (!b || !std::isfinite(scale) || !std::isfinite(rotation))
        return 0;
    auto e = fnd::RefPtr<CEnt>::Adopt(CEntInsert::Create(Layer(layer), Ltype(0), 256, b, p, scale, scale, scale,
                                                         rotation, 1, 1, 0, 0, 0));
    return HandleOf(e.get());
}

int CLumaEng::AddAttrib(int insert, const std::string& tag, const std::string& value, const TPnt3& p, double height,
                        double rotation)
{
    CEnt* e = EntOf(insert);
    CEntInsert* ins = e && e->GetType() == 8 ? e->GetEntInsert() : nullptr;
    if (!ins || !std::isfinite(height) || !std::isfinite(rotation))
        return 0;
    const TEXT_3D t(fnd::String(value), Style(0), height, 0, 1, rotation, p, 0);
    auto a = fnd::RefPtr<CEntAttrib>::Adopt(CEntAttrib::Create(e->GetLayer(), e->GetLtype(), 256, t, fnd::String(tag), 0, 0));
    BeginEvent();
    const bool ok = ins->Add(a.get());
    EndEvent();
    ++generazione_;
    return ok ? HandleOf(a.get()) : 0;
}

int CLumaEng::GetNoAttrib(int insert) const
{
    const CEnt* e = EntOf(insert);
    const CEntInsert* ins = e && e->GetType() == 8 ? e->GetEntInsert() : nullptr;
    return ins ? static_cast<int>(ins->GetNoAttribs()) : 0;
}

int CLumaEng::GetAttribNo(int insert, int i)
{
    CEnt* e = EntOf(insert);
    const CEntInsert* ins = e && e->GetType() == 8 ? e->GetEntInsert() : nullptr;
    if (!ins || i < 0 || static_cast<unsigned>(i) >= ins->GetNoAttribs())
        return 0;
    return HandleOf(ins->GetAttrib(static_cast<unsigned>(i)));
}

int CLumaEng::GetInsertOfAttrib(int attrib)
{
    CEnt* e = EntOf(attrib);
    if (!Attributo(e))
        return 0;
    CEnt* ins = e->GetModifiedEnt();
    return ins && ins != e ? HandleOf(ins) : 0;
}

bool CLumaEng::GetValAttrib(int attrib, TPnt3& p, double& rotation, std::string& text) const
{
    const CEntAttrib* a = Attributo(EntOf(attrib));
    if (!a)
        return false;
    p = a->GetText().GetPoint();
    rotation = a->GetText().GetContext().GetRotate();
    text = a->GetValue().str();
    return true;
}

bool CLumaEng::SetValAttrib(int attrib, const TPnt3& p, double rotation)
{
    auto* a = const_cast<CEntAttrib*>(Attributo(EntOf(attrib)));
    if (!a || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(rotation))
        return false;
    TEXT_3D t = a->GetText();
    t.SetPoint(p);
    t.GetContext().SetRotate(rotation);
    BeginEvent();
    a->SetText(t);
    EndEvent();
    ++generazione_;
    return true;
}

double CLumaEng::GetHeightAttrib(int attrib) const
{
    const CEntAttrib* a = Attributo(EntOf(attrib));
    return a ? a->GetText().GetContext().GetHeight() : 1.7e200;
}

bool CLumaEng::SetHeightAttrib(int attrib, double height)
{
    auto* a = const_cast<CEntAttrib*>(Attributo(EntOf(attrib)));
    if (!a || !std::isfinite(height) || height <= 0)
        return false;
    TEXT_3D t = a->GetText();
    t.GetContext().SetHeight(height);
    BeginEvent();
    a->SetText(t);
    EndEvent();
    return true;
}

std::string CLumaEng::GetBlockName(int insert) const
{
    const CEnt* e = EntOf(insert);
    const CEntInsert* ins = e && e->GetType() == 8 ? e->GetEntInsert() : nullptr;
    return ins && ins->GetBlock() ? ins->GetBlock()->GetName().str() : std::string();
}

void CLumaEng::SetBlockUserType(const std::string& block, int userType)
{
    tipiBlocco_[Chiave(block)] = userType;
}

int CLumaEng::GetBlockUserType(const std::string& block) const
{
    const auto it = tipiBlocco_.find(Chiave(block));
    return it == tipiBlocco_.end() ? 0 : it->second;
}

int CLumaEng::GetBlockUserTypeOfEnt(int insert) const
{
    return IsInsert(insert) ? GetBlockUserType(GetBlockName(insert)) : 0;
}

bool CLumaEng::IsPtGrafName(int ent) const
{
    return GetBlockUserTypeOfEnt(ent) == 4096;
}

bool CLumaEng::IsPtNameEntities(int ent) const
{
    return (GetUserTypeOfEnt(ent) & 15) != 0 && GetUserDataOfEnt(ent) != 0;
}

bool CLumaEng::IsPointOrNamedBlock(int ent) const
{
    return IsPoint(ent) || (IsInsert(ent) && GetNoAttrib(ent) > 0);
}

bool CLumaEng::GetValPtNameGeneric(int ent, TPnt3& p, std::string& name, std::string& code)
{
    if (!GetValInsert(ent, p) || GetNoAttrib(ent) == 0)
        return false;
    TPnt3 q;
    double r = 0;
    name.clear();
    code.clear();
    GetValAttrib(GetAttribNo(ent, 0), q, r, name);
    if (GetNoAttrib(ent) > 2)
        GetValAttrib(GetAttribNo(ent, 2), q, r, code);
    return true;
}

bool CLumaEng::SearchNameOfPtNearTo(int option, double x, double y, double z, double tolXY, double tolZ,
                                    std::string& name, std::string& code)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !(tolXY >= 0) || !(tolZ >= 0))
        return false;
    const bool zValida = std::isfinite(z) && std::fabs(z) < 8.5e199;
    CEntIterator it = data_->GetMainDrawing()->GetEntTable()->GetEntCollection().GetIterator();
    while (CEnt* e = it.GetNext()) {
        if (e->GetType() != 8)
            continue;
        const int h = HandleOf(e);
        if (!IsPtGrafName(h) && !(option != 0 && IsPtNameEntities(h)))
            continue;
        TPnt3 p;
        std::string n, c;
        if (!GetValPtNameGeneric(h, p, n, c))
            continue;
        if (std::fabs(p.x - x) > tolXY || std::fabs(p.y - y) > tolXY)
            continue;
        if (zValida && std::fabs(p.z) < 8.5e199 && std::fabs(p.z - z) > tolZ)
            continue;
        name = n;
        code = c;
        return true;
    }
    return false;
}
