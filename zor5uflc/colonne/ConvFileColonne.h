// SPDX-License-Identifier: MIT
// CConvFileColonne (format 5): fixed-column lines marked by their first
// character, "1" a station, "2" a point measured by horizontal distance and
// height difference.
//
// Columns (from 1): 3-19 name, 20-29 instrument or target height, 30-39
// horizontal reading, 40-49 horizontal distance, 50-59 height difference,
// 60 to the end identification or code. Metres and gon.
#pragma once

#include "ConvRighe.h"

#include <string>
#include <string_view>

class ZOR5UFLC_API CConvFileColonne : public CConvRighe {
public:
    CConvFileColonne(CLibCmp& lib, std::string* nomeFile);

protected:
    void ConverteRiga(const std::string& riga) override;
};
