// SPDX-License-Identifier: MIT
// The sheet of a profile or section: layers, primitives, order of drawing, frame, texts,
// height symbols, ticks, ground line, projects, comments and erasing.
#include "zor5dssp.h"

#include "Fincatura.h"

#include <zor0util.h>
#include <zor2cden.h>
#include <zor4dgpf.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {
bool Valida(double v)
{
    return EstValido(v) && std::isfinite(v);
}
// A quarter turn in radians, used to rotate vertical texts.
constexpr double kMezzoPi = 1.5707963268;
// The arc step in radians: 50 steps make a full circle.
constexpr double kPassoArco = 0.1256637061;   // 2 pi / 50
}  // namespace

double LargTesto(const std::string& testo, double altezza)
{
    // Width estimate: characters minus a third, times the height. For example, "12.50" at height 2
    // gives 9.33.
    return (static_cast<double>(testo.size()) - 0.3333) * altezza;
}

CDisSezPrfl::CDisSezPrfl(CSngPrfl& prf, const COpzSngPrfl& opz, CLumaEng& eng, std::string blocco)
    : prf_(prf), opz_(opz), eng_(eng), blocco_(std::move(blocco))
{
    // A non-finite or non-positive scale marks the sheet invalid. Nothing else is then set, and
    // drawing or redrawing returns false.
    valido_ = std::isfinite(opz.scalaH) && std::isfinite(opz.scalaV) && opz.scalaH > 0 && opz.scalaV > 0;
    if (!valido_)
        return;
    invH_ = 1.0 / opz.scalaH;
    invV_ = 1.0 / opz.scalaV;
    // Both axes of the sheet are millimetres: a text keeps its shape with factor 1.
    largOriz_ = (opz.scalaH * invH_) / (opz.scalaV * invV_);
    // For valid scales both width factors come out as 1.
    largVert_ = 1.0 / largOriz_;
    SetLayerSngPrfl();
}

void CDisSezPrfl::SetLayerSngPrfl()
{
    const int cont = eng_.GetLineTypeContinuous();
    for (int i = 0; i < 7; ++i) {
        layerBase_[i] = eng_.SetOrAddLayer(DgpfGetString(11614) + StringDaDouble(i, 0, 0), cont,
                                           opz_.coloriBase[static_cast<std::size_t>(i)]);
        eng_.SetLayerPrivate(layerBase_[i], true);
    }
    // At most ten projects get a layer; DisProgetti stops at the same count.
    const std::size_t n = std::min<std::size_t>(prf_.prgt.size(), 10);
    for (std::size_t i = 0; i < n; ++i) {
        layerPrgt_[i] = eng_.SetOrAddLayer(DgpfGetString(11615) + StringDaDouble(static_cast<double>(i), 0, 0), cont,
                                           opz_.coloriPrgt[i]);
        eng_.SetLayerPrivate(layerPrgt_[i], true);
    }
}

bool CDisSezPrfl::ValoreNeiLimiti(double d) const
{
    // The test is widened by the tolerance, so points just outside the limits still count.
    return d > prf_.limIni - kPrflTolleranza && d < prf_.limFin + kPrflTolleranza;
}

bool CDisSezPrfl::ValoreEntroILimiti(double d) const
{
    // The test is narrowed by the tolerance, so jumps at the ends are not treated as inner ones.
    return d > prf_.limIni + kPrflTolleranza && d < prf_.limFin - kPrflTolleranza;
}

std::vector<std::size_t> CDisSezPrfl::VrtDisegnabili() const
{
    // Returns the indices, in book order, of vertices flagged for drawing, within the limits and
    // with a valid height.
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < prf_.vrt.size(); ++i) {
        const TVrtPrfl& v = prf_.vrt[i];
        if ((v.tipo & VRT_MASK_DISEGNO) && ValoreNeiLimiti(v.dist) && Valida(v.z))
            out.push_back(i);
    }
    return out;
}

// ---------------------------------------------------------------- primitives

