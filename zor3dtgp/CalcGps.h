// SPDX-License-Identifier: MIT
// CCalcGps: what the three fits on common points share: the calculation
// point records, the matching of GPS points to common points by name, the
// counts and the per-point results.
#pragma once

#include "zor3dtgp_export.h"

#include <zor2cogr.h>

#include <string>
#include <vector>

class CLibGps;
class CPunGps;
class COri;

struct TDatiPntGps {
    bool Usable = false;
    bool Used = false;
    CPunGps* Pun = nullptr;
    std::string Nome;
    double LocX = cogr::NON_VALIDO, LocY = cogr::NON_VALIDO, LocZ = cogr::NON_VALIDO;
    double CalcX = cogr::NON_VALIDO, CalcY = cogr::NON_VALIDO, CalcZ = cogr::NON_VALIDO;
    double ResX = cogr::NON_VALIDO, ResY = cogr::NON_VALIDO, Res = cogr::NON_VALIDO;
    void AnnullaRisultati()
    {
        CalcX = CalcY = CalcZ = ResX = ResY = Res = cogr::NON_VALIDO;
    }
};

class ZOR3DTGP_API CCalcGps {
public:
    explicit CCalcGps(CLibGps* lib) : Lib(lib) {}
    CCalcGps(const CCalcGps&) = default;
    CCalcGps& operator=(const CCalcGps&) = default;
    virtual ~CCalcGps();

    bool GetCalcoloOK() const { return CalcOK; }
    int GetNuPnt() const { return static_cast<int>(Pnt.size()); }
    int GetNuPntUsed() const;
    // The record i itself (null outside the list).
    const TDatiPntGps* GetPntAt(int i) const;

protected:
    enum TipoAbbina { ABBINA_PIANO, ABBINA_QUOTA };
    // Rebuilds the list: one record per common point, matched by name with
    // the last unused candidate (points of the flagged groups coded with
    // `code`) in book order.
    void Abbina(unsigned long code, TipoAbbina tipo);
    bool InLista(int i) const { return i >= 0 && static_cast<size_t>(i) < Pnt.size(); }
    // Plane residuals of a record from its computed X, Y.
    static void ScartiPiano(TDatiPntGps& d);
    // Centres the projection on the mean latitude and longitude of the used
    // records, keeping its type; their number.
    int CentraSuUsati(cogr::CProiezLocale& proj) const;
    // What GetDatiPntAt gives: flags and name of record i, and three of its
    // reals while the calculation is OK (invalid otherwise).
    using TCampo = double TDatiPntGps::*;
    void DatiPnt(int i, bool& usable, bool& used, std::string& nome, TCampo a, TCampo b, TCampo c, double& va,
                 double& vb, double& vc) const;
    // Flips used on a usable record; false when nothing changed.
    bool InvertiUso(int i);
    // Only record i used; its local X, Y when it is usable.
    void SoloPnt(int i, double& X, double& Y);

    CLibGps* Lib;
    std::vector<TDatiPntGps> Pnt;
    std::vector<COri*> Ocm;
    bool CalcOK = false;
};
