// SPDX-License-Identifier: MIT
// The entry point of the earthwork volumes.
#include "GestCalcVolumi.h"

#include "ConstLineAdder.h"
#include "ReportGenerator.h"

#include <zor2cden.h>
#include <hostui.h>
#include <zor4dgcl.h>

#include <cmath>
#include <memory>

namespace {

// Progress on the sink's line: the index of every 1024th triangle.
class CProgresso : public IProgHandler {
public:
    explicit CProgresso(int32_t totale) : totale_(totale) {}
    void Progress(int32_t t) override
    {
        // The counter is raised before the test, so the first update comes on the 1024th call (n_
        // = 1024) and then one on every further 1024 calls; t is shown as the current index and
        // totale_ as the total.
        if ((++n_ & 1023) == 0)
            hostui::Progress(DgclGetString(10664), t, totale_);
    }

private:
    int32_t totale_;
    int32_t n_ = 0;
};

}  // namespace

CGestCalcVolumi::CGestCalcVolumi(CLumaEng* eng, const CTri& tri, void* finestra, std::string nomeReport)
    : eng_(eng), calc_(tri), finestra_(finestra), nomeReport_(std::move(nomeReport))
{
}

int CGestCalcVolumi::SetMode3Pt(const TOpzCalcVol& opz)
{
    const int r = calc_.SetMode3Pt(opz);
    if (r != 0)
        DgclMessageBoxWarning(DgclGetString(10674), 10664);
    return r;
}

int CGestCalcVolumi::SetModePendenza(const TOpzCalcVol& opz)
{
    const int r = calc_.SetModePendenza(opz);
    if (r != 0)
        DgclMessageBoxWarning(DgclGetString(10663), 10664);
    return r;
}

template <class F> int CGestCalcVolumi::Esegui(const TOpzCalcVol& opz, F&& run)
{
    // Every outcome of the previous run is cleared before anything else, so the accessors describe
    // this run alone, even when it fails or asks for no report.
    reportScritto_.clear();
    erroreReport_.clear();
    reportMancante_ = false;
    segmenti_ = tacche_ = 0;
    std::unique_ptr<CReportGenerator> rep;
    // A generator that is not active still receives the report path and, for a positive level, the
    // partial-results header; the failure is recorded at once, and it is never registered with
    // calc_.
    if (opz.livelloReport > 0 || opz.stampaTotali) {
        rep = std::make_unique<CReportGenerator>(nomeReport_, opz.livelloReport, calc_.GetBoundary().Vuoto());
        if (!rep->Attivo()) {
            reportMancante_ = true;
            erroreReport_ = rep->Errore();
        }
        if (!fileReport_.empty())
            rep->SetFileReport(fileReport_);
        if (opz.livelloReport > 0)
            rep->StampoIntestRisParz();
    }
    std::unique_ptr<CConstLineAdder> linee;
    if (opz.disegnaLinee && eng_)
        linee = std::make_unique<CConstLineAdder>(*eng_);
    CProgresso prog(static_cast<int32_t>(calc_.GetTriangles().NumTri()));
    // The sinks are attached only when run calls registra. prog, rep and linee live in this frame,
    // so they must outlive run.
    auto registra = [&] {
        calc_.Register(static_cast<IProgHandler*>(&prog));
        if (rep && rep->Attivo())
            calc_.Register(static_cast<IReportGenerator*>(rep.get()));
        if (linee)
            calc_.Register(static_cast<IConstLineAdder*>(linee.get()));
    };
    const int r = run(registra);
    // The line counts are read even when the run returned an error.
    if (linee) {
        segmenti_ = linee->NumSegmenti();
        tacche_ = linee->NumTacche();
    }
    if (rep && rep->Attivo()) {
        // The totals are printed only after a successful run; closing the file decides whether the
        // path or the reason for the failure is kept.
        if (r == 0 && opz.stampaTotali)
            rep->StampoRisTotali(calc_.GetVolumiCalcInfo());
        if (rep->ChiudeFile(finestra_)) {
            reportScritto_ = rep->FileReport();
        } else {
            reportMancante_ = true;
            erroreReport_ = rep->Errore();
        }
    }
    return r;
}

int CGestCalcVolumi::CalcoloVolumiAssoluti(const TOpzCalcVol& opz)
{
    return Esegui(opz, [&](auto registra) {
        registra();
        return calc_.CalcoloVolumiAssoluti();
    });
}

int CGestCalcVolumi::CalcoloVolumiAssolutiSterroEqRiporto(const TOpzCalcVol& opz, double k)
{
    // A NaN or negative k is rejected before Esegui, so the previous run's outcomes are left as
    // they were.
    if (!std::isfinite(k) || k < 0)
        return VOL_ERR_RAPPORTO;
    return Esegui(opz, [&](auto registra) {
        registra();
        // The height this call also returns is discarded here.
        double h = 0;
        return calc_.CalcoloVolumiAssolutiSterroEqRiporto(k, h);
    });
}

int CGestCalcVolumi::Trova(const TOpzCalcVol& opz, int codice, double k)
{
    if (!std::isfinite(k) || k < 0)
        return VOL_ERR_RAPPORTO;
    // The mode is set before the search, whose outcome goes to ricerca_. If no plane is found,
    // VOL_ERR_PIANO is returned with no run made and the earlier outcomes untouched.
    calc_.SetCalcModeEx(codice);
    if (!calc_.TrovaPiano(k, &ricerca_))
        return VOL_ERR_PIANO;
    // For the least earth movement, the plain volumes are run on the plane found. Every other code
    // goes through the balanced computation with the same k, which checks k again.
    if (codice == VOL_CALC_EX_MIN_SPOST)
        return Esegui(opz, [&](auto registra) {
            registra();
            return calc_.CalcoloVolumiAssoluti();
        });
    return CalcoloVolumiAssolutiSterroEqRiporto(opz, k);
}

int CGestCalcVolumi::CalcoloVolumiAssolutiSterroEqRiportoAndMinSpostTerra(const TOpzCalcVol& opz, double k)
{
    return Trova(opz, VOL_CALC_EX_MIN_SPOST_BIL, k);
}

int CGestCalcVolumi::CalcoloVolumiAssolutiSterroEqRiportoAndMinMaxSterro(const TOpzCalcVol& opz, double k)
{
    return Trova(opz, VOL_CALC_EX_MIN_MAX_STERRO, k);
}

int CGestCalcVolumi::CalcoloVolumiAssolutiMinSpostTerra(const TOpzCalcVol& opz, double k)
{
    return Trova(opz, VOL_CALC_EX_MIN_SPOST, k);
}
