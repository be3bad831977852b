// SPDX-License-Identifier: MIT
// The plan drawing of a road.
#include "zor4dspf.h"

#include <zor0util.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// The points of a section's line (its principal vertices with a plan position).
std::vector<const TVrtPrfl*> LineaSez(const CSngPrfl& sez)
{
    // Pointers into sez.vrt, in vertex order; they stay usable only while the section is
    // unchanged.
    std::vector<const TVrtPrfl*> linea;
    for (const TVrtPrfl& v : sez.vrt)
        if (v.EstPrincipale() && EstValido(v.x) && EstValido(v.y) && std::isfinite(v.x) && std::isfinite(v.y))
            linea.push_back(&v);
    return linea;
}

// The plan position of offset o on a section's straight line, from two of its
// points of different offsets; false when there are none.
bool PosizioneOffset(const std::vector<const TVrtPrfl*>& linea, double o, TPt2& p)
{
    if (linea.size() < 2 || !EstValido(o) || !std::isfinite(o))
        return false;
    // Only the first and last points are used, by linear interpolation on their offsets: a at
    // offset −5 in (0,0), b at offset 5 in (10,0), o = 2 gives t = 0.7 and (7,0). Offsets outside
    // that range are extrapolated along the same line.
    const TVrtPrfl& a = *linea.front();
    const TVrtPrfl& b = *linea.back();
    const double dd = b.dist - a.dist;
    // Equal or NaN offsets give false, avoiding a division by zero.
    if (!(std::fabs(dd) > 0))
        return false;
    const double t = (o - a.dist) / dd;
    p = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    return true;
}

std::string Dec(double v, int dec)
{
    // A missing or non-finite figure prints as "-".
    if (!EstValido(v) || !std::isfinite(v))
        return "-";
    return StringDaDouble(v, 0, dec);   // "." whatever the host's locale
}

}  // namespace

CDisPlanStra::CDisPlanStra(CLumaEng& eng, const CSngPrfl& strada) : eng_(eng), strada_(strada) {}

int CDisPlanStra::Aggiunge(int ent, int tipo, const void* dato)
{
    // A zero handle means the creation failed; it counts 0. Callers add up these 0/1 results.
    if (!ent)
        return 0;
    // The datum defaults to the road; CancellaTipo recognises entities only by the road's or a
    // section's address.
    eng_.SetUserInfoToEnt(ent, tipo, reinterpret_cast<intptr_t>(dato != nullptr ? dato : &strada_));
    // An entity the engine refuses to list is deleted again and not tracked in ent_.
    if (!eng_.AddEntToList(ent)) {
        eng_.DeleteThisEnt(ent);
        return 0;
    }
    ent_.push_back(ent);
    return 1;
}

int CDisPlanStra::DisAsse()
{
    const int layer = eng_.SetOrAddLayer(DSPF_LAYER_ASSE, eng_.GetLineTypeContinuous(), 1);
    const int lt = eng_.GetLineTypeByLayer();
    const short col = eng_.GetColorByLayer();
    const CAsseStrada asse(strada_);
    int n = 0;
    for (const TElemAsse& e : asse.Elementi()) {
        // A straight element becomes one line, a curve element a polyline sampled every passo_
        // from s0: length 25 and step 10 give k = 3 and vertices at 0, 10, 20, 25; length 20 gives
        // 0, 10, 20, with the last always at the exact end.
        if (!e.racc) {
            n += Aggiunge(eng_.CreateLine(layer, lt, col, {e.a.x, e.a.y, 0}, {e.b.x, e.b.y, 0}));
            continue;
        }
        const int pl = eng_.CreatePolyline(layer, lt, col);
        const auto k = static_cast<int64_t>(std::ceil(e.lung / passo_));
        for (int64_t i = 0; i <= k; ++i) {
            const double s = i == k ? e.lung : static_cast<double>(i) * passo_;
            const TPtAsse p = e.racc->PuntoA(e.s0 + s);
            eng_.AddVertex(pl, {p.x, p.y, 0});
        }
        n += Aggiunge(pl);
    }
    return n;
}

