// SPDX-License-Identifier: MIT
// The tool protocol of the engine: the current tool, the commands it starts
// and the user's events reaching it through the callbacks.
#include "engine_internal.h"

#include <lum/core/Drawing.h>
#include <lum/core/Ent.h>
#include <lum/core/EntCollection.h>
#include <lum/core/EntTable.h>

#include <algorithm>
#include <cmath>

using namespace lum::core;

// ---- The bases of the tools ----

namespace {
// Values of an operation by index: the list grows to hold it (indexes past 1000 are ignored).
template <class T>
void Imposta(std::vector<T>& valori, int i, T v)
{
    // Indexes below 0 or above 1000 are dropped without a word, so the operation's lists never
    // pass 1001 entries.
    if (i < 0 || i > 1000)
        return;
    // Growing the list fills the new slots with T(), so an index never set reads back as zero. For
    // example, setting index 29 on an empty list gives 30 entries, of which only the last is set.
    if (valori.size() <= size_t(i))
        valori.resize(size_t(i) + 1, T());
    valori[size_t(i)] = v;
}
}  // namespace

void CLumaOperation::SetValueLong(int i, long v)
{
    Imposta(interi, i, v);
}

void CLumaOperation::SetValueDouble(int i, double v)
{
    Imposta(reali, i, v);
}

// Each tool, copies included, enters the engine's list of live tools at birth. That list lets
// Spazza and the engine's destructor delete it later.
CObjectBuilder::CObjectBuilder(CLumaEng& eng) : eng_(eng)
{
    eng_.ToolMade(this);
}

CObjectBuilder::CObjectBuilder(const CObjectBuilder& src) : eng_(src.eng_)
{
    eng_.ToolMade(this);
}

// Leaving the list also clears the engine's current tool if it was this one, so the engine never
// calls into a dead tool.
CObjectBuilder::~CObjectBuilder()
{
    eng_.ToolDeleted(this);
}

void CObjectBuilder::setHelpText(const std::string& text)
{
    eng_.SetPrompt(text);
}

void CObjectBuilder::setHelpTextNoOper()
{
    eng_.ClearPrompt();
}

void CObjectBuilder::allowMultiSelect(bool multi)
{
    eng_.AllowMultiSelect(multi);
}

void CObjectBuilder::dontCreateUndo()
{
    eng_.DontCreateUndo();
}

TPnt3 CObjectBuilder::getPntSelected() const
{
    return eng_.GetPntSelected();
}

void CObjectBuilderLine::operationInit(CLumaOperation& op)
{
    setTextInit(op);
}

void CObjectBuilderLine::operationProgress(CLumaOperation& op)
{
    setTextProgress(op);
}

// Returning true tells the engine to keep and place the entity just made; the handle is kept for
// the tool's own later use.
bool CObjectBuilderLine::entityCreate(int ent)
{
    entDisegnata_ = ent;
    return true;
}

void CObjectBuilderLine::Esegui()
{
    // Order matters: stopping the command first ends it without callbacks to the old tool.
    // SetNewOB then makes this tool current and may delete the old one. Only then does DrawLine
    // start the new command, whose operationInit reaches this tool.
    eng_.StopExecuteCommand();
    eng_.DeselectAllEnt();
    eng_.SetNewOB(this);
    eng_.DrawLine();
}

void CObjectBuilderPolyline::Esegui()
{
    eng_.StopExecuteCommand();
    eng_.DeselectAllEnt();
    eng_.SetNewOB(this);
    eng_.DrawPolyline(chiusa_);
}

// ---- The current tool ----

void CLumaEng::ToolMade(CObjectBuilder* b)
{
    vivi_.push_back(b);
    ++utensiliFatti_;
}

void CLumaEng::ToolDeleted(CObjectBuilder* b)
{
    // A pointer not in the list, for example one already removed, is ignored and not counted
    // again.
    const auto it = std::find(vivi_.begin(), vivi_.end(), b);
    if (it == vivi_.end())
        return;
    vivi_.erase(it);
    ++utensiliEliminati_;
    if (builder_ == b)
        builder_ = nullptr;   // a tool gone without giving the engine back
}

// Deletes the tools that are no longer current (replaced, or dropped), once
// no callback is under way.
void CLumaEng::Spazza()
{
    // While a callback runs, its tool may be the one being replaced, so deleting it now would
    // destroy an object still executing. The sweep waits for the outermost callback to return.
    if (chiamate_ > 0)
        return;
    std::vector<CObjectBuilder*> via;
    for (CObjectBuilder* b : vivi_)
        if (b != builder_)
            via.push_back(b);
    // Each delete runs a destructor that erases that tool from vivi_, so the list is checked again
    // before each delete. A pointer already gone is not deleted twice.
    for (CObjectBuilder* b : via)
        if (std::find(vivi_.begin(), vivi_.end(), b) != vivi_.end())
            delete b;
}

