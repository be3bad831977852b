// SPDX-License-Identifier: MIT
// Volumes between two terrain models.
#include "CalcVolumi.h"

#include "CalcVolumiEx.h"
#include "ConstLineAdder.h"
#include "ReportGenerator.h"

#include <hostui.h>
#include <zor0util.h>
#include <zor2cden.h>
#include <zor4dgcl.h>
#include <zor4stam.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Looks up the text with this id in the dialog library's strings. Every message, title and report
// label in the file goes through it.
std::string T(int id)
{
    return DgclGetString(id);
}

// Turns v into text by passing w and d straight to StringDaDouble. The report columns use 18 and
// 2, and inline numbers use 0 and 2.
std::string N(double v, int w, int d)
{
    return StringDaDouble(v, w, d);
}

// Right-aligns s in n characters by padding on the left with spaces; a longer string is returned
// whole. For example, "ab" with n = 4 gives "  ab", and a ten-character model name with n = 8
// stays ten characters.
std::string Dx(const std::string& s, int n)
{
    return s.size() >= static_cast<size_t>(n) ? s : std::string(static_cast<size_t>(n) - s.size(), ' ') + s;
}

// True only when the user answers Yes. titolo is a string id, not a text.
bool Domanda(const std::string& testo, int titolo)
{
    return hostui::MessageBox(hostui::Level::Question, testo, T(titolo), hostui::Buttons::YesNo) == hostui::AnswerYes;
}

// Feeds the progress window of the runs over the models: every triangle of
// each model counts in turn, and the window is given the position of every
// tenth (on the 11th, 21st, 31st … triangle; those a boundary drops count too).
class CProgressoDecimi : public IProgHandler {
public:
    explicit CProgressoDecimi(CIntfcProgessCalcTri& finestra) : finestra_(finestra) {}
    // The triangles of the models run before this one.
    void Scarto(long long n) { scarto_ = n; }
    // n is the 1-based count across both models, because scarto_ holds the first model's triangle
    // total during the second run. With 25 triangles in the first model, it writes 10 and 20
    // there; the second model's 6th triangle gives n = 31 and writes 30.
    void Progress(int32_t triangolo) override
    {
        const long long n = scarto_ + triangolo + 1;
        if ((n - 1) / 10 > segnati_) {
            segnati_ = (n - 1) / 10;
            finestra_.ScriviRiga(n - 1);
        }
    }

private:
    CIntfcProgessCalcTri& finestra_;
    long long scarto_ = 0, segnati_ = 0;
};

// The second model keeps an empty name; only the first gets the placeholder.
std::string Nome(std::string n, bool primo)
{
    EstraiIlNomeFile(n);
    if (n.empty() && primo)
        n = "Senza nome";
    return n;
}

// The detail of the pieces: level-1 lines, the model triangle's number
// before its first piece.
class CDettaglio : public IReportGenerator {
public:
    explicit CDettaglio(CFileOutTmp& f) : f_(f) {}
    // The triangle's number is written only once its first piece arrives, so triangles that yield
    // no piece leave no line.
    void ElabTriangle(int32_t t) override
    {
        tri_ = t;
        nuovo_ = true;
    }
    // The stored index is 0-based, so it is printed plus one.
    void ElabTriangleResults(const TVrtTri& pezzo, const TCALCELEMTRIANGINFO& r) override
    {
        f_.Sezione(1);
        if (nuovo_)
            f_.ScriviStringaLn(N(tri_ + 1.0, 4, 0));
        nuovo_ = false;
        ScriviPezzoReport(f_, 1, pezzo, r);
    }

private:
    CFileOutTmp& f_;
    int32_t tri_ = 0;
    bool nuovo_ = false;
};

