// SPDX-License-Identifier: MIT
// The volume report.
#include "ReportGenerator.h"

#include <zor0util.h>
#include <zor4dgcl.h>
#include <zor4stam.h>

namespace {

// A string already n characters long or longer comes back unchanged, never cut; Dx("ab", 4) gives
// "  ab".
std::string Dx(const std::string& s, int n)   // right-aligned in n columns
{
    return s.size() >= static_cast<size_t>(n) ? s : std::string(static_cast<size_t>(n) - s.size(), ' ') + s;
}

std::string N(double v, int w, int d)
{
    return StringDaDouble(v, w, d);
}

std::string T(int id)
{
    return DgclGetString(id);
}

}  // namespace

// Three vertex lines and then a summary line. Level 1 prints the coordinates, level 2 each side
// and s minus that side, and level 3 both of these in narrower columns.
void ScriviPezzoReport(CFileOutTmp& f, int livello, const TVrtTri& t, const TCALCELEMTRIANGINFO& r)
{
    const double s = r.semiPerimetro;
    for (int i = 0; i < 3; ++i) {
        if (livello == 1)
            f.ScriviStringaLn(N(t.y[i], 19, 3) + N(t.x[i], 15, 3) + N(t.z[i], 12, 3) + N(r.zRif[i], 12, 3));
        else if (livello == 2)
            f.ScriviStringaLn(N(r.lato[i], 19, 3) + N(s - r.lato[i], 15, 3) + N(t.z[i], 12, 3) + N(r.zRif[i], 12, 3));
        else
            f.ScriviStringaLn(N(t.y[i], 17, 3) + N(t.x[i], 13, 3) + N(r.lato[i], 13, 3) + N(s - r.lato[i], 13, 3) +
                              N(t.z[i], 11, 3) + N(r.zRif[i], 11, 3));
    }
    int w = 15;
    if (livello == 1) {
        // The 34 blanks span the two coordinate columns (19 + 15), so the mean heights fall under
        // the vertex heights.
        f.ScriviStringa(std::string(34, ' ') + N(r.zMedTerreno, 12, 3) + N(r.zMedRif, 12, 3));
    } else if (livello == 2) {
        f.ScriviStringa(N(s, 19, 3) + std::string(15, ' ') + N(r.zMedTerreno, 12, 3) + N(r.zMedRif, 12, 3));
    } else {
        // At level 3, 30 = 17 + 13 blanks span the coordinates, so s falls under the side column
        // and 13 blanks stand under s minus the side.
        f.ScriviStringa(std::string(30, ' ') + N(s, 13, 3) + std::string(13, ' ') + N(r.zMedTerreno, 11, 3) +
                        N(r.zMedRif, 11, 3));
        // Width 14 matches the level-3 header, whose last three columns are 14 wide.
        w = 14;
    }
    // The areas and the volume go on the same line as the mean heights.
    f.ScriviStringaLn(N(r.areaPiana, w, 2) + N(r.areaReale, w, 2) + N(r.volume, w, 2));
}

CReportGenerator::CReportGenerator(const std::string& titolo, int livello, bool modelloIntero)
    : livello_(livello), modelloIntero_(modelloIntero)
{
    titolo_ = titolo;
    // Text 10678 stands in for an empty title; any other title is reduced to its file-name part.
    if (titolo_.empty())
        titolo_ = T(10678);
    else
        EstraiIlNomeFile(titolo_);
    auto f = std::make_unique<CFileOutTmp>();
    // When the template cannot be opened, file_ stays null, the error is kept, and every writer
    // below then does nothing.
    if (f->IsFileAperto("rpt\\Text.qdt"))
        file_ = std::move(f);
    else
        errore_ = f->GetErrore();
}

CReportGenerator::~CReportGenerator() = default;

void CReportGenerator::SetFileReport(const std::string& path)
{
    fileReport_ = path;
}

