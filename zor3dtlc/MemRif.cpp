// SPDX-License-Identifier: MIT
// References of the station memories.
#include "MemRif.h"

#include "LibCmp.h"

#include <fpstream.h>

CSta* CRisolviRifLib::Sta(int32_t j, int32_t i) const
{
    return Lib.GetStaAt(j, i);
}

CPun* CRisolviRifLib::Pun(int32_t j, int32_t i, int32_t k) const
{
    return Lib.GetPunAt(j, i, k);
}

bool CPosizioniRif::Sta(const CSta* sta, int32_t& j, int32_t& i) const
{
    if (!sta || !Lib)
        return false;
    if (!StaFatte) {
        StaFatte = true;
        for (int a = 0; a < Lib->GetJobArSize(); ++a)
            for (int b = 0; b < Lib->GetStaArSize(a); ++b)
                StaPos.emplace(Lib->GetStaAt(a, b), std::make_pair(a, b));
    }
    const auto it = StaPos.find(sta);
    if (it == StaPos.end())
        return false;
    j = it->second.first;
    i = it->second.second;
    return true;
}

bool CPosizioniRif::Pun(const CPun* pun, int32_t& j, int32_t& i, int32_t& k) const
{
    if (!pun || !Lib)
        return false;
    if (!PunFatti) {
        PunFatti = true;
        for (int a = 0; a < Lib->GetJobArSize(); ++a)
            for (int b = 0; b < Lib->GetStaArSize(a); ++b)
                for (int c = 0, n = Lib->GetPunArSize(a, b); c < n; ++c)
                    PunPos.emplace(Lib->GetPunAt(a, b, c), std::array<int32_t, 3>{a, b, c});
    }
    const auto it = PunPos.find(pun);
    if (it == PunPos.end())
        return false;
    j = it->second[0];
    i = it->second[1];
    k = it->second[2];
    return true;
}

namespace memrif {

void SalvaRifSta(ofpstream& out, const CPosizioniRif& pos, const CSta* sta)
{
    int32_t j = -1, i = -1;
    if (!pos.Sta(sta, j, i))
        j = i = -1;
    out.WriteInt32(j);
    out.WriteInt32(i);
}

void SalvaRifPun(ofpstream& out, const CPosizioniRif& pos, const CPun* pun)
{
    int32_t j = -1, i = -1, k = -1;
    if (!pos.Pun(pun, j, i, k))
        j = i = k = -1;
    out.WriteInt32(j);
    out.WriteInt32(i);
    out.WriteInt32(k);
}

bool LeggeRifSta(ifpstream& in, const IRisolviRif& ris, CSta*& sta)
{
    int32_t j = 0, i = 0;
    if (!in.ReadInt32(j) || !in.ReadInt32(i))
        return false;
    sta = ris.Sta(j, i);
    return true;
}

bool LeggeRifPun(ifpstream& in, const IRisolviRif& ris, CPun*& pun)
{
    int32_t j = 0, i = 0, k = 0;
    if (!in.ReadInt32(j) || !in.ReadInt32(i) || !in.ReadInt32(k))
        return false;
    pun = ris.Pun(j, i, k);
    return true;
}

bool LeggeConta(ifpstream& in, uint64_t minSize, int32_t& count)
{
    if (!in.ReadInt32(count))
        return false;
    if (count < 0 || (minSize > 0 && static_cast<uint64_t>(count) > in.Remaining() / minSize)) {
        in.SetFailed();
        return false;
    }
    return true;
}

}  // namespace memrif
