// SPDX-License-Identifier: MIT
// CPunGps: resets and the point record.
#include "PunGps.h"

#include "LimitiGps.h"

#include <fpstream.h>
#include <zor2cogr.h>

CPunGps::CPunGps(CGrpGps* grp) : Grp(grp)
{
    // The CEgn part is set up by the base; this resets only the GPS fields.
    AnnullaLeVarPun();
}

CPunGps::~CPunGps() = default;

void CPunGps::AnnullaLeVarPun()
{
    // NON_VALIDO marks the coordinates as not yet known.
    Lat = Long = Elev = AltAnt = cogr::NON_VALIDO;
    GeocX = GeocY = GeocZ = cogr::NON_VALIDO;
    Qua = 0;
    HasPtDup = false;
}

void CPunGps::AnnullaTutteLeVar()
{
    // The base fields are reset first, then the GPS fields.
    CEgn::AnnullaTutteLeVar();
    AnnullaLeVarPun();
}

bool CPunGps::SalvaRecord(ofpstream& out) const
{
    const short v = out.GetVersion();
    CEgn::SalvaInFile(out);
    // The order is geocentric X, Y, Z, then latitude, longitude, elevation and antenna height;
    // LeggeRecordNuovo reads them into d[0] to d[6] in the same order.
    for (double d : {GeocX, GeocY, GeocZ, Lat, Long, Elev, AltAnt})
        out.WriteDouble(d);
    out.WriteInt32(Qua);
    out.WriteBool(HasPtDup);
    // The reserved fields are all zero. At 742 they take 2+1+1+4+8+1+1+40 = 58 bytes; at 743 the
    // two doubles make it 66, plus the 16 trailing bytes, matching DimMinRecord.
    if (v >= VERSIONE_GPS_RISERVATI) {
        out.WriteInt16(0);
        out.WriteUInt8(0);
        out.WriteUInt8(0);
        out.WriteInt32(0);
        for (int i = 0; i < 2; ++i) {
            if (v >= VERSIONE_GPS_DOPPI)
                out.WriteDouble(0.0);
            else
                out.WriteInt32(0);
        }
        out.WriteUInt8(0);
        out.WriteUInt8(0);
        for (int i = 0; i < 10; ++i)
            out.WriteInt32(0);
    }
    if (v >= VERSIONE_GPS_DOPPI) {
        out.WriteDouble(0.0);
        out.WriteDouble(0.0);
    }
    return out.good();
}

bool CPunGps::LeggeRecord(ifpstream& in)
{
    // Reading into a copy, which also carries Grp, leaves this point unchanged when the read
    // fails.
    CPunGps p(*this);
    if (!p.LeggeRecordNuovo(in))
        return false;
    *this = p;
    return true;
}

bool CPunGps::LeggeRecordNuovo(ifpstream& in)
{
    const short v = in.GetVersion();
    double d[7];
    int32_t qua = 0;
    bool dup = false;
    // The CEgn part is read straight into this object, so it keeps what was read even if a later
    // field fails.
    if (!CEgn::LeggeDaFile(in))
        return false;
    for (double& x : d)
        if (!in.ReadDouble(x))
            return false;
    if (!in.ReadInt32(qua) || !in.ReadBoolB2(dup))
        return false;
    if (v >= VERSIONE_GPS_RISERVATI) {
        int16_t s;
        uint8_t b;
        int32_t i;
        double x;
        // The reserved values go into scratch variables and are dropped. ok stops the chain at the
        // first failed read.
        bool ok = in.ReadInt16(s) && in.ReadUInt8(b) && in.ReadUInt8(b) && in.ReadInt32(i);
        for (int k = 0; k < 2 && ok; ++k)
            ok = v >= VERSIONE_GPS_DOPPI ? in.ReadDouble(x) : in.ReadInt32(i);
        ok = ok && in.ReadUInt8(b) && in.ReadUInt8(b);
        for (int k = 0; k < 10 && ok; ++k)
            ok = in.ReadInt32(i);
        if (!ok)
            return false;
    }
    if (v >= VERSIONE_GPS_DOPPI) {
        double x;
        if (!in.ReadDouble(x) || !in.ReadDouble(x))
            return false;
    }
    // The GPS fields are assigned only after every reserved byte was read.
    GeocX = d[0];
    GeocY = d[1];
    GeocZ = d[2];
    Lat = d[3];
    Long = d[4];
    Elev = d[5];
    AltAnt = d[6];
    Qua = qua;
    HasPtDup = dup;
    return true;
}