// The first model's triangles in a grid of cells; a query gives, in ascending
// order, the triangles whose boxes (widened by the tolerance) meet a box.
class CIndiceTri {
public:
    // Builds a cell list in two passes, like a counting sort: the first pass counts the entries
    // per cell, and the second writes triangle indices into each cell's slice.
    explicit CIndiceTri(const CTri& tri)
    {
        const int32_t n = tri.NumTri();
        // An empty model leaves nx_ at 0, and Cerca then returns nothing.
        if (n == 0)
            return;
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (const TCoVrt& v : tri.Vertici()) {
            x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
            y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        }
        x0_ = x0 - VOL_TOLL;
        y0_ = y0 - VOL_TOLL;
        const double w = x1 - x0 + 2 * VOL_TOLL, h = y1 - y0 + 2 * VOL_TOLL;
        // The cell side aims at about one triangle per cell (counting at most 4e6 triangles), but
        // is never finer than the longer side over 4096. For example, a 1000 × 1000 box with 10000
        // triangles gives sqrt(100) = 10, which beats 0.24, so the grid is 101 × 101 cells.
        passo_ = std::max(std::sqrt(w * h / std::min<double>(n, 4.0e6)), std::max(w, h) / 4096.0);
        nx_ = static_cast<int>(w / passo_) + 1;
        ny_ = static_cast<int>(h / passo_) + 1;
        // Has one extra slot: pass 0 counts cell c into c + 1, so the running sum below leaves
        // each cell's start at its own index.
        std::vector<uint32_t> conta(static_cast<size_t>(nx_) * static_cast<size_t>(ny_) + 1, 0);
        TVrtTri t;
        // Both passes compute the same cell ranges, so pass 1 fills exactly the slots pass 0
        // counted.
        for (int pass = 0; pass < 2; ++pass) {
            for (int32_t k = 0; k < n; ++k) {
                tri.GetTVrtTri(k, t);
                int i0, i1, j0, j1;
                Celle(std::min({t.x[0], t.x[1], t.x[2]}) - VOL_TOLL, std::min({t.y[0], t.y[1], t.y[2]}) - VOL_TOLL,
                      std::max({t.x[0], t.x[1], t.x[2]}) + VOL_TOLL, std::max({t.y[0], t.y[1], t.y[2]}) + VOL_TOLL,
                      i0, j0, i1, j1);
                for (int j = j0; j <= j1; ++j)
                    for (int i = i0; i <= i1; ++i) {
                        const size_t c = static_cast<size_t>(j) * static_cast<size_t>(nx_) + static_cast<size_t>(i);
                        if (pass == 0)
                            ++conta[c + 1];
                        else
                            tri_[inizio_[c] + conta[c]++] = k;
                    }
            }
            // After the running sum, cell c owns tri_[inizio_[c], inizio_[c + 1]). For example,
            // counts 2, 0, 3 become 0, 2, 2, 5, so cell 2 holds slots 2..4. conta is then zeroed
            // to serve as each cell's fill cursor.
            if (pass == 0) {
                for (size_t c = 1; c < conta.size(); ++c)
                    conta[c] += conta[c - 1];
                inizio_ = conta;
                tri_.resize(inizio_.back());
                std::fill(conta.begin(), conta.end(), 0);
            }
        }
    }

    // Gathers every triangle listed in a cell that the widened box covers. A triangle spanning
    // several of those cells comes up once per cell, hence the sort and unique. Cells are coarser
    // than boxes, so the list can hold triangles whose own box only shares a cell with the query.
    void Cerca(const TVrtTri& t, std::vector<int32_t>& out) const
    {
        out.clear();
        if (nx_ == 0)
            return;
        int i0, i1, j0, j1;
        Celle(std::min({t.x[0], t.x[1], t.x[2]}) - VOL_TOLL, std::min({t.y[0], t.y[1], t.y[2]}) - VOL_TOLL,
              std::max({t.x[0], t.x[1], t.x[2]}) + VOL_TOLL, std::max({t.y[0], t.y[1], t.y[2]}) + VOL_TOLL, i0, j0,
              i1, j1);
        for (int j = j0; j <= j1; ++j)
            for (int i = i0; i <= i1; ++i) {
                const size_t c = static_cast<size_t>(j) * static_cast<size_t>(nx_) + static_cast<size_t>(i);
                out.insert(out.end(), tri_.begin() + inizio_[c], tri_.begin() + inizio_[c + 1]);
            }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }

private:
    // Floors the offset over the cell side and clamps it to 0..n-1, so a box reaching past the
    // grid lands in the border cells. For example, with passo_ 10, an offset of 25 gives cell 2.
    void Celle(double xa, double ya, double xb, double yb, int& i0, int& j0, int& i1, int& j1) const
    {
        auto c = [&](double v, double o, int n) {
            const double f = std::floor((v - o) / passo_);
            return f < 0 ? 0 : f >= n ? n - 1 : static_cast<int>(f);
        };
        i0 = c(xa, x0_, nx_), i1 = c(xb, x0_, nx_);
        j0 = c(ya, y0_, ny_), j1 = c(yb, y0_, ny_);
    }