void CDisSezPrfl::Piazza(int ent)
{
    // A zero id from a failed creation is ignored. Every other entity waits in nuove_ until the
    // sheet adds them all together.
    if (!ent)
        return;
    // Into a block unmarked, into the drawing marked; placed all at once at the end.
    if (inBlocco_)
        eng_.SetUserInfoToEnt(ent, 0, 0);
    else
        eng_.SetUserInfoToEnt(ent, utente_, dato_);
    nuove_.push_back(ent);
}

int CDisSezPrfl::Linea(double x1, double y1, double x2, double y2, int ltype)
{
    // An ltype of 0 means the layer's line type.
    const int e = eng_.CreateLine(layer_, ltype ? ltype : eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(),
                                  {x1, y1, 0}, {x2, y2, 0});
    Piazza(e);
    return e;
}

void CDisSezPrfl::Rettangolo(double x1, double y1, double x2, double y2, bool pieno)
{
    if (!pieno) {
        Linea(x1, y1, x2, y1);
        Linea(x2, y1, x2, y2);
        Linea(x2, y2, x1, y2);
        Linea(x1, y2, x1, y1);
        return;
    }
    // Filled: lines across it, as close as a drawing line.
    const double lo = std::min(y1, y2), hi = std::max(y1, y2);
    // There is one line per 0.1 of height, clamped to 1..1000. For example, a height of 0.35 gives
    // n=4 and so 5 lines.
    const int n = std::clamp(static_cast<int>(std::ceil((hi - lo) / 0.1)), 1, 1000);
    for (int i = 0; i <= n; ++i)
        Linea(x1, lo + (hi - lo) * i / n, x2, lo + (hi - lo) * i / n);
}

// poly_ holds only one polyline at a time. A second IniGnrcPoly before FineGnrcPoly leaves the
// first one unplaced.
void CDisSezPrfl::IniGnrcPoly(int ltype)
{
    poly_ = eng_.CreatePolyline(layer_, ltype ? ltype : eng_.GetLineTypeByLayer(), eng_.GetColorByLayer());
    polyPunti_ = 0;
}

void CDisSezPrfl::AddGnrcPoly(double x, double y)
{
    // A vertex is counted only when there is an open polyline and the engine accepts it.
    if (poly_ && eng_.AddVertex(poly_, {x, y, 0}))
        ++polyPunti_;
}

int CDisSezPrfl::FineGnrcPoly(bool chiusa)
{
    const int p = poly_;
    poly_ = 0;
    if (!p)
        return 0;
    // A polyline with fewer than two vertices is deleted and 0 is returned.
    if (polyPunti_ < 2) {
        eng_.DeleteThisEnt(p);
        return 0;
    }
    if (chiusa)
        eng_.ClosePolyline(p);
    Piazza(p);
    return p;
}

int CDisSezPrfl::TestoOriz(double x, double y, const std::string& t, double alt, int giust)
{
    const int e = eng_.CreateText(layer_, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(), x, y, 0, t,
                                  eng_.GetStyleStandard(), alt, 0, largOriz_, 0, giust);
    Piazza(e);
    return e;
}

int CDisSezPrfl::TestoVert(double x, double y, const std::string& t, double alt, int giust)
{
    // Vertical text is turned a quarter turn and uses the vertical width factor.
    const int e = eng_.CreateText(layer_, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(), x, y, 0, t,
                                  eng_.GetStyleStandard(), alt, 0, largVert_, kMezzoPi, giust);
    Piazza(e);
    return e;
}

void CDisSezPrfl::Arco(double xc, double yc, double r, double a0, double a1, bool pieno)
{
    // The horizontal radius follows the ratio of the units along and across (1 here).
    const int archi = pieno ? kPrflArchiPieni : 1;
    // A filled arc is drawn as kPrflArchiPieni concentric arcs, each smaller than the last. An
    // unfilled arc is a single one.
    for (int k = 0; k < archi; ++k) {
        const double rr = r * (1.0 - static_cast<double>(k) / kPrflArchiPieni);
        IniGnrcPoly();
        // The step count is rounded up and the last angle is clamped to a1. For example, 0 to pi/2
        // gives 13 steps, the last landing on pi/2.
        const int passi = std::max(1, static_cast<int>(std::ceil((a1 - a0) / kPassoArco - 1e-9)));
        for (int i = 0; i <= passi; ++i) {
            const double a = std::min(a1, a0 + i * kPassoArco);
            AddGnrcPoly(xc + rr * largOriz_ * std::cos(a), yc + rr * std::sin(a));
        }
        FineGnrcPoly();
    }
}

