// SPDX-License-Identifier: MIT
#include "Fincatura.h"

#include <zor0util.h>
#include <zor2cden.h>
#include <zor4dgpf.h>

#include <AreeSezione.h>
#include <VolumiStrada.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// Accepts a value only when EstValido passes it and it is also finite, so NaN and infinities are
// turned away even if EstValido would let them through.
bool Valida(double v)
{
    return EstValido(v) && std::isfinite(v);
}

// Rounds to dec decimals by scaling with 10^dec, rounding half away from zero and scaling back;
// e.g. v = 3.14159, dec = 2 gives k = 100, round(314.159) = 314, result 3.14. A negative dec
// rounds to tens, hundreds and so on.
double Arrotonda(double v, int dec)
{
    const double k = std::pow(10.0, dec);
    return std::round(v * k) / k;
}
}  // namespace

// Keeps references to the drawer, its profile and its options without copying them, so the drawer
// must outlive this object.
CFincatura::CFincatura(CDisSezPrfl& f) : f_(f), prf_(f.prf_), opz_(f.opz_) {}

// Overlap gate for labels drawn left to right: x is the label centre, mezza its half-width, fine_
// the right end of the last accepted label. With fine_ = 10, x = 12 and mezza = 3, the left end 9
// is not past 10, so the label is refused. With x = 14 it is accepted and fine_ becomes 17. fine_
// also advances when overlapping labels are allowed.
bool CFincatura::ControlSovrScri(double x, double mezza)
{
    if (!opz_.sovrapposte && x - mezza <= fine_)
        return false;
    fine_ = x + mezza;
    return true;
}

// The label must be strictly narrower than the gap, so a width equal to the gap is refused; the
// overlap option skips the test entirely.
bool CFincatura::ScrittaInSpazio(double largh, double spazio) const
{
    return opz_.sovrapposte || largh < spazio;
}

// The first enabled row of the given kind and type gives its decimals, and project rows must also
// match the project number. def is returned when no row matches, and the value is not clamped the
// way dec_ is.
int CFincatura::DecimaliRiga(int kind, int type, int prog, int def) const
{
    for (const CSngFincatura& r : opz_.righe)
        if (r.GetDisFinc() && r.GetTipoProf() == kind && r.GetTipoFinc() == type && (kind != FINC_PROGETTO || r.GetNuProg() == prog))
            return r.GetNDec();
    return def;
}

// Rows are drawn in the order of opz_.righe, and disabled rows are skipped.
void CFincatura::DisFincatura()
{
    for (const CSngFincatura& r : opz_.righe)
        if (r.GetDisFinc())
            DisRiga(r);
}

