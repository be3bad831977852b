// SPDX-License-Identifier: MIT
// Moving and rotating the labels of survey symbols: the change is kept in the
// surveyed entity as a shift (in the label's own frame) or a rotation.
#include "SelezioneTools.h"

#include <Egn.h>
#include <zor4dgtl.h>

#include <cmath>

namespace {
// Tells whether a user type, masked to its low four bits by the caller, is one of the fixed kinds
// whose labels this tool stores.
bool TipoEtichettabile(int k)
{
    return k == 1 || k == 2 || k == 3 || k == 6 || k == 8 || k == 9 || k == 12;
}
}  // namespace

void CObjBuildScriEtp::Esegui()
{
    eng_.StopExecuteCommand();
    eng_.DeselectAllEnt();
    eng_.SetNewOB(this);
    // ruota_ chooses the engine's rotate-attribute or move-attribute command.
    if (ruota_)
        eng_.ModifyRotateAttrib();
    else
        eng_.ModifyMoveAttrib();
}

void CObjBuildScriEtp::operationInit(CLumaOperation& op)
{
    // Operations that are not this tool's own go to the base.
    if (!Propria(op))
        return CObjectBuilder::operationInit(op);
    dontCreateUndo();
    setHelpText(DlumGetString(ruota_ ? 10449 : 10447));
}

void CObjBuildScriEtp::operationProgress(CLumaOperation& op)
{
    if (!Propria(op))
        return CObjectBuilder::operationProgress(op);
    const int primo = ruota_ ? 10449 : 10447;
    // The second state uses the string id that follows the first.
    setHelpText(DlumGetString(op.getNoState() == 1 ? primo : primo + 1));
}

void CObjBuildScriEtp::operationEnd(CLumaOperation& op)
{
    if (!Propria(op))
        return CObjectBuilder::operationEnd(op);
    FineUtensile(this);
}

bool CObjBuildScriEtp::entitySelect(int /*ent*/)
{
    // Every pick is accepted; the filtering happens in entityModify.
    return true;
}

void CObjBuildScriEtp::entityModify(int ent)
{
    TPnt3 p;
    std::string testo;
    double r = 0;
    // Before the engine moves the attribute, its position and rotation are remembered. An
    // unsupported kind sets attributo_ to 0, so entityModified ignores it.
    if (TipoEtichettabile(eng_.GetUserTypeOfEnt(ent) & 15) && eng_.GetValAttrib(ent, p, r, testo)) {
        attributo_ = ent;
        x_ = p.x;
        y_ = p.y;
        rot_ = r;
    } else {
        attributo_ = 0;
    }
}

void CObjBuildScriEtp::entityModified(int ent)
{
    // Only the attribute remembered in entityModify counts, and attributo_ is zeroed so a second
    // notice does nothing.
    if (!attributo_ || ent != attributo_)
        return;
    attributo_ = 0;
    TPnt3 p;
    std::string testo;
    double r = 0;
    if (!eng_.GetValAttrib(ent, p, r, testo))
        return;
    auto* egn = reinterpret_cast<CEgn*>(eng_.GetUserDataOfEnt(ent));
    if (!egn || egn->GetNoPtRef() <= 0)
        return;
    // The first reference of the CEgn is the symbol whose first three attributes are searched for
    // this one; none matching means nothing is stored.
    const int simbolo = egn->GetPtRefAt(0);
    int quale = -1;
    for (int i = 0; i < 3; ++i)
        if (eng_.GetAttribNo(simbolo, i) == ent)
            quale = i;
    if (quale < 0)
        return;
    if (!ruota_) {
        // The shift is turned by -r into the label's own frame. For r = π/2 a world shift of (0,
        // 1) becomes (1, 0).
        double dx = p.x - x_, dy = p.y - y_;
        if (r != 0) {
            const double c = std::cos(-r), s = std::sin(-r);
            const double rx = dx * c - dy * s, ry = dx * s + dy * c;
            dx = rx;
            dy = ry;
        }
        // Attribute 0 adds to the S2 shift, 1 to S1 and 2 to S3, stored as float.
        if (quale == 0) {
            egn->SetShiftS2x(static_cast<float>(egn->GetShiftS2x() + dx));
            egn->SetShiftS2y(static_cast<float>(egn->GetShiftS2y() + dy));
        } else if (quale == 1) {
            egn->SetShiftS1x(static_cast<float>(egn->GetShiftS1x() + dx));
            egn->SetShiftS1y(static_cast<float>(egn->GetShiftS1y() + dy));
        } else {
            egn->SetShiftS3x(static_cast<float>(egn->GetShiftS3x() + dx));
            egn->SetShiftS3y(static_cast<float>(egn->GetShiftS3y() + dy));
        }
    } else {
        // The rotation added is the new angle minus the one remembered in entityModify.
        const float d = static_cast<float>(r - rot_);
        if (quale == 0)
            egn->SetDifRotS2(egn->GetDifRotS2() + d);
        else if (quale == 1)
            egn->SetDifRotS1(egn->GetDifRotS1() + d);
        else
            egn->SetDifRotS3(egn->GetDifRotS3() + d);
    }
    eng_.SetModifiedFlag(true);
}

void FObjBuildMoveScriEtp(CLumaEng* eng)
{
    // A null engine is ignored.
    if (eng)
        (new CObjBuildMoveScriEtp(*eng))->Esegui();
}

void FObjBuildRuotaScriEtp(CLumaEng* eng)
{
    if (eng)
        (new CObjBuildRuotaScriEtp(*eng))->Esegui();
}
