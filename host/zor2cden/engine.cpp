// SPDX-License-Identifier: MIT
// The CAD engine on the drawing core: handles, entities, tables, iterator.
#include "engine_internal.h"
#include "image.h"

#include <lum/core/DataFactory.h>
#include <lum/core/Drawing.h>
#include <lum/core/EntCollection.h>
#include <lum/core/EntCurves.h>
#include <lum/core/EntInsert.h>
#include <lum/core/EntPolyline.h>
#include <lum/core/EntTable.h>
#include <lum/core/EntText.h>
#include <lum/core/Functions.h>
#include <lum/core/HandleGestor.h>
#include <lum/core/Layer.h>
#include <lum/core/Ltype.h>
#include <lum/core/Block.h>
#include <lum/core/Style.h>
#include <lum/core/Text3D.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

using namespace lum::core;

namespace {
// Kinds start at 1 because a kind of 0 marks a freed entry, which Trova rejects.
enum TipoVoce { VoceEnt = 1, VoceLayer, VoceLtype, VoceStyle };

// Real handles: picks by drawing handle, and what a tool made named in reports.
class CFabbricaConHandle : public CDataFactory {
protected:
    IHandleGestor* DoCreateHandleGestor() const override { return CHandleGestorActive::Create(); }
};

void AvviaCore()
{
    // The static initializer runs initCore once per process, however many engines are made.
    static const bool avviato = [] {
        initCore();
        return true;
    }();
    (void)avviato;
}
}  // namespace

// One entry per handle, where the handle is the entry's index plus 1. The reference keeps the core
// object alive while the entry lives. The private flag is used only for layers; user type and data
// are free for any entry.
struct CLumaEng::Voce {
    int tipo = 0;
    fnd::RefPtr<IHandleObject> oggetto;
    bool privato = false;
    int userType = 0;
    intptr_t userData = 0;
};

CLumaEng::CLumaEng()
{
    AvviaCore();
    data_ = fnd::RefPtr<CData>::Adopt(CFabbricaConHandle().CreateData("rilievo"));
    // The default layer takes the first handle and starts as the current layer.
    layerCorrente_ = HandleOfItem(data_->GetLayer0(), VoceLayer);
}

CLumaEng::~CLumaEng()
{
    // Tools still alive go first (each tells the engine as it goes).
    builder_ = nullptr;
    // Each delete runs a destructor that erases that tool from vivi_, so the loop ends when all
    // are gone.
    while (!vivi_.empty())
        delete vivi_.back();
    // Unplaced entities go first, then the drawing.
    voci_.clear();
    perOggetto_.Svuota();
}

int CLumaEng::Nuova(Voce v)
{
    // The lookup from object to handle is set before the push, with the same number the push
    // yields: on an empty table, handle 1.
    perOggetto_.Imposta(v.oggetto.get(), static_cast<int>(voci_.size()) + 1);
    voci_.push_back(std::move(v));
    return static_cast<int>(voci_.size());
}

CLumaEng::Voce* CLumaEng::Trova(int h)
{
    // Valid handles run from 1 to the table's size and must not point at a freed entry; 0,
    // negatives and freed handles give null.
    return h > 0 && static_cast<size_t>(h) <= voci_.size() && voci_[size_t(h) - 1].tipo ? &voci_[size_t(h) - 1] : nullptr;
}

const CLumaEng::Voce* CLumaEng::Trova(int h) const
{
    return h > 0 && static_cast<size_t>(h) <= voci_.size() && voci_[size_t(h) - 1].tipo ? &voci_[size_t(h) - 1] : nullptr;
}

// An object already known keeps its handle, so asking twice never makes two entries; null gives 0.
int CLumaEng::HandleOfItem(void* item, int kind)
{
    if (!item)
        return 0;
    if (const int h = perOggetto_.Trova(item))
        return h;
    Voce v;
    v.tipo = kind;
    v.oggetto = fnd::RefPtr<IHandleObject>(static_cast<IHandleObject*>(item));
    return Nuova(std::move(v));
}

int CLumaEng::HandleOf(CEnt* ent)
{
    return HandleOfItem(ent, VoceEnt);
}

CEnt* CLumaEng::EntOf(int h) const
{
    const Voce* v = Trova(h);
    return v && v->tipo == VoceEnt ? static_cast<CEnt*>(v->oggetto.get()) : nullptr;
}