// dec_, top_, bot_, mid_ and fine_ must all be set here first, because every row-drawing helper
// below reads them. dec_ is kept within 0 to 8.
void CFincatura::DisRiga(const CSngFincatura& r)
{
    dec_ = std::clamp<int>(r.GetNDec(), 0, 8);
    top_ = r.GetPosFincInz();
    bot_ = r.GetPosFincFin();
    mid_ = r.GetPosTxtY();
    // Resets overlap tracking so that labels of the previous row cannot block this row's first
    // label.
    fine_ = -std::numeric_limits<double>::infinity();
    const double w = f_.X(prf_.limFin);
    f_.layer_ = f_.layerBase_[4];
    // Project rows of type 4 marked as on top get no border line. Every other row gets a
    // horizontal line at its top or bottom edge, running from the title column (when there is a
    // frame) to the profile end.
    const bool dislivelloInAlto = r.GetTipoProf() == FINC_PROGETTO && r.GetTipoFinc() == 4 && r.GetInAlto();
    if (!dislivelloInAlto)
        f_.Linea(-(opz_.cornice ? opz_.largTitoli : 0), r.GetInAlto() ? top_ : bot_, w, r.GetInAlto() ? top_ : bot_);
    f_.layer_ = f_.layerBase_[5];
    // The row title is written only when a frame is drawn and the title is not empty.
    if (opz_.cornice && !r.GetScriReal().empty())
        f_.TestoOriz(-opz_.largTitoli + opz_.altTxtOriz, mid_, r.GetScriReal(), opz_.altTxtOriz, 6);
    const int t = r.GetTipoFinc();
    // Terrain rows dispatch on their type; any type outside 1 to 13 falls back to vertex
    // numbering.
    if (r.GetTipoProf() == FINC_TERRENO) {
        switch (t) {
        case 1: Quote(); break;
        case 2: DistanzeParziali(); break;
        case 3: DistanzeProgressive(); break;
        case 4: Marche(100); break;
        case 5: MarcheProgressive(100); break;
        case 6: Marche(1000); break;
        case 7: MarcheProgressive(1000); break;
        case 8: Nomi(); break;
        case 9: ScritteLibere(9, false); break;
        case 10: ScritteLibere(10, true); break;
        case 11: AngoliPlan(); break;
        case 12: AndamentoPlan(); break;
        case 13: Sezioni(); break;
        default: Numerazione(); break;
        }
        return;
    }
    if (r.GetTipoProf() == FINC_SCRITTE) {
        // Free-text rows select the texts whose tipo is the row type plus 70.
        ScritteLibere(t + 70, false);
        return;
    }
    // A negative project number is treated as 0. A number past the last project leaves the row
    // with only its border and title.
    const std::size_t p = static_cast<std::size_t>(std::max<int>(0, r.GetNuProg()));
    if (p >= prf_.prgt.size())
        return;
    const CPrgt& g = prf_.prgt[p];
    // Types 2, 5 and 6 all draw partial distances, and unlisted types number the project vertices.
    switch (t) {
    case 1: ProgQuote(g); break;
    case 2:
    case 5:
    case 6: ProgParziali(g); break;
    case 3: ProgProgressive(g); break;
    case 4: ProgDislivelli(g); break;
    case 7: ProgDifferenze(g); break;
    case 8: ProgPendenze(g, p); break;
    case 9: ProgVariazioni(g); break;
    case 10: ProgAree(p); break;
    default: ProgNumerazione(g); break;
    }
}

// Draws the tick on the line layer, then leaves the text layer set, which the text-drawing callers
// rely on.
void CFincatura::TicAttraverso(double x)
{
    f_.layer_ = f_.layerBase_[4];
    f_.Linea(x, top_, x, bot_);
    f_.layer_ = f_.layerBase_[5];
}

// When the overlap gate refuses the label, neither the text nor its ticks are drawn. Otherwise
// ticks fill the row above and below the text, less the margin. With top_ = 20, bot_ = 10, a text
// width of 6 and a margin of 0.5, tic = (10 − 6)/2 − 0.5 = 1.5, giving ticks from 20 to 18.5 and
// from 10 to 11.5.
void CFincatura::TestoVerticaleConTic(double x, const std::string& t)
{
    const double h = opz_.altTxtVert;
    if (!ControlSovrScri(x, h / 2))
        return;
    f_.TestoVert(x, mid_, t, h, 7);
    const double tic = std::max(0.0, ((top_ - bot_) - LargTesto(t, h)) / 2 - opz_.margineTic);
    if (tic > 0) {
        f_.layer_ = f_.layerBase_[4];
        f_.Linea(x, top_, x, top_ - tic);
        f_.Linea(x, bot_, x, bot_ + tic);
        f_.layer_ = f_.layerBase_[5];
    }
}

// Only drawable vertices are counted, so the numbers run on without gaps across the sheet. A label
// refused for overlap still uses up its number.
void CFincatura::Numerazione()
{
    int n = 0;
    for (std::size_t i : f_.VrtDisegnabili()) {
        const std::string t = std::to_string(++n);
        const double x = f_.X(prf_.vrt[i].dist);
        if (ControlSovrScri(x, LargTesto(t, opz_.altTxtOriz) / 2))
            f_.TestoOriz(x, mid_, t, opz_.altTxtOriz, 7);
    }
}

void CFincatura::Quote()
{
    for (std::size_t i : f_.VrtDisegnabili())
        TestoVerticaleConTic(f_.X(prf_.vrt[i].dist), Num(prf_.vrt[i].z));
}

void CFincatura::DistanzeProgressive()
{
    for (std::size_t i : f_.VrtDisegnabili())
        TestoVerticaleConTic(f_.X(prf_.vrt[i].dist), Num(prf_.vrt[i].dist));
}

