// SPDX-License-Identifier: MIT
// CCalcGps: matching GPS points with common points.
#include "CalcGps.h"

#include "LibGps.h"

#include <cmath>
#include <unordered_map>

CCalcGps::~CCalcGps() = default;

int CCalcGps::GetNuPntUsed() const
{
    int n = 0;
    for (const TDatiPntGps& d : Pnt)
        n += d.Used ? 1 : 0;
    return n;
}

const TDatiPntGps* CCalcGps::GetPntAt(int i) const
{
    // The pointer aims into Pnt, so the next Abbina, which clears the vector, leaves it dangling.
    return InLista(i) ? &Pnt[static_cast<size_t>(i)] : nullptr;
}

void CCalcGps::Abbina(unsigned long code, TipoAbbina tipo)
{
    // Pnt and Ocm are rebuilt in step: entry k of each belongs to common point k.
    Pnt.clear();
    Ocm.clear();
    CalcOK = false;
    if (!Lib)
        return;
    // Candidates by name, in book order: the last one still free is taken.
    std::unordered_map<std::string, std::vector<CPunGps*>> candidati;
    for (int g = 0; g < Lib->GetGrpArSize(); ++g) {
        // Only groups whose GetTrasf is true supply candidates.
        if (!Lib->GetGrpAt(g)->GetTrasf())
            continue;
        for (int i = 0; i < Lib->GetPunArSize(g); ++i) {
            CPunGps* p = Lib->GetPunAt(g, i);
            if (p->EstCodeUgualeA(code))
                candidati[p->GetNome()].push_back(p);
        }
    }
    Pnt.reserve(static_cast<size_t>(Lib->GetOcmArSize()));
    for (int k = 0; k < Lib->GetOcmArSize(); ++k) {
        COri* o = Lib->GetOcmAt(k);
        TDatiPntGps d;
        d.Nome = o->GetNome();
        auto c = candidati.find(d.Nome);
        // Taking from the back pairs repeated names in reverse. For example, GPS points P in
        // groups 0 and 1 with two common points P: the first common point gets group 1's P, the
        // second gets group 0's, and a third gets none.
        if (c != candidati.end() && !c->second.empty()) {
            CPunGps* p = c->second.back();
            c->second.pop_back();
            d.Pun = p;
            const bool geo = cogr::Valido(p->GetLat()) && cogr::Valido(p->GetLong());
            if (tipo == ABBINA_PIANO) {
                d.LocX = o->GetCoordX();
                d.LocY = o->GetCoordY();
                d.Usable = o->EstValidoXY() && geo;
            } else {
                // Heights: a point without an ellipsoidal elevation has no
                // height to give, so it is neither usable nor used.
                d.LocZ = o->GetCoordZ();
                d.Usable = cogr::Valido(d.LocZ) && geo && cogr::Valido(p->GetElev()) && cogr::Valido(p->GetAltAnt());
            }
            // Every usable record starts as used.
            d.Used = d.Usable;
        }
        // A common point without a match still gets a record, with a null Pun and not usable.
        Pnt.push_back(std::move(d));
        Ocm.push_back(o);
    }
}

void CCalcGps::ScartiPiano(TDatiPntGps& d)
{
    // Any invalid input makes all three residuals invalid.
    if (!cogr::Valido(d.CalcX) || !cogr::Valido(d.CalcY) || !cogr::Valido(d.LocX) || !cogr::Valido(d.LocY)) {
        d.ResX = d.ResY = d.Res = cogr::NON_VALIDO;
        return;
    }
    d.ResX = d.LocX - d.CalcX;
    d.ResY = d.LocY - d.CalcY;
    // For example, ResX 3 and ResY 4 give Res 5.
    d.Res = std::sqrt(d.ResX * d.ResX + d.ResY * d.ResY);
}

int CCalcGps::CentraSuUsati(cogr::CProiezLocale& proj) const
{
    double sLat = 0, sLon = 0;
    int n = 0;
    for (const TDatiPntGps& d : Pnt)
        if (d.Used) {
            sLat += d.Pun->GetLat();
            sLon += d.Pun->GetLong();
            ++n;
        }
    // With no used records the projection is left as it was. Otherwise its centre moves and its
    // last two values are set to 0.
    if (n > 0) {
        int tipo;
        double lat0, lon0, r1, r2;
        proj.GetTpProiezPla(tipo, lat0, lon0, r1, r2);
        proj.SetTpProiezPla(tipo, sLat / n, sLon / n, 0, 0);
    }
    return n;
}

void CCalcGps::DatiPnt(int i, bool& usable, bool& used, std::string& nome, TCampo a, TCampo b, TCampo c,
                       double& va, double& vb, double& vc) const
{
    // The three reals start invalid, so an out-of-range index or a failed calculation gives
    // invalid values. The flags and the name are left untouched for an out-of-range index.
    va = vb = vc = cogr::NON_VALIDO;
    if (!InLista(i))
        return;
    const TDatiPntGps& d = Pnt[static_cast<size_t>(i)];
    usable = d.Usable;
    used = d.Used;
    nome = d.Nome;
    if (CalcOK) {
        va = d.*a;
        vb = d.*b;
        vc = d.*c;
    }
}

bool CCalcGps::InvertiUso(int i)
{
    // Out-of-range or unusable records are refused, so callers refit only on a real change.
    if (!InLista(i) || !Pnt[static_cast<size_t>(i)].Usable)
        return false;
    Pnt[static_cast<size_t>(i)].Used = !Pnt[static_cast<size_t>(i)].Used;
    return true;
}

void CCalcGps::SoloPnt(int i, double& X, double& Y)
{
    if (!InLista(i))
        return;
    // Every record is cleared, then i is marked used even if unusable. X and Y are left as passed
    // when it is not usable.
    for (TDatiPntGps& d : Pnt)
        d.Used = false;
    TDatiPntGps& d = Pnt[static_cast<size_t>(i)];
    d.Used = true;
    if (d.Usable) {
        X = d.LocX;
        Y = d.LocY;
    }
}
