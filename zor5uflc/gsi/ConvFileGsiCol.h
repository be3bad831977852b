// SPDX-License-Identifier: MIT
// CConvFileGsiCol: converter of GSI-8 files read by fixed columns, format 3.
//
// "11" lines are points: name in columns 8-15, horizontal reading 23-31,
// zenith angle 39-47, slope distance 55-63, each value in the unit written in
// the sixth character of its word (columns 22, 38, 54; 0.00001 gon and
// millimetres when it is no unit digit). "41" lines carry a code in columns
// 7-15: -9999 opens a station (name in columns 24-31, instrument height in
// the last 9 characters, mm); -999 and 999 set the target height of the
// points that follow (columns 39-47, mm), 0 too (last 9 characters), -500
// sets it to 0. Before any of them the target height is 0.
#pragma once

#include "ConvRighe.h"

#include <string>
#include <string_view>

class ZOR5UFLC_API CConvFileGsiCol : public CConvRighe {
public:
    CConvFileGsiCol(CLibCmp& lib, std::string* nomeFile);
    ~CConvFileGsiCol() override;

protected:
    void ConverteRiga(const std::string& riga) override;

private:
    void RigaCodice(std::string_view r);
    void RigaPunto(std::string_view r);

    const std::string m_Code;   // identification of stations and code of points: no line sets it
    std::string m_NomePun;
    std::string m_NomeSta;
    double m_AltPri = 0.0;
};
