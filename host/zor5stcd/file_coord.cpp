// SPDX-License-Identifier: MIT
// The coordinate file of selected points.
#include "zor5stcd.h"

#include <Egn.h>
#include <hostui.h>
#include <zor4stam.h>

// The vector of point pointers is copied, but the points themselves are not held, so each one must
// outlive FCreaFileCoordinate.
CCreaGenFileCoord::CCreaGenFileCoord(const std::vector<CEgn*>& punti, std::string nomeFile)
    : punti_(punti), nomeFile_(std::move(nomeFile))
{
}

bool CCreaGenFileCoord::FCreaFileCoordinate()
{
    CFileOutTmp out;
    // An empty file name fails before any opening is tried, and errore_ then takes whatever the
    // output object reports.
    if (nomeFile_.empty() || !out.IsFileAperto(nomeFile_)) {
        errore_ = out.GetErrore();
        hostui::MessageBox(hostui::Level::Error, "File delle coordinate non scrivibile: " + nomeFile_ + " " + errore_);
        return false;
    }
    // An invalid coordinate becomes an empty field between its semicolons, so a point with no
    // height writes "name;x;y;;code".
    auto num = [](double v) { return EstValido(v) ? StringDaDouble(v, 0, 3) : std::string(); };
    for (const CEgn* e : punti_) {
        // Null entries write no line.
        if (!e)
            continue;
        out.ScriviStringaLn(e->GetNome() + ";" + num(e->GetCoordX()) + ";" + num(e->GetCoordY()) + ";" +
                            num(e->GetCoordZ()) + ";" + e->GetSecScri());
    }
    // The file counts as written only once ChiudeFile succeeds; a failure there is reported like a
    // failed opening.
    if (!out.ChiudeFile()) {
        errore_ = out.GetErrore();
        hostui::MessageBox(hostui::Level::Error, "File delle coordinate non scritto: " + nomeFile_ + " " + errore_);
        return false;
    }
    return true;
}
