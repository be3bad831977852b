// SPDX-License-Identifier: MIT
// COriData and CLibConOri: orientation points, common points and the
// common-points file.
#include "LibConOri.h"

#include "fpstream.h"

#include <zor0util.h>
#include <zor1inif.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {
// Settings section holding the last used files and the common-points file name.
const char* const kPersist = "PERSIST";
// Tag written at the head of the common-points file and required when reading it.
const char* const kTagOcm = "QDC";

template <typename List>
bool InRange(const List& l, int i)
{
    // Negative indices are rejected before the cast, which would otherwise turn them into huge
    // sizes.
    return i >= 0 && static_cast<size_t>(i) < l.size();
}
}  // namespace

// Each construction reads the settings file for the default name; a name read later from a book
// replaces it.
COriData::COriData(int kind) : Tipo(kind), NomeFileOcm(GetNomeFileOcmDaIni()) {}

COriData::~COriData() = default;

std::string COriData::GetNomeFileOcmDaIni()
{
    CIniFile ini;
    std::vector<char> buf(1024, '\0');
    // Fills buf with the most recently loaded or stored file name, or leaves it empty when none is
    // recorded.
    ini.GetLastFile(kPersist, "LastLoadedFile", "LastStoredFile", "LastLoadedFile", "LastStoredFile",
                    buf.data(), static_cast<int>(buf.size()));
    std::string base(buf.data());
    if (!base.empty())
        EstraiIlPathFile(base);
    else
        base = CProgDir::GetUserDataDir();
    // Built from the chosen folder; a "NomeFileQdc" value in the settings takes its place below.
    const std::string def = base + "CommonPtFile.qdc";
    // Clears what the first read left, so the second read starts from the same empty buffer.
    std::fill(buf.begin(), buf.end(), '\0');
    ini.GetString(kPersist, "NomeFileQdc", def.c_str(), buf.data(), static_cast<int>(buf.size()));
    return std::string(buf.data());
}

// A null name is stored as an empty value.
void COriData::SetNomeFileOcmInIni(const char* name)
{
    CIniFile ini;
    ini.WriteString(kPersist, "NomeFileQdc", name ? name : "");
}

CLibConOri::~CLibConOri() = default;

// ---- orientation points --------------------------------------------------

COri* CLibConOri::AddOri()
{
    // Without a storage, every method of CLibConOri does nothing and gives null, 0, false or an
    // empty name.
    if (!Data)
        return nullptr;
    Data->OriAr.push_back(std::make_unique<COri>());
    SetModifiedFlag(true);
    return Data->OriAr.back().get();
}

COri* CLibConOri::InsOriAt(int i)
{
    // i may equal the size, which appends. With 3 points, i = 3 appends and i = 4 gives null.
    if (!Data || i < 0 || static_cast<size_t>(i) > Data->OriAr.size())
        return nullptr;
    auto it = Data->OriAr.insert(Data->OriAr.begin() + i, std::make_unique<COri>());
    SetModifiedFlag(true);
    return it->get();
}

void CLibConOri::DelOriAt(int i)
{
    if (Data && InRange(Data->OriAr, i)) {
        // Erasing destroys the point, so any pointer returned for it no longer refers to a live
        // object.
        Data->OriAr.erase(Data->OriAr.begin() + i);
        SetModifiedFlag(true);
    }
}

COri* CLibConOri::GetOriAt(int i) const
{
    return Data && InRange(Data->OriAr, i) ? Data->OriAr[static_cast<size_t>(i)].get() : nullptr;
}

int CLibConOri::GetOriArSize() const
{
    return Data ? static_cast<int>(Data->OriAr.size()) : 0;
}

void CLibConOri::OriArReserve(int n)
{
    if (Data && n > 0)
        Data->OriAr.reserve(static_cast<size_t>(n));
}

// Returns n as given, whether or not anything was reserved.
int CLibConOri::OriArAddReserve(int n)
{
    if (Data && n > 0)
        Data->OriAr.reserve(Data->OriAr.size() + static_cast<size_t>(n));
    return n;
}