int CDisSezPrfl::TipoLineaTratteggiata(const char* nome, double scala, int numero)
{
    if (const int lt = eng_.GetLineType(nome))
        return lt;
    eng_.SetLengthLinTypes(scala);
    return eng_.ActiveLineType(numero);
}

// ---------------------------------------------------------------- the sheet

bool CDisSezPrfl::DisAllEntDis(bool inBlocco)
{
    if (!valido_)
        return false;
    // Drawing goes into the block only if it exists; otherwise it goes to the drawing. Inside a
    // block, the base layers are made public.
    inBlocco_ = inBlocco && eng_.HasBlock(blocco_);
    if (inBlocco_)
        for (int l : layerBase_)
            eng_.SetLayerPrivate(l, false);
    // The top of the sheet: room above the highest ground or project point.
    double zMax = prf_.quotaRif;
    for (std::size_t i : VrtDisegnabili())
        zMax = std::max(zMax, prf_.vrt[i].z + prf_.SaltoQuotaAtDist(prf_.vrt[i].dist));
    for (const CPrgt& g : prf_.prgt)
        for (const TVrtPrgt& v : g.vrt)
            if (Valida(v.quota) && ValoreNeiLimiti(v.dist))
                zMax = std::max(zMax, v.quota + prf_.SaltoQuotaAtDist(v.dist));
    // The sheet's top is the higher of two values: the highest point plus the top margin, or the
    // table top plus ten text heights.
    cima_ = std::max(Y(zMax) + opz_.margineAlto, opz_.cimaTabella + opz_.altTxtTabella * 10);
    nuove_.clear();
    utente_ = kPrflUtenteFoglio;
    dato_ = 0;
    // Everything is drawn in one event. The entities gathered in nuove_ are added in a single call
    // at the end.
    eng_.BeginEvent();
    DisCornice();
    DisScale();
    DisScriPrimaPag();
    DisSimboliQuota();
    DisTicVertProfilo();
    DisTicVertProgetti();
    DisProfilo();
    DisProgetti();
    DisCommenti();
    CFincatura(*this).DisFincatura();
    if (prf_.IsSezione())
        DisAsseSagoma();
    if (inBlocco_)
        eng_.AddEntsToBlock(nuove_, blocco_);
    else
        eng_.AddEntsToList(nuove_);
    nuove_.clear();
    inBlocco_ = false;
    eng_.EndEvent();
    return true;
}

void CDisSezPrfl::DelAllEntDis()
{
    std::vector<int> via;
    // Every entity the iterator visits whose user type falls in the sheet's range is deleted,
    // whichever sheet drew it.
    for (CLumaEntIterator it(eng_); *it; ++it) {
        const int t = eng_.GetUserTypeOfEnt(*it);
        if (t >= kPrflUtenteMin && t <= kPrflUtenteMax)
            via.push_back(*it);
    }
    eng_.DeleteEnts(via);
}

bool CDisSezPrfl::RicreaAllEntDis(bool inBlocco)
{
    if (!valido_)
        return false;
    DelAllEntDis();
    return DisAllEntDis(inBlocco);
}

void CDisSezPrfl::DisCornice()
{
    if (!opz_.cornice)
        return;
    layer_ = layerBase_[0];
    const double w = X(prf_.limFin);
    // The frame spans from the left edge of the title column and the bottom of the rows up to the
    // sheet's top.
    Rettangolo(-opz_.largTitoli, opz_.FondoRighe(), w, cima_);
    // The datum line and the border of the title column.
    Linea(0, 0, w, 0);
    Linea(0, opz_.FondoRighe(), 0, cima_);
}

