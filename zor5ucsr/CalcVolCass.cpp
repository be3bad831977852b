// SPDX-License-Identifier: MIT
// The road-bed box report: rows of equal height per section, their areas and
// the surfaces and volumes between sections of the same height.
#include "CalcVolCass.h"

#include "AreeSezione.h"
#include "ReportStrada.h"
#include "VolumiStrada.h"

#include <hostui.h>
#include <zor0util.h>
#include <zor4dgsr.h>
#include <zor4stam.h>

#include <cmath>

namespace {

}  // namespace

// A row whose height is already present (exact match on the rounded height) has its first three
// fields added into that row; the height itself is never summed. In the per-height totals, this
// accumulates surface in largRid and volume in largIncl.
void CValAdAltAr::Aggiunge(const TValAdAlt& riga)
{
    if (TValAdAlt* r = Trova(riga.altezza)) {
        r->largRid += riga.largRid;
        r->largIncl += riga.largIncl;
        r->area += riga.area;
        return;
    }
    righe_.push_back(riga);
}

// Linear search with exact equality. The returned pointer points into righe_ and stops being valid
// after the next push_back.
TValAdAlt* CValAdAltAr::Trova(double altezza)
{
    for (TValAdAlt& r : righe_)
        if (r.altezza == altezza)
            return &r;
    return nullptr;
}

// Returns a copy. When the height is absent, the other fields are zero and altezza is
// VAL_NON_VALIDO, so callers test EstValido on the height.
TValAdAlt CValAdAltAr::Cerca(double altezza) const
{
    for (const TValAdAlt& r : righe_)
        if (r.altezza == altezza)
            return r;
    TValAdAlt vuota;
    vuota.altezza = VAL_NON_VALIDO;
    return vuota;
}

// Takes the first segment whose x-range contains x and whose two heights are valid, so vertices
// must be in ascending x. At a shared vertex the earlier segment wins. A vertical segment gives
// its first height. Example: a=(0,10), b=(4,12), x=1 gives 10 + 2·1/4 = 10.5.
double QuotaSuLinea(const std::vector<TPtQuota>& linea, double x)
{
    for (std::size_t i = 0; i + 1 < linea.size(); ++i) {
        const TPtQuota& a = linea[i];
        const TPtQuota& b = linea[i + 1];
        if (x < a.x || x > b.x || !EstValido(a.z) || !EstValido(b.z))
            continue;
        if (b.x == a.x)
            return a.z;
        return a.z + (b.z - a.z) * (x - a.x) / (b.x - a.x);
    }
    return VAL_NON_VALIDO;
}

CCalcVolCassEx::CCalcVolCassEx(void* finestra, std::vector<TSezCass> sezioni, std::vector<TPtQuota> progetto)
    : CReportStrada(finestra), sezioni_(std::move(sezioni)), progetto_(std::move(progetto))
{
}

CCalcVolCassEx::CCalcVolCassEx(void* finestra, const CSngPrfl& strada)
    : CCalcVolCassEx(finestra, SezioniCassDaStrada(strada), {})
{
}

CCalcVolCassEx::~CCalcVolCassEx() = default;

// A box segment becomes a row only when the depth below the formation, rounded to millimetres, is
// the same positive value at both ends and the segment has width. So box stretches parallel to the
// formation are kept, and sloped sides are skipped. Example: formation at 100.00 and box
// (0,99.70)–(3,99.70) give g1 = g2 = 0.3, so a row of width 3 at height 0.3.
void CCalcVolCassEx::RigheSezione(const TSezCass& sez, CValAdAltAr& righe) const
{
    // Cleared first so that an early return leaves no rows.
    righe.Svuota();
    const std::vector<TPtQuota>& c = sez.cassonetto;
    if (sez.formazione.empty() || c.size() < 2)
        return;
    for (std::size_t i = 0; i + 1 < c.size(); ++i) {
        const double H1 = QuotaSuLinea(sez.formazione, c[i].x);
        const double H2 = QuotaSuLinea(sez.formazione, c[i + 1].x);
        if (!EstValido(H1) || !EstValido(H2) || !EstValido(c[i].z) || !EstValido(c[i + 1].z))
            continue;
        const double g1 = Round3(H1 - c[i].z);
        const double g2 = Round3(H2 - c[i + 1].z);
        const double b = std::fabs(c[i + 1].x - c[i].x);
        if (g1 > 0.0 && g1 == g2 && Round3(b) > 0.0) {
            TValAdAlt r;
            r.largRid = b;
            r.largIncl = Distanza2pt(c[i].x, c[i].z, c[i + 1].x, c[i + 1].z);
            r.altezza = g1;
            righe.Aggiunge(r);
        }
    }
}