// Puts a tick at every drawable vertex and writes the difference of the rounded distances between
// neighbours, so the labels add up the way the rounded progressives read. With dec_ = 2, the
// vertices 10.004 and 20.006 give 10.00 and 20.01, so the label reads 10.01.
void CFincatura::DistanzeParziali()
{
    const std::vector<std::size_t> vv = f_.VrtDisegnabili();
    for (std::size_t k = 0; k < vv.size(); ++k) {
        const double d = prf_.vrt[vv[k]].dist;
        TicAttraverso(f_.X(d));
        if (k == 0)
            continue;
        const double d0 = prf_.vrt[vv[k - 1]].dist;
        const double diff = Arrotonda(d, dec_) - Arrotonda(d0, dec_);
        // Zero, tiny, negative and NaN differences are all skipped here.
        if (!(diff > kPrflTolleranza))
            continue;
        const std::string t = Num(diff);
        if (ScrittaInSpazio(LargTesto(t, opz_.altTxtOriz), f_.X(d) - f_.X(d0)))
            f_.TestoOriz((f_.X(d) + f_.X(d0)) / 2, mid_, t, opz_.altTxtOriz, 7);
    }
}

// Draws a bar of alternating steps of length passo starting at limIni: even steps are a plain
// line, odd steps a filled band. Each step after the first is numbered. With a = 0, b = 250 and
// passo = 100, the steps are 0–100 as a line, 100–200 as a band marked "1", and 200–250 as a line
// marked "2". The n cap bounds the loop when passo is tiny or zero.
void CFincatura::Marche(double passo)
{
    f_.layer_ = f_.layerBase_[4];
    const double a = prf_.limIni, b = prf_.limFin;
    f_.Linea(f_.X(a), top_, f_.X(a), bot_);
    const double fascia = opz_.altSimb / 2;
    int n = 0;
    // Stopping within the tolerance of b avoids a zero-length last step.
    for (double m = a; m < b - kPrflTolleranza && n < 100000; m += passo, ++n) {
        const double e = std::min(m + passo, b);
        if (n % 2 == 0)
            f_.Linea(f_.X(m), mid_, f_.X(e), mid_);
        else
            f_.Rettangolo(f_.X(m), mid_ - fascia / 2, f_.X(e), mid_ + fascia / 2, true);
        if (n > 0) {
            f_.layer_ = f_.layerBase_[5];
            f_.TestoOriz(f_.X(m) - 0.5, mid_ + fascia, std::to_string(n), opz_.altSimb, 2);
            f_.layer_ = f_.layerBase_[4];
        }
    }
    f_.Linea(f_.X(b), top_, f_.X(b), bot_);
    f_.layer_ = f_.layerBase_[5];
}

// Writes the rounded absolute metres as kilometres+metres. For example, 1234.6 gives m = 1235 and
// the text "1+235". −0.4 rounds to 0 and gets no sign, giving "0+000". Non-finite values and
// magnitudes from 1e12 upward give an empty string, which keeps llround within range.
std::string TestoProgressiva(double d)
{
    if (!std::isfinite(d) || std::fabs(d) >= 1e12)
        return {};
    const long long m = std::llround(std::fabs(d));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%lld+%03lld", d < 0 && m > 0 ? "-" : "", m / 1000, m % 1000);
    return buf;
}

void CFincatura::MarcheProgressive(double passo)
{
    // Style 2: a tick across the row at every mark from the profile start, and the mark's
    // progressive distance as "k+mmm" (kilometres, then metres, to the metre) just before it.
    const double a = prf_.limIni, b = prf_.limFin;
    int n = 0;
    // Each mark is computed as a + passo·n rather than by repeated addition, so rounding error
    // does not build up. The bound b + tolerance lets a mark fall on the profile end.
    for (double m = a; m < b + kPrflTolleranza && n < 100000; m = a + passo * ++n) {
        TicAttraverso(f_.X(m));
        const std::string t = TestoProgressiva(m);
        const double largh = LargTesto(t, opz_.altTxtOriz);
        // The text sits 0.5 left of the mark, and the overlap gate treats it as spanning from x −
        // largh to x.
        const double x = f_.X(m) - 0.5;
        if (ControlSovrScri(x - largh / 2, largh / 2))
            f_.TestoOriz(x, mid_, t, opz_.altTxtOriz, 8);
    }
}

