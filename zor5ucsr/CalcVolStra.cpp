// SPDX-License-Identifier: MIT
// The earthwork report: blocks of each section pair matched, then the volumes
// position by position, the passages from cut to fill, and the totals.
#include "CalcVolStra.h"

#include "ReportStrada.h"
#include "VolumiStrada.h"

#include <hostui.h>
#include <zor0util.h>
#include <zor4dgsr.h>
#include <zor4stam.h>

#include <algorithm>

namespace {

// The label is the section number, then 's' for a block of negative sign and 'r' otherwise or when
// the block is missing, then the piece number when it is positive. Example: 3, sign −1, piece 2
// gives " 3s2".
std::string Etichetta(int numero, const TBloccoArea* b)
{
    std::string e = " " + std::to_string(numero);
    if (!b)
        return e + "r";
    e += b->segno < 0 ? "s" : "r";
    if (b->pezzo > 0)
        e += std::to_string(b->pezzo);
    return e;
}

}  // namespace

CCalcVolStra::CCalcVolStra(void* finestra, std::vector<TSezVol> sezioni)
    : CReportStrada(finestra), sezioni_(std::move(sezioni))
{
}

CCalcVolStra::CCalcVolStra(void* finestra, const CSngPrfl& strada) : CCalcVolStra(finestra, SezioniVolDaStrada(strada))
{
}

CCalcVolStra::~CCalcVolStra() = default;

bool CCalcVolStra::EffettuaCalcolo()
{
    if (!Inizia(!sezioni_.empty(), 11905))
        return false;
    CFileOutTmp& f = *out_;
    f.ScriviStringaLn();
    f.ScriviStringaLn(DgsrGetString(11906));
    f.ScriviStringaLn(DgsrGetString(11907));
    f.ScriviStringaLn();
    totRiporto_ = totSterro_ = saldo_ = 0.0;
    volumi_.clear();
    // The first section has no interval before it, so it gets zero volumes.
    volumi_.push_back({sezioni_[0].nome, sezioni_[0].distProgr, 0.0, 0.0});

    TAreeSez prec, corr;
    for (std::size_t s = 1; s < sezioni_.size(); ++s) {
        prec.divisioni.clear();
        corr.divisioni.clear();
        // Both sections' areas are computed again for every pair before their blocks are matched.
        CalcAreeeSezione(sezioni_[s - 1].linea, prec);
        CalcAreeeSezione(sezioni_[s].linea, corr);
        // Each notice returned by the matching prints a note naming the pair by its 1-based
        // section numbers s and s+1.
        const int avvisi = UguagliaBlocchi(sezioni_[s - 1].linea, prec, sezioni_[s].linea, corr);
        for (int k = 0; k < avvisi; ++k) {
            f.ScriviStringaLn();
            f.ScriviStringaLn();
            f.ScriviStringa(DgsrGetString(11903));
            ScriviNum(f, static_cast<double>(s), 0, 0);
            f.ScriviStringa(DgsrGetString(11904));
            ScriviNum(f, static_cast<double>(s + 1), 0, 0);
            f.ScriviStringaLn();
            f.ScriviStringaLn();
            f.ScriviStringaLn();
        }
        CalcoloVolume(static_cast<int>(s), prec, corr, sezioni_[s].distDaPrec);
    }

    f.ScriviStringaLn();
    ScriviDestra(f, DgsrGetString(11908), 10);
    // The cut total is held negative, so it is negated for printing.
    ScriviNum(f, -totSterro_, 62, 3);
    ScriviNum(f, totRiporto_, 11, 3);
    f.ScriviStringaLn();
    return Chiude();
}