void CLibConOri::OriSwap(int i, int k)
{
    if (Data && InRange(Data->OriAr, i) && InRange(Data->OriAr, k)) {
        // Only the owning pointers swap, so pointers taken earlier follow their point to its new
        // index.
        std::swap(Data->OriAr[static_cast<size_t>(i)], Data->OriAr[static_cast<size_t>(k)]);
        SetModifiedFlag(true);
    }
}

// ---- common points ---------------------------------------------------------

COri* CLibConOri::AddOcm()
{
    if (!Data)
        return nullptr;
    Data->OcmAr.push_back(std::make_unique<COri>());
    SetModifiedFlag(true);
    return Data->OcmAr.back().get();
}

COri* CLibConOri::InsOcmAt(int i)
{
    if (!Data || i < 0 || static_cast<size_t>(i) > Data->OcmAr.size())
        return nullptr;
    auto it = Data->OcmAr.insert(Data->OcmAr.begin() + i, std::make_unique<COri>());
    SetModifiedFlag(true);
    return it->get();
}

void CLibConOri::DelOcmAt(int i)
{
    if (Data && InRange(Data->OcmAr, i)) {
        Data->OcmAr.erase(Data->OcmAr.begin() + i);
        SetModifiedFlag(true);
    }
}

COri* CLibConOri::GetOcmAt(int i) const
{
    return Data && InRange(Data->OcmAr, i) ? Data->OcmAr[static_cast<size_t>(i)].get() : nullptr;
}

int CLibConOri::GetOcmArSize() const
{
    return Data ? static_cast<int>(Data->OcmAr.size()) : 0;
}

int CLibConOri::OcmArAddReserve(int n)
{
    if (Data && n > 0)
        Data->OcmAr.reserve(Data->OcmAr.size() + static_cast<size_t>(n));
    return n;
}

void CLibConOri::OcmArReserve(int n)
{
    if (!Data)
        return;
    // The flag rises only when points are actually discarded; clearing an empty list stays
    // unmodified.
    if (!Data->OcmAr.empty())
        SetModifiedFlag(true);
    Data->OcmAr.clear();
    if (n > 0)
        Data->OcmAr.reserve(static_cast<size_t>(n));
}

// ---- file name and files -------------------------------------------------

std::string CLibConOri::GetNomeFileOcm() const
{
    return Data ? Data->NomeFileOcm : std::string();
}

const char* CLibConOri::GetNomeFileOcmChar() const
{
    return Data ? Data->NomeFileOcm.c_str() : "";
}

void CLibConOri::SetNomeFileOcm(const char* name)
{
    // The flag rises only on a real change; null and empty count as the same name.
    if (Data && Data->NomeFileOcm != (name ? name : "")) {
        Data->NomeFileOcm = name ? name : "";
        SetModifiedFlag(true);
    }
}

bool CLibConOri::LeggeListaOri(ifpstream& in, short version, TOriList& out)
{
    int32_t count = 0;
    if (!in.ReadInt32(count))
        return false;
    // A negative count, or more records than the bytes left can hold, is not
    // a list this system wrote.
    if (count < 0 || static_cast<uint64_t>(count) > in.Remaining() / COri::DimMinRecord(version)) {
        // The stream stays failed, so the caller's later reads fail as well.
        in.SetFailed();
        return false;
    }
    TOriList read;
    // The count was checked against the bytes left, which bounds this reserve. For example, with
    // 85-byte minimum records and 850 bytes left, at most 10 records can be counted.
    read.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto o = std::make_unique<COri>();
        // A failed record ends the read. The points read so far are dropped with read, and out
        // keeps its old contents.
        if (!o->LeggeDaFile(in))
            return false;
        read.push_back(std::move(o));
    }
    out = std::move(read);
    return true;
}

