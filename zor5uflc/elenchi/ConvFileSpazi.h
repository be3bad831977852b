// SPDX-License-Identifier: MIT
// CConvFileSpazi: converter of blank-separated lists, format 16. A line is:
// station identifier, point, station identification, instrument height,
// target height, zenith angle, horizontal reading, slope distance, and the
// point code as the rest of the line. Runs of blanks or tabs are one separator.
#pragma once

#include "elenchi/ConvElenco.h"

class ZOR5UFLC_API CConvFileSpazi : public CConvElenco {
public:
    CConvFileSpazi(CLibCmp& lib, std::string* nomeFile);
    ~CConvFileSpazi() override;

protected:
    void ConverteRiga(const std::string& riga) override;
};