bool CReportGenerator::StampoIntestRisParz()
{
    // Without a file, or at a level of 0 or less, there is no per-piece section and no header is
    // written.
    if (!file_ || livello_ <= 0)
        return false;
    CFileOutTmp& f = *file_;
    f.Sezione(1);
    f.ScriviStringaLn();
    f.ScriviStringa(Dx(T(10573), 4));
    if (livello_ == 1) {
        f.ScriviStringa(T(10574) + T(10575) + Dx(T(10576), 12) + Dx(T(10577), 12) + T(10578) + T(10579) + T(10580));
    } else if (livello_ == 2) {
        f.ScriviStringaLn(T(10581) + T(10582));
        f.ScriviStringa(Dx(T(10583), 19) + T(10584) + Dx(T(10576), 12) + Dx(T(10577), 12) + T(10578) + T(10579) +
                        T(10580));
    } else {
        f.ScriviStringaLn(Dx(T(10574), 13) + Dx(T(10575), 13) + Dx(T(10581), 13) + Dx(T(10582), 13));
        // The header widths follow ScriviPezzoReport at level 3: 43 = 17 + 13 + 13 spans the
        // coordinates and the side, then come 13, 11, 11 and three columns of 14.
        f.ScriviStringa(Dx(T(10583), 43) + Dx(T(10584), 13) + Dx(T(10576), 11) + Dx(T(10577), 11) +
                        Dx(T(10578), 14) + Dx(T(10579), 14) + Dx(T(10580), 14));
    }
    f.ScriviStringaLn();
    f.ScriviStringaLn();
    f.ScriviStringaLn();
    return true;
}

void CReportGenerator::ElabTriangle(int32_t triangolo)
{
    triangolo_ = triangolo;
    // The triangle's number is printed only before its first piece, however many pieces follow.
    nuovoTri_ = true;
}

void CReportGenerator::ElabTriangleResults(const TVrtTri& t, const TCALCELEMTRIANGINFO& r)
{
    if (!file_ || livello_ <= 0)
        return;
    CFileOutTmp& f = *file_;
    f.Sezione(1);
    if (nuovoTri_) {
        // One-based, printed as a number with no decimals in 4 columns.
        f.ScriviStringaLn(N(triangolo_ + 1.0, 4, 0));
        nuovoTri_ = false;
    }
    ScriviPezzoReport(f, livello_, t, r);
}

