// SPDX-License-Identifier: MIT
// CCalcRotoTras: the plane fit and its one-point form.
#include "CalcRotoTras.h"

#include "LibGps.h"

#include <unordered_map>

void CCalcRotoTras::PrendeDatiCalcolo()
{
    // Matches with the GPS points coded COD_OR, taking local plane coordinates.
    Abbina(COD_OR, ABBINA_PIANO);
}

bool CCalcRotoTras::CalcolaLaRotTra()
{
    CalcOK = false;
    for (TDatiPntGps& d : Pnt)
        d.AnnullaRisultati();
    if (!Conv)
        return false;
    Conv->ResetData();
    // A fit needs at least two used records; one or none fails.
    if (CentraSuUsati(*Conv) <= 1)
        return false;
    for (const TDatiPntGps& d : Pnt)
        if (d.Used)
            Conv->AddDataLatLon(d.Pun->GetLat(), d.Pun->GetLong(), d.LocX, d.LocY);
    CalcOK = Conv->CalcoloTrasfCoord();
    if (!CalcOK)
        return false;
    Conv->CalcolaScarti();
    for (TDatiPntGps& d : Pnt) {
        // Records that are not used, or whose conversion fails, keep invalid results.
        d.AnnullaRisultati();
        if (d.Used && Conv->TrafDataLatLonFor(d.Pun->GetLat(), d.Pun->GetLong(), d.CalcX, d.CalcY))
            ScartiPiano(d);
    }
    return true;
}

// Builds a different list: one record per GPS point with a valid latitude and longitude in the
// flagged groups, not one per common point.
void CCalcRotoTras::PrendeDatiSetCoeff()
{
    Pnt.clear();
    Ocm.clear();
    CalcOK = false;
    if (!Lib)
        return;
    // The first common point of each name with valid plane coordinates.
    std::unordered_map<std::string, COri*> comuni;
    for (int k = 0; k < Lib->GetOcmArSize(); ++k) {
        COri* o = Lib->GetOcmAt(k);
        // emplace keeps the first common point of each name; later ones with the same name are
        // ignored.
        if (o->EstValidoXY())
            comuni.emplace(o->GetNome(), o);
    }
    std::vector<TDatiPntGps> inAttesa;
    for (int g = 0; g < Lib->GetGrpArSize(); ++g) {
        if (!Lib->GetGrpAt(g)->GetTrasf())
            continue;
        for (int i = 0; i < Lib->GetPunArSize(g); ++i) {
            CPunGps* p = Lib->GetPunAt(g, i);
            if (!cogr::Valido(p->GetLat()) || !cogr::Valido(p->GetLong()))
                continue;
            TDatiPntGps d;
            d.Pun = p;
            d.Nome = p->GetNome();
            const auto c = comuni.find(d.Nome);
            // Matched records come first in book order, then unmatched ones with local 0, 0 that
            // are not usable. For example, GPS points Q (no common point) then P give the list P,
            // Q.
            if (c != comuni.end()) {
                d.Usable = true;
                d.LocX = c->second->GetCoordX();
                d.LocY = c->second->GetCoordY();
                Pnt.push_back(std::move(d));
            } else {
                d.LocX = d.LocY = 0.0;
                inAttesa.push_back(std::move(d));
            }
        }
    }
    for (TDatiPntGps& d : inAttesa)
        Pnt.push_back(std::move(d));
    // Only the first record is used, so the setting works from one point.
    if (!Pnt.empty())
        Pnt.front().Used = true;
}

void CCalcRotoTras::SettaSoloPntAt(int i, double& X, double& Y)
{
    SoloPnt(i, X, Y);
}

void CCalcRotoTras::ImpostaOrigEtScala(double x0, double y0, double scala, double quarto)
{
    CalcOK = false;
    if (!Conv)
        return;
    Conv->ResetData();
    for (TDatiPntGps& d : Pnt)
        d.AnnullaRisultati();
    // The scale must be positive, which also rules out NaN, and every value must be valid.
    // Otherwise the conversion stays reset and CalcOK false.
    if (!(scala > 0) || !cogr::Valido(x0) || !cogr::Valido(y0) || !cogr::Valido(scala) || !cogr::Valido(quarto))
        return;
    bool usato = false;
    // Each used record re-centres the projection on itself and sets the coefficients, so with
    // several used the last one wins.
    for (const TDatiPntGps& d : Pnt) {
        if (!d.Used)
            continue;
        int tipo;
        double a, b, r1, r2;
        Conv->GetTpProiezPla(tipo, a, b, r1, r2);
        Conv->SetTpProiezPla(tipo, d.Pun->GetLat(), d.Pun->GetLong(), 0, 0);
        Conv->SetCoeffLatLon(d.Pun->GetLat(), d.Pun->GetLong(), x0, y0, scala, quarto);
        CalcOK = Conv->HasCoeff();
        usato = true;
    }
    if (!usato || !CalcOK)
        return;
    // Every record gets computed X, Y, but residuals only for usable ones, since the others have
    // no local coordinates.
    for (TDatiPntGps& d : Pnt) {
        if (!Conv->TrafDataLatLonFor(d.Pun->GetLat(), d.Pun->GetLong(), d.CalcX, d.CalcY))
            continue;
        if (d.Usable)
            ScartiPiano(d);
    }
}

void CCalcRotoTras::GetDatiPntAt(int i, bool& usable, bool& used, std::string& nome, double& X, double& Y,
                                 double& res) const
{
    DatiPnt(i, usable, used, nome, &TDatiPntGps::CalcX, &TDatiPntGps::CalcY, &TDatiPntGps::Res, X, Y, res);
}

void CCalcRotoTras::InvertConsPntAt(int i)
{
    // The fit is redone only when the flag actually changed.
    if (InvertiUso(i))
        CalcolaLaRotTra();
}
