// SPDX-License-Identifier: MIT
// Named points at positions given with the engine's point command.
#include "PtCostruzione.h"

#include <zor3dsgn.h>
#include <zor4dgtl.h>

namespace {
constexpr int kPrompt = 10444;
constexpr double kTollRicerca = 0.0001;
}

CObjBuildPtGrafConNome::CObjBuildPtGrafConNome(CLumaEng& eng, int opzRicerca, CDisPtNome* dis)
    : CObjectBuilder(eng), opzRicerca_(opzRicerca), dis_(dis)
{
}

void CObjBuildPtGrafConNome::Esegui()
{
    eng_.StopExecuteCommand();
    eng_.DeselectAllEnt();
    eng_.SetNewOB(this);
    eng_.DrawPoint();
}

void CObjBuildPtGrafConNome::operationInit(CLumaOperation& op)
{
    if (op.IsOperationPoint())
        setHelpText(DlumGetString(kPrompt));
}

void CObjBuildPtGrafConNome::operationProgress(CLumaOperation& op)
{
    if (op.IsOperationPoint())
        setHelpText(DlumGetString(kPrompt));
}

bool CObjBuildPtGrafConNome::entityCreate(int ent)
{
    TPnt3 p;
    if (!eng_.GetValPoint(ent, p))
        return false;
    double x = p.x, y = p.y, z = p.z;
    std::string nome, codice;
    eng_.SearchNameOfPtNearTo(opzRicerca_, x, y, z, kTollRicerca, kTollRicerca, nome, codice);
    if (FDlgInputNomePtGraf(x, y, z, nome, codice, true) && dis_) {
        // The code of a point found there is shown for reference only: the
        // new point is a drawing point and carries no survey code.
        CGuardiaEventi guardia(eng_);
        if (const int h = dis_->AggiungiPunto(x, y, z, nome, std::string(), std::string())) {
            eng_.AddSngCreateCmdToUndo(h);
            eng_.SetModifiedFlag(true);
        }
    }
    return false;   // the engine's plain point is not kept
}

void CObjBuildPtGrafConNome::operationEnd(CLumaOperation& op)
{
    if (!op.IsOperationPoint())
        return;
    setHelpTextNoOper();
    eng_.RestoreDefaultOB();
    delete this;
}
