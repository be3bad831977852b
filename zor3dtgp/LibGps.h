// SPDX-License-Identifier: MIT
// CLibGps: the GPS book. It owns its groups, each group owns its points;
// everything is reached by position (group, point within the group, from 0).
// Through its base it holds the common points with known local coordinates
// that the transformations match against. The coordinate-system archive is
// the host's: given at construction, never owned.
#pragma once

#include "GrpGps.h"
#include "OpzLibGps.h"
#include "OpzListDisGps.h"
#include "PunGps.h"
#include "zor3dtgp_export.h"

#include <LibConOri.h>
#include <zor0ntfy.h>
#include <zor2cogr.h>

#include <memory>
#include <vector>

class ZOR3DTGP_API CLibGps : public CLibConOri, public ZORNotifySource {
public:
    CLibGps(COpzListDisEgn* commonDrawingList, COriData* oriData, CLibMap* archivio);
    CLibGps(const CLibGps&) = delete;
    CLibGps& operator=(const CLibGps&) = delete;
    ~CLibGps() override;

    void SetModifiedFlag(bool modified) override { CLibConOri::SetModifiedFlag(modified); }
    bool IsModified() const override { return CLibConOri::IsModified(); }

    COpzLibGps& GetOpzLibGps() { return Opz; }
    const COpzLibGps& GetOpzLibGps() const { return Opz; }
    COpzListDisGps& GetOpzListDisGps() { return OpzDis; }
    const COpzListDisGps& GetOpzListDisGps() const { return OpzDis; }
    CLibMap* GetArchLibMap() const { return Archivio; }
    short GetVersione() const { return Versione; }
    int GetNuTotGrp() const { return NuTotGrp; }
    int GetNuTotPun() const { return NuTotPun; }

    // Groups (out of range: null, false or nothing)
    CGrpGps* AddGrp();
    CGrpGps* InsGrpAt(int i);
    void DelGrpAt(int i);
    CGrpGps* GetGrpAt(int i) const;
    int GetGrpArSize() const { return static_cast<int>(GrpAr.size()); }
    void GrpArReserve(int n);
    int GrpArAddReserve(int n);
    bool GetIndiciDiGrp(const CGrpGps* grp, int& i) const;
    void GrpGpsSwap(int i, int j);

    // Points of group g
    CPunGps* AddPun(int g);
    CPunGps* InsPunAt(int g, int i);
    // Also takes the point out of its group's two name indexes.
    void DelPunAt(int g, int i);
    CPunGps* GetPunAt(int g, int i) const;
    int GetPunArSize(int g) const;
    void PunArReserve(int g, int n);
    int PunArAddReserve(int g, int n);
    bool GetIndiciDiPun(const CPunGps* pt, int& g, int& i) const;
    void PunGpsSwap(int g, int i, int j);

    void ModDimens2d3d(bool&, bool&) {}

    // The book record at `version`, which must be the stream's version:
    // map archive, options, drawing options, groups with their points.
    bool SalvaInFile(ofpstream& out, short version) override;
    bool SalvaBlocco(ofpstream& out, short version) const;
    // Reads the record; every byte is read in any case, readOptions and
    // readData choose what is taken (groups read are appended). A failed
    // read, or a version above 743, changes nothing and gives false.
    bool LeggeDaFile(ifpstream& in, bool readOptions, bool readData, short version);
    bool LeggeDaFile(ifpstream& in, short version) override;

private:
    CGrpGps* Grp(int g) const;
    void SvuotaGrp(CGrpGps& g);

    COpzLibGps Opz;
    COpzListDisGps OpzDis;
    std::vector<std::unique_ptr<CGrpGps>> GrpAr;
    CLibMap* Archivio;
    short Versione;
    int NuTotGrp = 0;
    int NuTotPun = 0;
};
