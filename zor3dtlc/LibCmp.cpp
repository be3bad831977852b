// SPDX-License-Identifier: MIT
// CLibCmp: construction and the index operations on jobs, stations and points.
#include "LibCmp.h"

#include <fpstream.h>

#include <utility>

namespace {
// The negative test comes before the cast to size_t; otherwise -1 would become a huge index and
// could never be rejected.
template <typename List>
bool InRange(const List& l, int i)
{
    return i >= 0 && static_cast<size_t>(i) < l.size();
}
}  // namespace

// Each of the three Mem objects receives this book; the totals start at 0 and are kept by every
// add, insert and delete below.
CLibCmp::CLibCmp(COpzListDisEgn* commonDrawingList, COriData* oriData, int kind)
    : CLibConOri(oriData),
      OpzListDisEtp(commonDrawingList),
      MemRoTra(std::make_unique<CMemRoTra>(this)),
      MemEdSta(std::make_unique<CMemEdSta>(this)),
      MemOrSta(std::make_unique<CMemOrSta>(this)),
      Versione(VERSIONE_CORRENTE),
      Tipo(kind),
      NuTotJob(0),
      NuTotSta(0),
      NuTotPun(0)
{
    // The drawing options are reset to the defaults of this book kind, whatever the common list
    // held.
    OpzListDisEtp.SetOpzToDef(kind);
}

CLibCmp::~CLibCmp()
{
    // Jobs are deleted through DelJobAt while the Mem objects still exist, because each station
    // and point removal tells them to forget it; resetting them first would leave those calls
    // without a target.
    while (!JobAr.empty())
        DelJobAt(static_cast<int>(JobAr.size()) - 1);
    MemRoTra.reset();
    MemEdSta.reset();
    MemOrSta.reset();
}

CJob* CLibCmp::Job(int j) const
{
    // Out-of-range indices give null, and every index operation below goes through this method or
    // Sta, so a bad index makes the operation a no-op.
    return InRange(JobAr, j) ? JobAr[static_cast<size_t>(j)].get() : nullptr;
}

CSta* CLibCmp::Sta(int j, int i) const
{
    CJob* job = Job(j);
    return job && InRange(job->StaAr, i) ? job->StaAr[static_cast<size_t>(i)].get() : nullptr;
}

// ---- jobs ----------------------------------------------------------------

CJob* CLibCmp::AddJob()
{
    JobAr.push_back(std::make_unique<CJob>());
    ++NuTotJob;
    SetModifiedFlag(true);
    return JobAr.back().get();
}

CJob* CLibCmp::InsJobAt(int i)
{
    // i may equal the size, which appends; beyond that, nothing is inserted and null is returned.
    if (i < 0 || static_cast<size_t>(i) > JobAr.size())
        return nullptr;
    auto it = JobAr.insert(JobAr.begin() + i, std::make_unique<CJob>());
    ++NuTotJob;
    SetModifiedFlag(true);
    return it->get();
}

void CLibCmp::DelJobAt(int i)
{
    CJob* job = Job(i);
    if (!job)
        return;
    // Stations go one at a time, last first, through DelStaAt, so their points are forgotten and
    // NuTotSta and NuTotPun drop before the job itself is erased.
    while (!job->StaAr.empty())
        DelStaAt(i, static_cast<int>(job->StaAr.size()) - 1);
    JobAr.erase(JobAr.begin() + i);
    --NuTotJob;
    SetModifiedFlag(true);
}

CJob* CLibCmp::GetJobAt(int i) const
{
    return Job(i);
}

void CLibCmp::JobArReserve(int n)
{
    if (n > 0)
        JobAr.reserve(static_cast<size_t>(n));
}

int CLibCmp::JobArAddReserve(int n)
{
    // The returned n is the argument, even when it is zero or negative and nothing is reserved.
    if (n > 0)
        JobAr.reserve(JobAr.size() + static_cast<size_t>(n));
    return n;
}

void CLibCmp::JobSwap(int i, int k)
{
    if (InRange(JobAr, i) && InRange(JobAr, k)) {
        // Only the owning pointers move, so jobs keep their addresses and stations keep their job
        // pointer.
        std::swap(JobAr[static_cast<size_t>(i)], JobAr[static_cast<size_t>(k)]);
        SetModifiedFlag(true);
    }
}

// ---- stations ------------------------------------------------------------