void CFincatura::Nomi()
{
    for (std::size_t i : f_.VrtDisegnabili()) {
        const std::string& t = prf_.vrt[i].nome;
        // Vertices without a name are skipped and leave fine_ unchanged.
        if (t.empty())
            continue;
        const double x = f_.X(prf_.vrt[i].dist);
        if (ControlSovrScri(x, LargTesto(t, opz_.altTxtOriz) / 2))
            f_.TestoOriz(x, mid_, t, opz_.altTxtOriz, 7);
    }
}

// Each matching text is drawn with utente_ set to the free-text tag and dato_ set to its index, so
// the drawn text is tied to entry i. utente_ is then restored, but dato_ goes back to 0. With
// differenza and a finite dist2, it writes dist2 − dist at the midpoint. No overlap test is
// applied.
void CFincatura::ScritteLibere(int tipo, bool differenza)
{
    for (std::size_t i = 0; i < opz_.scritte.size(); ++i) {
        const TScrittaP& s = opz_.scritte[i];
        if (s.tipo != tipo || !std::isfinite(s.dist) || !f_.ValoreNeiLimiti(s.dist))
            continue;
        const int utente = f_.utente_;
        f_.utente_ = kPrflUtenteScritta;
        f_.dato_ = static_cast<intptr_t>(i);
        const std::string t = differenza && std::isfinite(s.dist2) ? Num(s.dist2 - s.dist) : s.testo;
        const double x = differenza && std::isfinite(s.dist2) ? f_.X((s.dist + s.dist2) / 2) : f_.X(s.dist);
        if (!t.empty())
            f_.TestoOriz(x, mid_, t, opz_.altTxtOriz, 7);
        f_.utente_ = utente;
        f_.dato_ = 0;
    }
}

// Draws one free text into the given row. It sets the same row state as DisRiga but neither resets
// fine_ nor draws the row line. It returns false only for a distance that is non-finite or outside
// the limits; an empty text still returns true. Afterwards utente_ is set to the sheet tag, not to
// its earlier value.
bool CFincatura::DisScrittaInRiga(const TScrittaP& s, std::size_t i, const CSngFincatura& r)
{
    dec_ = std::clamp<int>(r.GetNDec(), 0, 8);
    top_ = r.GetPosFincInz();
    bot_ = r.GetPosFincFin();
    mid_ = r.GetPosTxtY();
    if (!std::isfinite(s.dist) || !f_.ValoreNeiLimiti(s.dist))
        return false;
    f_.layer_ = f_.layerBase_[5];
    f_.utente_ = kPrflUtenteScritta;
    f_.dato_ = static_cast<intptr_t>(i);
    // Only terrain type 10 writes the difference, matching the mapping DisRiga uses for that row.
    const bool diff = r.GetTipoProf() == FINC_TERRENO && r.GetTipoFinc() == 10 && std::isfinite(s.dist2);
    const std::string t = diff ? Num(s.dist2 - s.dist) : s.testo;
    if (!t.empty())
        f_.TestoOriz(diff ? f_.X((s.dist + s.dist2) / 2) : f_.X(s.dist), mid_, t, opz_.altTxtOriz, 7);
    f_.utente_ = kPrflUtenteFoglio;
    f_.dato_ = 0;
    return true;
}

