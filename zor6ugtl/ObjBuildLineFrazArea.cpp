// SPDX-License-Identifier: MIT
// The division of an outlined area: the outline and the dialog (first
// phase), then the pick of the reference side or vertex and the dividing
// line (second phase).
#include "AreaTools.h"
#include "zor6ugtl_limits.h"

#include <hostui.h>
#include <zor2calc.h>
#include <zor4dgtl.h>

namespace {
// String ids passed to DlumGetString for the prompts, the warning and its title.
constexpr int kPromptInit = 10439, kPromptStato1 = 10440, kPromptFuori = 10441;
constexpr int kPromptVertice = 10442, kPromptLato = 10443;
constexpr int kMsgImpossibile = 10462, kTitolo = 10465;
}

// ---- First phase ----

CObjBuildLineFrazArea::CObjBuildLineFrazArea(CLumaEng& eng, int numero) : CObjectBuilderPolyline(eng, numero, true)
{
}

void CObjBuildLineFrazArea::operationInit(CLumaOperation& op)
{
    // The outline is a guide: it is not kept, so not recorded for undo.
    if (op.IsOperationPolyline())
        dontCreateUndo();
    // The base still handles every operation, polyline or not.
    CObjectBuilderPolyline::operationInit(op);
}

void CObjBuildLineFrazArea::setTextInit(CLumaOperation& op)
{
    // The prompt depends on whether the running operation is the polyline.
    setHelpText(DlumGetString(op.IsOperationPolyline() ? kPromptInit : kPromptFuori));
}

void CObjBuildLineFrazArea::setTextProgress(CLumaOperation& op)
{
    // Outside the polyline the "outside" prompt is shown; in state 1 the second prompt, otherwise
    // the first.
    if (!op.IsOperationPolyline())
        setHelpText(DlumGetString(kPromptFuori));
    else
        setHelpText(DlumGetString(op.getNoState() == 1 ? kPromptStato1 : kPromptInit));
}

void CObjBuildLineFrazArea::DisegnoCompletato()
{
    CObjectBuilderPolyline::DisegnoCompletato();
    // Fewer than 3 vertices, or an outline that ContornoRifiutato rejects, returns without setting
    // prosegui_, so operationTerminated ends the tool.
    poligono_ = PoligonoDaVertici(punti_);
    if (poligono_.GetNoPoits() < 3 || ContornoRifiutato(poligono_, kTitolo))
        return;
    area_ = AreaCalcolata(poligono_);
    // Both modes are reset to 0 before each dialog; prosegui_ is set only when the dialog is
    // confirmed.
    modo_ = modo2_ = 0;
    if (FDlgFrazArea(area_, modo_, modo2_, valore_))
        prosegui_ = true;
}

void CObjBuildLineFrazArea::operationTerminated(CLumaOperation& op)
{
    // Only the end of the polyline matters here.
    if (!op.IsOperationPolyline())
        return;
    // The guide outline is removed if it is still placed, and entDisegnata_ is zeroed so it is
    // never deleted twice.
    if (entDisegnata_ && eng_.IsEntPlaced(entDisegnata_)) {
        eng_.DrawBlankEnt(entDisegnata_);
        eng_.DeleteThisEnt(entDisegnata_);
    }
    entDisegnata_ = 0;
    // Without a confirmed dialog the tool ends here.
    if (!prosegui_) {
        FineUtensile(this);
        return;
    }
    prosegui_ = false;
    // The second phase gets the polygon, modes, value and area. Its Esegui makes it the engine's
    // builder before this first-phase object deletes itself, so no member may be used after the
    // delete.
    auto* seconda = new CObjBuildLineFrazArea2(eng_, numero_, poligono_, modo_, modo2_, valore_, area_);
    seconda->Esegui();
    delete this;
}

// ---- Second phase ----

CObjBuildLineFrazArea2::CObjBuildLineFrazArea2(CLumaEng& eng, int numero, const CPoint3dVector& poligono, int modo,
                                               int modo2, double valore, double area)
    : CObjectBuilder(eng), poligono_(poligono), numero_(numero), modo_(modo), modo2_(modo2), valore_(valore),
      area_(area), strategia_(modo != 0 && modo != 1 ? CLumaPickPriorStrat(1, false) : CLumaPickPriorStrat(2, false))
{
}

// Deselects everything and deletes each temporary point and side that CreaPunti kept, then
// redraws.
CObjBuildLineFrazArea2::~CObjBuildLineFrazArea2()
{
    eng_.DeselectAllEnt();
    for (int h : temporanee_) {
        eng_.DrawBlankEnt(h);
        eng_.DeleteThisEnt(h);
    }
    eng_.RedrawAllView();
}

