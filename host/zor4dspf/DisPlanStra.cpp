// The plan drawing of a road.
#include "zor4dspf.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <unordered_set>
#include <vector>

CDisPlanStra::CDisPlanStra(CLumaEng& eng, const CSngPrfl& strada) : eng_(eng), strada_(strada) {}

int CDisPlanStra::Aggiunge(int ent, int tipo, const void* dato)
{
    if (!ent)
        return 0;
    eng_.SetUserInfoToEnt(ent, tipo, reinterpret_cast<intptr_t>(dato != nullptr ? dato : &strada_));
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
        const TPtAsse a = asse.PuntoAt(p.d);
        // Across the axis, on the left, reading along the normal.
        const double rot = a.dir + std::numbers::pi / 2;
        n += Aggiunge(eng_.CreateText(layer, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(), p.p.x, p.p.y, 0, p.nome,
                                      eng_.GetStyleStandard(), altTesto_, 0, 1, rot, 0));
    }
    return n;
}

int CDisPlanStra::DisRaggi()
{
    const int layer = eng_.SetOrAddLayer(DSPF_LAYER_RAGGI, eng_.GetLineTypeContinuous(), 7);
    int n = 0;
    for (const TVrtPrfl& v : strada_.vrt) {
        if (!v.racc || !v.racc->EstCalcolato())
            continue;
        const CRaccOriz& r = *v.racc;
        const TPtAsse m = r.PuntoA(r.LungClotIn() + r.LungArco() / 2);
        n += Aggiunge(eng_.CreateLine(layer, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(), {r.Centro().x, r.Centro().y, 0},
                                      {m.x, m.y, 0}));
        std::string t = "R=" + TestoDaDouble(std::round(r.Def().raggio * 1000) / 1000);
        if (r.LungClotIn() > 0)
            t += " A1=" + TestoDaDouble(std::round(r.Def().aIn * 1000) / 1000);
        if (r.LungClotOut() > 0)
            t += " A2=" + TestoDaDouble(std::round(r.Def().aOut * 1000) / 1000);
        n += Aggiunge(eng_.CreateText(layer, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(), (r.Centro().x + m.x) / 2,
                                      (r.Centro().y + m.y) / 2, 0, t, eng_.GetStyleStandard(), altTesto_, 0, 1, 0, 0));
    }
    return n;
}

int CDisPlanStra::DisSezione(const CSngPrfl& sez)
{
    std::vector<const TVrtPrfl*> linea;
    for (const TVrtPrfl& v : sez.vrt)
        if (v.EstPrincipale() && EstValido(v.x) && EstValido(v.y))
            linea.push_back(&v);
    if (linea.size() < 2)
        return 0;
    const int layer = eng_.SetOrAddLayer(DSPF_LAYER_SEZIONI, eng_.GetLineTypeContinuous(), 4);
    const int lt = eng_.GetLineTypeByLayer();
    const short col = eng_.GetColorByLayer();
    const int pl = eng_.CreatePolyline(layer, lt, col);
    for (const TVrtPrfl* v : linea)
        eng_.AddVertex(pl, {v->x, v->y, 0});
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

int CDisPlanStra::CancellaSezioni()
{
    std::unordered_set<intptr_t> sezioni;
    for (const auto& s : strada_.sezioni)
        sezioni.insert(reinterpret_cast<intptr_t>(s.get()));
    std::vector<int> via;
    for (CLumaEntIterator it(eng_); *it; ++it)
        if (eng_.GetUserTypeOfEnt(*it) == DSPF_USER_SEZIONE && sezioni.count(eng_.GetUserDataOfEnt(*it)))
            via.push_back(*it);
    if (via.empty())
        return 0;
    std::erase_if(ent_, [&](int e) { return std::find(via.begin(), via.end(), e) != via.end(); });
    return eng_.DeleteEnts(via);
}

int CDisPlanStra::Cancella()
{
    const int n = eng_.DeleteEnts(ent_);
    ent_.clear();
    return n;
}
