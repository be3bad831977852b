// SPDX-License-Identifier: MIT
// CArchDescr: the archive of the point descriptions used so far, for the
// pick-lists of the host's dialogs. It lives in the user's data folder
// ("Descriz.str"): the 5 header bytes of the persistence streams, an int32
// count and that many strings in ascending byte order.
#pragma once

#include "zor3dtgp_export.h"

#include <set>
#include <string>
#include <vector>

class CLibGps;

class ZOR3DTGP_API CArchDescr {
public:
    // The archive of the user's data folder, read at once.
    CArchDescr();
    // An archive in another file (tests, other tools).
    explicit CArchDescr(std::string path);

    const std::string& GetNomeFile() const { return NomeFile; }
    // Reads the file: the set is cleared first; a missing or damaged file
    // leaves it empty (false for a damaged one).
    bool LeggeArchivio();
    // Writes the file through a temporary file beside it, renamed over it.
    bool SalvaArchivio() const;

    void AddDescrFromLib(const CLibGps& lib);
    void GetArchDescr(std::vector<std::string>& list) const;
    void SetArchDescr(const std::vector<std::string>& list);
    int GetNuDescr() const { return static_cast<int>(Descr.size()); }

    // The default file name: $XDG_DATA_HOME/rilievo/Descriz.str, else
    // ~/.local/share/rilievo/Descriz.str.
    static std::string NomeFileDefault();

private:
    std::string NomeFile;
    std::set<std::string> Descr;
};
