// SPDX-License-Identifier: MIT
// CLibGps: the book record.
//
// Order: the map archive's record, the book options, the drawing options,
// then the groups (record, point count, point records). Reading goes into
// temporaries, committed only when the whole record was read, so a truncated
// or damaged book leaves the book as it was.
#include "LibGps.h"

#include "LimitiGps.h"

#include <fpstream.h>

namespace {
// The count is bounded by the bytes left divided by the minimum record size. With 1000 bytes left
// and a minimum of 26, at most 38 are accepted, so the reserve that follows stays within what the
// stream can hold. A negative or larger count marks the stream failed.
bool LeggeConta(ifpstream& in, uint64_t minSize, int32_t& n)
{
    if (!in.ReadInt32(n))
        return false;
    if (n < 0 || static_cast<uint64_t>(n) > in.Remaining() / minSize) {
        in.SetFailed();
        return false;
    }
    return true;
}
}  // namespace

bool CLibGps::SalvaBlocco(ofpstream& out, short v) const
{
    // Without an archive, a default CLibMap's record is written, so the layout stays the same.
    out.WriteString(Archivio ? Archivio->Record() : CLibMap().Record());
    Opz.SalvaInFile(out);
    OpzDis.SalvaInFile(out, v);
    out.WriteInt32(static_cast<int32_t>(GrpAr.size()));
    for (const auto& g : GrpAr) {
        g->SalvaRecord(out);
        // The point count follows the group record, in the order the reader expects.
        out.WriteInt32(static_cast<int32_t>(g->PunAr.size()));
        for (const auto& p : g->PunAr)
            p->SalvaRecord(out);
    }
    return out.good();
}

bool CLibGps::SalvaInFile(ofpstream& out, short v)
{
    // Only SalvaInFile records the version; SalvaBlocco is const and leaves it.
    Versione = v;
    return SalvaBlocco(out, v);
}

bool CLibGps::LeggeDaFile(ifpstream& in, short v)
{
    return LeggeDaFile(in, true, true, v);
}

bool CLibGps::LeggeDaFile(ifpstream& in, bool readOptions, bool readData, short v)
{
    // A stream that has already failed gives false and changes nothing.
    if (!in.good())
        return false;
    if (v <= 0 || v > VERSIONE_GPS_MAX) {
        in.SetFailed();
        return false;
    }
    std::string recMap;
    CLibMap map;
    // The options are read into copies, which are assigned only at the commit below.
    COpzLibGps opz(Opz);
    COpzListDisGps dis(OpzDis);
    if (!in.ReadString(recMap))
        return false;
    if (recMap.size() > static_cast<size_t>(MAX_RECORD_COORD) || !map.DaRecord(recMap)) {
        in.SetFailed();
        return false;
    }
    if (!opz.LeggeDaFile(in, true) || !dis.LeggeDaFile(in, true, v))
        return false;
    int32_t nGrp = 0;
    // The minimum group size depends on v, because the reserved fields start at 742.
    if (!LeggeConta(in, CGrpGps::DimMinRecord(v), nGrp))
        return false;
    std::vector<std::unique_ptr<CGrpGps>> grp;
    grp.reserve(static_cast<size_t>(nGrp));
    int nPunTot = 0;
    for (int32_t a = 0; a < nGrp; ++a) {
        // Each group is built with the book's Archivio, not with the map just read; that map
        // replaces the archive's contents only at commit.
        auto g = std::make_unique<CGrpGps>(Archivio);
        int32_t nPun = 0;
        if (!g->LeggeRecord(in) || !LeggeConta(in, CPunGps::DimMinRecord(v), nPun))
            return false;
        g->PunAr.reserve(static_cast<size_t>(nPun));
        for (int32_t b = 0; b < nPun; ++b) {
            // Moving the unique_ptr into GrpAr later does not move the group, so this back pointer
            // stays valid.
            auto p = std::make_unique<CPunGps>(g.get());
            if (!p->LeggeRecordNuovo(in))
                return false;
            g->PunAr.push_back(std::move(p));
        }
        nPunTot += nPun;
        grp.push_back(std::move(g));
    }

    // Commit.
    if (readOptions) {
        if (Archivio)
            *Archivio = map;
        Opz = opz;
        // AssegnaValori copies values but keeps the book's own option set objects.
        OpzDis.AssegnaValori(dis);
    }
    // Versione is set even when both flags are false.
    Versione = v;
    if (readData) {
        // Groups are appended after the existing ones, and the counters grow instead of being
        // reset.
        GrpAr.reserve(GrpAr.size() + grp.size());
        for (auto& g : grp)
            GrpAr.push_back(std::move(g));
        NuTotGrp += nGrp;
        NuTotPun += nPunTot;
    }
    return true;
}
