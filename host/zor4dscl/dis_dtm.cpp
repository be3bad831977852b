// SPDX-License-Identifier: MIT
// Triangles, breaklines, contours and labels of the terrain model as drawing entities.
#include "zor4dscl.h"

#include <zor0util.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

// Reuses the layer if it exists or adds it with a continuous line type and the given colour, then
// marks it private; each drawing pass calls it before creating its entities.
int CDisDtm::Layer(const char* nome, short colore)
{
    const int l = eng_.SetOrAddLayer(nome, eng_.GetLineTypeContinuous(), colore);
    eng_.SetLayerPrivate(l, true);
    return l;
}

// Each entity is blanked on screen before one bulk delete, and the handle list is emptied so the
// next Add pass starts from nothing.
void CDisDtm::Cancella(std::vector<int>& h)
{
    for (int e : h)
        eng_.DrawBlankEnt(e);
    eng_.DeleteEnts(h);
    h.clear();
}

// Places what was made since `da` in one step: model space grows once.
void CDisDtm::Piazza(const std::vector<int>& h, size_t da)
{
    // Precondition: da <= h.size(); da = 0 places the whole list, a later index only the handles
    // appended after it.
    eng_.AddEntsToList(std::vector<int>(h.begin() + static_cast<std::ptrdiff_t>(da), h.end()));
}

void CDisDtm::AddAllTri()
{
    // The previous triangles are removed first, so repeated calls never duplicate them.
    DelAllTri();
    const int l = Layer("DTM_TRIANGOLI", 8);
    const CTri& m = dtm_.tri;
    eng_.BeginEvent();
    for (int32_t t = 0; t < m.NumTri(); ++t) {
        const int p = eng_.CreatePolyline(l, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer());
        for (int32_t v : m.Tri(t).v) {
            const TCoVrt& c = m.Vrt(v);
            // A vertex without a valid Z is drawn at height 0.
            eng_.AddVertex(p, {c.x, c.y, EstValido(c.z) ? c.z : 0.0});
        }
        eng_.ClosePolyline(p);
        // The triangle index is the user datum, so a picked entity leads back to its triangle;
        // breaklines and boundaries do the same with their own indices.
        eng_.SetUserInfoToEnt(p, DISDTM_TIPO_TRI, t);
        tri_.push_back(p);
    }
    Piazza(tri_, 0);
    eng_.EndEvent();
}

void CDisDtm::DelAllTri()
{
    Cancella(tri_);
}

void CDisDtm::AddAllVnc()
{
    DelAllVnc();
    const int l = Layer("DTM_LINEE_ROTTURA", 1);
    eng_.BeginEvent();
    for (size_t i = 0; i < dtm_.vnc.NumPolilinee(); ++i) {
        const int p = eng_.CreatePolyline(l, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer());
        for (const TCoVrt& c : dtm_.vnc.Polilinea(i))
            eng_.AddVertex(p, {c.x, c.y, EstValido(c.z) ? c.z : 0.0});
        eng_.SetUserInfoToEnt(p, DISDTM_TIPO_VNC, static_cast<intptr_t>(i));
        vnc_.push_back(p);
    }
    Piazza(vnc_, 0);
    eng_.EndEvent();
}

void CDisDtm::DelAllVnc()
{
    Cancella(vnc_);
}

void CDisDtm::AddAllCnt()
{
    DelAllCnt();
    const int l = Layer("DTM_CONTORNI", 6);
    eng_.BeginEvent();
    // Boundaries and holes share the layer, the user type and cnt_; each datum is the index within
    // its own set, so boundary 0 and hole 0 both carry 0.
    for (const CCnt* set : {&dtm_.contorni, &dtm_.buchi})
        for (size_t i = 0; i < set->NumContorni(); ++i) {
            const int p = eng_.CreatePolyline(l, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer());
            for (const TCoVrt& c : set->Contorno(i))
                eng_.AddVertex(p, {c.x, c.y, 0.0});
            eng_.SetUserInfoToEnt(p, DISDTM_TIPO_CNT, static_cast<intptr_t>(i));
            cnt_.push_back(p);
        }
    Piazza(cnt_, 0);
    eng_.EndEvent();
}

void CDisDtm::DelAllCnt()
{
    Cancella(cnt_);
}

bool CDisDtm::Direttrice(double livello) const
{
    // A non-positive or NaN interval makes no level an index contour. Otherwise the level must lie
    // within 0.0001 of a multiple: interval 5, level 25.00005 gives n = 5 and true; level 24.9 is
    // 0.1 away and gives false.
    const double i = dtm_.opzCvLv.intervDirettrici;
    if (!(i > 0))
        return false;
    const double n = std::round(livello / i);
    return std::fabs(livello - n * i) < 0.0001;
}

void CDisDtm::CampionaCvLv(const TSngCvLv& c, double passo, std::vector<TPnt3>& punti)
{
    // An empty contour gives no points; a single vertex gives just that point.
    punti.clear();
    if (c.vrt.empty())
        return;
    punti.push_back({c.vrt[0].x, c.vrt[0].y, c.livello});
    for (size_t i = 0; i + 1 < c.vrt.size(); ++i) {
        const TVrtPol &a = c.vrt[i], &b = c.vrt[i + 1];
        const double h = a.corda;
        // Pieces = ceil(chord / step) clamped to 1..1000: chord 2.3 and step 0.5 give 5 pieces, so
        // inner points at 0.46, 0.92, 1.38 and 1.84 and then vertex b. A non-positive chord or
        // step keeps only the vertices.
        const int pezzi = h > 0 && passo > 0 ? static_cast<int>(std::clamp(std::ceil(h / passo), 1.0, 1000.0)) : 1;
        for (int k = 1; k < pezzi; ++k) {
            const double t = h * k / pezzi;
            const double x = TrovaSngValSpline(h, t, c.sigmaP, a.x, b.x, a.xpp, b.xpp);
            const double y = TrovaSngValSpline(h, t, c.sigmaP, a.y, b.y, a.ypp, b.ypp);
            // A sample with an invalid coordinate is skipped, not drawn.
            if (EstValido(x) && EstValido(y))
                punti.push_back({x, y, c.livello});
        }
        punti.push_back({b.x, b.y, c.livello});
    }
}