CLayer* CLumaEng::Layer(int h) const
{
    const Voce* v = Trova(h);
    // A handle that is invalid or of another kind falls back to a default: layer 0 here, ByLayer
    // for line types, the standard style for styles.
    return v && v->tipo == VoceLayer ? static_cast<CLayer*>(v->oggetto.get()) : data_->GetLayer0();
}

CLtype* CLumaEng::Ltype(int h) const
{
    const Voce* v = Trova(h);
    return v && v->tipo == VoceLtype ? static_cast<CLtype*>(v->oggetto.get()) : data_->GetLtypeByLayer();
}

CStyle* CLumaEng::Style(int h) const
{
    const Voce* v = Trova(h);
    return v && v->tipo == VoceStyle ? static_cast<CStyle*>(v->oggetto.get())
                                     : data_->GetMainDrawing()->GetStyleTable()->GetStyleStandard();
}

void CLumaEng::BeginEvent()
{
    // Only the outermost BeginEvent opens a modification on the core, and only the matching last
    // EndEvent closes it. An extra EndEvent at zero is ignored.
    if (eventi_++ == 0 && data_->GetContextEvent())
        data_->GetContextEvent()->BeginModify();
}

void CLumaEng::EndEvent()
{
    if (eventi_ > 0 && --eventi_ == 0 && data_->GetContextEvent())
        data_->GetContextEvent()->EndModify();
}

namespace {
uint16_t Colore(short c)
{
    // Any value outside 0..256 becomes 256; for example, -1 and 300 both give 256.
    return c < 0 || c > 256 ? 256 : static_cast<uint16_t>(c);
}
}  // namespace

int CLumaEng::CreateLine(int layer, int ltype, short color, const TPnt3& a, const TPnt3& b)
{
    fnd::geom::LINE_3D g{a, b};
    // The entity is made unplaced; it enters the drawing only through AddEntToList.
    auto e = fnd::RefPtr<CEnt>::Adopt(CEntLine::Create(Layer(layer), Ltype(ltype), Colore(color), g, 0));
    return HandleOf(e.get());
}

// The curve and flags arguments are ignored. The new polyline has no vertices until AddVertex.
int CLumaEng::CreatePolyline(int layer, int ltype, short color, int /*curve*/, int /*flags*/)
{
    auto e = fnd::RefPtr<CEnt>::Adopt(CEntPolyline3D::Create(Layer(layer), Ltype(ltype), Colore(color), 0, 0, 0));
    return HandleOf(e.get());
}

bool CLumaEng::AddVertex(int polyline, const TPnt3& p)
{
    // Only 3-D polylines take vertices here; other handles fail.
    auto* pl = dynamic_cast<CEntPolyline3D*>(EntOf(polyline));
    if (!pl)
        return false;
    pl->AddCtrlPnt(p);
    return true;
}

bool CLumaEng::ClosePolyline(int polyline)
{
    auto* pl = dynamic_cast<CEntPolyline3D*>(EntOf(polyline));
    if (!pl)
        return false;
    pl->Close(true);
    return true;
}

int CLumaEng::CreateText(int layer, int ltype, short color, double x, double y, double z, const std::string& text,
                         int style, double height, double oblique, double widthFactor, double rotation,
                         int justification)
{
    const TEXT_3D t(fnd::String(text), Style(style), height, oblique, widthFactor, rotation, TPnt3{x, y, z},
                    static_cast<uint32_t>(justification < 0 ? 0 : justification));
    auto e = fnd::RefPtr<CEnt>::Adopt(CEntText::Create(Layer(layer), Ltype(ltype), Colore(color), t, 0));
    return HandleOf(e.get());
}

int CLumaEng::CreatePoint(int layer, int ltype, short color, const TPnt3& p)
{
    auto e = fnd::RefPtr<CEnt>::Adopt(CEntPnt::Create(Layer(layer), Ltype(ltype), Colore(color), p, 0));
    return HandleOf(e.get());
}

bool CLumaEng::AddEntToList(int ent)
{
    CEnt* e = EntOf(ent);
    // An entity already placed, in this drawing or elsewhere, is refused. Success is judged by
    // whether the table gave it a site.
    if (!e || e->GetEntSite())
        return false;
    BeginEvent();
    data_->GetMainDrawing()->GetEntTable()->Add(e);
    EndEvent();
    // The generation counter rises on every change to the entity table, whichever method made it.
    ++generazione_;
    return e->GetEntSite() != nullptr;
}