bool CCalcVolCassEx::EffettuaCalcolo()
{
    if (!Inizia(!sezioni_.empty(), 11894))
        return false;
    CFileOutTmp& f = *out_;
    f.ScriviStringaLn();
    f.ScriviStringaLn("SEZIONE   LARG.RID.   LARG.IN.   ALTEZZA       AREA   DIST.RID.   DIST.IN.   SUPERFICIE   SUPERFICIE       VOLUME       VOLUME");
    f.ScriviStringaLn("              CASS.      CASS.     CASS.    SEZIONE    FRA SEZ.   FRA SEZ.        PARZ.         TOT.        PARZ.         TOT.");
    f.ScriviStringaLn("                (m)        (m)       (m)       (m2)         (m)        (m)         (m2)         (m2)         (m3)         (m3)");
    f.ScriviStringaLn();
    righePrec_.Svuota();
    totali_.Svuota();
    // Starting from the first section's distance makes its reduced distance 0, and therefore its
    // inclined distance 0 as well.
    distPrec_ = sezioni_[0].distProgr;
    quotaPrec_ = 0.0;
    for (std::size_t i = 0; i < sezioni_.size(); ++i)
        ScriveSezione(i, sezioni_[i]);

    // The totals keep surface in largRid and volume in largIncl, one row per height. The grand
    // totals sum them over all heights.
    totSuperficie_ = totVolume_ = 0.0;
    for (const TValAdAlt& t : totali_.Righe()) {
        totSuperficie_ += t.largRid;
        totVolume_ += t.largIncl;
    }
    f.ScriviStringaLn();
    ScriviDestra(f, DgsrGetString(11899), 10);
    ScriviNum(f, totSuperficie_, 90, 3);
    ScriviNum(f, totVolume_, 26, 3);
    f.ScriviStringaLn();
    return Chiude();
}

void CCalcVolCassEx::ScriveSezione(std::size_t i, const TSezCass& sez)
{
    CFileOutTmp& f = *out_;
    CValAdAltAr righe;
    RigheSezione(sez, righe);

    // Dr is the horizontal distance from the previous section. Di is the distance along the grade
    // between the previous (distance, height) and this one.
    const double P = sez.distProgr;
    const double Dr = Round3(P - distPrec_);
    // The grade height comes from the section's own quotaStrada, else from the grade line at P,
    // else 0. A height the line cannot give also becomes 0.
    double Z = EstValido(sez.quotaStrada) ? sez.quotaStrada : progetto_.empty() ? 0.0 : QuotaSuLinea(progetto_, P);
    if (!EstValido(Z))
        Z = 0.0;
    const double Di = i == 0 ? Dr : Round3(Distanza2pt(distPrec_, quotaPrec_, P, Z));

    bool prima = true;
    for (TValAdAlt& r : righe.Righe()) {
        const double wr = Round3(r.largRid);
        const double wi = Round3(r.largIncl);
        // The rounded widths and area are stored back into the row. These rounded values become
        // righePrec_, which the next section averages with.
        const double A = Round3(r.altezza * wr);
        r.largRid = wr;
        r.largIncl = wi;
        r.area = A;
        // The section number, 1-based, appears only on the section's first row.
        if (prima)
            ScriviNum(f, static_cast<double>(i + 1), 6, 0);
        else
            f.ScriviSpazi(6);
        prima = false;
        ScriviNum(f, wr, 13, 3);
        ScriviNum(f, wi, 11, 3);
        ScriviNum(f, r.altezza, 10, 3);
        ScriviNum(f, A, 11, 3);
        ScriviNum(f, Dr, 11, 3);
        ScriviNum(f, Di, 12, 3);
        if (i > 0) {
            // Surface and volume are produced only for a height present in both this section and
            // the previous one. A height found in only one of them adds nothing. Example: previous
            // area 0.9, current 1.2, Dr 20 give M = 1.05 and V = 21.0.
            const TValAdAlt p = righePrec_.Cerca(r.altezza);
            if (EstValido(p.altezza)) {
                const double M = Round3((p.area + A) / 2.0);
                const double V = Round3(M * Dr);
                // The surface is the mean inclined width times the inclined distance Di.
                const double S = Round3((p.largIncl + wi) * Di / 2.0);
                TValAdAlt somma;
                somma.largRid = S;
                somma.largIncl = V;
                somma.altezza = r.altezza;
                totali_.Aggiunge(somma);
                const TValAdAlt t = totali_.Cerca(r.altezza);
                ScriviNum(f, S, 13, 3);
                ScriviNum(f, t.largRid, 13, 3);
                ScriviNum(f, V, 13, 3);
                ScriviNum(f, t.largIncl, 13, 3);
            }
        }
        f.ScriviStringaLn();
    }
    if (righe.Righe().size() > 1)
        f.ScriviStringaLn();
    // Must come after the rows are written, because Cerca above still needs the previous section's
    // rows.
    righePrec_ = righe;
    distPrec_ = P;
    quotaPrec_ = Z;
}

CCalcVolCass::CCalcVolCass(void* finestra, std::vector<TSezCass> sezioni, std::vector<TPtQuota> progetto)
    : finestra_(finestra), sezioni_(std::move(sezioni)), progetto_(std::move(progetto))
{
}

CCalcVolCass::CCalcVolCass(void* finestra, const CSngPrfl& strada)
    : CCalcVolCass(finestra, SezioniCassDaStrada(strada), {})
{
}

bool CCalcVolCass::EffettuaCalcolo()
{
    // The vectors are moved into the report, so a later call passes moved-from vectors, which
    // std::vector leaves empty.
    CCalcVolCassEx calc(finestra_, std::move(sezioni_), std::move(progetto_));
    calc.SetFileReport(fileReport_);
    const bool ok = calc.EffettuaCalcolo();
    errore_ = calc.GetErrore();
    testo_ = calc.GetTesto();
    return ok;
}