void CDisDtm::DisegnaCvLv(const TSngCvLv& c)
{
    const bool dir = Direttrice(c.livello);
    const int l = dir ? Layer("DTM_DIRETTRICI", 1) : Layer("DTM_CURVE", 3);
    std::vector<TPnt3> punti;
    // Sampled about every tenth of the equidistance, never finer than 5 cm.
    CampionaCvLv(c, std::max(0.05, dtm_.opzCvLv.equidistanza), punti);
    const int p = eng_.CreatePolyline(l, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer());
    for (const TPnt3& q : punti)
        eng_.AddVertex(p, q);
    if (c.Chiusa())
        eng_.ClosePolyline(p);
    // The datum is the record's address; RidisegnaCvLv matches entities by it, so a record must
    // keep its address while its entities exist.
    eng_.SetUserInfoToEnt(p, DISDTM_TIPO_CVLV, reinterpret_cast<intptr_t>(&c));
    cvlv_.push_back(p);
}

void CDisDtm::DisegnaQuote(const TSngCvLv& c)
{
    const int l = Layer("DTM_QUOTE", 7);
    // "." as the decimal point whatever the host's locale.
    const std::string testo = StringDaDouble(c.livello, 0, std::clamp(dtm_.opzCvLv.decimali, 0, 6));
    for (size_t i = 1; i < c.vrt.size(); ++i) {
        const TVrtPol& v = c.vrt[i];
        // Only vertices of type 2 with a non-negative position get a label, placed on the interval
        // ending at that vertex at posEtic percent of its chord: chord 40 and posEtic 25 give t =
        // 10. The first vertex never gets one.
        if (v.tipo != 2 || v.posEtic < 0)
            continue;
        const TVrtPol& a = c.vrt[i - 1];
        const double h = a.corda;
        const double t = std::clamp(h * v.posEtic / 100.0, 0.0, h);
        const double x = TrovaSngValSpline(h, t, c.sigmaP, a.x, v.x, a.xpp, v.xpp);
        const double y = TrovaSngValSpline(h, t, c.sigmaP, a.y, v.y, a.ypp, v.ypp);
        if (!EstValido(x) || !EstValido(y))
            continue;
        double rot = std::atan2(v.y - a.y, v.x - a.x);
        // Angles past ±90° turn by half a turn, e.g. 135° becomes −45°.
        if (rot > 1.5707963267948966 || rot < -1.5707963267948966)
            rot += rot > 0 ? -3.141592653589793 : 3.141592653589793;   // never upside down
        const int e = eng_.CreateText(l, eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(), x, y, c.livello, testo,
                                      eng_.GetStyleStandard(), dtm_.opzCvLv.altTesto, 0, 1, rot, 0);
        eng_.SetUserInfoToEnt(e, DISDTM_TIPO_QUOTA, reinterpret_cast<intptr_t>(&c));
        quote_.push_back(e);
    }
}

void CDisDtm::AddAllCvLv()
{
    // DelAllCvLv removes the labels too, so both lists are rebuilt.
    DelAllCvLv();
    eng_.BeginEvent();
    for (size_t i = 0; i < dtm_.cvlv.NumCvLv(); ++i)
        DisegnaCvLv(dtm_.cvlv.CvLv(i));
    Piazza(cvlv_, 0);
    eng_.EndEvent();
    // The labels are made in their own event, after the contours' event has ended.
    AddAllSpez();
}

void CDisDtm::DelAllCvLv()
{
    Cancella(cvlv_);
    DelAllSpez();
}

void CDisDtm::AddAllSpez()
{
    DelAllSpez();
    eng_.BeginEvent();
    for (size_t i = 0; i < dtm_.cvlv.NumCvLv(); ++i)
        DisegnaQuote(dtm_.cvlv.CvLv(i));
    Piazza(quote_, 0);
    eng_.EndEvent();
}

void CDisDtm::DelAllSpez()
{
    Cancella(quote_);
}

void CDisDtm::RidisegnaCvLv(const TSngCvLv& c)
{
    // Moves out of v every entity whose user datum is this record's address, whatever its type,
    // then deletes them together.
    auto togli = [&](std::vector<int>& v) {
        std::vector<int> via;
        std::erase_if(v, [&](int e) {
            if (eng_.GetUserDataOfEnt(e) != reinterpret_cast<intptr_t>(&c))
                return false;
            via.push_back(e);
            return true;
        });
        Cancella(via);
    };
    togli(cvlv_);
    togli(quote_);
    eng_.BeginEvent();
    // Sizes taken after the removal, so Piazza places only the entities drawn below.
    const size_t daC = cvlv_.size(), daQ = quote_.size();
    DisegnaCvLv(c);
    DisegnaQuote(c);
    Piazza(cvlv_, daC);
    Piazza(quote_, daQ);
    eng_.EndEvent();
    // cvlv_.back() is the polyline DisegnaCvLv just appended.
    eng_.DrawEnt(cvlv_.back());
}
