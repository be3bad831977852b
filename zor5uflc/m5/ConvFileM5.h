// SPDX-License-Identifier: MIT
// CConvFileM5: converter of field-label lines ("|"-separated labelled
// fields of the M5 family), format 14.
//
// A line with a "|PI" block and "|SD" (slope distance, "|Hz" horizontal
// reading, "|V1" zenith angle) or "|HD" (horizontal distance, "|h" height
// difference) fields is a measurement: its station identifier, point name
// and code are cut from the "|PI" block at characters 4, 9 and 16; a new
// station identifier adds a station. "|hp"/"|hs" and "|th"/"|ih" lines set
// the target and instrument heights they carry. The first kind of
// measurement (slope or horizontal) decides the file's kind: lines of the
// other kind are skipped. Lines of a point's X and Y coordinates are
// reported as skipped. Each value may be followed by its unit word: m, ft;
// gon or grd, DMS (DDD.MMSS), deg, mil; without one, gon and metres.
#pragma once

#include "ConvRighe.h"

#include <string>
#include <string_view>

class ZOR5UFLC_API CConvFileM5 : public CConvRighe {
public:
    CConvFileM5(CLibCmp& lib, std::string* nomeFile);
    ~CConvFileM5() override;

protected:
    void ConverteRiga(const std::string& riga) override;

private:
    void Salva();

    std::string m_StaPrec;
    std::string m_Sta;
    std::string m_NomePun;
    std::string m_CodePun;
    const std::string m_IdenSta;   // never filled from the file
    double m_Oriz = 0.0;
    double m_Zenit = 0.0;
    double m_DistIncl = 0.0;
    double m_AltStr = 0.0;
    double m_AltPri = 0.0;
    bool m_bInclinate = true;   // slope lines allowed
    bool m_bOrizzontali = true; // horizontal lines allowed
};
