// SPDX-License-Identifier: MIT
// The report of an earthwork-volume run: per-piece blocks at detail levels 1
// to 3 (section 1) and the final block with the plane and the totals
// (section 10), written on the template "rpt\Text.qdt".
#pragma once

#include "VolumiTipi.h"

#include <memory>
#include <string>

class CFileOutTmp;

// The lines of one piece at detail level 1 to 3 (its vertices and summary).
ZOR5UCCL_API void ScriviPezzoReport(CFileOutTmp& f, int livello, const TVrtTri& t, const TCALCELEMTRIANGINFO& r);

class ZOR5UCCL_API CReportGenerator : public IReportGenerator {
public:
    // An empty title becomes text 10678, otherwise its file-name part. When
    // the template cannot be opened the report stays inactive (Attivo false).
    CReportGenerator(const std::string& titolo, int livello, bool modelloIntero);
    ~CReportGenerator() override;
    bool Attivo() const { return file_ != nullptr; }
    // Where the finished report goes (default: the title with ".txt").
    void SetFileReport(const std::string& path);

    bool StampoIntestRisParz();
    void ElabTriangle(int32_t triangolo) override;
    void ElabTriangleResults(const TVrtTri& pezzo, const TCALCELEMTRIANGINFO& ris) override;
    bool StampoRisTotali(const TVOLUMICALCINFO& info);
    // Closes the report and writes it; false (with Errore) when nothing was written.
    bool ChiudeFile(void* finestra = nullptr);
    const std::string& Errore() const { return errore_; }
    const std::string& FileReport() const { return fileReport_; }
    const std::string& Titolo() const { return titolo_; }

private:
    std::unique_ptr<CFileOutTmp> file_;
    int32_t triangolo_ = 0;
    int livello_ = 0;
    bool nuovoTri_ = false;
    bool modelloIntero_ = true;
    std::string titolo_, errore_, fileReport_;
};
