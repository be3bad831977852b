// SPDX-License-Identifier: MIT
// The distance between two points, measured with temporary lines.
#include "SelezioneTools.h"

#include <zor4dgtl.h>

#include <cmath>

void CObjBuildShowDist::Esegui()
{
    eng_.StopExecuteCommand();
    eng_.DeselectAllEnt();
    eng_.SetNewOB(this);
    // Starts the engine's line command; the line drawn is only a measuring aid.
    eng_.DrawLine();
}

void CObjBuildShowDist::OnMouseRButtonDown(double x, double y)
{
    CLumaOperation* op = eng_.GetOperation();
    // Outside the line command the base handles the right button; inside it, the right button ends
    // the measuring.
    if (!op || !op->IsOperationDrawLine())
        return CObjectBuilder::OnMouseRButtonDown(x, y);
    op->finish();
}

void CObjBuildShowDist::operationInit(CLumaOperation& op)
{
    if (!op.IsOperationDrawLine())
        return CObjectBuilder::operationInit(op);
    // No undo: the line is deleted once it has been measured.
    dontCreateUndo();
    setHelpText(DlumGetString(10430));
}

bool CObjBuildShowDist::entityCreate(int ent)
{
    // The created line is kept until operationProgress measures it.
    linea_ = ent;
    return true;
}

void CObjBuildShowDist::operationProgress(CLumaOperation& op)
{
    if (!op.IsOperationDrawLine())
        return CObjectBuilder::operationProgress(op);
    setHelpText(DlumGetString(op.getNoState() == 1 ? 10431 : 10430));
    // Nothing is measured until a line exists.
    if (!linea_)
        return;
    eng_.SelectThisEnt(linea_);
    TPnt3 a, b;
    if (eng_.GetValLine(linea_, a, b)) {
        // Horizontal distance from X and Y only. From (0, 0, 10) to (3, 4, 12): d = 5, dz = 2,
        // slope distance sqrt(29) ≈ 5.39.
        const double d = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        const double direzione = AngoloDaAsseRifer(b.x - a.x, b.y - a.y);
        double dz = VAL_NON_VALIDO, inclinata = VAL_NON_VALIDO;
        // When either Z is at or above LIM_NON_VALIDO, dz and the slope distance stay
        // VAL_NON_VALIDO.
        if (a.z < LIM_NON_VALIDO && b.z < LIM_NON_VALIDO) {
            dz = b.z - a.z;
            inclinata = std::sqrt(d * d + dz * dz);
        }
        FMostraDistanze(a.x, a.y, a.z, b.x, b.y, b.z, d, direzione, dz, inclinata);
        CRapportoUtensile& r = CRapportoUtensile::Corrente();
        r.Pulisci();
        r.Numero("distance", d);
        r.Numero("bearing", direzione);
        r.Numero("dz", dz);
        r.Numero("slope_distance", inclinata);
    }
    // The line is removed and linea_ reset, so each new line is measured on its own.
    eng_.DeselectAllEnt();
    eng_.DrawBlankEnt(linea_);
    eng_.DeleteThisEnt(linea_);
    linea_ = 0;
}

void CObjBuildShowDist::operationEnd(CLumaOperation& op)
{
    // Only the end of the line command ends the tool.
    if (!op.IsOperationDrawLine())
        return CObjectBuilder::operationEnd(op);
    FineUtensile(this);
}