void CLumaEng::Richiama(const std::function<void(CObjectBuilder&)>& chiamata)
{
    // Read at call time because an earlier callback in the same event may have replaced or cleared
    // the tool; with none, nothing is called.
    CObjectBuilder* b = builder_;   // read again for every callback
    if (!b)
        return;
    // The counter nests: a callback that triggers another keeps it above zero, so only the
    // outermost return lets Spazza delete.
    ++chiamate_;
    chiamata(*b);
    --chiamate_;
    Spazza();
}

void CLumaEng::SetNewOB(CObjectBuilder* builder)
{
    builder_ = builder;
    Spazza();   // outside a callback the tools replaced go at once
}

void CLumaEng::RestoreDefaultOB()
{
    // Unlike SetNewOB this does not sweep; the old tool stays alive in the list until the next
    // Spazza.
    builder_ = nullptr;
}

void CLumaEng::StopExecuteCommand()
{
    // The command under way ends without callbacks; its tool is replaced.
    operazione_ = CLumaOperation();
    // Bumping the series tells every handler that saved the old value that its command is gone, so
    // it stops before touching the new state.
    ++serie_;
    inputs_.clear();
    builder_ = nullptr;
}

void CLumaEng::DeselectAllEnt()
{
    for (int h : selezione_)
        if (CEnt* e = EntOf(h))
            e->Select(false);
    selezione_.clear();
}

bool CLumaEng::SelectThisEnt(int ent)
{
    CEnt* e = EntOf(ent);
    if (!e)
        return false;
    // An already selected entity is not added again, so selezione_ holds each handle at most once.
    if (!e->IsSelected()) {
        e->Select(true);
        selezione_.push_back(ent);
    }
    return true;
}

bool CLumaEng::IsEntSelected(int ent) const
{
    const CEnt* e = EntOf(ent);
    return e && e->IsSelected();
}

// ---- Commands ----

bool CLumaEng::IsCommandActive() const
{
    return operazione_.GetTipo() != CLumaOperation::Nessuna;
}

void CLumaEng::AvviaOperazione(CLumaOperation::TTipo tipo)
{
    // Each new command starts with multi-selection on, undo records on and no attribute picked,
    // whatever the previous command left.
    operazione_ = CLumaOperation(tipo);
    ++serie_;
    inputs_.clear();
    multiSel_ = true;
    senzaUndo_ = false;
    attributoInModifica_ = 0;
    Richiama([this](CObjectBuilder& b) { b.operationInit(operazione_); });
}

void CLumaEng::SelectAnEnt(const CLumaPickPriorStrat& strat)
{
    strategia_ = strat;
    AvviaOperazione(CLumaOperation::Selezione);
}

void CLumaEng::DrawLine()
{
    AvviaOperazione(CLumaOperation::Linea);
}

void CLumaEng::DrawPoint()
{
    AvviaOperazione(CLumaOperation::Punto);
}

void CLumaEng::DrawPolyline(bool closed)
{
    chiusa_ = closed;
    AvviaOperazione(CLumaOperation::Polilinea);
}

void CLumaEng::ModifyMoveAttrib()
{
    strategia_ = CLumaPickPriorStrat(1 << 8);
    AvviaOperazione(CLumaOperation::MuoviAttributo);
}

void CLumaEng::ModifyRotateAttrib()
{
    strategia_ = CLumaPickPriorStrat(1 << 8);
    AvviaOperazione(CLumaOperation::RuotaAttributo);
}

// operationEnd, then operationTerminated; the operation is over afterwards
// unless a callback started another.
void CLumaEng::ChiudiOperazione()
{
    if (!IsCommandActive())
        return;
    const unsigned serie = serie_;
    Richiama([this](CObjectBuilder& b) { b.operationEnd(operazione_); });
    // A callback that started another command owns the operation now, so the remaining steps and
    // the reset are skipped.
    if (serie_ != serie)
        return;
    Richiama([this](CObjectBuilder& b) { b.operationTerminated(operazione_); });
    if (serie_ != serie)
        return;
    operazione_ = CLumaOperation();
    inputs_.clear();
}