bool CLibConOri::LeggeOcmDaFile()
{
    if (!Data)
        return false;
    ifpstream in(Data->NomeFileOcm);
    // A missing file shows as fail(); a wrong tag also gives false before any point is read.
    if (in.fail() || !in.ReadTagAndVersion() || in.GetTag() != kTagOcm)
        return false;
    TOriList points;
    if (!LeggeListaOri(in, in.GetVersion(), points))
        return false;
    // Replaces the list rather than appending, and leaves the modified flag as it was.
    Data->OcmAr = std::move(points);
    return true;
}

bool CLibConOri::SalvaOcmInFile() const
{
    // An empty name gives false without creating anything.
    if (!Data || Data->NomeFileOcm.empty())
        return false;
    // The default folder (the user's data folder) may not exist yet.
    if (const std::filesystem::path dir = std::filesystem::path(Data->NomeFileOcm).parent_path(); !dir.empty()) {
        std::error_code made;
        // The error is not checked; the result then comes from the stream below.
        std::filesystem::create_directories(dir, made);
    }
    // The stream writes a temporary file and puts it in place only when complete.
    ofpstream out(Data->NomeFileOcm, VERSIONE_CORRENTE, kTagOcm);
    if (!out.good())
        return false;
    out.WriteTagAndVersion();
    out.WriteInt32(static_cast<int32_t>(Data->OcmAr.size()));
    // Each record's own result is not checked; the return value is that of close.
    for (const auto& o : Data->OcmAr)
        o->SalvaInFile(out);
    return out.close();
}

// The record layout follows the stream's own version, which CEgn::SalvaInFile reads; the parameter
// is unused.
bool CLibConOri::SalvaOriInFile(ofpstream& out, short /*version*/) const
{
    const int n = GetOriArSize();
    out.WriteInt32(n);
    for (int i = 0; i < n; ++i)
        SalvaOri(*GetOriAt(i), out);
    return out.good();
}

bool CLibConOri::LeggeOriDaFile(ifpstream& in, bool load, short version)
{
    TOriList read;
    // With load false the list is still read, so the stream moves past it, and the points are then
    // discarded.
    if (!LeggeListaOri(in, version, read))
        return false;
    if (load)
        AccodaOri(std::move(read));
    return true;
}

void CLibConOri::AccodaOri(TOriList&& points)
{
    if (!Data)
        return;
    // Reserving first keeps the moves below from reallocating part way through.
    Data->OriAr.reserve(Data->OriAr.size() + points.size());
    if (!points.empty())
        SetModifiedFlag(true);
    // Ownership moves into OriAr, and points ends up empty.
    for (auto& p : points)
        Data->OriAr.push_back(std::move(p));
    points.clear();
}

bool CLibConOri::SalvaNomeFileOcm(ofpstream& out, short version) const
{
    // Must match LeggeNomeFileOcm, which also takes 680 as the first version carrying the name.
    if (version >= 680)
        out.WriteString(GetNomeFileOcm());
    return out.good();
}

bool CLibConOri::LeggeNomeFileOcm(ifpstream& in, short version, std::string& name)
{
    // Older books hold no name, so nothing is read and the result is just the stream's state.
    if (version < 680)
        return in.good();
    return in.ReadString(name);
}

bool CLibConOri::LeggeNomeFileOcm(ifpstream& in, short version)
{
    // Starts from the current name, so before 680 it is kept and SetNomeFileOcm sees no change.
    std::string name = GetNomeFileOcm();
    if (!LeggeNomeFileOcm(in, version, name))
        return false;
    SetNomeFileOcm(name.c_str());
    return true;
}

bool CLibConOri::SalvaInFile(ofpstream& out, short version)
{
    // The common points are not included; they go to their own file through SalvaOcmInFile.
    return SalvaOriInFile(out, version);
}

bool CLibConOri::LeggeDaFile(ifpstream& in, short version)
{
    if (!LeggeOriDaFile(in, true, version))
        return false;
    // AccodaOri raised the flag while appending; clearing it makes a freshly read list count as
    // unmodified.
    SetModifiedFlag(false);   // as read
    return true;
}