bool CReportGenerator::StampoRisTotali(const TVOLUMICALCINFO& v)
{
    if (!file_)
        return false;
    CFileOutTmp& f = *file_;
    f.Sezione(10);
    const bool bil = v.sterroEqRiporto != 0;
    // Without balance k is 1, so the difference below compares cut and fill directly.
    const double k = bil ? v.rapporto : 1.0;
    f.ScriviStringaLn();
    f.ScriviStringaLn(T(10540) + titolo_);
    f.ScriviStringaLn();
    f.ScriviStringaLn(T(modelloIntero_ ? 10541 : 10542));
    f.ScriviStringaLn();
    if (bil) {
        f.ScriviStringaLn(T(10557));
        f.ScriviStringaLn(T(10558) + N(k, 0, 3));
        f.ScriviStringaLn();
    }
    switch (v.modo) {
    case VOL_MODO_ORIZZ:
        f.ScriviStringaLn(T(10543) + N(v.quota, 8, 3));
        break;
    case VOL_MODO_3PT:
        f.ScriviStringaLn(T(10544) + T(bil ? 10546 : 10545));
        f.ScriviStringaLn();
        f.ScriviStringaLn(Dx(T(10549), 10) + Dx(T(10550), 20) + T(10551) + T(10552) + T(10553));
        for (int i = 0; i < 3; ++i)
            f.ScriviStringaLn(N(i + 1.0, 10, 0) + Dx(v.nomePunto[i], 20) + N(v.y[i], 15, 3) + N(v.x[i], 15, 3) +
                              N(v.z[i], 15, 3));
        break;
    case VOL_MODO_PENDENZA:
        f.ScriviStringa(T(10544));
        // The point the plane passes through is printed only when the run is not balanced.
        if (!bil) {
            f.ScriviStringaLn(T(10547));
            f.ScriviStringaLn(Dx(T(10550), 20) + T(10551) + T(10552) + T(10553));
            f.ScriviStringa(Dx(v.nomePunto[0], 20) + N(v.y[0], 15, 3) + N(v.x[0], 15, 3) + N(v.z[0], 15, 3));
        }
        f.ScriviStringaLn();
        f.ScriviStringaLn();
        f.ScriviStringaLn();
        f.ScriviStringaLn(T(10548));
        f.ScriviStringaLn(T(10555) + N(v.pendenza1, 12, 3));
        f.ScriviStringaLn(T(10556) + N(v.pendenza2, 12, 3));
        f.ScriviStringaLn(T(10554) + N(v.azimut, 12, 4));
        // The line of the two named points appears only when both names are set.
        if (!v.nomePunto[1].empty() && !v.nomePunto[2].empty())
            f.ScriviStringaLn(T(10559) + Dx(v.nomePunto[1], 12) + " - " + v.nomePunto[2]);
        break;
    case VOL_MODO_MIN_SPOST_BIL:
    case VOL_MODO_MIN_MAX_STERRO:
    case VOL_MODO_MIN_SPOST:
        // The text is 10561 plus the mode's distance from VOL_MODO_MIN_SPOST_BIL, which itself
        // gives 10561, so these modes and their texts must keep the same order.
        f.ScriviStringaLn(T(10560) + T(10561 + (v.modo - VOL_MODO_MIN_SPOST_BIL)));
        f.ScriviStringaLn();
        f.ScriviStringaLn(T(10564));
        f.ScriviStringaLn(T(10555) + N(v.pendenza1, 12, 3));
        f.ScriviStringaLn(T(10556) + N(v.pendenza2, 12, 3));
        f.ScriviStringaLn(T(10554) + N(v.azimut, 12, 4));
        break;
    default:
        break;
    }
    f.ScriviStringaLn();
    f.ScriviStringaLn();
    f.ScriviStringaLn(T(10565) + N(v.areaPiana, 18, 2));
    f.ScriviStringaLn();
    f.ScriviStringaLn(T(10566) + N(v.areaReale, 18, 2));
    f.ScriviStringaLn();
    f.ScriviStringa(T(10567) + N(v.sterro, 18, 2));
    // The scaled cut is shown only when it differs from the cut.
    if (bil && k != 1.0)
        f.ScriviStringa("   *    " + N(k, 0, 3) + "   =    " + N(v.sterro * k, 0, 2));
    f.ScriviStringaLn();
    f.ScriviStringaLn();
    f.ScriviStringaLn();
    f.ScriviStringaLn(T(10568) + N(v.riporto, 18, 2));
    f.ScriviStringaLn();
    // Cut and fill equal to the printed cent count as equal (a balanced run
    // leaves rounding noise either way).
    const double sk = v.sterro * k;
    // Half a cent is the threshold. A difference k·cut − fill of 0.006 goes to text 10569 as 0.01;
    // one of 0.004 goes to text 10570 as fill − k·cut = −0.004.
    if (sk - v.riporto >= 0.005)
        f.ScriviStringaLn(T(10569) + N(sk - v.riporto, 18, 2));
    else
        f.ScriviStringaLn(T(10570) + N(v.riporto - sk, 18, 2));
    return true;
}

bool CReportGenerator::ChiudeFile(void*)
{
    if (!file_)
        return false;
    // The file is moved out first, so after any call the generator is inactive and a second call
    // returns false.
    std::unique_ptr<CFileOutTmp> f = std::move(file_);
    f->ChiudeFile();
    if (!fileReport_.empty())
        f->SetFileReport(fileReport_);
    if (!f->StampaReport("vol", titolo_)) {
        errore_ = f->GetErrore();
        return false;
    }
    // On success the path actually written replaces the one that was asked for.
    fileReport_ = f->GetFileReport();
    return true;
}