// For each principal vertex that has a principal neighbour on both sides, this computes the turn
// between the incoming and outgoing azimuths. The first and last principal vertices are never
// labelled.
void CFincatura::AngoliPlan()
{
    const std::vector<std::size_t> pp = prf_.VrtPrincipali();
    const double t = opz_.altTxtOriz, r = opz_.altSimb / 2;
    for (std::size_t k = 2; k < pp.size(); ++k) {
        const TVrtPrfl& a = prf_.vrt[pp[k - 2]];
        const TVrtPrfl& b = prf_.vrt[pp[k - 1]];
        const TVrtPrfl& c = prf_.vrt[pp[k]];
        if (!f_.ValoreNeiLimiti(b.dist))
            continue;
        const double az1 = AzimutGon(std::atan2(b.y - a.y, b.x - a.x));
        const double az2 = AzimutGon(std::atan2(c.y - b.y, c.x - b.x));
        // Brings the turn into (−200, 200]; e.g. az1 = 390 and az2 = 10 give −380, which becomes
        // +20.
        double dev = az2 - az1;
        while (dev > 200)
            dev -= 400;
        while (dev <= -200)
            dev += 400;
        const double x = f_.X(b.dist);
        TicAttraverso(x);
        // The symbol: a circle, its upper half filled.
        f_.Arco(x, mid_, r, 0, 2 * std::numbers::pi, false);
        f_.Arco(x, mid_, r, 0, std::numbers::pi, true);
        // The gon form is written above the centre line; below it go the gradi text, a small
        // raised "o", then primiSecondi.
        const TTestiAngolo a2 = TestiAngoloPlan(dev, dec_);
        double xt = x + r + 0.5;
        const double yg = mid_ + 0.3 * t, yd = mid_ - 1.3 * t;
        TestoGon(xt, yg, a2, t);
        xt = x + r + 0.5;
        f_.TestoOriz(xt, yd, a2.gradi, t, 0);
        xt += LargTesto(a2.gradi, t) + 0.3 * t;
        f_.TestoOriz(xt, yd + 0.65 * t, "o", t / 2, 0);
        xt += 0.6 * t;
        f_.TestoOriz(xt, yd, a2.primiSecondi, t, 0);
    }
}

void CFincatura::AndamentoPlan()
{
    // Along the row's middle, from one end of the axis to the other: straights flat, each
    // labelled with its own length; a curve lifted by the layout step (up when it turns
    // right) from IRC to FRC, its clothoids the slopes from ICL and down to FCL. The
    // elements are those of the axis itself, so the row changes exactly at the principal
    // points the axis gives (the vertex's own distance is the middle of its arc).
    const std::vector<std::size_t> pr = prf_.VrtPrincipali();
    // Fewer than two principal vertices give no axis, and nothing is drawn, not even the line.
    if (pr.size() < 2)
        return;
    const CAsseStrada asse(prf_);
    const double d0 = prf_.vrt[pr.front()].dist;   // the axis start on the profile
    const double passo = opz_.passoPlan, t = opz_.altTxtOriz;
    // Distances drawn are kept inside the drawing limits.
    auto xd = [&](double d) { return f_.X(std::clamp(d, prf_.limIni, prf_.limFin)); };
    // A curve's level is mid_ moved by passo, upward when Verso is positive and downward
    // otherwise.
    auto y = [&](const TElemAsse& e) { return mid_ + (e.racc->Verso() > 0 ? passo : -passo); };
    // The polyline starts at the axis start and each element appends its end point; the points are
    // passed on when FineGnrcPoly is called.
    f_.IniGnrcPoly();
    f_.AddGnrcPoly(xd(d0), mid_);
    int n = 0;
    for (const TElemAsse& e : asse.Elementi()) {
        // Element offsets are measured from the axis start, so d0 converts them to profile
        // distances.
        const double a = d0 + e.d0, b = a + e.lung;
        switch (e.tipo) {
        case ELEM_RETTIFILO: {
            f_.AddGnrcPoly(xd(b), mid_);
            const std::string s = DgpfGetString(11613) + Num(e.lung);
            // Elements lying wholly outside the limits collapse to zero width after clamping, so
            // they get no label.
            if (e.lung > kPrflTolleranza && xd(b) > xd(a) && ScrittaInSpazio(LargTesto(s, t), xd(b) - xd(a)))
                f_.TestoOriz((xd(a) + xd(b)) / 2, mid_ + 0.4 * t, s, t, 1);
            break;
        }
        case ELEM_CLOT_IN:
            f_.AddGnrcPoly(xd(b), y(e));
            if (xd(b) > xd(a))
                f_.TestoOriz((xd(a) + xd(b)) / 2, mid_ - 1.4 * t, "A = " + Num(e.racc->Def().aIn), t / 2, 1);
            break;
        case ELEM_ARCO: {
            // Without an entry clothoid the line steps up at IRC, without an exit one down at FRC.
            if (e.racc->LungClotIn() <= 0)
                f_.AddGnrcPoly(xd(a), y(e));
            f_.AddGnrcPoly(xd(b), y(e));
            if (e.racc->LungClotOut() <= 0)
                f_.AddGnrcPoly(xd(b), mid_);
            const double yt = e.racc->Verso() > 0 ? y(e) + 0.4 * t : y(e) - 1.4 * t;
            // Curves are numbered from 1 in axis order, counting those outside the limits too.
            const std::string s = DgpfGetString(11610) + std::to_string(++n) + " " + DgpfGetString(11611) +
                                  Num(e.racc->Def().raggio) + " " + DgpfGetString(11612) + Num(e.lung);
            if (xd(b) > xd(a))
                f_.TestoOriz((xd(a) + xd(b)) / 2, yt, s, t, 1);
            break;
        }
        case ELEM_CLOT_OUT:
            f_.AddGnrcPoly(xd(b), mid_);
            if (xd(b) > xd(a))
                f_.TestoOriz((xd(a) + xd(b)) / 2, mid_ - 1.4 * t, "A = " + Num(e.racc->Def().aOut), t / 2, 1);
            break;
        default: break;
        }
    }
    f_.FineGnrcPoly();
}

