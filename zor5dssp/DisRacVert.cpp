// SPDX-License-Identifier: MIT
// The annotations of a project's vertical curves (radius marks and tables), the comments
// at a road's labelled sections and the choice among them.
#include "zor5dssp.h"

#include <zor0util.h>
#include <zor2cden.h>
#include <zor4dgpf.h>
#include <zor4ucpf.h>

#include <algorithm>
#include <cmath>

namespace {
// True only when the value is not the invalid marker and is also finite, so NaN and infinities are
// rejected as well.
bool Valida(double v)
{
    return EstValido(v) && std::isfinite(v);
}

// Reuses the engine's line type named DASHED when there is one; otherwise it sets the line type
// length to 0.1 and returns whatever activating type 23 gives.
int TratteggiataO(CLumaEng& eng)
{
    if (const int lt = eng.GetLineType("DASHED"))
        return lt;
    eng.SetLengthLinTypes(0.1);
    return eng.ActiveLineType(23);
}

// The computed vertical curves of project p from its second vertex on.
std::vector<const CRaccVert*> Curve(const CSngPrfl& prf, std::size_t p)
{
    std::vector<const CRaccVert*> out;
    // A project index past the end yields an empty list, so the drawers that use it draw nothing
    // and return 0.
    if (p >= prf.prgt.size())
        return out;
    const CPrgt& g = prf.prgt[p];
    // The loop starts at 1, so the first vertex is never taken. A vertex is kept only if it is
    // coded as a vertical curve and its curve exists and is computed.
    for (std::size_t i = 1; i < g.vrt.size(); ++i)
        if (g.vrt[i].codice == COD_RACC_VERT && g.vrt[i].raccV && g.vrt[i].raccV->EstCalcolato())
            out.push_back(&*g.vrt[i].raccV);
    return out;
}
}  // namespace

int CDisRagRacVert::Disegna()
{
    if (!foglio_.EstValido())
        return 0;
    // The layer is found or created by name with colour 7, so repeated calls share one layer.
    const int layer = eng_.SetOrAddLayer("STRA_RAGGI_RAC", eng_.GetLineTypeContinuous(), 7, true, false, false);
    const int lt = TratteggiataO(eng_);
    const double l = opz_.lungSegnoRaggio;
    int n = 0;
    for (const CRaccVert* r : Curve(prf_, p_)) {
        const double rv = r->Raggio();
        // No radius, no direction to the centre.
        if (!Valida(rv) || !(rv > 0) || !Valida(l))
            continue;
        const TPtDQ c = r->Centro();
        for (const TPtDQ t : {r->IniTang(), r->FinTang()}) {
            // The point moves the fraction l/rv of the way from the tangent point toward the
            // centre. For example, t=(100,50), c=(100,1050), rv=1000 and l=5 give (100,55).
            const double d = t.d + (c.d - t.d) * l / rv, q = t.q + (c.q - t.q) * l / rv;
            // The height jump at the tangent point's distance is added to both ends, so the mark
            // sits where the profile itself is drawn.
            const double off = prf_.SaltoQuotaAtDist(t.d);
            const int e = eng_.CreateLine(layer, lt, eng_.GetColorByLayer(), {foglio_.X(t.d), foglio_.Y(t.q + off), 0},
                                          {foglio_.X(d), foglio_.Y(q + off), 0});
            eng_.AddAndDrawEntToList(e);
        }
        ++n;
    }
    return n;
}