void CObjBuildLineFrazArea2::CreaPunti()
{
    const int layer = eng_.GetCurrentLayer();
    // The current layer becomes the one SetOrAddLayer returns for the same name, line type and
    // colour.
    eng_.SetCurrentLayer(eng_.SetOrAddLayer(eng_.GetLayerName(layer), eng_.GetLtypeOfLayer(layer),
                                            eng_.GetColorOfLayer(layer), true, false, false));
    const int n = poligono_.GetNoPoits();
    // A zero handle is ignored, and an entity the engine will not add is deleted. Kept ones are
    // tagged kTipoEntTemporanea, selected, and tracked for the destructor.
    auto tieni = [&](int h) {
        if (!h)
            return;
        if (!eng_.AddAndDrawEntToList(h)) {
            eng_.DeleteThisEnt(h);
            return;
        }
        eng_.SetUserInfoToEnt(h, kTipoEntTemporanea, 0);
        eng_.SelectThisEnt(h);
        temporanee_.push_back(h);
    };
    const int cur = eng_.GetCurrentLayer();
    for (int i = 0; i < n; ++i) {
        // Each vertex i gets a point and a side from the previous vertex j, which wraps to n-1 for
        // i = 0, so the closing side is included. With n = 4 the sides are 3-0, 0-1, 1-2 and 2-3.
        // Z is forced to 0.
        const int j = i == 0 ? n - 1 : i - 1;
        const TPnt3 p{poligono_.GetXcoordAt(i), poligono_.GetYcoordAt(i), 0};
        const TPnt3 q{poligono_.GetXcoordAt(j), poligono_.GetYcoordAt(j), 0};
        tieni(eng_.CreatePoint(cur, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(), p));
        tieni(eng_.CreateLine(cur, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(), q, p));
    }
}

void CObjBuildLineFrazArea2::Esegui()
{
    // Deselection comes before CreaPunti, because CreaPunti selects each temporary entity it
    // keeps.
    eng_.DeselectAllEnt();
    CreaPunti();
    eng_.SetNewOB(this);
    eng_.SelectAnEnt(strategia_);
}

void CObjBuildLineFrazArea2::operationInit(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return;
    allowMultiSelect(false);
    setHelpText(DlumGetString(ModoVertice() ? kPromptVertice : kPromptLato));
}

// Maps a picked entity to the temporary one with exactly equal X and Y and stores it in entita_. A
// line matches only in the same direction (c = a, d = b), so a reversed copy is not found.
bool CObjBuildLineFrazArea2::VerificaInAr(int ent)
{
    if (ModoVertice()) {
        TPnt3 p;
        if (!eng_.GetValPoint(ent, p))
            return false;
        for (int h : temporanee_) {
            TPnt3 q;
            if (eng_.IsPoint(h) && eng_.GetValPoint(h, q) && q.x == p.x && q.y == p.y) {
                entita_ = h;
                return true;
            }
        }
        return false;
    }
    TPnt3 a, b;
    if (!eng_.GetValLine(ent, a, b))
        return false;
    for (int h : temporanee_) {
        TPnt3 c, d;
        if (eng_.IsLine(h) && eng_.GetValLine(h, c, d) && c.x == a.x && c.y == a.y && d.x == b.x && d.y == b.y) {
            entita_ = h;
            return true;
        }
    }
    return false;
}

bool CObjBuildLineFrazArea2::entitySelect(int ent)
{
    // A temporary entity picked directly is taken as it is.
    if (eng_.GetUserTypeOfEnt(ent) == kTipoEntTemporanea) {
        entita_ = ent;
        selezionato_ = true;
        return true;
    }
    selezionato_ = VerificaInAr(ent);
    return selezionato_;
}

void CObjBuildLineFrazArea2::operationProgress(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return;
    setHelpText(DlumGetString(ModoVertice() ? kPromptVertice : kPromptLato));
    // Nothing is computed until a valid pick; then the dividing line is made and the selection
    // finishes.
    if (!selezionato_)
        return;
    Calcola();
    op.finish();
}

void CObjBuildLineFrazArea2::OnMouseRButtonDown(double, double)
{
    // The right button ends the selection without a pick.
    if (CLumaOperation* op = eng_.GetOperation(); op && op->IsOperationSelection())
        op->finish();
}

void CObjBuildLineFrazArea2::Calcola()
{
    TPnt3 p1{}, p2{};
    // In vertex mode only p1 is read and p2 stays at zero.
    if (ModoVertice()) {
        if (!eng_.GetValPoint(entita_, p1))
            return;
    } else if (!eng_.GetValLine(entita_, p1, p2)) {
        return;
    }
    CFrazArea fa(poligono_, p1.x, p1.y, p2.x, p2.y, modo_, modo2_, valore_, area_);
    TPnt3 a, b;
    // When CFrazArea cannot divide the area, a warning is shown and no line is drawn.
    if (!fa.Esegui(a.x, a.y, a.z, b.x, b.y, b.z)) {
        hostui::MessageBox(hostui::Level::Warning, DlumGetString(kMsgImpossibile), DlumGetString(kTitolo));
        return;
    }
    CRapportoUtensile& r = CRapportoUtensile::Corrente();
    r.Numero("area", area_);
    r.Punti("line", {a, b});
    r.Numeri("parts", {fa.AreaParte(), fa.AreaResto()});
    CGuardiaEventi guardia(eng_);
    const int h = eng_.CreateLine(eng_.GetCurrentLayer(), eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(), a, b);
    // The line is recorded for undo only if the engine added it; otherwise it is deleted.
    if (h && eng_.AddAndDrawEntToList(h)) {
        eng_.AddSngCreateCmdToUndo(h);
        eng_.SetModifiedFlag(true);
    } else if (h) {
        eng_.DeleteThisEnt(h);
    }
}

void CObjBuildLineFrazArea2::operationEnd(CLumaOperation& op)
{
    if (op.IsOperationSelection())
        FineUtensile(this);
}
