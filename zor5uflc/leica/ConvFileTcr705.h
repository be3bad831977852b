// CConvFileTcr705: the coordinate report of a Leica TCR instrument (format
// `tcr705`): heading lines (job, operator, instrument), set-ups ("SETUP SN",
// "IH", "Orientation Station") and one line per point, "name, east, north,
// height, code --------". Every point line is a known point; a point whose
// three coordinates are written 1.00 has none (the instrument's stand-in)
// and is skipped, as is a line of commas that holds no three numbers.
#pragma once

#include "ConvRighe.h"

#include <string>

class ZOR5UFLC_API CConvFileTcr705 : public CConvRighe {
public:
    CConvFileTcr705(CLibCmp& lib, std::string* nomeFile);

protected:
    void ConverteRiga(const std::string& riga) override;
};
