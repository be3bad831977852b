// SPDX-License-Identifier: MIT
// CArchDescr: the description archive file.
#include "ArchDescr.h"

#include "LibGps.h"
#include "LimitiGps.h"

#include <fpstream.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

// Delegates to the default path, so the archive is read as soon as it is built.
CArchDescr::CArchDescr() : CArchDescr(NomeFileDefault()) {}

CArchDescr::CArchDescr(std::string path) : NomeFile(std::move(path))
{
    LeggeArchivio();
}

std::string CArchDescr::NomeFileDefault()
{
    std::filesystem::path dir;
    // An empty variable counts as unset. The order is XDG_DATA_HOME, then HOME/.local/share, then
    // the current folder.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        dir = x;
    else if (const char* h = std::getenv("HOME"); h && *h)
        dir = std::filesystem::path(h) / ".local" / "share";
    else
        dir = ".";
    return (dir / "rilievo" / "Descriz.str").string();
}

bool CArchDescr::LeggeArchivio()
{
    Descr.clear();
    std::error_code ec;
    // A missing file is not an error: the set stays empty and true is returned. An error while
    // checking is handled the same way.
    if (!std::filesystem::exists(NomeFile, ec))
        return true;
    ifpstream in(NomeFile);
    in.SetVersion(VERSIONE_CORRENTE);
    int32_t n = 0;
    // The count must be between 0 and MAX_DESCRIZIONI and no more than the bytes left divided by
    // 4; for example, 40 bytes left allow at most 10.
    if (!in.good() || !in.ReadInt32(n) || n < 0 || n > MAX_DESCRIZIONI || static_cast<uint64_t>(n) > in.Remaining() / 4)
        return false;
    // Strings are gathered apart, so a read that fails midway leaves Descr empty. Empty strings
    // are dropped and duplicates merge in the set.
    std::set<std::string> letti;
    for (int32_t i = 0; i < n; ++i) {
        std::string s;
        if (!in.ReadString(s))
            return false;
        if (!s.empty())
            letti.insert(std::move(s));
    }
    Descr = std::move(letti);
    return true;
}

bool CArchDescr::SalvaArchivio() const
{
    const std::filesystem::path path(NomeFile);
    std::error_code ec;
    // An error here is ignored; the good() check below catches a folder that could not be made.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    // The stream writes a temporary file and puts it in place only when complete.
    ofpstream out(NomeFile, VERSIONE_CORRENTE, "");
    if (!out.good())
        return false;
    out.WriteInt32(static_cast<int32_t>(Descr.size()));
    for (const std::string& s : Descr)
        out.WriteString(s);
    // Success depends on the close, which puts the finished file in place.
    return out.close();
}

void CArchDescr::AddDescrFromLib(const CLibGps& lib)
{
    // Walks every point of every group; the set ignores repeats and empty descriptions are
    // skipped.
    for (int g = 0; g < lib.GetGrpArSize(); ++g)
        for (int i = 0; i < lib.GetPunArSize(g); ++i)
            if (const std::string& d = lib.GetPunAt(g, i)->SecScriRef(); !d.empty())
                Descr.insert(d);
}

void CArchDescr::GetArchDescr(std::vector<std::string>& list) const
{
    list.assign(Descr.begin(), Descr.end());
}

void CArchDescr::SetArchDescr(const std::vector<std::string>& list)
{
    // Replaces the whole set; empty entries are skipped.
    Descr.clear();
    for (const std::string& s : list)
        if (!s.empty())
            Descr.insert(s);
}