int CDisPlanStra::DisNomiRacc()
{
    const int layer = eng_.SetOrAddLayer(DSPF_LAYER_NOMI, eng_.GetLineTypeContinuous(), 3);
    const CAsseStrada asse(strada_);
    int n = 0;
    for (const TPtPrincAsse& p : asse.PuntiPrincipali()) {
        // The label stands at the principal point's stored position; only the direction comes from
        // the axis at its distance d.
        const TPtAsse a = asse.PuntoAt(p.d);
        // Across the axis, on the left, reading along the normal.
        const double rot = a.dir + std::numbers::pi / 2;
        n += Aggiunge(eng_.CreateText(layer, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(), p.p.x, p.p.y, 0, p.nome,
                                      eng_.GetStyleStandard(), altTesto_, 0, 1, rot, 0),
                      DSPF_USER_NOMI_RACC);
    }
    return n;
}

int CDisPlanStra::DisRaggi()
{
    const int layer = eng_.SetOrAddLayer(DSPF_LAYER_RAGGI, eng_.GetLineTypeContinuous(), 7);
    int n = 0;
    for (const TVrtPrfl& v : strada_.vrt) {
        // Curves not yet computed are skipped.
        if (!v.racc || !v.racc->EstCalcolato())
            continue;
        const CRaccOriz& r = *v.racc;
        // m is the axis point in the middle of the arc (entry clothoid length plus half the arc);
        // the line runs from the centre to m, and the text sits halfway along it.
        const TPtAsse m = r.PuntoA(r.LungClotIn() + r.LungArco() / 2);
        n += Aggiunge(eng_.CreateLine(layer, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(), {r.Centro().x, r.Centro().y, 0},
                                      {m.x, m.y, 0}),
                      DSPF_USER_RAGGI);
        // Values rounded to three decimals; A1 and A2 appear only for existing clothoids, e.g.
        // "R=250 A1=120.5".
        std::string t = "R=" + TestoDaDouble(std::round(r.Def().raggio * 1000) / 1000);
        if (r.LungClotIn() > 0)
            t += " A1=" + TestoDaDouble(std::round(r.Def().aIn * 1000) / 1000);
        if (r.LungClotOut() > 0)
            t += " A2=" + TestoDaDouble(std::round(r.Def().aOut * 1000) / 1000);
        n += Aggiunge(eng_.CreateText(layer, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(), (r.Centro().x + m.x) / 2,
                                      (r.Centro().y + m.y) / 2, 0, t, eng_.GetStyleStandard(), altTesto_, 0, 1, 0, 0),
                      DSPF_USER_RAGGI);
    }
    return n;
}

int CDisPlanStra::DisSezione(const CSngPrfl& sez)
{
    const std::vector<const TVrtPrfl*> linea = LineaSez(sez);
    // A section with fewer than two usable points draws nothing.
    if (linea.size() < 2)
        return 0;
    const int layer = eng_.SetOrAddLayer(DSPF_LAYER_SEZIONI, eng_.GetLineTypeContinuous(), 4);
    const int lt = eng_.GetLineTypeByLayer();
    const short col = eng_.GetColorByLayer();
    const int pl = eng_.CreatePolyline(layer, lt, col);
    for (const TVrtPrfl* v : linea)
        eng_.AddVertex(pl, {v->x, v->y, 0});
    // Line and label carry the section's address as datum, which CancellaSezioni needs to find
    // them.
    int n = Aggiunge(pl, DSPF_USER_SEZIONE, &sez);
    const TVrtPrfl& a = *linea.front();
    const TVrtPrfl& b = *linea.back();
    const double rot = std::atan2(b.y - a.y, b.x - a.x);
    std::string t = sez.nome;
    if (!sez.etichetta.empty())
        t += " " + sez.etichetta;
    n += Aggiunge(eng_.CreateText(layer, lt, col, a.x, a.y, 0, t, eng_.GetStyleStandard(), altTesto_, 0, 1, rot, 0),
                  DSPF_USER_SEZIONE, &sez);
    return n;
}

int CDisPlanStra::DisSezioni()
{
    int n = 0;
    for (const auto& s : strada_.sezioni)
        n += DisSezione(*s);
    return n;
}


