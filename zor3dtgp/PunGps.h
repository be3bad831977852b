// SPDX-License-Identifier: MIT
// CPunGps: a point measured with a GPS receiver. Its plane coordinates (the
// entity's X, Y, Z) are filled by the transformations; its "code" is the
// entity's description text.
#pragma once

#include "zor3dtgp_export.h"

#include <Egn.h>

#include <cstdint>
#include <string>

class CGrpGps;

class ZOR3DTGP_API CPunGps : public CEgn {
public:
    explicit CPunGps(CGrpGps* grp = nullptr);
    CPunGps(const CPunGps&) = default;
    CPunGps& operator=(const CPunGps&) = default;
    ~CPunGps() override;

    CGrpGps* GetGrp() const { return Grp; }
    void SetGrp(CGrpGps* g) { Grp = g; }

    void SetCode(const std::string& s) { SetSecScri(s); }
    std::string GetCode() const { return GetSecScri(); }

    double GetLat() const { return Lat; }
    double GetLong() const { return Long; }
    double GetElev() const { return Elev; }
    double GetAltAnt() const { return AltAnt; }
    double GetGeocX() const { return GeocX; }
    double GetGeocY() const { return GeocY; }
    double GetGeocZ() const { return GeocZ; }
    int GetQua() const { return Qua; }
    bool GetHasPtDup() const { return HasPtDup; }
    void SetLat(double v) { Lat = v; }
    void SetLong(double v) { Long = v; }
    void SetElev(double v) { Elev = v; }
    void SetAltAnt(double v) { AltAnt = v; }
    void SetGeocX(double v) { GeocX = v; }
    void SetGeocY(double v) { GeocY = v; }
    void SetGeocZ(double v) { GeocZ = v; }
    void SetQua(int v) { Qua = v; }
    void SetHasPtDup(bool v) { HasPtDup = v; }

    void AnnullaLeVarPun();
    void AnnullaTutteLeVar();

    bool operator==(const CPunGps& o) const { return NomeRef() == o.NomeRef(); }
    bool operator<(const CPunGps& o) const { return NomeRef() < o.NomeRef(); }

    // The point record at the stream's version. Reading changes the point
    // only when the whole record was read.
    bool SalvaRecord(ofpstream& out) const;
    bool LeggeRecord(ifpstream& in);
    // The same into a point that is dropped when the read fails (the book's
    // reader): no copy, fields left as far as they were read.
    bool LeggeRecordNuovo(ifpstream& in);
    static constexpr uint64_t DimMinRecord(short v)
    {
        return CEgn::DimMinRecord(v) + 7 * 8 + 4 + 4 +
               (v >= 742 ? 2 + 1 + 1 + 4 + (v >= 743 ? 16 : 8) + 1 + 1 + 40 : 0) + (v >= 743 ? 16 : 0);
    }

private:
    CGrpGps* Grp;
    double Lat, Long, Elev, AltAnt;
    double GeocX, GeocY, GeocZ;
    int Qua;
    bool HasPtDup;
};