// Blocks are paired by index, and a block missing in one section counts as area 0. A positive area
// is fill, printed in the wider column; a negative one is cut, printed in the narrower column as a
// positive number. The volume is the mean of the end areas times the rounded distance. Example: A0
// = 4, A1 = 6, d = 20 give m = 5 and fill 100.
void CCalcVolStra::CalcoloVolume(int s, const TAreeSez& prec, const TAreeSez& corr, double distanza)
{
    CFileOutTmp& f = *out_;
    const std::size_t n = std::max(prec.blocchi.size(), corr.blocchi.size());
    const double d = Round2(distanza);
    double saldoCoppia = 0.0;
    double sterro = 0.0, riporto = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const TBloccoArea* b0 = k < prec.blocchi.size() ? &prec.blocchi[k] : nullptr;
        const TBloccoArea* b1 = k < corr.blocchi.size() ? &corr.blocchi[k] : nullptr;
        const double A0 = b0 ? b0->area : 0.0;
        const double A1 = b1 ? b1->area : 0.0;
        const std::string e0 = Etichetta(s, b0), e1 = Etichetta(s + 1, b1);
        const double m = Round3((A0 + A1) / 2.0);
        double vPiu = 0.0, vMeno = 0.0;

        ScriviDestra(f, e0, 6);
        // The first line puts A0 in the fill column when it is positive, or when it is zero and
        // the next area is fill; otherwise it goes in the cut column, negated.
        if (A0 > 0.0 || (A0 == 0.0 && A1 > 0.0))
            ScriviNum(f, A0, 22, 3);
        else
            ScriviNum(f, -A0, 11, 3);
        f.ScriviStringaLn();

        if (A0 >= 0.0 && A1 >= 0.0 && !(A0 == 0.0 && A1 == 0.0)) {
            vPiu = Round3(d * m);
            ScriviDestra(f, e1, 6);
            ScriviNum(f, A1, 22, 3);
            ScriviNum(f, m, 22, 3);
            ScriviNum(f, d, 11, 2);
            ScriviNum(f, vPiu, 22, 3);
        } else if (A0 <= 0.0 && A1 <= 0.0 && !(A0 == 0.0 && A1 == 0.0)) {
            // Here m ≤ 0, so vMeno is negative, which keeps totSterro_ negative; sterro subtracts
            // it to stay positive.
            vMeno = Round3(d * m);
            ScriviDestra(f, e1, 6);
            ScriviNum(f, -A1, 11, 3);
            ScriviNum(f, -m, 22, 3);
            ScriviNum(f, d, 22, 2);
            ScriviNum(f, -vMeno, 11, 3);
            f.ScriviSpazi(11);
        } else if (A0 == 0.0 && A1 == 0.0) {
            ScriviDestra(f, e1, 6);
            ScriviNum(f, 0.0, 11, 3);
            ScriviNum(f, 0.0, 22, 3);
            ScriviNum(f, d, 22, 2);
            ScriviNum(f, 0.0, 11, 3);
            f.ScriviSpazi(11);
        } else {
            // Cut on one side and fill on the other: the passage point splits the distance.
            const double d0 = Round2(A0 * d / (A0 - A1));
            // Only d0 is rounded, and d1 takes the remainder, so the two parts add up to d
            // exactly.
            const double d1 = d - d0;
            const double m0 = Round3(A0 / 2.0), m1 = Round3(A1 / 2.0);
            ScriviDestra(f, " pp.", 6);
            ScriviNum(f, 0.0, 11, 3);
            ScriviNum(f, 0.0, 11, 3);
            if (A0 > 0.0) {
                vPiu = Round3(m0 * d0);
                ScriviNum(f, m0, 22, 3);
                ScriviNum(f, d0, 11, 2);
                ScriviNum(f, vPiu, 22, 3);
            } else {
                vMeno = Round3(m0 * d0);
                ScriviNum(f, -m0, 11, 3);
                ScriviNum(f, d0, 22, 2);
                ScriviNum(f, -vMeno, 11, 3);
            }
            f.ScriviStringaLn();
            ScriviDestra(f, e1, 6);
            if (A1 > 0.0) {
                vPiu = Round3(m1 * d1);
                ScriviNum(f, A1, 22, 3);
                ScriviNum(f, m1, 22, 3);
                ScriviNum(f, d1, 11, 2);
                ScriviNum(f, vPiu, 22, 3);
            } else {
                vMeno = Round3(m1 * d1);
                ScriviNum(f, -A1, 11, 3);
                f.ScriviSpazi(11);
                ScriviNum(f, -m1, 11, 3);
                ScriviNum(f, d1, 22, 2);
                ScriviNum(f, -vMeno, 11, 3);
                f.ScriviSpazi(11);
            }
        }
        // In the split case both vPiu and vMeno may be set, each from its own part of the
        // interval.
        totRiporto_ += vPiu;
        totSterro_ += vMeno;
        riporto += vPiu;
        sterro -= vMeno;
        saldoCoppia += vPiu + vMeno;
        // The pair's balance, fill plus the negative cut, and the running balance are printed only
        // on the pair's last block line.
        if (k + 1 == n) {
            saldo_ += saldoCoppia;
            if (saldoCoppia > 0.0) {
                ScriviNum(f, saldoCoppia, 22, 3);
            } else {
                ScriviNum(f, -saldoCoppia, 11, 3);
                f.ScriviSpazi(11);
            }
            if (saldo_ > 0.0)
                ScriviNum(f, saldo_, 22, 3);
            else
                ScriviNum(f, -saldo_, 11, 3);
        }
        f.ScriviStringaLn();
        f.ScriviStringaLn();
    }
    f.ScriviStringaLn("----------------------------");
    f.ScriviStringaLn();
    const TSezVol& sez = sezioni_[static_cast<std::size_t>(s)];
    // Records the interval ending at section s, with cut and fill both positive.
    volumi_.push_back({sez.nome, sez.distProgr, sterro, riporto});
}
