// SPDX-License-Identifier: MIT
// Horizontal curves at axis vertices and the ground points along the axis.
#include "CalcRaccO.h"

#include <hostui.h>
#include <zor4dgsr.h>
#include <zor4dspf.h>

#include <algorithm>
#include <cmath>

// Get may give null for `indice`; prf_ is then null and every method below checks it before use,
// returning false or doing nothing.
CCalcRaccO::CCalcRaccO(const CDtm& dtm, CPrfl& set, std::size_t indice, CDisPlanStra* dis)
    : CCalcIntersModMatTerr(dtm), set_(set), prf_(set.Get(indice)), dis_(dis)
{
    if (prf_)
        SetTipoInters(prf_->tipoInters);
}

bool CCalcRaccO::CalcRaccCircVrtNearTo(double x, double y)
{
    if (!prf_)
        return false;
    CSngPrfl& p = *prf_;
    // A profile with projects asks first; refusing returns false with nothing changed.
    if (!p.prgt.empty() &&
        !DgsrMessageQuestionYes(DgsrGetString(11880) + DgsrGetString(11878) + DgsrGetString(11879), 11877))
        return false;
    // The road's sections go as soon as the user agrees, their drawing first.
    if (p.IsStrada() && !p.sezioni.empty()) {
        if (!DgsrMessageQuestionYes(DgsrGetString(11883) + DgsrGetString(11882), 11881))
            return false;
        if (dis_ != nullptr)
            dis_->CancellaSezioni();
        p.CancellaSezDiStrada();
        p.SetModificato();
        set_.SetModificato();
    }
    // Only principal vertices are candidates, and the loop skips the first and last of them: with
    // pr = {0, 3, 7, 9}, only vertices 3 and 7 are compared. With fewer than three principal
    // vertices none is compared.
    const std::vector<std::size_t> pr = p.VrtPrincipali();
    // vrt.size() is the "none chosen" value, never a valid index.
    std::size_t scelto = p.vrt.size();
    double migliore = 0;
    for (std::size_t n = 1; n + 1 < pr.size(); ++n) {
        const TVrtPrfl& v = p.vrt[pr[n]];
        // Squared distance is enough to compare. The strict < keeps the earlier vertex on a tie.
        const double d2 = (v.x - x) * (v.x - x) + (v.y - y) * (v.y - y);
        if (scelto == p.vrt.size() || d2 < migliore) {
            scelto = pr[n];
            migliore = d2;
        }
    }
    if (scelto == p.vrt.size()) {
        DgsrMessageBoxWarning(DgsrGetString(11909), 11877);
        return false;
    }
    const TVrtPrfl& v = p.vrt[scelto];
    // The dialog opens on the vertex's present curve, if it has one, else on a default definition.
    TDefRaccO def;
    if (v.racc)
        def = v.racc->Def();
    if (!FDlgStraRaccOriz(def, p.PtPrecRacc(scelto), {v.x, v.y}, p.PtSuccRacc(scelto)))
        return false;
    std::string perche;
    // The curve is built on a scratch object first, so a failure is reported here before
    // MettiRaccordo touches the axis.
    CRaccOriz prova;
    if (!prova.CalcoloCompleto(def, p.PtPrecRacc(scelto), {v.x, v.y}, p.PtSuccRacc(scelto), &perche)) {
        DgsrMessageBoxWarning(DgsrGetString(11898) + perche, 11877);
        return false;
    }
    return MettiRaccordo(scelto, def);
}

bool CCalcRaccO::MettiRaccordo(std::size_t i, const TDefRaccO& def, std::string* perche)
{
    // Precondition: i must index a principal vertex.
    if (!prf_ || i >= prf_->vrt.size() || !prf_->vrt[i].EstPrincipale())
        return false;
    CSngPrfl& p = *prf_;
    const std::vector<std::size_t> pr = p.VrtPrincipali();
    // pr holds at least vertex i here, so front and back are valid.
    if (i == pr.front() || i == pr.back()) {
        if (perche)
            *perche = "il primo e l'ultimo vertice dell'asse non hanno raccordi";
        return false;
    }
    CRaccOriz r;
    std::string motivo;
    if (!r.CalcoloCompleto(def, p.PtPrecRacc(i), {p.vrt[i].x, p.vrt[i].y}, p.PtSuccRacc(i), &motivo)) {
        if (perche)
            *perche = motivo;
        DgsrMessageBoxWarning(DgsrGetString(11898) + motivo, 11877);
        return false;
    }
    // The drawing goes before the axis changes and is drawn again only after the derived vertices
    // are recomputed.
    if (dis_)
        dis_->Cancella();
    // Order matters: the curve is stored, old derived vertices removed and the intersection type
    // refreshed before the ground points are searched along the new axis.
    p.SetRaccOrizInVrt(i, r);
    p.CancellaVrtDerivati();
    SetTipoInters(p.tipoInters);
    CalcolaNuoviVrtDerivati();
    // The projects are handled only after the profile's vertices are final, since both calls take
    // the profile or its vertices.
    for (CPrgt& g : p.prgt) {
        EliminaCodiciSuperfluiDaPrgt(g);
        CheckEtInserPtPrfInPrgt(p, g);
    }
    if (dis_)
        dis_->DisAsse();
    p.SetModificato();
    set_.SetModificato();
    return true;
}