void CDisSezPrfl::DisScale()
{
    if (!opz_.cornice)
        return;
    layer_ = layerBase_[1];
    const double t = opz_.altTxtOriz;
    // The scale is printed times 1000 with no decimals; for example, 0.5 prints as 500.
    TestoOriz(-opz_.largTitoli + t, 4.5 * t, DgpfGetString(11608) + StringDaDouble(opz_.scalaH * 1000, 0, 0), t, 0);
    TestoOriz(-opz_.largTitoli + t, 2.5 * t, DgpfGetString(11609) + StringDaDouble(opz_.scalaV * 1000, 0, 0), t, 0);
}

void CDisSezPrfl::DisScriPrimaPag()
{
    if (!opz_.cornice)
        return;
    layer_ = layerBase_[1];
    const double t = opz_.altTxtOriz;
    // The first-page texts start 2 t below the top, 1.8 t apart. Empty texts are skipped and leave
    // no gap.
    double y = cima_ - 2 * t;
    for (const std::string& s : opz_.testiPrimaPag)
        if (!s.empty()) {
            TestoOriz(-opz_.largTitoli + t, y, s, t, 0);
            y -= 1.8 * t;
        }
}

void CDisSezPrfl::DisSimboliQuota()
{
    layer_ = layerBase_[3];
    const double s = opz_.altSimb;
    auto simbolo = [&](double x, double quota) {
        // A triangle pointing down onto a vertical line to the datum line, the height above.
        const double y = 3 * s;
        IniGnrcPoly();
        AddGnrcPoly(x, y);
        AddGnrcPoly(x - s / 2, y + s * 0.866);
        AddGnrcPoly(x + s / 2, y + s * 0.866);
        FineGnrcPoly(true);
        Linea(x, y, x, 0);
        TestoOriz(x, y + s * 0.866 + s / 2, StringDaDouble(quota, 0, 2), opz_.altTxtOriz, 1);
    };
    // The first symbol shows the reference height less any jump that lies at the start limit.
    double quota = prf_.quotaRif;
    double somma = 0;
    std::vector<TSaltoQuota> salti = prf_.salti;
    // The sort is stable, so jumps at equal distances keep their order.
    std::stable_sort(salti.begin(), salti.end(), [](const TSaltoQuota& a, const TSaltoQuota& b) { return a.dist < b.dist; });
    for (const TSaltoQuota& j : salti)
        if (std::fabs(j.dist - prf_.limIni) <= kPrflTolleranza)
            quota = prf_.quotaRif - j.salto;
    simbolo(0, quota);
    // Each inner jump shows the reference height less the running sum of jumps. For example, a
    // reference of 100 with jumps 5 and then 3 gives 95, then 92.
    for (const TSaltoQuota& j : salti) {
        somma += j.salto;
        if (ValoreEntroILimiti(j.dist))
            simbolo(X(j.dist), prf_.quotaRif - somma);
    }
}

void CDisSezPrfl::DisTicVertProfilo()
{
    if (!(opz_.lungTic > 0))
        return;
    layer_ = layerBase_[2];
    const double l = opz_.lungTic;
    for (std::size_t i : VrtDisegnabili()) {
        const TVrtPrfl& v = prf_.vrt[i];
        const double x = X(v.dist), y = Y(v.z + prf_.SaltoQuotaAtDist(v.dist));
        // A tall point gets two ticks of length l, one at the datum and one at the point. If y is
        // at most 2l, one line is drawn instead; for example, l=2 and y=3 give a single line.
        if (y > 2 * l) {
            Linea(x, 0, x, l);
            Linea(x, y - l, x, y);
        } else {
            Linea(x, 0, x, y);
        }
    }
}

void CDisSezPrfl::DisTicVertProgetti()
{
    if (!(opz_.lungTic > 0))
        return;
    layer_ = layerBase_[2];
    const double l = opz_.lungTic;
    for (const CPrgt& g : prf_.prgt)
        for (const TVrtPrgt& v : g.vrt) {
            if (!ValoreNeiLimiti(v.dist) || !Valida(v.quota))
                continue;
            const double x = X(v.dist), y = Y(v.quota + prf_.SaltoQuotaAtDist(v.dist));
            // The line rises from the datum by l, or only up to the point if that is lower.
            Linea(x, 0, x, std::min(l, y));
        }
}

