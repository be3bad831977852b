// CCalcConvAltez: the height fit.
#include "CalcConvAltez.h"

#include "LibGps.h"

void CCalcConvAltez::PrendeDatiCalcolo()
{
    Abbina(COD_QU, ABBINA_QUOTA);
}

bool CCalcConvAltez::Calcola()
{
    CalcOK = false;
    for (TDatiPntGps& d : Pnt)
        d.AnnullaRisultati();
    if (!Conv)
        return false;
    Conv->ResetData();
    double sLat = 0, sLon = 0;
    int n = 0;
    for (const TDatiPntGps& d : Pnt)
        if (d.Used) {
            sLat += d.Pun->GetLat();
            sLon += d.Pun->GetLong();
            ++n;
        }
    if (n <= 0)
        return false;
    int tipo;
    double lat0, lon0, r1, r2;
    Conv->GetTpProiezPla(tipo, lat0, lon0, r1, r2);
    Conv->SetTpProiezPla(tipo, sLat / n, sLon / n, 0, 0);
    for (const TDatiPntGps& d : Pnt)
        if (d.Used)
            Conv->AddDataLatLon(d.Pun->GetLat(), d.Pun->GetLong(), d.Pun->GetElev(), d.Pun->GetAltAnt(), d.LocZ);
    CalcOK = Conv->Calcolo();
    if (!CalcOK)
        return false;
    Conv->CalcolaScarti();
    for (TDatiPntGps& d : Pnt)
        if (d.Used && Conv->TrafDataLatLonFor(d.Pun->GetLat(), d.Pun->GetLong(), d.Pun->GetElev(),
                                              d.Pun->GetAltAnt(), d.CalcZ))
            d.Res = d.LocZ - d.CalcZ;
    return true;
}

void CCalcConvAltez::GetDatiPntAt(int i, bool& usable, bool& used, std::string& nome, double& locZ, double& Z,
                                  double& res) const
{
    locZ = Z = res = cogr::NON_VALIDO;
    if (!InLista(i))
        return;
    const TDatiPntGps& d = Pnt[static_cast<size_t>(i)];
    usable = d.Usable;
    used = d.Used;
    nome = d.Nome;
    if (CalcOK) {
        locZ = d.LocZ;
        Z = d.CalcZ;
        res = d.Res;
    }
}

void CCalcConvAltez::InvertConsPntAt(int i)
{
    if (!InLista(i) || !Pnt[static_cast<size_t>(i)].Usable)
        return;
    Pnt[static_cast<size_t>(i)].Used = !Pnt[static_cast<size_t>(i)].Used;
    Calcola();
}