CSta* CLibCmp::AddSta(int j)
{
    CJob* job = Job(j);
    if (!job)
        return nullptr;
    // The station is built knowing its job; GetIndiciDiSta relies on that back pointer.
    job->StaAr.push_back(std::make_unique<CSta>(job));
    ++NuTotSta;
    SetModifiedFlag(true);
    return job->StaAr.back().get();
}

CSta* CLibCmp::InsStaAt(int j, int i)
{
    CJob* job = Job(j);
    if (!job || i < 0 || static_cast<size_t>(i) > job->StaAr.size())
        return nullptr;
    auto it = job->StaAr.insert(job->StaAr.begin() + i, std::make_unique<CSta>(job));
    ++NuTotSta;
    SetModifiedFlag(true);
    return it->get();
}

void CLibCmp::SvuotaSta(CSta& sta)
{
    // The station's point set is cleared first, then each point is forgotten by the Mem objects
    // before pop_back destroys it, so none of them keeps a pointer to a freed point.
    sta.AzzeraPunSet();
    while (!sta.PunAr.empty()) {
        DimenticaPun(sta.PunAr.back().get());
        sta.PunAr.pop_back();
        --NuTotPun;
    }
}

void CLibCmp::DelStaAt(int j, int i)
{
    CSta* sta = Sta(j, i);
    if (!sta)
        return;
    // Points first, then the station itself is forgotten, and only then is it erased, which
    // destroys it.
    SvuotaSta(*sta);
    DimenticaSta(sta);
    // This cannot be null here, because Sta found a station in this job.
    CJob* job = Job(j);
    job->StaAr.erase(job->StaAr.begin() + i);
    --NuTotSta;
    SetModifiedFlag(true);
}

void CLibCmp::DelStaAt(CSta* sta)
{
    int j = 0, i = 0;
    // A station that is not in this book leaves nothing deleted.
    if (GetIndiciDiSta(sta, j, i))
        DelStaAt(j, i);
}

CSta* CLibCmp::GetStaAt(int j, int i) const
{
    return Sta(j, i);
}

int CLibCmp::GetStaArSize(int j) const
{
    CJob* job = Job(j);
    // A missing job gives 0, the same as an empty job.
    return job ? static_cast<int>(job->StaAr.size()) : 0;
}

void CLibCmp::StaArReserve(int j, int n)
{
    CJob* job = Job(j);
    if (job && n > 0)
        job->StaAr.reserve(static_cast<size_t>(n));
}

int CLibCmp::StaArAddReserve(int j, int n)
{
    CJob* job = Job(j);
    if (job && n > 0)
        job->StaAr.reserve(job->StaAr.size() + static_cast<size_t>(n));
    return n;
}

void CLibCmp::StaSwap(int j, int i, int k)
{
    CJob* job = Job(j);
    if (job && InRange(job->StaAr, i) && InRange(job->StaAr, k)) {
        std::swap(job->StaAr[static_cast<size_t>(i)], job->StaAr[static_cast<size_t>(k)]);
        SetModifiedFlag(true);
    }
}

// The scan is linear: it finds the job by the station's back pointer, then the station within that
// job. If the job is found but the station is not in its list, the result is false without looking
// at other jobs; j and i change only on success.
bool CLibCmp::GetIndiciDiSta(const CSta* sta, int& j, int& i) const
{
    if (!sta)
        return false;
    const CJob* job = sta->GetJob();
    for (size_t a = 0; a < JobAr.size(); ++a) {
        if (JobAr[a].get() != job)
            continue;
        const auto& list = job->StaAr;
        for (size_t b = 0; b < list.size(); ++b) {
            if (list[b].get() == sta) {
                j = static_cast<int>(a);
                i = static_cast<int>(b);
                return true;
            }
        }
        return false;
    }
    return false;
}

// ---- points --------------------------------------------------------------

CPun* CLibCmp::AddPun(int j, int i)
{
    CSta* sta = Sta(j, i);
    if (!sta)
        return nullptr;
    sta->PunAr.push_back(std::make_unique<CPun>(sta));
    ++NuTotPun;
    SetModifiedFlag(true);
    return sta->PunAr.back().get();
}

CPun* CLibCmp::AddPun(CSta* sta)
{
    int j = 0, i = 0;
    return GetIndiciDiSta(sta, j, i) ? AddPun(j, i) : nullptr;
}

CPun* CLibCmp::InsPunAt(int j, int i, int k)
{
    CSta* sta = Sta(j, i);
    if (!sta || k < 0 || static_cast<size_t>(k) > sta->PunAr.size())
        return nullptr;
    auto it = sta->PunAr.insert(sta->PunAr.begin() + k, std::make_unique<CPun>(sta));
    ++NuTotPun;
    SetModifiedFlag(true);
    return it->get();
}