void CDisSezPrfl::DisProfilo()
{
    layer_ = layerBase_[3];
    const std::vector<std::size_t> vv = VrtDisegnabili();
    std::vector<TSaltoQuota> salti = prf_.salti;
    std::stable_sort(salti.begin(), salti.end(), [](const TSaltoQuota& a, const TSaltoQuota& b) { return a.dist < b.dist; });
    for (std::size_t k = 1; k < vv.size(); ++k) {
        const TVrtPrfl& a = prf_.vrt[vv[k - 1]];
        const TVrtPrfl& b = prf_.vrt[vv[k]];
        const double offA = prf_.SaltoQuotaAtDist(a.dist), offB = prf_.SaltoQuotaAtDist(b.dist);
        // When both ends share an offset, or the distance does not increase, the two points are
        // joined directly.
        if (offA == offB || b.dist <= a.dist) {
            Linea(X(a.dist), Y(a.z + offA), X(b.dist), Y(b.z + offB));
            continue;
        }
        // A jump between them: the ground reaches the jump at the old offset and starts
        // again from there at the new one; nothing joins the two sides.
        double s = b.dist;
        for (const TSaltoQuota& j : salti)
            if (j.dist > a.dist && j.dist <= b.dist) {
                s = j.dist;
                break;
            }
        // The height is interpolated at the first jump after a. For example, a=(10,100),
        // b=(20,110) and a jump at 15 give zs=105.
        const double zs = a.z + (b.z - a.z) * (s - a.dist) / (b.dist - a.dist);
        Linea(X(a.dist), Y(a.z + offA), X(s), Y(zs + offA));
        if (s < b.dist)
            Linea(X(s), Y(zs + offB), X(b.dist), Y(b.z + offB));
    }
}

void CDisSezPrfl::DisProgetti()
{
    for (std::size_t p = 0; p < prf_.prgt.size() && p < 10; ++p)
        DisSngProgetto(p);
    // The entity marks that DisSngProgetto set are put back to those of the sheet.
    utente_ = kPrflUtenteFoglio;
    dato_ = 0;
}

void CDisSezPrfl::DisSngProgetto(std::size_t p)
{
    const CPrgt& g = prf_.prgt[p];
    layer_ = layerPrgt_[p];
    utente_ = kPrflUtenteProgetto;
    // Each project entity carries its project index as data.
    dato_ = static_cast<intptr_t>(p);
    // The spans of the vertical curves, by their start: a grade vertex inside one is skipped.
    std::vector<std::pair<double, double>> campate;
    for (const TVrtPrgt& w : g.vrt)
        if (w.raccV && w.raccV->EstCalcolato())
            campate.emplace_back(w.raccV->IniTang().d, w.raccV->FinTang().d);
    std::sort(campate.begin(), campate.end());
    // The longest span reaching each start, so one search answers for overlapping spans too.
    for (std::size_t i = 1; i < campate.size(); ++i)
        campate[i].second = std::max(campate[i].second, campate[i - 1].second);
    auto dentro = [&](double d) {
        // The previous element is the last span starting before d, and d is inside if it lies
        // before the running end. With (10,30),(20,25) turned into (10,30),(20,30), d=27 is
        // inside. A vertex exactly at a span's start is kept.
        auto it = std::lower_bound(campate.begin(), campate.end(), std::pair{d, -std::numeric_limits<double>::infinity()});
        return it != campate.begin() && d < std::prev(it)->second;
    };
    bool curve = false;
    std::vector<TPtDQ> punti, arco;
    for (std::size_t i = 0; i < g.vrt.size(); ++i) {
        const TVrtPrgt& v = g.vrt[i];
        if (!Valida(v.quota))
            continue;
        if (v.codice == COD_RACC_VERT && v.raccV && v.raccV->EstCalcolato()) {
            curve = true;
            // A computed curve is replaced by its sampled points.
            v.raccV->GetCoordRaccVert(0.001, 50, arco);
            punti.insert(punti.end(), arco.begin(), arco.end());
            continue;
        }
        if (!dentro(v.dist))
            punti.push_back({v.dist, v.quota});
    }
    // There is always at least one stroke. Stroke s is raised by s times the step.
    const int strati = std::max<int>(1, opz_.nuStratiPrgt);
    for (int s = 0; s < strati; ++s) {
        const double passo = s * opz_.passoStratiPrgt;
        IniGnrcPoly();
        for (const TPtDQ& q : punti)
            if (ValoreNeiLimiti(q.d))
                AddGnrcPoly(X(q.d), Y(q.q + passo + prf_.SaltoQuotaAtDist(q.d)));
        FineGnrcPoly();
    }
    if (!curve)
        return;
    // The tangents of the vertical curves, dashed, through the grade vertices.
    IniGnrcPoly(TipoLineaTratteggiata("DASHED", 0.1, 23));
    for (const TVrtPrgt& v : g.vrt)
        if (v.EstLivelletta() && Valida(v.quota) && ValoreNeiLimiti(v.dist))
            AddGnrcPoly(X(v.dist), Y(v.quota + prf_.SaltoQuotaAtDist(v.dist)));
    FineGnrcPoly();
}