int CLumaEng::AddEntsToList(const std::vector<int>& ents)
{
    CEntVectorCollection c;
    for (int h : ents) {
        CEnt* e = EntOf(h);
        if (e && !e->GetEntSite())
            c.AddEnt(e);
    }
    if (!c.HasElements())
        return 0;
    BeginEvent();
    data_->GetMainDrawing()->GetEntTable()->Add(c);
    EndEvent();
    ++generazione_;
    // Returns how many entities the table really placed, which can be fewer than asked.
    int n = 0;
    CEntIterator it = c.GetIterator();
    while (CEnt* e = it.GetNext())
        n += e->GetEntSite() != nullptr;
    return n;
}

int CLumaEng::DeleteEnts(const std::vector<int>& ents)
{
    // Entities in the main table are removed in one call, and unplaced ones are only forgotten.
    CEntVectorCollection piazzate;
    std::vector<Voce*> via;
    for (int h : ents) {
        Voce* v = Trova(h);
        if (!v || v->tipo != VoceEnt)
            continue;
        auto* e = static_cast<CEnt*>(v->oggetto.get());
        if (e->GetEntSite() == data_->GetMainDrawing()->GetEntTable())
            piazzate.AddEnt(e);
        else if (e->GetEntSite())
            continue;   // inside a block or an insert: not the engine's to drop
        via.push_back(v);
    }
    if (piazzate.HasElements()) {
        BeginEvent();
        data_->GetMainDrawing()->GetEntTable()->Remove(piazzate);
        EndEvent();
        ++generazione_;
    }
    if (!selezione_.empty()) {
        std::unordered_set<int> tolte;
        for (Voce* v : via)
            tolte.insert(static_cast<int>(v - voci_.data()) + 1);
        std::erase_if(selezione_, [&tolte](int h) { return tolte.count(h) != 0; });
    }
    // Entries are reset to the freed kind, not erased, so the other handles keep their indexes and
    // a freed handle is never given again.
    for (Voce* v : via) {
        perOggetto_.Toglie(v->oggetto.get());
        *v = Voce();
    }
    return static_cast<int>(via.size());
}

bool CLumaEng::AddAndDrawEntToList(int ent)
{
    if (!AddEntToList(ent))
        return false;
    DrawEnt(ent);
    return true;
}

bool CLumaEng::DeleteThisEnt(int ent)
{
    Voce* v = Trova(ent);
    if (!v || v->tipo != VoceEnt)
        return false;
    auto* e = static_cast<CEnt*>(v->oggetto.get());
    if (e->GetEntSite() == data_->GetMainDrawing()->GetEntTable()) {
        BeginEvent();
        data_->GetMainDrawing()->GetEntTable()->Remove(e);
        EndEvent();
        ++generazione_;
    } else if (e->GetEntSite()) {
        return false;   // inside a block or an insert: not the engine's to drop
    }
    perOggetto_.Toglie(e);
    // The selection is searched only when the entity shows as selected.
    if (e->IsSelected())
        selezione_.erase(std::remove(selezione_.begin(), selezione_.end(), ent), selezione_.end());
    *v = Voce();   // the handle is not given again
    return true;
}

bool CLumaEng::IsEntPlaced(int ent) const
{
    const CEnt* e = EntOf(ent);
    return e && e->GetEntSite();
}

void CLumaEng::SetUserInfoToEnt(int ent, int userType, intptr_t userData)
{
    if (Voce* v = Trova(ent)) {
        v->userType = userType;
        v->userData = userData;
        // Any entry takes user info, but only entities also pass the user type to the core object.
        if (v->tipo == VoceEnt)
            static_cast<CEnt*>(v->oggetto.get())->SetUserType(userType);
    }
}

int CLumaEng::GetUserTypeOfEnt(int ent) const
{
    const Voce* v = Trova(ent);
    return v ? v->userType : 0;
}

intptr_t CLumaEng::GetUserDataOfEnt(int ent) const
{
    const Voce* v = Trova(ent);
    return v ? v->userData : 0;
}