// The line or polyline just drawn: the engine makes it, asks the tool whether
// to keep it, and tells a line builder the drawing is complete.
void CLumaEng::CompletaDisegno()
{
    // Relies on the callers: the line command calls this only with exactly two points, and
    // EventEnd only with at least two polyline vertices.
    const bool linea = operazione_.GetTipo() == CLumaOperation::Linea;
    const int layer = GetCurrentLayer();
    int h = 0;
    if (linea) {
        h = CreateLine(layer, GetLineTypeByLayer(), GetColorByLayer(), inputs_[0], inputs_[1]);
    } else {
        h = CreatePolyline(layer, GetLineTypeByLayer(), GetColorByLayer());
        for (const TPnt3& p : inputs_)
            AddVertex(h, p);
        if (chiusa_)
            ClosePolyline(h);
    }
    // The points are copied before inputs_ is cleared so a line builder still receives them.
    std::vector<TPnt3> punti = inputs_;
    inputs_.clear();
    // The command goes back to state 1, ready for the next drawing.
    operazione_.SetState(1);
    if (auto* lb = dynamic_cast<CObjectBuilderLine*>(builder_))
        lb->SetPunti(punti);
    // With no current tool the entity is kept.
    bool tieni = true;
    Richiama([&](CObjectBuilder& b) { tieni = b.entityCreate(h); });
    // If the tool refuses it or the table does not take it, the entity is deleted and its handle
    // freed.
    if (tieni && AddAndDrawEntToList(h)) {
        if (!senzaUndo_)
            AddSngCreateCmdToUndo(h);
    } else {
        DeleteThisEnt(h);
    }
    Richiama([](CObjectBuilder& b) {
        if (auto* lb = dynamic_cast<CObjectBuilderLine*>(&b))
            lb->DisegnoCompletato();
    });
}

void CLumaEng::EventPoint(const TPnt3& p)
{
    if (!IsCommandActive())
        return;
    const unsigned serie = serie_;
    switch (operazione_.GetTipo()) {
    case CLumaOperation::Linea:
        inputs_.push_back(p);
        // The state is 1 plus the points taken: the first click gives 2, the second gives 3 and
        // completes the line.
        operazione_.SetState(1 + static_cast<int>(inputs_.size()));
        if (inputs_.size() == 2)
            CompletaDisegno();
        break;
    case CLumaOperation::Polilinea:
        // A repeated click makes no edge of length zero.
        if (!inputs_.empty() && inputs_.back().x == p.x && inputs_.back().y == p.y && inputs_.back().z == p.z)
            return;
        inputs_.push_back(p);
        operazione_.SetState(1 + static_cast<int>(inputs_.size()));
        break;
    case CLumaOperation::Punto: {
        const int h = CreatePoint(GetCurrentLayer(), GetLineTypeByLayer(), GetColorByLayer(), p);
        bool tieni = true;
        Richiama([&](CObjectBuilder& b) { tieni = b.entityCreate(h); });
        // If the callback replaced the command, the point made for the old one is thrown away.
        if (serie_ != serie) {
            DeleteThisEnt(h);
            return;
        }
        if (tieni && AddAndDrawEntToList(h)) {
            if (!senzaUndo_)
                AddSngCreateCmdToUndo(h);
            operazione_.SetState(operazione_.getNoState() + 1);
        } else {
            DeleteThisEnt(h);
        }
        break;
    }
    case CLumaOperation::MuoviAttributo:
    case CLumaOperation::RuotaAttributo: {
        // The attribute comes from an earlier pick in this command; a point with none picked, or
        // one whose values cannot be read, is ignored.
        const int a = attributoInModifica_;
        TPnt3 q;
        double rot = 0;
        std::string testo;
        if (!a || !GetValAttrib(a, q, rot, testo))
            return;
        Richiama([&](CObjectBuilder& b) { b.entityModify(a); });
        if (serie_ != serie)
            return;
        // The undo record is made before the attribute is changed.
        if (!senzaUndo_)
            AddChangEntsCmdToUndo({a});
        // Moving keeps z and rotation. Rotating keeps the position and takes the angle of the
        // click seen from it, so q=(0,0), p=(0,5) gives π/2. A click on the position itself
        // changes nothing.
        if (operazione_.GetTipo() == CLumaOperation::MuoviAttributo)
            SetValAttrib(a, TPnt3{p.x, p.y, q.z}, rot);
        else if (p.x != q.x || p.y != q.y)
            SetValAttrib(a, q, std::atan2(p.y - q.y, p.x - q.x));
        Richiama([&](CObjectBuilder& b) { b.entityModified(a); });
        // Cleared so the next point needs a new pick.
        attributoInModifica_ = 0;
        operazione_.SetState(operazione_.getNoState() + 1);
        break;
    }
    case CLumaOperation::CalibraGriglia:
    case CLumaOperation::CalibraPunti:
        // Calibration sends its own progress and closes the operation itself, so the shared steps
        // below are skipped.
        PuntoCalibrazione(p);
        return;
    default:
        return;   // a selection takes picks, not points
    }
    if (serie_ != serie)
        return;
    Richiama([this](CObjectBuilder& b) { b.operationProgress(operazione_); });
    if (serie_ == serie && operazione_.IsFinished())
        ChiudiOperazione();
}

