// CConvFileColonne (format 5): fixed-column lines marked by their first
// character, "1" a station, "2" a point measured by horizontal distance and
// height difference.
//
// Columns (from 1): 3-19 name, 20-29 instrument or target height, 30-39
// horizontal reading, 40-49 horizontal distance, 50-59 height difference,
// 60 to the end identification or code. Metres and gon.
#pragma once

#include "ConvGen.h"
#include "LettoreRighe.h"

#include <string>

class ZOR5UFLC_API CConvFileColonne : public CConvGen {
public:
    CConvFileColonne(CLibCmp& lib, std::string* nomeFile);
    bool Esegui() override;

private:
    void ConvertiRiga();

    CLettoreRighe m_File;
    std::string m_F[6];
};