int CLumaEng::SetOrAddLayer(const std::string& name, int ltype, short color, bool on, bool frozen, bool locked)
{
    CLayerTable* t = data_->GetMainDrawing()->GetLayerTable();
    // An existing layer is returned unchanged; the other arguments are ignored.
    if (CLayer* l = t->Find(fnd::String(name)))
        return HandleOfItem(l, VoceLayer);
    uint32_t flags = 0;
    if (!on)
        flags |= CLayer::kOff;
    if (frozen)
        flags |= CLayer::kFrozen;
    if (locked)
        flags |= CLayer::kLocked;
    CLtype* lt = Ltype(ltype);
    // The ByLayer line type is swapped for Continuous on a new layer.
    if (lt == data_->GetLtypeByLayer())
        lt = data_->GetLtypeContinuous();
    // Colours outside 1..255 become 7.
    const uint16_t c = color <= 0 || color > 255 ? 7 : static_cast<uint16_t>(color);
    auto l = fnd::RefPtr<CLayer>::Adopt(CLayer::Create(fnd::String(name), lt, c, flags, 0));
    BeginEvent();
    t->Add(l.get());
    EndEvent();
    return HandleOfItem(l.get(), VoceLayer);
}

void CLumaEng::SetLayerPrivate(int layer, bool priv)
{
    if (Voce* v = Trova(layer); v && v->tipo == VoceLayer)
        v->privato = priv;
}

bool CLumaEng::IsLayerPrivate(int layer) const
{
    const Voce* v = Trova(layer);
    return v && v->tipo == VoceLayer && v->privato;
}

int CLumaEng::GetNoLayers() const
{
    return static_cast<int>(data_->GetMainDrawing()->GetLayerTable()->GetNoItems());
}

int CLumaEng::GetLayer(int i) const
{
    if (i < 0 || i >= GetNoLayers())
        return 0;
    // Casting away const because the lookup may add an entry for a layer not seen before.
    auto* self = const_cast<CLumaEng*>(this);
    return self->HandleOfItem(data_->GetMainDrawing()->GetLayerTable()->GetItemNo(static_cast<unsigned>(i)), VoceLayer);
}

std::string CLumaEng::GetLayerName(int layer) const
{
    const Voce* v = Trova(layer);
    return v && v->tipo == VoceLayer ? static_cast<CLayer*>(v->oggetto.get())->GetName().str() : std::string();
}

int CLumaEng::GetCurrentLayer() const
{
    return layerCorrente_;
}

void CLumaEng::SetCurrentLayer(int layer)
{
    if (const Voce* v = Trova(layer); v && v->tipo == VoceLayer)
        layerCorrente_ = layer;
}

short CLumaEng::GetColorOfLayer(int layer) const
{
    const Voce* v = Trova(layer);
    return v && v->tipo == VoceLayer ? static_cast<short>(static_cast<CLayer*>(v->oggetto.get())->GetColor()) : 0;
}

int CLumaEng::GetLtypeOfLayer(int layer) const
{
    const Voce* v = Trova(layer);
    if (!v || v->tipo != VoceLayer)
        return 0;
    return const_cast<CLumaEng*>(this)->HandleOfItem(static_cast<CLayer*>(v->oggetto.get())->GetLtype(), VoceLtype);
}

std::string CLumaEng::GetLayerNameOfEnt(int ent) const
{
    const CEnt* e = EntOf(ent);
    return e && e->GetLayer() ? e->GetLayer()->GetName().str() : std::string();
}

int CLumaEng::GetLineTypeContinuous()
{
    return HandleOfItem(data_->GetLtypeContinuous(), VoceLtype);
}

int CLumaEng::GetLineTypeByLayer()
{
    return HandleOfItem(data_->GetLtypeByLayer(), VoceLtype);
}

int CLumaEng::GetStyleStandard()
{
    return HandleOfItem(data_->GetMainDrawing()->GetStyleTable()->GetStyleStandard(), VoceStyle);
}

int CLumaEng::GetLineType(const std::string& name)
{
    return HandleOfItem(data_->GetMainDrawing()->GetLtypeTable()->Find(fnd::String(name)), VoceLtype);
}

int CLumaEng::ActiveLineType(int number)
{
    CLtypeTable* t = data_->GetMainDrawing()->GetLtypeTable();
    // A number out of range gives the Continuous line type.
    if (number < 0 || static_cast<unsigned>(number) >= t->GetNoItems())
        return GetLineTypeContinuous();
    return HandleOfItem(t->GetItemNo(static_cast<unsigned>(number)), VoceLtype);
}

