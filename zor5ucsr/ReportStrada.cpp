// SPDX-License-Identifier: MIT
// The road reports' writer.
#include "ReportStrada.h"

#include <hostui.h>
#include <zor0util.h>
#include <zor4dgsr.h>

// Goes through StringDaDouble with the same width and decimals, so every number field in a report
// lines up in its column.
void ScriviNum(CFileOutTmp& f, double v, int width, int decimals)
{
    f.ScriviStringa(StringDaDouble(v, width, decimals));
}

void ScriviDestra(CFileOutTmp& f, const std::string& testo, int width)
{
    // Pads only a text shorter than the field, with spaces on its left: "12.5" in width 8 gets 4
    // spaces first. A text as wide as the field or wider is written whole, with no padding.
    if (testo.size() < static_cast<std::size_t>(width))
        f.ScriviSpazi(width - static_cast<int>(testo.size()));
    f.ScriviStringa(testo);
}

CReportStrada::CReportStrada(void* finestra) : out_(std::make_unique<CFileOutTmp>()), finestra_(finestra)
{
    // Without the template the writer is dropped and its error kept, so Inizia then returns false
    // and nothing gets written.
    if (!out_->IsFileAperto("rpt\\Text.qdt")) {
        errore_ = out_->GetErrore();
        out_.reset();
    }
}

CReportStrada::~CReportStrada() = default;

bool CReportStrada::Inizia(bool haSezioni, int titolo)
{
    if (!out_)
        return false;
    if (!haSezioni) {
        hostui::MessageBox(hostui::Level::Warning, DgsrGetString(11891) + DgsrGetString(11895), DgsrGetString(titolo));
        errore_ = DgsrGetString(11895);
        return false;
    }
    return true;
}

bool CReportStrada::Chiude()
{
    // Chiude dereferences out_, so call it only after Inizia returned true. The body is read here,
    // before ChiudeFile closes the writer.
    testo_ = out_->GetTesto();
    out_->ChiudeFile();
    out_->SetFileReport(fileReport_);
    const bool ok = out_->StampaReport("Text", "volstra");
    if (!ok)
        errore_ = out_->GetErrore();
    // The writer goes whether or not the report was written, so a second Chiude has no writer to
    // use.
    out_.reset();
    return ok;
}
