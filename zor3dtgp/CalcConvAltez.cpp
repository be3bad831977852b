// SPDX-License-Identifier: MIT
// CCalcConvAltez: the height fit.
#include "CalcConvAltez.h"

#include "LibGps.h"

void CCalcConvAltez::PrendeDatiCalcolo()
{
    // Matches common points with the GPS points coded COD_QU, taking local heights.
    Abbina(COD_QU, ABBINA_QUOTA);
}

bool CCalcConvAltez::Calcola()
{
    // Results are cleared first, so a failed fit shows no stale residuals.
    CalcOK = false;
    for (TDatiPntGps& d : Pnt)
        d.AnnullaRisultati();
    if (!Conv)
        return false;
    Conv->ResetData();
    if (CentraSuUsati(*Conv) <= 0)
        return false;   // one point is enough
    for (const TDatiPntGps& d : Pnt)
        if (d.Used)
            Conv->AddDataLatLon(d.Pun->GetLat(), d.Pun->GetLong(), d.Pun->GetElev(), d.Pun->GetAltAnt(), d.LocZ);
    CalcOK = Conv->Calcolo();
    if (!CalcOK)
        return false;
    Conv->CalcolaScarti();
    // Residual is the local height minus the computed one, e.g. 12.40 - 12.35 = 0.05. A record
    // whose forward conversion fails keeps an invalid residual.
    for (TDatiPntGps& d : Pnt)
        if (d.Used && Conv->TrafDataLatLonFor(d.Pun->GetLat(), d.Pun->GetLong(), d.Pun->GetElev(),
                                              d.Pun->GetAltAnt(), d.CalcZ))
            d.Res = d.LocZ - d.CalcZ;
    return true;
}

void CCalcConvAltez::GetDatiPntAt(int i, bool& usable, bool& used, std::string& nome, double& locZ, double& Z,
                                  double& res) const
{
    DatiPnt(i, usable, used, nome, &TDatiPntGps::LocZ, &TDatiPntGps::CalcZ, &TDatiPntGps::Res, locZ, Z, res);
}

void CCalcConvAltez::InvertConsPntAt(int i)
{
    // The fit is redone only when the flag actually changed.
    if (InvertiUso(i))
        Calcola();
}
