// SPDX-License-Identifier: MIT
// The calibration of the raster image by a grid or by single points.
#include "CalibraImm.h"

#include <zor0util.h>
#include <zor4dgtl.h>

#include <string>

namespace {
constexpr int kPromptInizio = 10500, kPromptCoordGriglia = 10501, kPromptGrigliaIncoerente = 10502;
constexpr int kPromptPunto = 10503, kPromptCoordPunto = 10504;
// The notification of a new calibrated image.
constexpr int kNotificaTipo = 7;
constexpr long kNotificaImmagine = 11033;
}

CObjBuildCalibraImm::CObjBuildCalibraImm(CLumaEng& eng, ZORNotifySource& fonte) : CObjectBuilder(eng), fonte_(fonte)
{
}

void CObjBuildCalibraImm::Concludi(CLumaOperation& op)
{
    // The fit counts as made only when the engine's long value 29 equals 1. concluso_ lets the
    // next operationTerminated act on that result.
    accettato_ = op.getValueLong(29) == 1;
    concluso_ = true;
}

void CObjBuildCalibraImm::operationTerminated(CLumaOperation& /*op*/)
{
    // A termination with no end seen before it does nothing. The flag is reset so that each end is
    // handled only once.
    if (!concluso_)
        return;
    concluso_ = false;
    if (accettato_) {
        std::string nome;
        // With a name, the calibrated image is saved under it, the view is fitted, the drawing
        // marked modified, and listeners are told of the new image.
        if (FInpNomeFileNewImage(nome)) {
            eng_.ImageSave(nome);
            eng_.ViewZoomExtents();
            eng_.SetModifiedFlag(true);
            fonte_.Notify(kNotificaTipo, kNotificaImmagine, nullptr);
        } else {
            // The calibration is dropped: the image as its file places it.
            eng_.ImageLoad(eng_.GetImageFileName());
            eng_.RedrawAllView();
        }
    }
    // Both outcomes, and a rejected fit, end here. The object deletes itself, so no member may be
    // touched after this line.
    setHelpTextNoOper();
    eng_.RestoreDefaultOB();
    delete this;
}

CObjBuildCalibraImmGrid::CObjBuildCalibraImmGrid(CLumaEng& eng, ZORNotifySource& fonte)
    : CObjBuildCalibraImm(eng, fonte)
{
}

void CObjBuildCalibraImmGrid::Esegui()
{
    eng_.StopExecuteCommand();
    eng_.DeselectAllEnt();
    eng_.SetNewOB(this);
    // Here the engine is started on the grid calibration, not on a pick.
    eng_.ImageCalibGrid();
}

void CObjBuildCalibraImmGrid::operationInit(CLumaOperation& op)
{
    if (!op.IsOperationCalibImmGri())
        return;
    // Snapping is released again on every step, not only at the start.
    eng_.StrumSnapFree();
    setHelpText(DlumGetString(kPromptInizio));
}

void CObjBuildCalibraImmGrid::operationProgress(CLumaOperation& op)
{
    if (!op.IsOperationCalibImmGri())
        return;
    eng_.StrumSnapFree();
    const long a = op.getValueLong(21), b = op.getValueLong(22), c = op.getValueLong(23), d = op.getValueLong(24);
    // Values 21 to 24 are compared as given. When b is below c, or a is below d, no coordinate is
    // shown.
    if (b < c || a < d) {
        setHelpText(DlumGetString(kPromptGrigliaIncoerente));
        return;
    }
    const double x0 = op.getValueDouble(25), y0 = op.getValueDouble(26);
    const double dx = op.getValueDouble(27), dy = op.getValueDouble(28);
    // The coordinate is the grid index times the step plus the origin. For example, with c=3,
    // dx=10, x0=100 and d=2, dy=5, y0=200, the prompt shows 130 and 210.
    const double x = double(c) * dx + x0, y = double(d) * dy + y0;
    setHelpText(DlumGetString(kPromptCoordGriglia) + StringDaDouble(x, 0, 3) + ", " + StringDaDouble(y, 0, 3));
}

void CObjBuildCalibraImmGrid::operationEnd(CLumaOperation& op)
{
    if (op.IsOperationCalibImmGri())
        Concludi(op);
}

CObjBuildCalibraImmPtSp::CObjBuildCalibraImmPtSp(CLumaEng& eng, ZORNotifySource& fonte)
    : CObjBuildCalibraImm(eng, fonte)
{
}

void CObjBuildCalibraImmPtSp::Esegui()
{
    eng_.StopExecuteCommand();
    eng_.DeselectAllEnt();
    eng_.SetNewOB(this);
    eng_.ImageCalibPtSp();
}

void CObjBuildCalibraImmPtSp::operationInit(CLumaOperation& op)
{
    if (!op.IsOperationCalibImmPtSp())
        return;
    eng_.StrumSnapFree();
    setHelpText(DlumGetString(kPromptInizio));
}

void CObjBuildCalibraImmPtSp::operationProgress(CLumaOperation& op)
{
    if (!op.IsOperationCalibImmPtSp())
        return;
    eng_.StrumSnapFree();
    // In the point phase the prompt shows the 1-based point number n+1 with values 25 and 26. The
    // dialog phase shows its own prompt, and any other phase leaves the help as it was.
    if (op.IsOperationCalibImPsPnt()) {
        const long n = op.getValueLong(21);
        setHelpText(DlumGetString(kPromptPunto) + std::to_string(n + 1) + ": " +
                    StringDaDouble(op.getValueDouble(25), 0, 3) + ", " + StringDaDouble(op.getValueDouble(26), 0, 3));
    } else if (op.IsOperationCalibImPsDlg()) {
        setHelpText(DlumGetString(kPromptCoordPunto));
    }
}

void CObjBuildCalibraImmPtSp::operationEnd(CLumaOperation& op)
{
    // Only the end of the point calibration is taken as the conclusion.
    if (op.IsOperationCalibImmPtSp())
        Concludi(op);
}
