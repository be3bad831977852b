// SPDX-License-Identifier: MIT
// Points by angle and distance, or by offsets, from a reference line.
#include "PtCostruzione.h"

#include <hostui.h>
#include <zor2calc.h>
#include <zor3dsgn.h>
#include <zor4dgtl.h>

namespace {
// String id of the warning for values that give no point.
constexpr int kMsgValoreNonValido = 10463;
}

CObjBuildPtRifLinea::CObjBuildPtRifLinea(CLumaEng& eng, CDisPtNome* dis, int promptInit, int promptStato1,
                                         int promptFuori)
    : CObjectBuilderLine(eng), dis_(dis), promptInit_(promptInit), promptStato1_(promptStato1),
      promptFuori_(promptFuori)
{
}

void CObjBuildPtRifLinea::setTextInit(CLumaOperation& op)
{
    // The prompt ids come from the subclass through the constructor.
    setHelpText(DlumGetString(op.IsOperationLine() ? promptInit_ : promptFuori_));
}

void CObjBuildPtRifLinea::setTextProgress(CLumaOperation& op)
{
    if (!op.IsOperationLine())
        setHelpText(DlumGetString(promptFuori_));
    else
        setHelpText(DlumGetString(op.getNoState() == 1 ? promptStato1_ : promptInit_));
}

void CObjBuildPtRifLinea::DisegnoCompletato()
{
    CGuardiaEventi guardia(eng_);
    // The guard is held for the whole loop, so it covers every point placed from this line.
    CObjectBuilderLine::DisegnoCompletato();
    // Without two points no reference line exists and nothing is asked.
    if (punti_.size() < 2)
        return;
    const double x1 = punti_[0].x, y1 = punti_[0].y, x2 = punti_[1].x, y2 = punti_[1].y;
    double v1 = VAL_NON_VALIDO, v2 = VAL_NON_VALIDO, z = VAL_NON_VALIDO;
    std::string nome;
    // Each confirmed dialog places at most one point; the loop ends only when the dialog is
    // cancelled.
    while (Dialogo(v1, v2, z, nome)) {
        double x = 0, y = 0;
        // Values that give no point show a warning and the dialog opens again.
        if (!Calcola(x1, y1, x2, y2, v1, v2, x, y)) {
            hostui::MessageBox(hostui::Level::Warning, DlumGetString(kMsgValoreNonValido));
        } else {
            int h = 0;
            // A name together with dis_ gives a named point through dis_; otherwise a plain point
            // is made, with Z set to 0 when Z is not valid.
            if (!nome.empty() && dis_) {
                h = dis_->AggiungiPunto(x, y, z, nome, std::string(), std::string());
            } else {
                h = eng_.CreatePoint(eng_.GetCurrentLayer(), eng_.GetLineTypeByLayer(), eng_.GetColorByLayer(),
                                     TPnt3{x, y, EstValido(z) ? z : 0.0});
                // A point the engine will not add is deleted and h becomes 0, so no undo step is
                // recorded for it.
                if (!eng_.AddAndDrawEntToList(h)) {
                    eng_.DeleteThisEnt(h);
                    h = 0;
                }
            }
            if (h) {
                eng_.AddSngCreateCmdToUndo(h);
                eng_.SetModifiedFlag(true);
            }
        }
        // The next point starts from empty values; Z stays.
        v1 = v2 = VAL_NON_VALIDO;
        nome.clear();
    }
}

void CObjBuildPtRifLinea::operationEnd(CLumaOperation& op)
{
    if (op.IsOperationLine())
        FineUtensile(this);
}

// Prompt ids for this tool, passed to the base.
CObjBuildPtAngDist::CObjBuildPtAngDist(CLumaEng& eng, CDisPtNome* dis) : CObjBuildPtRifLinea(eng, dis, 10436, 10437, 10438)
{
}

bool CObjBuildPtAngDist::Dialogo(double& v1, double& v2, double& z, std::string& nome)
{
    return FDlgInputDatiPtAngDis(v1, v2, z, nome);
}

bool CObjBuildPtAngDist::Calcola(double x1, double y1, double x2, double y2, double v1, double v2, double& x,
                                 double& y)
{
    // The position is computed by CalcPtAngDist from P1, P2 and the two dialog values.
    return CalcPtAngDist(x1, y1, x2, y2, v1, v2, x, y);
}

CObjBuildPtSquadro::CObjBuildPtSquadro(CLumaEng& eng, CDisPtNome* dis) : CObjBuildPtRifLinea(eng, dis, 10433, 10434, 10435)
{
}

bool CObjBuildPtSquadro::Dialogo(double& v1, double& v2, double& z, std::string& nome)
{
    return FDlgInputDatiPtSqua(v1, v2, z, nome);
}

bool CObjBuildPtSquadro::Calcola(double x1, double y1, double x2, double y2, double v1, double v2, double& x,
                                 double& y)
{
    // The position is computed by CalcPtSquadro from P1, P2 and the two dialog values.
    return CalcPtSquadro(x1, y1, x2, y2, v1, v2, x, y);
}
