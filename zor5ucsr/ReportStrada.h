// SPDX-License-Identifier: MIT
// What the road reports share: the report writer on the "Text" template, its
// right-aligned fields, the warning when the road has no sections, and the
// end of a report (its file written).
#pragma once

#include "zor5ucsr_export.h"

#include <zor4stam.h>

#include <memory>
#include <string>

// A number right-aligned in `width` columns with `decimals`; a text right-aligned.
void ScriviNum(CFileOutTmp& f, double v, int width, int decimals);
void ScriviDestra(CFileOutTmp& f, const std::string& testo, int width);

class ZOR5UCSR_API CReportStrada {
public:
    CReportStrada(const CReportStrada&) = delete;
    CReportStrada& operator=(const CReportStrada&) = delete;

    // Where the report goes (default: "volstra.txt").
    void SetFileReport(const std::string& path) { fileReport_ = path; }
    const std::string& GetFileReport() const { return fileReport_; }
    const std::string& GetErrore() const { return errore_; }
    // The report's body as written.
    const std::string& GetTesto() const { return testo_; }
    // The window the report is shown in.
    void* GetFinestra() const { return finestra_; }

protected:
    // Opens the writer on the template; without the template the report is silent.
    explicit CReportStrada(void* finestra);
    ~CReportStrada();
    // False when there is no writer, or (with the warning, caption `titolo`)
    // when the road has no sections.
    bool Inizia(bool haSezioni, int titolo);
    // Closes the body, writes the report file and drops the writer.
    bool Chiude();

    std::unique_ptr<CFileOutTmp> out_;

private:
    void* finestra_;
    std::string fileReport_ = "volstra.txt";
    std::string errore_;
    std::string testo_;
};