    double x0_ = 0, y0_ = 0, passo_ = 1;
    int nx_ = 0, ny_ = 0;
    std::vector<uint32_t> inizio_;
    std::vector<int32_t> tri_;
};

}  // namespace

CCalcVolumi::CCalcVolumi(CLumaEng* eng, const CTri& primo, void* finestra, std::string nomePrimo)
    : eng_(eng), primo_(primo), finestra_(finestra), nomePrimo_(Nome(std::move(nomePrimo), true))
{
}

// The polygon is tried on a scratch CContornoVol first. On refusal the stored polygon is emptied,
// so a later simple difference stops with VOL_DIFF_NO_CONTORNO.
bool CCalcVolumi::AssegnaPoligono(const std::vector<TCoVrt>& punti)
{
    CContornoVol prova;
    if (!prova.Assegna(punti)) {
        poligono_.clear();
        return false;
    }
    poligono_ = punti;
    return true;
}

int CCalcVolumi::CalcoloVolumiPerDiffSemplice(const CTri& secondo, std::string nomeSecondo, double h)
{
    // Clears the previous run's report state, so that an early return does not show an old report.
    reportScritto_.clear();
    erroreReport_.clear();
    reportMancante_ = false;
    const std::string nome2 = Nome(std::move(nomeSecondo), false);
    if (poligono_.empty()) {
        DgclMessageBoxWarning(T(10665), 10664);
        return VOL_DIFF_NO_CONTORNO;
    }
    // A height that is not finite, or whose size reaches LIM_NON_VALIDO, is refused before any
    // model is run.
    if (!std::isfinite(h) || std::fabs(h) >= LIM_NON_VALIDO) {
        DgclMessageBoxWarning(T(10663), 10664);
        return VOL_DIFF_DATI;
    }
    diff_ = TDiffSemplice();
    // One window covers both models, with a total equal to both triangle counts; Scarto below
    // shifts the second model's positions past the first.
    CIntfcProgessCalcTri prog(T(10659), static_cast<long long>(primo_.NumTri()) + secondo.NumTri());
    CProgressoDecimi decimi(prog);
    double sterro[2] = {}, riporto[2] = {};
    const CTri* modelli[2] = {&primo_, &secondo};
    for (int m = 0; m < 2; ++m) {
        CCalcVolumiEx calc(*modelli[m]);
        calc.SetBoundary(poligono_);
        calc.SetModeHoriz(h);
        decimi.Scarto(m == 0 ? 0 : primo_.NumTri());
        calc.Register(&decimi);
        calc.CalcoloVolumiAssoluti();
        const TVOLUMICALCINFO& v = calc.GetVolumiCalcInfo();
        diff_.areaPiana[m] = v.areaPiana;
        diff_.areaReale[m] = v.areaReale;
        sterro[m] = v.sterro;
        riporto[m] = v.riporto;
        // The contour area comes from the first model's boundary only, and both columns and both
        // uncovered areas use it.
        if (m == 0)
            diff_.areaContorno = calc.GetBoundary().Area();
    }
    for (int m = 0; m < 2; ++m) {
        diff_.volume[m] = sterro[m] - riporto[m];
        diff_.scoperta[m] = diff_.areaContorno - diff_.areaPiana[m];
        // Residues below 0.006 are treated as full coverage. For example, a contour of 1000.000
        // and a plane area of 999.996 leave 0.004, which becomes 0, so the question still shows
        // the difference.
        if (std::fabs(diff_.scoperta[m]) < 0.006)
            diff_.scoperta[m] = 0;
    }
    diff_.differenza = diff_.volume[0] - diff_.volume[1];
    // If either model leaves part of the contour uncovered, the question uses text 10668 without
    // the difference.
    const std::string testo = diff_.scoperta[0] != 0 || diff_.scoperta[1] != 0
                                  ? T(10668)
                                  : T(10666) + N(diff_.differenza, 0, 2) + T(10667);
    // Declining returns before any report is written; diff_ still holds the results.
    if (!Domanda(testo, 10664))
        return VOL_DIFF_RIFIUTATO;
    CFileOutTmp f;
    // If the temporary file cannot be opened, the run still returns 0 with reportMancante_ set,
    // and the figures stay in diff_.
    if (!f.IsFileAperto("rpt\\Text.qdt")) {
        reportMancante_ = true;
        erroreReport_ = f.GetErrore();
        return 0;
    }
    f.Sezione(2);
    f.ScriviStringaLn();
    auto riga = [&](const std::string& s) {
        f.ScriviStringaLn(s);
        f.ScriviStringaLn();
    };
    const TDiffSemplice& d = diff_;
    riga(T(10585) + T(10586) + Dx(nomePrimo_, 8) + T(10586) + Dx(nome2, 8) + T(10587));
    riga(T(10588) + N(d.areaContorno, 18, 2) + N(d.areaContorno, 18, 2));
    riga(T(10589) + N(d.areaPiana[0], 18, 2) + N(d.areaPiana[1], 18, 2) + N(d.areaPiana[0] - d.areaPiana[1], 18, 2));
    riga(T(10590) + N(d.scoperta[0], 18, 2) + N(d.scoperta[1], 18, 2));
    riga(T(10591) + N(d.areaReale[0], 18, 2) + N(d.areaReale[1], 18, 2));
    std::string quota = N(h, 0, 2) + " m";
    // Pads the height to at least 12 characters so that the volume columns line up; "12.50 m" gets
    // five spaces.
    quota.resize(std::max<size_t>(quota.size(), 12), ' ');
    riga(T(10592) + quota + T(10593) + N(d.volume[0], 18, 2) + N(d.volume[1], 18, 2) + N(d.differenza, 18, 2));
    f.ChiudeFile();
    // A report path set beforehand replaces the default destination.
    if (!fileReport_.empty())
        f.SetFileReport(fileReport_);
    if (f.StampaReport("vol", nomePrimo_)) {
        reportScritto_ = f.GetFileReport();
    } else {
        reportMancante_ = true;
        erroreReport_ = f.GetErrore();
    }
    return 0;
}