void CFincatura::Sezioni()
{
    for (const auto& s : prf_.sezioni) {
        if (!s || !f_.ValoreNeiLimiti(s->distProgr))
            continue;
        const double x = f_.X(s->distProgr);
        TicAttraverso(x);
        // The gate is centred on x while the name is drawn at x − 0.3; the tick is drawn even when
        // the name is refused.
        if (ControlSovrScri(x, opz_.altTxtVert / 2))
            f_.TestoVert(x - 0.3, mid_, s->nome, opz_.altTxtVert, 7);
    }
}

void CFincatura::ProgNumerazione(const CPrgt& g)
{
    int n = 0;
    // Every vertex is counted, including those outside the limits, so each number is the vertex's
    // position in the project.
    for (const TVrtPrgt& v : g.vrt) {
        ++n;
        if (!f_.ValoreNeiLimiti(v.dist))
            continue;
        const std::string t = std::to_string(n);
        const double x = f_.X(v.dist);
        if (ControlSovrScri(x, LargTesto(t, opz_.altTxtOriz) / 2))
            f_.TestoOriz(x, mid_, t, opz_.altTxtOriz, 7);
    }
}

void CFincatura::ProgQuote(const CPrgt& g)
{
    for (const TVrtPrgt& v : g.vrt)
        if (f_.ValoreNeiLimiti(v.dist) && Valida(v.quota))
            TestoVerticaleConTic(f_.X(v.dist), Num(v.quota));
}

void CFincatura::ProgProgressive(const CPrgt& g)
{
    for (const TVrtPrgt& v : g.vrt)
        if (f_.ValoreNeiLimiti(v.dist))
            TestoVerticaleConTic(f_.X(v.dist), Num(v.dist));
}

// prec is the last vertex inside the limits, so vertices outside them do not break the chain of
// differences.
void CFincatura::ProgParziali(const CPrgt& g)
{
    const TVrtPrgt* prec = nullptr;
    for (const TVrtPrgt& v : g.vrt) {
        if (!f_.ValoreNeiLimiti(v.dist))
            continue;
        TicAttraverso(f_.X(v.dist));
        if (prec) {
            const double diff = Arrotonda(v.dist, dec_) - Arrotonda(prec->dist, dec_);
            const std::string t = Num(diff);
            if (diff > kPrflTolleranza && ScrittaInSpazio(LargTesto(t, opz_.altTxtOriz), f_.X(v.dist) - f_.X(prec->dist)))
                f_.TestoOriz((f_.X(v.dist) + f_.X(prec->dist)) / 2, mid_, t, opz_.altTxtOriz, 7);
        }
        prec = &v;
    }
}

// Height differences are written unrounded and may be negative; vertices with invalid heights are
// skipped and do not become prec.
void CFincatura::ProgDislivelli(const CPrgt& g)
{
    const TVrtPrgt* prec = nullptr;
    for (const TVrtPrgt& v : g.vrt) {
        if (!f_.ValoreNeiLimiti(v.dist) || !Valida(v.quota))
            continue;
        TicAttraverso(f_.X(v.dist));
        if (prec) {
            const std::string t = Num(v.quota - prec->quota);
            if (ScrittaInSpazio(LargTesto(t, opz_.altTxtOriz), f_.X(v.dist) - f_.X(prec->dist)))
                f_.TestoOriz((f_.X(v.dist) + f_.X(prec->dist)) / 2, mid_, t, opz_.altTxtOriz, 7);
        }
        prec = &v;
    }
}

