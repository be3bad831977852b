// CConvFileTreRighe (format 8): one-line points opening with "S" and
// records of three lines (heading, data, code), up to a line "END".
//
// A line "S<name> <target height> <slope> <zenith> <hz>" is a point. Any
// other line is the heading of a record: its data line of blank-separated
// values is a station record when it holds six or more values (instrument
// height, target height, point name, slope distance, zenith, hz: the
// heading is the station's name) and a point record otherwise (name, target
// height, slope distance, zenith, hz: the third line is the code). Heights
// are in millimetres. Runs of blanks are one separator.
#pragma once

#include "ConvGen.h"
#include "LettoreRighe.h"

#include <string>

class ZOR5UFLC_API CConvFileTreRighe : public CConvGen {
public:
    CConvFileTreRighe(CLibCmp& lib, std::string* nomeFile);
    bool Esegui() override;

private:
    void ConvertiRiga();
    void AggiungePunto(const std::string& nome, const std::string& code, const std::string& altPri,
                       const std::string& sd, const std::string& zen, const std::string& hz);

    CLettoreRighe m_File;
    bool m_Fine = false;   // "END" read
};