void CDisSezPrfl::DisCommenti()
{
    for (std::size_t i = 0; i < prf_.commenti.size(); ++i)
        DisSngCommento(prf_.commenti[i], i, false);
}

void CDisSezPrfl::DisSngCommento(const TComment& c, std::size_t i, bool disegnaOra)
{
    // Only type 71 comments with text and a finite distance are drawn, and only on a valid sheet.
    if (!valido_ || c.tipo != 71 || c.testo.empty() || !std::isfinite(c.dist))
        return;
    // The current layer and marks are saved and put back at the end, so a call made in the middle
    // of drawing leaves them as they were.
    const int layer = layer_, utente = utente_;
    const intptr_t dato = dato_;
    layer_ = layerBase_[6];
    utente_ = kPrflUtenteCommento;
    dato_ = static_cast<intptr_t>(i);
    const double t = opz_.altTxtVert;
    const std::size_t prima = nuove_.size();
    TestoVert(X(c.dist) + t / 2, opz_.distCommento, c.testo, t, 0);
    // The new text is taken out of nuove_, so the sheet's final batch does not add it a second
    // time.
    if (disegnaOra) {
        std::vector<int> queste(nuove_.begin() + static_cast<std::ptrdiff_t>(prima), nuove_.end());
        nuove_.resize(prima);
        eng_.AddEntsToList(queste);
        for (int e : queste)
            eng_.DrawEnt(e);
    }
    layer_ = layer;
    utente_ = utente;
    dato_ = dato;
}

void CDisSezPrfl::DisAsseSagoma()
{
    // The template's axis: offset 0 with a height of the ground or of the first project.
    double z = VAL_NON_VALIDO;
    // The axis height is the first project's height at offset 0, or else the ground height there.
    if (!prf_.prgt.empty())
        z = prf_.prgt.front().QuotaAt(0.0);
    if (!Valida(z))
        z = prf_.GetQuotTerAtDist(0.0);
    if (!Valida(z) || !ValoreNeiLimiti(0.0))
        return;
    layer_ = layerBase_[0];
    const int lt = TipoLineaTratteggiata("DASHDOTX2", 0.04, 22);
    Linea(X(0.0), Y(z), X(0.0), cima_, lt);
}

bool CDisSezPrfl::DisSngScrittaP(const TScrittaP& s, std::size_t i)
{
    if (!valido_)
        return false;
    for (const CSngFincatura& r : opz_.righe) {
        if (!r.GetDisFinc())
            continue;
        // A row shows the text when it is a text row whose code plus 70 equals the text's type, or
        // a ground row with code 9 or 10 equal to the type. For example, code 2 matches type 72.
        const bool mostra = (r.GetTipoProf() == FINC_SCRITTE && r.GetTipoFinc() + 70 == s.tipo) ||
                            (r.GetTipoProf() == FINC_TERRENO && (r.GetTipoFinc() == 9 || r.GetTipoFinc() == 10) &&
                             r.GetTipoFinc() == s.tipo);
        if (!mostra)
            continue;
        nuove_.clear();
        const bool ok = CFincatura(*this).DisScrittaInRiga(s, i, r);
        eng_.AddEntsToList(nuove_);
        nuove_.clear();
        return ok;
    }
    // Returns false when no drawn row shows the text.
    return false;
}
