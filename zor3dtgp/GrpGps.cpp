// SPDX-License-Identifier: MIT
// CGrpGps: labels, name indexes and the group record.
#include "GrpGps.h"

#include "LimitiGps.h"

#include <fpstream.h>

// Advances the iterator with no end check, so the caller must not pass the end iterator.
void IncrPunGpsItr(TPunSetGpsItr& it)
{
    ++it;
}

CGrpGps::CGrpGps(CLibMap* archivio) : Conv(archivio) {}

CGrpGps::~CGrpGps() = default;

void CGrpGps::SetLabels(const std::string& l0, const std::string& l1, const std::string& l2, const std::string& l3)
{
    Labels[0] = l0;
    Labels[1] = l1;
    Labels[2] = l2;
    Labels[3] = l3;
}

void CGrpGps::GetLabels(std::string& l0, std::string& l1, std::string& l2, std::string& l3) const
{
    l0 = Labels[0];
    l1 = Labels[1];
    l2 = Labels[2];
    l3 = Labels[3];
}

void CGrpGps::AzzeraPunSet()
{
    PunSetNor.clear();
    PunSetSpc.clear();
}

// equal_range by name also returns other points that share the name. The loop erases only the
// entries whose pointer is p, so those other points stay indexed. The const_cast is needed because
// the key type is a non-const pointer.
void CGrpGps::TolDaPunSet(const CPunGps* p)
{
    for (TPunSetGps* set : {&PunSetNor, &PunSetSpc}) {
        auto range = set->equal_range(const_cast<CPunGps*>(p));
        for (auto it = range.first; it != range.second;)
            it = *it == p ? set->erase(it) : std::next(it);
    }
}

// Below 742 the minimum is 4 bytes for each of the four labels, plus 2 for CdElab, 4 for the flag
// and 4 for the conversion string: 26 in all. From 742 it adds the minimum CEgn record, 4 for the
// empty string and 56 for seven doubles. LeggeConta uses this figure to bound the group count.
uint64_t CGrpGps::DimMinRecord(short v)
{
    return 4 * 4 + (v >= VERSIONE_GPS_RISERVATI ? CEgn::DimMinRecord(v) + 4 + 7 * 8 : 0) + 2 + 4 + 4;
}

bool CGrpGps::SalvaRecord(ofpstream& out) const
{
    for (const std::string& l : Labels)
        out.WriteString(l);
    // The reserved block holds a default CEgn, an empty string and seven zero doubles. It is
    // padding only: LeggeRecord reads it back and discards it.
    if (out.GetVersion() >= VERSIONE_GPS_RISERVATI) {
        CEgn().SalvaInFile(out);
        out.WriteString("");
        for (int i = 0; i < 7; ++i)
            out.WriteDouble(0.0);
    }
    out.WriteInt16(CdElab);
    out.WriteInt32(Trasf ? 1 : 0);
    out.WriteString(Conv.Record());
    return out.good();
}

bool CGrpGps::LeggeRecord(ifpstream& in)
{
    // The record is read into locals, so a failed read leaves the labels, code, flag and
    // conversion as they were.
    std::string labels[4];
    for (std::string& l : labels)
        if (!in.ReadString(l))
            return false;
    if (in.GetVersion() >= VERSIONE_GPS_RISERVATI) {
        CEgn scarto;
        std::string s;
        double d;
        if (!scarto.LeggeDaFile(in) || !in.ReadString(s))
            return false;
        for (int i = 0; i < 7; ++i)
            if (!in.ReadDouble(d))
                return false;
    }
    int16_t cd = 0;
    int32_t flag = 0;
    std::string conv;
    if (!in.ReadInt16(cd) || !in.ReadInt32(flag) || !in.ReadString(conv))
        return false;
    CConvCoord c(Conv.GetLibMap());
    // A conversion record that is too long or does not parse marks the stream failed, so the
    // caller's later reads stop too.
    if (conv.size() > static_cast<size_t>(MAX_RECORD_COORD) || !c.DaRecord(conv)) {
        in.SetFailed();
        return false;
    }
    for (int i = 0; i < 4; ++i)
        Labels[i] = std::move(labels[i]);
    CdElab = cd;
    // Only the value 1 sets Trasf; any other integer reads as false.
    Trasf = flag == 1;
    Conv = c;
    return true;
}