// For each usable curve this draws three text lines, a closed frame, a dimension line to each
// tangent point and dashed verticals down to the profile. It returns how many curves got a table.
int CDisTabRacVert::Disegna()
{
    if (!foglio_.EstValido())
        return 0;
    const int layer = eng_.SetOrAddLayer("STRA_TAB_RAC", eng_.GetLineTypeContinuous(), 7, true, false, false);
    const int perLayer = eng_.GetLineTypeByLayer();
    const short colore = eng_.GetColorByLayer();
    const int stile = eng_.GetStyleStandard();
    const int tratt = TratteggiataO(eng_);
    const double t = opz_.altTxtTabella, c = opz_.dimTabella, k = foglio_.LargTxtOriz(), cima = opz_.cimaTabella;
    auto linea = [&](double x1, double y1, double x2, double y2, int lt) {
        eng_.AddAndDrawEntToList(eng_.CreateLine(layer, lt, colore, {x1, y1, 0}, {x2, y2, 0}));
    };
    auto testo = [&](double x, double y, const std::string& s, int giust) {
        eng_.AddAndDrawEntToList(eng_.CreateText(layer, perLayer, colore, x, y, 0, s, stile, t, 0, k, 0, giust));
    };
    int n = 0;
    for (const CRaccVert* r : Curve(prf_, p_)) {
        const TPtDQ v = r->Vertice(), pr = r->Prec(), su = r->Succ(), ini = r->IniTang(), fin = r->FinTang();
        // A grade point at the vertex's own distance leaves no grade to compute.
        if (!(v.d - pr.d > 0) || !(su.d - v.d > 0))
            continue;
        // Grades are in percent. With pr=(0,100), v=(200,104) and su=(400,100), i1=2, i2=-2 and Di
        // is -4.
        const double i1 = (v.q - pr.q) * 100 / (v.d - pr.d), i2 = (su.q - v.q) * 100 / (su.d - v.d);
        // These are the half lengths from the vertex to each tangent point, taken as absolute
        // values; their sum is printed as Lv.
        const double a = std::fabs(v.d - ini.d), b = std::fabs(v.d - fin.d);
        const std::string righe[3] = {"Di = " + StringDaDouble(i2 - i1, 0, 2) + " %",
                                      "Rv = " + StringDaDouble(r->Raggio(), 0, 2) + " m",
                                      "Lv = " + StringDaDouble(a + b, 0, 2) + " m"};
        std::size_t lunga = 0;
        for (const std::string& s : righe)
            lunga = std::max(lunga, s.size());
        const double x = foglio_.X(v.d);
        // The width is estimated from the longest line's character count. For example, 16
        // characters with c=2.5 and k=1 give 32.
        const double w = static_cast<double>(lunga) * c * 0.8 * k;
        double y = cima - t - 1.8 * t;
        for (const std::string& s : righe) {
            testo(x - w / 2, y, s, 0);
            y -= 1.5 * t;
        }
        const double yFondo = y + 1.5 * t - 1.5 * t;   // 1.5 t below the last line
        // The frame runs from yFondo up to cima - t, with c of padding on the left and 2c on the
        // right.
        const int cornice = eng_.CreatePolyline(layer, perLayer, colore);
        for (const TPnt3 p : {TPnt3{x - w / 2 - c, yFondo, 0}, TPnt3{x + w / 2 + 2 * c, yFondo, 0},
                              TPnt3{x + w / 2 + 2 * c, cima - t, 0}, TPnt3{x - w / 2 - c, cima - t, 0}})
            eng_.AddVertex(cornice, p);
        eng_.ClosePolyline(cornice);
        eng_.AddAndDrawEntToList(cornice);
        // The dimension line runs 1.5 t below the frame, from the vertex's x out to each tangent
        // point's x.
        const double y2 = yFondo - 1.5 * t;
        const double xi = foglio_.X(ini.d), xf = foglio_.X(fin.d);
        linea(x, y2, xi, y2, perLayer);
        linea(x, y2, xf, y2, perLayer);
        linea(xi, y2, xi, foglio_.Y(ini.q + prf_.SaltoQuotaAtDist(ini.d)), tratt);
        // The middle vertical ends at the curve's own height at the vertex distance, not at the
        // vertex height.
        linea(x, y2, x, foglio_.Y(r->Quota(v.d) + prf_.SaltoQuotaAtDist(v.d)), tratt);
        linea(xf, y2, xf, foglio_.Y(fin.q + prf_.SaltoQuotaAtDist(fin.d)), tratt);
        testo((xi + x) / 2, y2 - 1.5 * t, "Lv/2 = " + StringDaDouble(a, 0, 2) + " m", 1);
        testo((x + xf) / 2, y2 - 1.5 * t, "Lv/2 = " + StringDaDouble(b, 0, 2) + " m", 1);
        ++n;
    }
    return n;
}

// For road profiles only, each section that exists and has a label gets a type 71 comment at its
// progressive distance and reference height. The count is returned.
int CAddCommAtRacO::Aggiungi()
{
    if (!strada_.IsStrada())
        return 0;
    int n = 0;
    for (const auto& s : strada_.sezioni) {
        if (!s || s->etichetta.empty())
            continue;
        strada_.AddComment({71, s->distProgr, strada_.quotaRif, s->etichetta});
        // The new comment is taken to be the last one in the list.
        const std::size_t i = strada_.commenti.size() - 1;
        // Passing true draws the comment at once, outside any full redraw of the sheet.
        foglio_.DisSngCommento(strada_.commenti[i], i, true);
        ++n;
    }
    return n;
}

bool CCalcElemProgetto::ScegliElementi(bool raggi, bool tabelle, bool commenti)
{
    // If the dialog returns false, nothing is drawn and false is returned.
    if (!FDlgPrflStrOpzElem(raggi, tabelle, commenti))
        return false;
    if (raggi)
        CDisRagRacVert(foglio_, prf_, opz_, p_, eng_).Disegna();
    if (tabelle)
        CDisTabRacVert(foglio_, prf_, opz_, p_, eng_).Disegna();
    if (commenti) {
        // The curve points are named again first, so that the comments carry
        // the names of the axis as it stands now.
        CRigenNomiRacStra(prf_).Rigenera();
        CAddCommAtRacO(prf_, foglio_).Aggiungi();
    }
    return true;
}