int CCalcVolumi::CalcoloVolumiPerDiffTriPerTri(const CTri& secondo, std::string nomeSecondo)
{
    reportScritto_.clear();
    erroreReport_.clear();
    reportMancante_ = false;
    segmenti_ = 0;
    pezzi_ = 0;
    const std::string nome2 = Nome(std::move(nomeSecondo), false);
    // Asked before any computation. If the file will not open, the detail is turned off and the
    // run goes on without it.
    bool dettaglio = Domanda(T(10672), 10673);
    std::unique_ptr<CFileOutTmp> f;
    if (dettaglio) {
        f = std::make_unique<CFileOutTmp>();
        if (f->IsFileAperto("rpt\\Text.qdt")) {
            f->Sezione(1);
            f->ScriviStringaLn();
            std::string h;
            for (int id = 10573; id <= 10580; ++id)
                h += T(id);
            f->ScriviStringaLn(h);
            f->ScriviStringaLn();
        } else {
            reportMancante_ = true;
            erroreReport_ = f->GetErrore();
            f.reset();
            dettaglio = false;
        }
    }
    totali_ = TTotaliVol();
    std::unique_ptr<CConstLineAdder> linee;
    if (eng_)
        linee = std::make_unique<CConstLineAdder>(*eng_);
    std::unique_ptr<CDettaglio> det;
    if (dettaglio)
        det = std::make_unique<CDettaglio>(*f);
    {
        CIntfcProgessCalcTri prog(T(10659), secondo.NumTri());
        CCalcVolumiEx calc(primo_);
        const CIndiceTri indice(primo_);
        std::vector<int32_t> candidati, tutti;
        // With tutteLeCoppie_ set, every triangle of the first model is a candidate and the grid
        // index is not used.
        if (tutteLeCoppie_)
            for (int32_t k = 0; k < primo_.NumTri(); ++k)
                tutti.push_back(k);
        TVrtTri t;
        long long chiamate = 0;
        for (int32_t k = 0; k < secondo.NumTri(); ++k) {
            // chiamate is 1 at k = 0, so the window gets k = 10, 20, 30 … on the 11th, 21st and
            // 31st triangles.
            if (++chiamate % 10 == 1 && chiamate > 1)
                prog.ScriviRiga(k);
            secondo.GetTVrtTri(k, t);
            // The detail header is written before the checks below, so skipped triangles still
            // appear in it.
            if (det) {
                f->Sezione(1);
                f->ScriviStringaLn(T(10669) + nome2);
                f->ScriviStringaLn(N(k + 1.0, 4, 0));
                for (int i = 0; i < 3; ++i)
                    f->ScriviStringaLn(N(t.y[i], 19, 3) + N(t.x[i], 15, 3) + N(t.z[i], 12, 3));
                f->ScriviStringaLn(T(10671) + nomePrimo_);
            }
            // Twice the signed area of the triangle in plan. A zero value, meaning a degenerate
            // triangle, or any invalid height skips the triangle, and it adds nothing to the
            // totals.
            const double d = (t.x[2] - t.x[0]) * (t.y[1] - t.y[0]) - (t.x[1] - t.x[0]) * (t.y[2] - t.y[0]);
            if (d == 0 || !EstValido(t.z[0]) || !EstValido(t.z[1]) || !EstValido(t.z[2]))
                continue;
            TOPO_PLANE p;
            // Solves z = a·x + b·y + c through the three vertices by Cramer's rule. For vertices
            // (0,0,0), (1,0,1) and (0,1,2): d = -1, a = 1, b = 2, c = 0, so z = x + 2y.
            p.a = ((t.z[2] - t.z[0]) * (t.y[1] - t.y[0]) - (t.z[1] - t.z[0]) * (t.y[2] - t.y[0])) / d;
            p.b = ((t.z[1] - t.z[0]) * (t.x[2] - t.x[0]) - (t.z[2] - t.z[0]) * (t.x[1] - t.x[0])) / d;
            p.c = t.z[0] - p.a * t.x[0] - p.b * t.y[0];
            if (tutteLeCoppie_) {
                calc.SetTriangleSet(t, tutti);
            } else {
                indice.Cerca(t, candidati);
                calc.SetTriangleSet(t, candidati);
            }
            calc.SetModePlane(p);
            if (det)
                calc.Register(static_cast<IReportGenerator*>(det.get()));
            if (linee)
                calc.Register(static_cast<IConstLineAdder*>(linee.get()));
            calc.CalcoloVolumiAssoluti();
            const TVOLUMICALCINFO& v = calc.GetVolumiCalcInfo();
            totali_.areaPiana += v.areaPiana;
            totali_.areaReale += v.areaReale;
            totali_.sterro += v.sterro;
            totali_.riporto += v.riporto;
            // Counts the pieces this triangle produced in the calculator's triangles.
            calc.GetTriangles().PerOgniPezzo([&](size_t, const TVrtTri&) { ++pezzi_; });
        }
    }
    // Read once after the loop, since the adder gathers segments across all triangles.
    if (linee)
        segmenti_ = linee->NumSegmenti();
    const TTotaliVol& g = totali_;
    // The question shows fill minus cut. Declining skips the totals section, but an open detail
    // file is still closed and printed.
    if (Domanda(T(10666) + N(g.riporto - g.sterro, 0, 2) + T(10667), 10664)) {
        if (!f) {
            f = std::make_unique<CFileOutTmp>();
            if (!f->IsFileAperto("rpt\\Text.qdt")) {
                reportMancante_ = true;
                erroreReport_ = f->GetErrore();
                f.reset();
            }
        }
        if (f) {
            f->Sezione(3);
            f->ScriviStringaLn();
            f->ScriviStringaLn(T(10594) + nomePrimo_);
            f->ScriviStringaLn();
            f->ScriviStringaLn(T(10595) + nome2);
            f->ScriviStringaLn();
            f->ScriviStringaLn();
            f->ScriviStringaLn(T(10596) + N(g.areaPiana, 18, 2));
            f->ScriviStringaLn();
            f->ScriviStringaLn(T(10597) + N(g.areaReale, 18, 2));
            f->ScriviStringaLn();
            f->ScriviStringaLn(T(10598) + N(g.sterro, 18, 2));
            f->ScriviStringaLn();
            f->ScriviStringaLn(T(10599) + N(g.riporto, 18, 2));
            f->ScriviStringaLn();
            // The net is shown as excess cut only from 0.005 up. Otherwise it is shown as excess
            // fill, so a cut of 10.004 against a fill of 10 goes to the fill line with -0.004.
            if (g.sterro - g.riporto >= 0.005)
                f->ScriviStringaLn(T(10600) + N(g.sterro - g.riporto, 18, 2));
            else
                f->ScriviStringaLn(T(10601) + N(g.riporto - g.sterro, 18, 2));
        }
    }
    // f exists when either the detail or the totals opened it, and it is printed in both cases.
    if (f) {
        f->ChiudeFile();
        if (!fileReport_.empty())
            f->SetFileReport(fileReport_);
        if (f->StampaReport("vol", nomePrimo_)) {
            reportScritto_ = f->GetFileReport();
        } else {
            reportMancante_ = true;
            erroreReport_ = f->GetErrore();
        }
    }
    return 0;
}
