// SPDX-License-Identifier: MIT
// The drawing options of the GPS book: the point set (COpzDisPunGps) and the
// book's list (COpzListDisGps, section base "DIS-GPS").
#pragma once

#include "zor3dtgp_export.h"

#include <OpzDisEgn.h>
#include <OpzListDisEgn.h>

#include <memory>

inline constexpr const char* INI_KEY_DIS_GPS = "DIS-GPS";

class ZOR3DTGP_API COpzDisPunGps : public COpzDisEgn {
public:
    COpzDisPunGps();
    std::unique_ptr<COpzDisEgn> Clone() const override { return std::make_unique<COpzDisPunGps>(*this); }

protected:
    void doRisettaOpz() override;
    void doGetDaIni() override;
    void doSetInIni() const override;
};

class ZOR3DTGP_API COpzListDisGps : public COpzListDisEgn {
public:
    explicit COpzListDisGps(COpzListDisEgn* common);
    COpzListDisGps(const COpzListDisGps&) = default;
    COpzListDisGps& operator=(const COpzListDisGps&) = default;
    ~COpzListDisGps() override;

    COpzDisEgn* GetOpzPun() const { return GetOpzNor(0); }

    // Below 720 the data list and the point set; from 720 the list with
    // option existence. Reading changes nothing unless the whole record was
    // read and load is true.
    bool SalvaInFile(ofpstream& out, short v) const;
    bool LeggeDaFile(ifpstream& in, bool load, short v);

    // Takes the values of another list, keeping this list's own set objects.
    void AssegnaValori(const COpzListDisGps& o);
};
