// SPDX-License-Identifier: MIT
// CConvFileTreRighe (format 8): one-line points opening with "S" and
// records of three lines (heading, data, code), up to a line "END".
//
// A line "S<name> <target height> <slope> <zenith> <hz>" is a point. Any
// other line is the heading of a record: its data line of blank-separated
// values is a station record when it holds six or more values (instrument
// height, target height, point name, slope distance, zenith, hz: the
// heading is the station's name) and a point record otherwise (name, target
// height, slope distance, zenith, hz: the third line is the code). Heights
// are in millimetres. Runs of blanks and tabs are one separator.
#pragma once

#include "ConvRighe.h"

#include <string>
#include <string_view>

class ZOR5UFLC_API CConvFileTreRighe : public CConvRighe {
public:
    CConvFileTreRighe(CLibCmp& lib, std::string* nomeFile);

protected:
    void ConverteRiga(const std::string& riga) override;

private:
    void AggiungePunto(std::string_view nome, std::string_view code, std::string_view altPri, std::string_view sd,
                       std::string_view zen, std::string_view hz);

    std::string m_Dati;     // the data line of a record
    std::string m_Codice;   // the code line of a record
};