bool CLumaEng::EventPick(int ent)
{
    if (!IsCommandActive())
        return false;
    const CLumaOperation::TTipo tipo = operazione_.GetTipo();
    if (tipo != CLumaOperation::Selezione && tipo != CLumaOperation::MuoviAttributo &&
        tipo != CLumaOperation::RuotaAttributo)
        return false;
    CEnt* e = EntOf(ent);
    // Only entities placed somewhere and of a type the current strategy accepts can be picked.
    if (!e || !e->GetEntSite() || !strategia_.Accetta(e->GetType()))
        return false;
    const unsigned serie = serie_;
    bool preso = false;
    Richiama([&](CObjectBuilder& b) { preso = b.entitySelect(ent); });
    // The pick counts as handled even though a callback replaced the command.
    if (serie_ != serie)
        return true;
    if (preso) {
        // Single selection clears the others first. The state rises only when the entity was not
        // selected already.
        if (tipo == CLumaOperation::Selezione) {
            if (!multiSel_)
                DeselectAllEnt();
            if (!IsEntSelected(ent)) {
                SelectThisEnt(ent);
                operazione_.SetState(operazione_.getNoState() + 1);
            }
        } else {
            // The attribute waits for the next point, which moves or rotates it.
            attributoInModifica_ = ent;
        }
    }
    Richiama([this](CObjectBuilder& b) { b.operationProgress(operazione_); });
    if (serie_ == serie && operazione_.IsFinished())
        ChiudiOperazione();
    return true;
}

bool CLumaEng::EventPickAt(double x, double y)
{
    if (!IsCommandActive())
        return false;
    const int h = PickAt(x, y, apertura_, strategia_);
    if (!h)
        return false;
    // The click's position is kept, with z 0, for getPntSelected.
    pntSelezionato_ = TPnt3{x, y, 0};
    return EventPick(h);
}

void CLumaEng::EventRButton()
{
    const unsigned serie = serie_;
    Richiama([](CObjectBuilder& b) { b.OnMouseRButtonDown(0, 0); });
    // A right button or key lets the tool finish the operation; it closes here if so.
    if (serie_ == serie && IsCommandActive() && operazione_.IsFinished())
        ChiudiOperazione();
}

void CLumaEng::EventKey(int c)
{
    const unsigned serie = serie_;
    Richiama([c](CObjectBuilder& b) { b.OnChar(c); });
    if (serie_ == serie && IsCommandActive() && operazione_.IsFinished())
        ChiudiOperazione();
}

void CLumaEng::EventMouseMove(double x, double y)
{
    // Mouse moves only reach the tool and never change the command.
    Richiama([x, y](CObjectBuilder& b) { b.OnMouseMove(x, y); });
}

void CLumaEng::EventEnd()
{
    if (!IsCommandActive())
        return;
    const unsigned serie = serie_;
    if (operazione_.GetTipo() == CLumaOperation::Polilinea) {
        // The closing vertex equal to the first makes no edge of length zero.
        if (chiusa_ && inputs_.size() > 1 && inputs_.back().x == inputs_.front().x &&
            inputs_.back().y == inputs_.front().y && inputs_.back().z == inputs_.front().z)
            inputs_.pop_back();
        // With fewer than two vertices nothing is drawn, but the command still ends below.
        if (inputs_.size() >= 2) {
            // The outline is complete and the command back in its state 1:
            // the tool hears it, as after each line of the line command.
            CompletaDisegno();
            if (serie_ != serie)
                return;
            Richiama([this](CObjectBuilder& b) { b.operationProgress(operazione_); });
        }
        if (serie_ != serie)
            return;
    }
    // The fit runs before closing so its result, value 29, is set when operationEnd reaches the
    // tool.
    if (operazione_.GetTipo() == CLumaOperation::CalibraGriglia || operazione_.GetTipo() == CLumaOperation::CalibraPunti)
        ConcludiCalibrazione();
    ChiudiOperazione();
}

bool CLumaEng::EventUndo()
{
    // The tool hears of the undo before it runs and again after it ends.
    Richiama([](CObjectBuilder& b) { b.undoNotice(); });
    const bool fatto = Undo();
    Richiama([](CObjectBuilder& b) { b.undoRedoEndNotice(); });
    return fatto;
}

// ---- The plot definition ----

int CLumaEng::SetPlotCoord()
{
    const TDefPlot& d = plot_;
    // Error codes: -1 for a bad origin, -2 for a scale that is not positive, -3 for a bad size.
    // Only the origin is stored on success.
    if (!std::isfinite(d.x0) || !std::isfinite(d.y0) || std::fabs(d.x0) >= 8.5e199 || std::fabs(d.y0) >= 8.5e199)
        return -1;
    if (!std::isfinite(d.scala) || d.scala <= 0)
        return -2;
    if (!std::isfinite(d.larghezza) || !std::isfinite(d.altezza) || d.larghezza <= 0 || d.altezza <= 0)
        return -3;
    plotX_ = d.x0;
    plotY_ = d.y0;
    return 0;
}
