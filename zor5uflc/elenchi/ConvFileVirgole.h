// SPDX-License-Identifier: MIT
// CConvFileVirgole: converter of comma lists, format 15. A line is: station
// identifier, point, horizontal reading, zenith angle, slope distance,
// instrument height, target height, and the point code as the rest of the line.
#pragma once

#include "elenchi/ConvElenco.h"

class ZOR5UFLC_API CConvFileVirgole : public CConvElenco {
public:
    CConvFileVirgole(CLibCmp& lib, std::string* nomeFile);
    ~CConvFileVirgole() override;

protected:
    void ConverteRiga(const std::string& riga) override;
};