// Text in the standard style at the current height, on the layer's line type and colour; returns 0
// or 1 like Aggiunge.
int CDisPlanStra::Testo(int layer, double x, double y, const std::string& t, double rot, int tipo, const void* dato)
{
    return Aggiunge(eng_.CreateText(layer, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(), x, y, 0, t,
                                    eng_.GetStyleStandard(), altTesto_, 0, 1, rot, 0),
                    tipo, dato);
}

int CDisPlanStra::DisPuntiSezioni()
{
    const int layer = eng_.SetOrAddLayer(DSPF_LAYER_PUNTI_SEZ, eng_.GetLineTypeContinuous(), 2);
    int n = 0;
    for (const auto& s : strada_.sezioni)
        for (const TVrtPrfl* v : LineaSez(*s))
            n += Aggiunge(eng_.CreatePoint(layer, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(), {v->x, v->y, 0}),
                          DSPF_USER_PUNTI_SEZ);
    return n;
}

int CDisPlanStra::DisTabelleSezioni()
{
    const int layer = eng_.SetOrAddLayer(DSPF_LAYER_TAB_SEZ, eng_.GetLineTypeContinuous(), 7);
    int n = 0;
    for (const auto& s : strada_.sezioni) {
        const std::vector<const TVrtPrfl*> linea = LineaSez(*s);
        if (linea.size() < 2)
            continue;
        const TVrtPrfl& a = *linea.front();
        const TVrtPrfl& b = *linea.back();
        const double rot = std::atan2(b.y - a.y, b.x - a.x);
        // Lines of the table go down the page, away from the line, as the text reads.
        const double gx = std::sin(rot) * 1.5 * altTesto_, gy = -std::cos(rot) * 1.5 * altTesto_;
        // The two heights are read at distance 0 of the section; an invalid one prints as "-".
        const std::string righe[] = {s->nome, "Prog. " + Dec(s->distProgr, 2), "Q.t. " + Dec(s->GetQuotTerAtDist(0), 2),
                                     "Q.p. " + Dec(s->GetQuotAtDistDiPrgt(0, 0), 2)};
        double x = a.x + gx, y = a.y + gy;
        for (const std::string& t : righe) {
            n += Testo(layer, x, y, t, rot, DSPF_USER_TAB_SEZ);
            x += gx;
            y += gy;
        }
    }
    return n;
}

int CDisPlanStra::DisNomiSezioni()
{
    const int layer = eng_.SetOrAddLayer(DSPF_LAYER_NOMI_SEZ, eng_.GetLineTypeContinuous(), 4);
    int n = 0;
    for (const auto& s : strada_.sezioni) {
        const std::vector<const TVrtPrfl*> linea = LineaSez(*s);
        if (linea.size() < 2)
            continue;
        const TVrtPrfl& a = *linea.front();
        const TVrtPrfl& b = *linea.back();
        n += Testo(layer, a.x, a.y, s->nome, std::atan2(b.y - a.y, b.x - a.x), DSPF_USER_NOMI_SEZ);
    }
    return n;
}

template <class F>
int CDisPlanStra::Bordo(const char* nomeLayer, short colore, int tipo, F offset)
{
    const int layer = eng_.SetOrAddLayer(nomeLayer, eng_.GetLineTypeContinuous(), colore);
    int n = 0;
    for (const int lato : {-1, 1}) {
        std::vector<TPt2> tratto;
        auto chiude = [&] {
            if (tratto.size() >= 2) {
                const int pl = eng_.CreatePolyline(layer, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer());
                for (const TPt2& p : tratto)
                    eng_.AddVertex(pl, {p.x, p.y, 0});
                n += Aggiunge(pl, tipo);
            }
            tratto.clear();
        };
        for (const auto& s : strada_.sezioni) {
            TPt2 p;
            // An offset of VAL_NON_VALIDO makes PosizioneOffset fail, breaking the edge there.
            if (PosizioneOffset(LineaSez(*s), offset(*s, lato), p))
                tratto.push_back(p);
            else
                chiude();
        }
        chiude();
    }
    return n;
}

