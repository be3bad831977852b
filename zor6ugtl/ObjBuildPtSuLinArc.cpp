// SPDX-License-Identifier: MIT
// Evenly spaced named points along a line or an arc.
//
// Points are placed at k times the spacing (never by adding the spacing up,
// which drifts), k = 1, 2, ... while inside the entity; a spacing that is not
// a positive number, an arc of radius 0 or more than kMaxPuntiDistribuiti
// points are refused with a message and nothing is drawn.
#include "PtCostruzione.h"
#include "zor6ugtl_limits.h"

#include <hostui.h>
#include <zor2calc.h>
#include <zor3dsgn.h>
#include <zor4dgtl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr int kPrompt = 10432;
constexpr int kMsgPasso = 10459, kMsgRaggio = 10460, kMsgTroppi = 10461, kTitolo = 10464;

void Avviso(int id)
{
    hostui::MessageBox(hostui::Level::Warning, DlumGetString(id), DlumGetString(kTitolo));
}

// How many k >= 1 have k * passo < lunghezza; -1 when over the limit.
long QuantiPunti(double lunghezza, double passo)
{
    if (!(lunghezza > 0))
        return 0;
    const double q = lunghezza / passo;
    if (!(q <= double(kMaxPuntiDistribuiti) + 1))
        return -1;
    long n = std::max(long(std::ceil(q)) - 1, 0L);
    while (n > 0 && double(n) * passo >= lunghezza)
        --n;
    while (double(n + 1) * passo < lunghezza)
        ++n;
    return n > kMaxPuntiDistribuiti ? -1 : n;
}
}

CObjBuildPtSuLinArc::CObjBuildPtSuLinArc(CLumaEng& eng, CDisPtNome* dis) : CObjectBuilder(eng), dis_(dis)
{
}

void CObjBuildPtSuLinArc::Esegui()
{
    eng_.StopExecuteCommand();
    eng_.DeselectAllEnt();
    eng_.SetNewOB(this);
    eng_.SelectAnEnt(strategia_);
}

void CObjBuildPtSuLinArc::operationInit(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return;
    allowMultiSelect(false);
    setHelpText(DlumGetString(kPrompt));
}

bool CObjBuildPtSuLinArc::entitySelect(int ent)
{
    pick_ = getPntSelected();
    entita_ = ent;
    selezionato_ = true;
    return true;
}

void CObjBuildPtSuLinArc::OnMouseRButtonDown(double, double)
{
    if (CLumaOperation* op = eng_.GetOperation(); op && op->IsOperationSelection())
        op->finish();
}

void CObjBuildPtSuLinArc::operationProgress(CLumaOperation& op)
{
    if (!op.IsOperationSelection())
        return;
    setHelpText(DlumGetString(kPrompt));
    if (!selezionato_)
        return;
    passo_ = 1.0;
    numerazione_ = 0;
    prefisso_ = "Tp";
    if (FDlgDistrPtSuLin(passo_, numerazione_, prefisso_)) {
        CGuardiaEventi guardia(eng_);
        if (eng_.IsLine(entita_))
            DistribuisciSuLinea();
        else if (eng_.IsArc(entita_))
            DistribuisciSuArco();
    }
    op.finish();
}

void CObjBuildPtSuLinArc::operationEnd(CLumaOperation& op)
{
    if (op.IsOperationSelection())
        FineUtensile(this);
}

void CObjBuildPtSuLinArc::AggiungiSngPunto(double x, double y, double z, long k)
{
    const std::string nome = numerazione_ > 0 ? prefisso_ + "-" + std::to_string(k) : prefisso_;
    if (!dis_)
        return;
    // Each point is its own step of undo, as every point made by the tools.
    if (const int h = dis_->AggiungiPunto(x, y, z, nome, std::string(), std::string()))
        eng_.AddSngCreateCmdToUndo(h);
}

void CObjBuildPtSuLinArc::DistribuisciSuLinea()
{
    TPnt3 a, b;
    if (!eng_.GetValLine(entita_, a, b))
        return;
    if (!std::isfinite(passo_) || passo_ <= 0) {
        Avviso(kMsgPasso);
        return;
    }
    // From the end nearer to the pick.
    const bool daB = std::hypot(pick_.x - b.x, pick_.y - b.y) < std::hypot(pick_.x - a.x, pick_.y - a.y);
    const TPnt3 s = daB ? b : a, e = daB ? a : b;
    const double l = DistPtSuSegmDaPt(s.x, s.y, e.x, e.y, e.x, e.y);
    const long n = QuantiPunti(l, passo_);
    if (n < 0) {
        Avviso(kMsgTroppi);
        return;
    }
    for (long k = 1; k <= n; ++k) {
        double x = 0, y = 0;
        if (!CalcPtAtDistSuSegm(s.x, s.y, e.x, e.y, double(k) * passo_, x, y))
            break;
        AggiungiSngPunto(x, y, CalcoloQuotaSuSegmento(s.x, s.y, s.z, e.x, e.y, e.z, x, y), k);
    }
    if (n > 0)
        eng_.SetModifiedFlag(true);
}

void CObjBuildPtSuLinArc::DistribuisciSuArco()
{
    TPnt3 c;
    double r = 0, inizio = 0, fine = 0;
    if (!eng_.GetValArc(entita_, c, r, inizio, fine))
        return;
    if (!std::isfinite(passo_) || passo_ <= 0) {
        Avviso(kMsgPasso);
        return;
    }
    if (!std::isfinite(r) || r <= 0) {
        Avviso(kMsgRaggio);
        return;
    }
    if (inizio > fine)
        inizio -= 2 * std::numbers::pi;
    const double passoAng = passo_ / r;
    const double xs = c.x + r * std::cos(inizio), ys = c.y + r * std::sin(inizio);
    const double xe = c.x + r * std::cos(fine), ye = c.y + r * std::sin(fine);
    const bool dallInizio = std::hypot(pick_.x - xs, pick_.y - ys) <= std::hypot(pick_.x - xe, pick_.y - ye);
    const long n = QuantiPunti(fine - inizio, passoAng);
    if (n < 0) {
        Avviso(kMsgTroppi);
        return;
    }
    for (long k = 1; k <= n; ++k) {
        const double a = dallInizio ? inizio + double(k) * passoAng : fine - double(k) * passoAng;
        AggiungiSngPunto(c.x + r * std::cos(a), c.y + r * std::sin(a), c.z, k);
    }
    if (n > 0)
        eng_.SetModifiedFlag(true);
}