int CLumaEng::GetEntKind(int ent) const
{
    const CEnt* e = EntOf(ent);
    return e ? e->GetType() : 0;
}

bool CLumaEng::GetValPoint(int ent, TPnt3& p) const
{
    const auto* e = dynamic_cast<const CEntPnt*>(EntOf(ent));
    if (!e)
        return false;
    p = e->GetPnt();
    return true;
}

bool CLumaEng::GetValLine(int ent, TPnt3& a, TPnt3& b) const
{
    const auto* e = dynamic_cast<const CEntLine*>(EntOf(ent));
    if (!e)
        return false;
    a = e->GetLine().start;
    b = e->GetLine().end;
    return true;
}

bool CLumaEng::GetValArc(int ent, TPnt3& centre, double& radius, double& start, double& end) const
{
    const auto* e = dynamic_cast<const CEntArc*>(EntOf(ent));
    if (!e)
        return false;
    centre = e->GetArc().center;
    radius = e->GetArc().radius;
    start = e->GetArc().start;
    end = e->GetArc().end;
    return true;
}

bool CLumaEng::GetValInsert(int ent, TPnt3& p) const
{
    const CEnt* e = EntOf(ent);
    // Only an entity of type 8 that yields an insert gives a point.
    const CEntInsert* i = e && e->GetType() == 8 ? e->GetEntInsert() : nullptr;
    if (!i)
        return false;
    p = i->GetPnt();
    return true;
}

bool CLumaEng::GetValPolyline(int ent, std::vector<TPnt3>& vertices, bool& closed) const
{
    // The vertices are cleared even when the handle is not a polyline; closed is then left
    // untouched.
    vertices.clear();
    if (const auto* e = dynamic_cast<const CEntPolyline3D*>(EntOf(ent))) {
        for (unsigned i = 0; i < e->GetNoPathVertex(); ++i)
            vertices.push_back(e->GetPathVertex(i)->GetPnt());
        closed = e->IsClosed();
        return true;
    }
    // A 2-D polyline gives its vertices in world coordinates (elevation and
    // extrusion applied); arcs between vertices are read as their chords.
    if (const auto* e = dynamic_cast<const CEntPolyline2D*>(EntOf(ent))) {
        const CEntPolyline2DWorldConverter mondo(e);
        for (unsigned i = 0; i < e->GetNoPathVertex(); ++i)
            vertices.push_back(mondo.GetWorldPos(e->GetPathVertex(i)));
        closed = e->IsClosed();
        return true;
    }
    return false;
}

std::string CLumaEng::GetTextOfEnt(int ent) const
{
    const auto* e = dynamic_cast<const CEntText*>(EntOf(ent));
    return e ? e->GetText().GetContext().GetString().str() : std::string();
}

void CLumaEng::DrawEnt(int ent)
{
    // Drawing only counts entities with a valid handle; nothing else is rendered here.
    if (EntOf(ent))
        ++disegnate_;
}

void CLumaEng::DrawBlankEnt(int ent)
{
    if (EntOf(ent))
        ++cancellate_;
}

int CLumaEng::SetPlotCoord(double x, double y)
{
    // Unlike the form using the plot definition, only finiteness is checked here.
    if (!std::isfinite(x) || !std::isfinite(y))
        return -1;
    plotX_ = x;
    plotY_ = y;
    return 0;
}

CLumaEntIterator::CLumaEntIterator(CLumaEng& eng, bool tutte) : eng_(eng)
{
    // The handles are captured once: entities added later are not seen, and with tutte false only
    // those selected now are kept.
    CEntIterator it = eng.GetData()->GetMainDrawing()->GetEntTable()->GetEntCollection().GetIterator();
    handles_.reserve(it.GetNoEnts());
    while (CEnt* e = it.GetNext())
        if (tutte || e->IsSelected())
            handles_.push_back(eng.HandleOf(e));
}

int CLumaEntIterator::operator*() const
{
    // Past the end the iterator yields 0, which no entry has as a handle.
    return i_ < handles_.size() ? handles_[i_] : 0;
}

CLumaEntIterator& CLumaEntIterator::operator++()
{
    if (i_ < handles_.size())
        ++i_;
    return *this;
}

void CLumaEntIterator::remove()
{
    // The current entity is deleted and the iterator moves past it, so its handle is not yielded
    // again.
    if (i_ < handles_.size())
        eng_.DeleteThisEnt(handles_[i_++]);
}
