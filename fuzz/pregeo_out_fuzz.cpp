// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the reader of the PREGEO result file (the computed
// coordinates of stations and points) of a small PREGEO survey file.
#include "fuzz_support.h"

#include <ConvFilePregeo.h>
#include <LibCmp.h>
#include <LibConOri.h>
#include <zor3dtct.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
// Two stations, three points, one fiducial point.
const char kSurvey[] =
    "0|000123|H501|2612|Rossi|Mario|1|\r\n"
    "6|Lavoro: L - Operatore: O 01/01/2026|\r\n"
    "1|S1|id|\r\n"
    "2|P1|10.0000|5.000|c|\r\n"
    "2|S2|100.0000|20.000||\r\n"
    "1|S2||\r\n"
    "2|P2|0.0000|8.000||\r\n"
    "2|PF01|50.0000|30.000||\r\n"
    "8|PF01|5000.000|1500.000||Spigolo|\r\n";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::QuietImport();
    fuzzsupport::MemFile survey(reinterpret_cast<const uint8_t*>(kSurvey), sizeof kSurvey - 1);
    fuzzsupport::MemFile result(data, size);
    if (!survey.ok() || !result.ok())
        return 0;
    COriData ori(0);
    CLibCmp lib(nullptr, &ori, -1);
    CCts doc;
    CConvFilePregeo conv(lib, doc);
    conv.SetNomeFileOut(result.name());
    bool coord = false;
    conv.Load(survey.name().c_str(), coord);
    return 0;
}