void CFincatura::ProgDifferenze(const CPrgt& g)
{
    for (const TVrtPrgt& v : g.vrt) {
        if (!f_.ValoreNeiLimiti(v.dist) || !Valida(v.quota))
            continue;
        // The label is project height minus terrain height at the same distance, which is positive
        // where the project lies above the terrain.
        const double terreno = prf_.GetQuotTerAtDist(v.dist);
        if (Valida(terreno))
            TestoVerticaleConTic(f_.X(v.dist), Num(v.quota - terreno));
    }
}

void CFincatura::ProgPendenze(const CPrgt& g, std::size_t p)
{
    // Heights rounded as the project-heights row writes them, distances as the
    // progressive-distances row does: the gradient is what a reader of the table computes.
    const int decQ = DecimaliRiga(FINC_PROGETTO, 1, static_cast<int>(p), 2);
    const int decD = DecimaliRiga(FINC_TERRENO, 3, 0, 2);
    // Grade vertices: codes '3' and '6', and ':' and ';' that carry a vertical curve, whose
    // height is the curve's own vertex.
    auto quota = [](const TVrtPrgt& v) {
        if ((v.codice == COD_RACC_VERT || v.codice == COD_RACC_VERT_B) && v.raccV && v.raccV->EstCalcolato())
            return v.raccV->Vertice().q;
        return v.quota;
    };
    const TVrtPrgt* prec = nullptr;
    for (const TVrtPrgt& v : g.vrt) {
        const bool grado = v.codice == COD_LIVELLETTA || v.codice == COD_LIVELLETTA_B || v.codice == COD_RACC_VERT ||
                           v.codice == COD_RACC_VERT_B;
        if (!grado || !f_.ValoreNeiLimiti(v.dist) || !Valida(quota(v)))
            continue;
        TicAttraverso(f_.X(v.dist));
        if (prec) {
            const double dd = Arrotonda(v.dist, decD) - Arrotonda(prec->dist, decD);
            // Equal rounded distances have no gradient to write.
            if (std::fabs(dd) > 0) {
                const double i = (Arrotonda(quota(v), decQ) - Arrotonda(quota(*prec), decQ)) / dd * 100.0;
                const std::string t = Num(i) + " %";
                if (ScrittaInSpazio(LargTesto(t, opz_.altTxtOriz), f_.X(v.dist) - f_.X(prec->dist)))
                    f_.TestoOriz((f_.X(v.dist) + f_.X(prec->dist)) / 2, mid_, t, opz_.altTxtOriz, 7);
            }
        }
        // prec moves only on grade vertices inside the limits.
        prec = &v;
    }
}

void CFincatura::ProgVariazioni(const CPrgt& g)
{
    // The change of direction of the grade line at each grade vertex that has one
    // before and one after, written as a centesimal angle between two ticks.
    std::vector<const TVrtPrgt*> liv;
    // The list keeps grade vertices with valid stored heights; the vertical-curve vertex height
    // used by ProgPendenze is not used here.
    for (const TVrtPrgt& v : g.vrt)
        if (v.EstLivelletta() && Valida(v.quota))
            liv.push_back(&v);
    const double t = opz_.altTxtOriz;
    for (std::size_t k = 2; k < liv.size(); ++k) {
        const TVrtPrgt& a = *liv[k - 2];
        const TVrtPrgt& b = *liv[k - 1];
        const TVrtPrgt& c = *liv[k];
        // Requiring strictly increasing distances keeps the slope divisions from dividing by zero.
        if (!f_.ValoreNeiLimiti(b.dist) || !(b.dist > a.dist) || !(c.dist > b.dist))
            continue;
        // Subtracts the two slope angles and converts radians to gon. Slopes of 0.02 then −0.01
        // give about −0.0300 rad, which is about −1.91 gon.
        const double gon = (std::atan((c.quota - b.quota) / (c.dist - b.dist)) -
                            std::atan((b.quota - a.quota) / (b.dist - a.dist))) * 200.0 / std::numbers::pi;
        const TTestiAngolo testi = TestiAngoloPlan(gon, dec_);
        const double x = f_.X(b.dist);
        const double largh = LargGon(testi, t);
        // The gate uses the full angle width centred on x, and the text starts at x − largh/2, so
        // the angle is centred on the vertex.
        if (!ControlSovrScri(x, largh / 2))
            continue;
        TestoGon(x - largh / 2, mid_ - t / 2, testi, t);
        const double tic = std::max(0.0, ((top_ - bot_) - t) / 2 - opz_.margineTic);
        if (tic > 0) {
            f_.layer_ = f_.layerBase_[4];
            f_.Linea(x, top_, x, top_ - tic);
            f_.Linea(x, bot_, x, bot_ + tic);
            f_.layer_ = f_.layerBase_[5];
        }
    }
}