void CCalcRaccO::TrovatoIntersezione(double x, double y, double z, double dist)
{
    TVrtPrfl v;
    v.tipo = VRT_DERIVATO;
    v.x = x;
    v.y = y;
    v.z = z;
    // The search reports `dist` along the piece alone. For example, a piece starting at 120 m and
    // 50 m long, walked reversed, with a hit at 10 gives 120 + 50 − 10 = 160.
    v.dist = distCorr_ + (rovescia_ ? lungPezzo_ - dist : dist);
    trovati_.push_back(v);
}

void CCalcRaccO::CalcolaNuoviVrtDerivati()
{
    if (!prf_)
        return;
    CSngPrfl& p = *prf_;
    // Both buffers are emptied so a repeated call does not add hits twice.
    p.CancellaVrtDerivati();
    trovati_.clear();
    nominati_.clear();
    const CAsseStrada asse(p);
    CProgessCalcRaccO progresso;
    // Axis vertices: their progressive distances, and the model's height
    // where they have none.
    for (std::size_t i = 0; i < p.vrt.size(); ++i) {
        if (!p.vrt[i].EstPrincipale())
            continue;
        p.vrt[i].dist = asse.DistVrt()[i];
        // The model's height is used only for a vertex with no valid height and no curve.
        if (!EstValido(p.vrt[i].z) && !p.vrt[i].racc)
            p.vrt[i].z = dtm_.tri.ZInPunto(p.vrt[i].x, p.vrt[i].y);
    }
    const std::vector<TElemAsse>& el = asse.Elementi();
    for (std::size_t k = 0; k < el.size(); ++k) {
        const TElemAsse& e = el[k];
        // The base search calls TrovatoIntersezione, which reads these three fields, so they are
        // set before every piece.
        distCorr_ = e.d0;
        lungPezzo_ = e.lung;
        rovescia_ = false;
        if (!e.racc) {
            CercaIntersInTrattoVert(e.a, e.b);
        } else if (e.tipo == ELEM_CLOT_OUT) {
            // Walked from its far end, as the curve chains are.
            rovescia_ = true;
            const CRaccOriz* r = e.racc;
            const double s0 = e.s0, l = e.lung;
            // s runs from 0 to l, and s = 0 maps to s0 + l, the clothoid's far end.
            CercaIntersInCurva([r, s0, l](double s) {
                const TPtAsse q = r->PuntoA(s0 + l - s);
                return TPt2{q.x, q.y};
            }, l);
        } else {
            const CRaccOriz* r = e.racc;
            const double s0 = e.s0;
            CercaIntersInCurva([r, s0](double s) {
                const TPtAsse q = r->PuntoA(s0 + s);
                return TPt2{q.x, q.y};
            }, e.lung);
        }
        // Percent of elements done: the 3rd of 4 gives 75.
        progresso.Avanza(static_cast<int>(100 * (k + 1) / el.size()));
    }
    for (const TPtPrincAsse& pp : asse.PuntiPrincipali()) {
        TVrtPrfl v;
        v.tipo = VRT_DERIVATO_B;
        v.x = pp.p.x;
        v.y = pp.p.y;
        // Named points always take the model's height.
        v.z = dtm_.tri.ZInPunto(pp.p.x, pp.p.y);
        v.dist = pp.d;
        v.nome = pp.nome;
        nominati_.push_back(v);
    }
    // Merging comes before the length and heights are set, which read the final vertex list.
    RiordinaVrtAggiunti();
    p.lungTot = asse.Lunghezza();
    p.RicalcolaQuote();
}

void CCalcRaccO::RiordinaVrtAggiunti()
{
    CSngPrfl& p = *prf_;
    const double tol = Tolleranza();
    // Found vertices in order of distance (found order kept on ties: the
    // ground hits first, then the named points), merged once with the
    // profile's vertices, which go first on equal distances.
    std::vector<TVrtPrfl> nuovi = std::move(trovati_);
    nuovi.insert(nuovi.end(), std::make_move_iterator(nominati_.begin()), std::make_move_iterator(nominati_.end()));
    nominati_.clear();
    // stable_sort keeps equal distances in insertion order.
    std::stable_sort(nuovi.begin(), nuovi.end(), [](const TVrtPrfl& a, const TVrtPrfl& b) { return a.dist < b.dist; });
    std::vector<TVrtPrfl> out;
    out.reserve(p.vrt.size() + nuovi.size());
    // Two vertices coincide only when distance, x and y all differ by no more than tol.
    auto coincide = [tol](const TVrtPrfl& a, const TVrtPrfl& b) {
        return std::fabs(a.dist - b.dist) <= tol && std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
    };
    // A new vertex is dropped when one already placed, or one of the
    // profile's own still to come at the same distance, coincides with it.
    std::size_t j = 0;
    for (TVrtPrfl& n : nuovi) {
        // The merge relies on p.vrt already being in distance order.
        while (j < p.vrt.size() && p.vrt[j].dist <= n.dist)
            out.push_back(std::move(p.vrt[j++]));
        bool doppio = false;
        // out grows in distance order, so the backward scan stops at the first vertex more than
        // tol behind n.
        for (std::size_t k = out.size(); k-- > 0 && n.dist - out[k].dist <= tol;)
            if (coincide(out[k], n)) {
                doppio = true;
                break;
            }
        // This looks ahead only at profile vertices not yet placed that lie within tol.
        for (std::size_t k = j; !doppio && k < p.vrt.size() && p.vrt[k].dist - n.dist <= tol; ++k)
            if (coincide(p.vrt[k], n))
                doppio = true;
        if (!doppio)
            out.push_back(std::move(n));
    }
    // Profile vertices beyond the last new one are kept at the end.
    while (j < p.vrt.size())
        out.push_back(std::move(p.vrt[j++]));
    p.vrt = std::move(out);
}