void CLibCmp::DelPunAt(int j, int i, int k)
{
    CSta* sta = Sta(j, i);
    if (!sta || !InRange(sta->PunAr, k))
        return;
    CPun* pun = sta->PunAr[static_cast<size_t>(k)].get();
    // The point is removed from the station's set and from the Mem objects before erase destroys
    // it.
    sta->TogliDaiPunSet(pun);
    DimenticaPun(pun);
    sta->PunAr.erase(sta->PunAr.begin() + k);
    --NuTotPun;
    SetModifiedFlag(true);
}

void CLibCmp::DelPunAt(CPun* pun)
{
    int j = 0, i = 0, k = 0;
    if (GetIndiciDiPun(pun, j, i, k))
        DelPunAt(j, i, k);
}

CPun* CLibCmp::GetPunAt(int j, int i, int k) const
{
    CSta* sta = Sta(j, i);
    return sta && InRange(sta->PunAr, k) ? sta->PunAr[static_cast<size_t>(k)].get() : nullptr;
}

CPun* CLibCmp::GetPunAt(const CSta* sta, int k) const
{
    int j = 0, i = 0;
    return GetIndiciDiSta(sta, j, i) ? GetPunAt(j, i, k) : nullptr;
}

int CLibCmp::GetPunArSize(int j, int i) const
{
    CSta* sta = Sta(j, i);
    return sta ? static_cast<int>(sta->PunAr.size()) : 0;
}

int CLibCmp::GetPunArSize(const CSta* sta) const
{
    int j = 0, i = 0;
    // Unlike the index form, a station that is not in the book gives -1 rather than 0.
    return GetIndiciDiSta(sta, j, i) ? GetPunArSize(j, i) : -1;
}

void CLibCmp::PunArReserve(int j, int i, int n)
{
    CSta* sta = Sta(j, i);
    if (sta && n > 0)
        sta->PunAr.reserve(static_cast<size_t>(n));
}

int CLibCmp::PunArAddReserve(int j, int i, int n)
{
    CSta* sta = Sta(j, i);
    if (sta && n > 0)
        sta->PunAr.reserve(sta->PunAr.size() + static_cast<size_t>(n));
    return n;
}

void CLibCmp::PunSwap(int j, int i, int k, int m)
{
    CSta* sta = Sta(j, i);
    if (sta && InRange(sta->PunAr, k) && InRange(sta->PunAr, m)) {
        std::swap(sta->PunAr[static_cast<size_t>(k)], sta->PunAr[static_cast<size_t>(m)]);
        SetModifiedFlag(true);
    }
}

bool CLibCmp::GetIndiciDiPun(const CPun* pun, int& j, int& i, int& k) const
{
    if (!pun)
        return false;
    int a = 0, b = 0;
    // The point's own station pointer leads to the job and station indices; the point is then
    // searched only in that station's list.
    if (!GetIndiciDiSta(pun->GetSta(), a, b))
        return false;
    const auto& list = pun->GetSta()->PunAr;
    for (size_t c = 0; c < list.size(); ++c) {
        if (list[c].get() == pun) {
            j = a;
            i = b;
            k = static_cast<int>(c);
            return true;
        }
    }
    return false;
}

// ---- whole book ------------------------------------------------------------

void CLibCmp::CancOldCodeAlfabet()
{
    // Every station and point of every job, then every orientation point, is passed through
    // TrasfCodOldAlf(false, true); the book is marked modified even if nothing changed.
    for (auto& job : JobAr)
        for (auto& sta : job->StaAr) {
            sta->TrasfCodOldAlf(false, true);
            for (auto& pun : sta->PunAr)
                pun->TrasfCodOldAlf(false, true);
        }
    for (int i = 0; i < GetOriArSize(); ++i)
        GetOriAt(i)->TrasfCodOldAlf(false, true);
    SetModifiedFlag(true);
}

// All three Mem objects are told about a station; it must not be used after this.
void CLibCmp::DimenticaSta(const CSta* sta)
{
    MemEdSta->DimenticaSta(sta);
    MemOrSta->DimenticaSta(sta);
    MemRoTra->DimenticaSta(sta);
}

// Only MemOrSta and MemRoTra are told about a point; MemEdSta is not called here.
void CLibCmp::DimenticaPun(const CPun* pun)
{
    MemOrSta->DimenticaPun(pun);
    MemRoTra->DimenticaPun(pun);
}
