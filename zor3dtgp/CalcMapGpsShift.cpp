// SPDX-License-Identifier: MIT
// CCalcMapGpsShift: the map shift.
#include "CalcMapGpsShift.h"

#include "LibGps.h"

void CCalcMapGpsShift::PrendeDatiCalcolo()
{
    // Matches with the GPS points coded COD_OR, taking local plane coordinates.
    Abbina(COD_OR, ABBINA_PIANO);
}

bool CCalcMapGpsShift::CalcolaIlGpsShift()
{
    CalcOK = false;
    LatShift = LonShift = XShift = YShift = 0;
    for (TDatiPntGps& d : Pnt)
        d.AnnullaRisultati();
    if (!Conv)
        return false;
    // The old shift is cleared first, so the back-conversions below are unshifted.
    Conv->SetLibMapGpsShift(0, 0);
    // Only type 1 computes a shift. Any other type keeps a zero shift yet still ends OK, with
    // residuals.
    if (Tipo == 1) {
        double sLat = 0, sLon = 0;
        int n = 0;
        for (const TDatiPntGps& d : Pnt) {
            double la, lo, el;
            // A record whose local coordinates do not convert back is skipped.
            if (!d.Used || !Conv->PlanAttToGrafGps(d.LocX, d.LocY, 0, 0, la, lo, el))
                continue;
            // The shift is the mean of the GPS position minus the back-converted local one;
            // differences of 0.00002 and 0.00004 give 0.00003.
            LatShift += d.Pun->GetLat() - la;
            LonShift += d.Pun->GetLong() - lo;
            sLat += la;
            sLon += lo;
            ++n;
        }
        if (n == 0) {
            LatShift = LonShift = 0;
            return false;
        }
        LatShift /= n;
        LonShift /= n;
        sLat /= n;
        sLon /= n;
        double x1, y1, x2, y2, z;
        // The plane shift is the difference between the projections of the mean point with and
        // without the shift.
        if (!Conv->GrafGpsToPlanAtt(sLat, sLon, 0, 0, x1, y1, z) ||
            !Conv->GrafGpsToPlanAtt(sLat + LatShift, sLon + LonShift, 0, 0, x2, y2, z)) {
            LatShift = LonShift = 0;
            return false;
        }
        XShift = x2 - x1;
        YShift = y2 - y1;
    }
    CalcOK = true;
    // The shift is stored before the residual loop, so residuals go through the shifted
    // conversion. A missing elevation counts as 0.
    Conv->SetLibMapGpsShift(LatShift, LonShift);
    for (TDatiPntGps& d : Pnt) {
        if (!d.Used)
            continue;
        const double el = cogr::Valido(d.Pun->GetElev()) ? d.Pun->GetElev() : 0.0;
        double z;
        if (Conv->GrafGpsToPlanAtt(d.Pun->GetLat(), d.Pun->GetLong(), el, 0, d.CalcX, d.CalcY, z))
            ScartiPiano(d);
        else
            d.AnnullaRisultati();
    }
    return true;
}

void CCalcMapGpsShift::GetDatiPntAt(int i, bool& usable, bool& used, std::string& nome, double& X, double& Y,
                                    double& res) const
{
    DatiPnt(i, usable, used, nome, &TDatiPntGps::CalcX, &TDatiPntGps::CalcY, &TDatiPntGps::Res, X, Y, res);
}

void CCalcMapGpsShift::InvertConsPntAt(int i)
{
    if (InvertiUso(i))
        CalcolaIlGpsShift();
}

void CCalcMapGpsShift::SettaSoloPntAt(int i, double& X, double& Y)
{
    SoloPnt(i, X, Y);
}