int CDisPlanStra::DisCarreggiata()
{
    // The lane edges: the second and fourth points of a five-point section line.
    return Bordo(DSPF_LAYER_CARREGGIATA, 7, DSPF_USER_CARREGGIATA, [](const CSngPrfl& s, int lato) {
        const std::vector<const TVrtPrfl*> linea = LineaSez(s);
        // Any section line without exactly five points breaks the edge.
        if (linea.size() != 5)
            return VAL_NON_VALIDO;
        return linea[lato < 0 ? 1 : 3]->dist;
    });
}

int CDisPlanStra::DisBanchine(const CElementiStrada& elementi)
{
    // The edges of the core of the section's template (the lanes when it has no core).
    return Bordo(DSPF_LAYER_BANCHINE, 3, DSPF_USER_BANCHINE, [&](const CSngPrfl& s, int lato) {
        const CSagomaStra* sag = elementi.GetSag(s.sagoma);
        // An unknown template or an empty core breaks the edge at that section.
        if (sag == nullptr)
            return VAL_NON_VALIDO;
        const std::vector<TPtSez> c = sag->GetVrtSagmCentr(0);
        if (c.empty())
            return VAL_NON_VALIDO;
        return lato < 0 ? c.front().o : c.back().o;
    });
}

int CDisPlanStra::DisScarpate()
{
    // The outer ends of the formation (project 0).
    return Bordo(DSPF_LAYER_SCARPATE, 6, DSPF_USER_SCARPATE, [](const CSngPrfl& s, int lato) {
        // A section without project 0 or its vertices breaks the edge.
        if (s.prgt.empty() || s.prgt[0].vrt.empty())
            return VAL_NON_VALIDO;
        return lato < 0 ? s.prgt[0].vrt.front().dist : s.prgt[0].vrt.back().dist;
    });
}

int CDisPlanStra::DisEtichette()
{
    const int layer = eng_.SetOrAddLayer(DSPF_LAYER_ETICHETTE, eng_.GetLineTypeContinuous(), 5);
    int n = 0;
    // The road's name sits at its first principal vertex, along the direction to the second; each
    // section's label sits at its line's last point.
    const std::vector<std::size_t> pr = strada_.VrtPrincipali();
    if (pr.size() >= 2) {
        const TVrtPrfl& a = strada_.vrt[pr[0]];
        const TVrtPrfl& b = strada_.vrt[pr[1]];
        n += Testo(layer, a.x, a.y, strada_.nome, std::atan2(b.y - a.y, b.x - a.x), DSPF_USER_ETICHETTE);
    }
    for (const auto& s : strada_.sezioni) {
        const std::vector<const TVrtPrfl*> linea = LineaSez(*s);
        if (s->etichetta.empty() || linea.size() < 2)
            continue;
        const TVrtPrfl& a = *linea.front();
        const TVrtPrfl& b = *linea.back();
        n += Testo(layer, b.x, b.y, s->etichetta, std::atan2(b.y - a.y, b.x - a.x), DSPF_USER_ETICHETTE);
    }
    return n;
}

int CDisPlanStra::CancellaTipo(int tipo)
{
    // The addresses that mark this road's entities: the road itself and each of its sections.
    std::unordered_set<intptr_t> nostri{reinterpret_cast<intptr_t>(&strada_)};
    for (const auto& s : strada_.sezioni)
        nostri.insert(reinterpret_cast<intptr_t>(s.get()));
    std::vector<int> via;
    // Every entity in the engine is checked, so entities of this type and road made by another
    // instance are removed too.
    for (CLumaEntIterator it(eng_); *it; ++it)
        if (eng_.GetUserTypeOfEnt(*it) == tipo && nostri.count(eng_.GetUserDataOfEnt(*it)))
            via.push_back(*it);
    if (via.empty())
        return 0;
    // The removed handles also leave ent_, so Cancella will not delete them a second time.
    std::erase_if(ent_, [&](int e) { return std::find(via.begin(), via.end(), e) != via.end(); });
    return eng_.DeleteEnts(via);
}

int CDisPlanStra::CancellaSezioni()
{
    return CancellaTipo(DSPF_USER_SEZIONE);
}

int CDisPlanStra::Cancella()
{
    // Deletes only what this instance added and tracked; the result is the engine's count.
    const int n = eng_.DeleteEnts(ent_);
    ent_.clear();
    return n;
}
