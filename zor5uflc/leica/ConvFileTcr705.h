// SPDX-License-Identifier: MIT
// CConvFileTcr705: the coordinate report of a Leica TCR instrument (format
// `tcr705`): heading lines (job, operator, instrument), set-ups ("SETUP SN",
// "IH", "Orientation Station") and one line per point, "name, east, north,
// height, code --------". Every point line is a known point; a point whose
// three coordinates are written 1.00 has none (the instrument's stand-in)
// and is skipped, as is a line of commas that holds no three numbers.
// The headings JOB, OPERATOR, DATE, INS. TYPE. and INS. NO. give the job's
// name, operator, date and instrument (type and serial number); the first
// line is the report's title, rulers and "File End." frame it. The set-up
// lines and any other line without commas are reported as skipped: the
// report holds coordinates only, no reading to put under a station.
#pragma once

#include "ConvRighe.h"

#include <string>
#include <string_view>

class ZOR5UFLC_API CConvFileTcr705 : public CConvRighe {
public:
    CConvFileTcr705(CLibCmp& lib, std::string* nomeFile);

protected:
    void ConverteRiga(const std::string& riga) override;

private:
    void Intestazione(std::string_view riga);
};
