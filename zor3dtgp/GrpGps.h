// SPDX-License-Identifier: MIT
// CGrpGps: a group of GPS points with its conversion to a plane system, its
// processing code, its transformation flag, four labels (the first is its
// name) and two name indexes of its points that callers keep.
#pragma once

#include "PunGps.h"
#include "zor3dtgp_export.h"

#include <zor0ntfy.h>
#include <zor2cogr.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

// Ascending byte-wise order of the point names; equal names allowed.
struct ZOR3DTGP_API NomeMinGps {
    bool operator()(const CPunGps* a, const CPunGps* b) const { return a->NomeRef() < b->NomeRef(); }
};

using TPunSetGps = std::multiset<CPunGps*, NomeMinGps>;
using TPunSetGpsItr = TPunSetGps::iterator;

ZOR3DTGP_API void IncrPunGpsItr(TPunSetGpsItr& it);

class ZOR3DTGP_API CGrpGps : public ZORNotifySource {
public:
    explicit CGrpGps(CLibMap* archivio);
    CGrpGps(const CGrpGps&) = delete;
    CGrpGps& operator=(const CGrpGps&) = delete;
    ~CGrpGps() override;

    bool operator==(const CGrpGps& o) const { return Labels[0] == o.Labels[0]; }

    CConvCoord& GetConvCoord() { return Conv; }
    const CConvCoord& GetConvCoord() const { return Conv; }

    short GetCdElab() const { return CdElab; }
    void SetCdElab(short c) { CdElab = c; }
    bool IsCdElabValid() const { return (CdElab & 1) != 0; }
    bool GetTrasf() const { return Trasf; }
    void SetTrasf(bool t) { Trasf = t; }

    void SetLabels(const std::string& l0, const std::string& l1, const std::string& l2, const std::string& l3);
    void GetLabels(std::string& l0, std::string& l1, std::string& l2, std::string& l3) const;
    const std::string& GetNome() const { return Labels[0]; }

    // Name indexes: the group never fills them; DelPunAt of the book takes
    // a deleted point out of both.
    TPunSetGpsItr InsInPunSetNor(CPunGps* p) { return PunSetNor.insert(p); }
    TPunSetGpsItr InsInPunSetSpc(CPunGps* p) { return PunSetSpc.insert(p); }
    void TolDaPunSetNor(TPunSetGpsItr it) { PunSetNor.erase(it); }
    void TolDaPunSetSpc(TPunSetGpsItr it) { PunSetSpc.erase(it); }
    TPunSetGpsItr GetPunSetNorLoBo(CPunGps* p) { return PunSetNor.lower_bound(p); }
    TPunSetGpsItr GetPunSetNorUpBo(CPunGps* p) { return PunSetNor.upper_bound(p); }
    TPunSetGpsItr GetPunSetSpcLoBo(CPunGps* p) { return PunSetSpc.lower_bound(p); }
    TPunSetGpsItr GetPunSetSpcUpBo(CPunGps* p) { return PunSetSpc.upper_bound(p); }
    TPunSetGpsItr GetPunSetNorBegin() { return PunSetNor.begin(); }
    TPunSetGpsItr GetPunSetNorEnd() { return PunSetNor.end(); }
    TPunSetGpsItr GetPunSetSpcBegin() { return PunSetSpc.begin(); }
    TPunSetGpsItr GetPunSetSpcEnd() { return PunSetSpc.end(); }
    bool GetPunSetSpcEmpty() const { return PunSetSpc.empty(); }
    void AzzeraPunSet();
    // Takes every entry of the point out of both indexes.
    void TolDaPunSet(const CPunGps* p);

    // The group record (labels, reserved fields from 742, CdElab, flag, the
    // conversion's record) without its points.
    bool SalvaRecord(ofpstream& out) const;
    bool LeggeRecord(ifpstream& in);
    static uint64_t DimMinRecord(short v);

private:
    friend class CLibGps;
    std::vector<std::unique_ptr<CPunGps>> PunAr;
    CConvCoord Conv;
    short CdElab = 0;
    bool Trasf = false;
    std::string Labels[4];
    TPunSetGps PunSetNor, PunSetSpc;
};