double CFincatura::LargGon(const TTestiAngolo& a, double t)
{
    // Matches the advance in TestoGon: whole part, then 0.3t + 0.6t for the raised "g", then the
    // decimals if any.
    return LargTesto(a.gonIntero, t) + 0.9 * t + (a.gonDecimali.empty() ? 0.0 : LargTesto(a.gonDecimali, t));
}

// Each part is written left to right, and x advances by the same amounts that LargGon adds up.
double CFincatura::TestoGon(double x, double y, const TTestiAngolo& a, double t)
{
    f_.TestoOriz(x, y, a.gonIntero, t, 0);
    x += LargTesto(a.gonIntero, t) + 0.3 * t;
    f_.TestoOriz(x, y + 0.65 * t, "g", t / 2, 0);
    x += 0.6 * t;
    if (!a.gonDecimali.empty()) {
        f_.TestoOriz(x, y, a.gonDecimali, t, 0);
        x += LargTesto(a.gonDecimali, t);
    }
    return x;
}

void CFincatura::ProgAree(std::size_t p)
{
    // The earthwork areas the volumes are computed from: on a cross section the
    // cut and fill blocks of its formation line (project 0), each area centred in
    // its block between two ticks (cut negative); on a road, at every section the
    // total cut ("S") and fill ("R") areas.
    const double h = opz_.altTxtOriz;
    if (prf_.tipo == PRF_SEZIONE) {
        // On a cross section only project 0 has area blocks, so other project rows stay empty.
        if (p != 0)
            return;
        TAreeSez aree;
        CalcAreeeSezione(TrovaVrtProgAr(prf_), aree);
        for (const TBloccoArea& b : aree.blocchi) {
            // A block is drawn only when both of its ends lie inside the limits.
            if (!f_.ValoreNeiLimiti(b.inizio) || !f_.ValoreNeiLimiti(b.fine))
                continue;
            const double x0 = f_.X(b.inizio), x1 = f_.X(b.fine);
            TicAttraverso(x0);
            TicAttraverso(x1);
            const std::string t = Num(b.area);
            // The ticks are drawn regardless; the area is written only if it fits between them and
            // passes the overlap gate.
            if (ScrittaInSpazio(LargTesto(t, h), x1 - x0) && ControlSovrScri((x0 + x1) / 2, LargTesto(t, h) / 2))
                f_.TestoOriz((x0 + x1) / 2, mid_, t, h, 7);
        }
        return;
    }
    // Profiles that are neither a section nor a road get no areas.
    if (!prf_.IsStrada())
        return;
    for (const auto& s : prf_.sezioni) {
        if (!s || !f_.ValoreNeiLimiti(s->distProgr))
            continue;
        TAreeSez aree;
        CalcAreeeSezione(TrovaVrtProgAr(*s), aree);
        if (aree.blocchi.empty())
            continue;
        double sterro = 0, riporto = 0;
        // Blocks with a positive segno add to fill and the rest to cut, each as an absolute value,
        // so both sums are non-negative.
        for (const TBloccoArea& b : aree.blocchi)
            (b.segno > 0 ? riporto : sterro) += std::fabs(b.area);
        // One vertical label per section carries both totals.
        TestoVerticaleConTic(f_.X(s->distProgr), "S " + Num(sterro) + " R " + Num(riporto));
    }
}
