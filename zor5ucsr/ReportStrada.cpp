// The road reports' writer.
#include "ReportStrada.h"

#include <zor0util.h>

std::unique_ptr<CFileOutTmp> ApreReportStrada(std::string& errore)
{
    auto out = std::make_unique<CFileOutTmp>();
    if (!out->IsFileAperto("rpt\\Text.qdt")) {
        errore = out->GetErrore();
        out.reset();
    }
    return out;
}

void ScriviNum(CFileOutTmp& f, double v, int width, int decimals)
{
    f.ScriviStringa(StringDaDouble(v, width, decimals));
}

void ScriviDestra(CFileOutTmp& f, const std::string& testo, int width)
{
    if (testo.size() < static_cast<std::size_t>(width))
        f.ScriviSpazi(width - static_cast<int>(testo.size()));
    f.ScriviStringa(testo);
}

bool ChiudeReportStrada(std::unique_ptr<CFileOutTmp>& out, const std::string& fileReport, std::string& testo,
                        std::string& errore)
{
    testo = out->GetTesto();
    out->ChiudeFile();
    out->SetFileReport(fileReport);
    const bool ok = out->StampaReport("Text", "volstra");
    if (!ok)
        errore = out->GetErrore();
    out.reset();
    return ok;
}
