// SPDX-License-Identifier: MIT
// Point computations: reduction of the raw data, coordinates by radiation
// from the station, and the readings that known coordinates give back.
#include "CalcDsOr.h"
#include "Pun.h"
#include "Sta.h"

#include <zor0util.h>

#include <cmath>

// Turns a point's raw readings into reduced values and coordinates, and coordinates back into
// readings. CalcolaDatiRelativi copies the raw data of kind 1 into the reduced fields and lets the
// CCalcDsOr object give horizontal distance and height difference. CalcolaCoordAssolute runs that
// reduction with the station's instrument height, then radiates from the station coordinates along
// its orientation plus the horizontal reading. SetCoordEtCalcMisure does the reverse, storing the
// coordinates and writing rounded readings back as raw data of kind 1.
void CPun::CalcolaDatiRelativi(double hs, const CCalcDsOr& calc)
{
    // Other kinds of raw data leave the reduced values as they are.
    if (TipoDtInt != DT_INT_ANG)
        return;
    DiIn = Dato0;
    AngV = Dato1;
    AngO = Dato2;
    CdElPt = static_cast<uint32_t>(CalcoloDrittoOCap(AngV, AngO));
    DiOr = calc.CalcDistOr(DiIn, AngV);
    DfQu = calc.CalcDisliv(DiIn, AngV, hs, AltPri);
}

void CPun::CalcolaCoordAssolute(bool threeD, const CCalcDsOr& calc)
{
    const CSta* s = Sta;
    if (!s) {
        AnnullaCoor();
        return;
    }
    // The reduction runs on every call, so the reduced values always follow the current raw data
    // and instrument height.
    CalcolaDatiRelativi(s->GetAltStr(), calc);
    const double sx = s->GetCoordX();
    const double sy = s->GetCoordY();
    const double sz = s->GetCoordZ();
    // The height difference is required only when threeD is set.
    if ((threeD && !EstValido(DfQu)) || !EstValido(AngO) || !EstValido(DiOr) ||
        !EstValido(s->GetAnCoAz()) || !EstValido(sx) || !EstValido(sy)) {
        AnnullaCoor();
        return;
    }
    const double azimuth = LimiteAng0_400(s->GetAnCoAz() + AngO);
    SetCoordX(sx + CalcCoordEst(DiOr, azimuth));
    SetCoordY(sy + CalcCoordNord(DiOr, azimuth));
    // A station without height gives the point none either.
    SetCoordZ(threeD && EstValido(sz) ? sz + DfQu : VAL_NON_VALIDO);
    CalcolaValiditaXYZ();
}

void CPun::SetCoordEtCalcMisure(bool threeD, double x, double y, double z, double distanceStep, double angleStep)
{
    const CSta* s = Sta;
    if (!s || !EstValido(x) || !EstValido(y))
        return;
    const double sx = s->GetCoordX();
    const double sy = s->GetCoordY();
    if (!EstValido(sx) || !EstValido(sy) || !EstValido(s->GetAnCoAz()))
        return;
    // A 3D inverse needs the point height, prism height, station height and instrument height.
    if (threeD && (!EstValido(z) || !EstValido(AltPri) || !EstValido(s->GetCoordZ()) || !EstValido(s->GetAltStr())))
        return;
    SetCoordX(x);
    SetCoordY(y);
    SetCoordZ(z);
    CalcolaValiditaXYZ();
    const double azimuth = AngoloDaAsseRifer(x - sx, y - sy);
    const double d = Distanza2pt(x, y, sx, sy);
    double hz = LimiteAng0_400(azimuth - s->GetAnCoAz());
    double zenith = 100.0;
    double slope = d;
    if (threeD) {
        // For example z 12, station Z 10, instrument 1.5, prism 1.3 give dz 12 − 10 − 1.5 + 1.3 =
        // 1.8.
        const double dz = (z - s->GetCoordZ()) - s->GetAltStr() + AltPri;
        // In 2D the zenith stays 100 and the slope distance is the horizontal one.
        zenith = 100.0 - LimiteAng200_200(AngoloDaAsseRifer(dz, d));
        slope = std::sqrt(dz * dz + d * d);
    }
    slope = ArrotondatoAlVal(slope, distanceStep);
    zenith = ArrotondatoAlVal(zenith, angleStep);
    hz = ArrotondatoAlVal(hz, angleStep);
    SetDtIntAng(slope, zenith, hz);
}
