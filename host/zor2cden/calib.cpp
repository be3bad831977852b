// SPDX-License-Identifier: MIT
// The engine's two calibrations of the raster image. By points: each point
// is a click on the image (step "point") followed by its known drawing
// position (step "dialog"). By grid: the grid's origin, spacing and cells are
// asked once ("ImageCalibGrid"), then each click is the next crossing, row by
// row. Enter fits the placement: a similarity from two points, an affine
// transformation by least squares from three or more; the operation's long 29
// is 1 when the fit was made.
//
// Values of the operation: long 21 rows of cells (grid) or the index of the
// point, 22 columns, 23 and 24 the crossing's column and row; double 25 and 26
// the origin (grid) or the position clicked, 27 and 28 the spacing.
#include "engine_internal.h"
#include "image.h"

#include <dialog_form.h>
#include <zor0util.h>

#include <cmath>

namespace {
// Points a calibration takes.
constexpr size_t kPuntiCalibrazioneMax = 10000;
}  // namespace

bool PixelDaDisegno(const double t[6], double x, double y, double& col, double& row)
{
    // x − C = A·col + B·row, y − F = D·col + E·row
    const double det = t[0] * t[3] - t[2] * t[1];
    if (!std::isfinite(det) || det == 0)
        return false;
    const double u = x - t[4], v = y - t[5];
    col = (u * t[3] - t[2] * v) / det;
    row = (t[0] * v - t[1] * u) / det;
    return std::isfinite(col) && std::isfinite(row);
}

void CLumaEng::ImageCalibPtSp()
{
    if (immagine_) {
        immagine_->col.clear();
        immagine_->row.clear();
        immagine_->x.clear();
        immagine_->y.clear();
    }
    AvviaOperazione(CLumaOperation::CalibraPunti);
}

void CLumaEng::ImageCalibGrid()
{
    if (immagine_) {
        immagine_->col.clear();
        immagine_->row.clear();
        immagine_->x.clear();
        immagine_->y.clear();
    }
    std::vector<hostui::FormField> campi = {{"x0", "0"}, {"y0", "0"}, {"dx", "10"}, {"dy", "10"},
                                            {"colonne", "1"}, {"righe", "1"}};
    bool dati = immagine_ && hostui::AskForm("ImageCalibGrid", campi);
    double v[4] = {};
    long long n[2] = {};
    for (int k = 0; dati && k < 4; ++k)
        dati = DoubleDaTesto(campi[size_t(k)].value, v[k]);
    for (int k = 0; dati && k < 2; ++k)
        dati = InteroDaTesto(campi[size_t(4 + k)].value, n[k]) && n[k] >= 1 && n[k] <= 100000;
    dati = dati && v[2] != 0 && v[3] != 0;
    AvviaOperazione(CLumaOperation::CalibraGriglia);
    if (!dati) {
        operazione_.SetValueLong(29, 0);
        ChiudiOperazione();
        return;
    }
    immagine_->x0 = v[0];
    immagine_->y0 = v[1];
    immagine_->dx = v[2];
    immagine_->dy = v[3];
    immagine_->colonne = static_cast<long>(n[0]);
    immagine_->righe = static_cast<long>(n[1]);
    operazione_.SetValueLong(21, immagine_->righe);
    operazione_.SetValueLong(22, immagine_->colonne);
    operazione_.SetValueDouble(25, v[0]);
    operazione_.SetValueDouble(26, v[1]);
    operazione_.SetValueDouble(27, v[2]);
    operazione_.SetValueDouble(28, v[3]);
}

void CLumaEng::PuntoCalibrazione(const TPnt3& p)
{
    TImmagineRaster* im = immagine_.get();
    if (!im || !std::isfinite(p.x) || !std::isfinite(p.y))
        return;
    const unsigned serie = serie_;
    CLumaOperation& op = operazione_;
    if (op.GetTipo() == CLumaOperation::CalibraGriglia) {
        const long k = static_cast<long>(im->col.size());
        const long c = k % (im->colonne + 1), d = k / (im->colonne + 1);
        op.SetValueLong(23, c);
        op.SetValueLong(24, d);
        double col = 0, row = 0;
        if (d <= im->righe && im->col.size() < kPuntiCalibrazioneMax && PixelDaDisegno(im->t, p.x, p.y, col, row)) {
            im->col.push_back(col);
            im->row.push_back(row);
            im->x.push_back(c * im->dx + im->x0);
            im->y.push_back(d * im->dy + im->y0);
            op.SetState(op.getNoState() + 1);
        }
    } else if (!op.IsOperationCalibImPsDlg()) {
        double col = 0, row = 0;
        if (im->col.size() >= kPuntiCalibrazioneMax || !PixelDaDisegno(im->t, p.x, p.y, col, row))
            return;
        op.SetValueLong(21, static_cast<long>(im->col.size()));
        op.SetValueDouble(25, p.x);
        op.SetValueDouble(26, p.y);
        im->col.push_back(col);
        im->row.push_back(row);
        op.SetState(op.getNoState() + 1);
        Richiama([this](CObjectBuilder& b) { b.operationProgress(operazione_); });
        if (serie_ != serie)
            return;
        // Its known position comes next.
        op.SetPasso(CLumaOperation::PassoDialogo);
    } else {
        im->x.push_back(p.x);
        im->y.push_back(p.y);
        op.SetPasso(CLumaOperation::PassoPunto);
        op.SetState(op.getNoState() + 1);
    }
    Richiama([this](CObjectBuilder& b) { b.operationProgress(operazione_); });
    if (serie_ == serie && operazione_.IsFinished())
        ChiudiOperazione();
}

void CLumaEng::ConcludiCalibrazione()
{
    TImmagineRaster* im = immagine_.get();
    bool fatto = false;
    if (im) {
        // A point without its known position is dropped.
        im->col.resize(im->x.size());
        im->row.resize(im->x.size());
        double t[6];
        if (im->col.size() == 2)
            fatto = FitSimilitudine(im->col, im->row, im->x, im->y, t);
        else
            fatto = FitAffine(im->col, im->row, im->x, im->y, t);
        if (fatto)
            SetImageTransform(t);
    }
    operazione_.SetValueLong(29, fatto ? 1 : 0);
}
