#include "CalcStazioni.h"

#include "LibCmp.h"

#include <zor0util.h>

#include <set>

namespace {

struct TPosizione {
    double X, Y, Z;
};

// The work of one Calcola: the stations by name, the observations that may
// place or orient a station, and the queues of stations to go on from.
class CLavoro {
public:
    CLavoro(CLibCmp& lib, const std::unordered_map<std::string, CCalcStazioni::TNoto>& noti,
            std::vector<CCalcStazioni::TEsito>& esiti)
        : Lib(lib), Calc(lib.GetCalcDsOr()), Noti(noti), Esiti(esiti)
    {
    }

    void Esegui();

private:
    void Posiziona(int si, const TPosizione& pos);
    bool OrientaSu(int si, int k);
    void Orienta(int si, double anCoAz, CCalcStazioni::EOrient come);
    void CalcolaPunti(int si);

    CLibCmp& Lib;
    const CCalcDsOr& Calc;
    const std::unordered_map<std::string, CCalcStazioni::TNoto>& Noti;
    std::vector<CCalcStazioni::TEsito>& Esiti;
    std::unordered_map<std::string, std::vector<int>> StaPerNome;
    // Observations of the names that can become known points (stations and
    // the names given): (station, point index).
    std::unordered_map<std::string, std::vector<std::pair<int, int>>> Osservazioni;
    // Points of known coordinates that stations may be oriented on.
    std::unordered_map<std::string, TPosizione> Riferimenti;
    std::vector<int> DaFare;   // stations just placed, to orient and compute
    std::set<int> InAttesa;    // placed stations without orientation, in book order
};

void CLavoro::Posiziona(int si, const TPosizione& pos)
{
    CSta* s = Esiti[si].Sta;
    s->SetCoordX(pos.X);
    s->SetCoordY(pos.Y);
    s->SetCoordZ(pos.Z);
    s->CalcolaValiditaXYZ();
    Esiti[si].Coord = true;
    DaFare.push_back(si);
    InAttesa.insert(si);
}

void CLavoro::Orienta(int si, double anCoAz, CCalcStazioni::EOrient come)
{
    Esiti[si].Sta->SetAnCoAz(anCoAz);
    Esiti[si].Orientata = true;
    Esiti[si].Come = come;
    InAttesa.erase(si);
}

// Orients station si on its observation k when that sights a known point.
bool CLavoro::OrientaSu(int si, int k)
{
    CCalcStazioni::TEsito& st = Esiti[si];
    CSta* s = st.Sta;
    CPun* p = Lib.GetPunAt(st.Job, st.Ind, k);
    const auto r = Riferimenti.find(p->NomeRef());
    if (r == Riferimenti.end() || p->NomeRef() == s->NomeRef())
        return false;
    p->CalcolaDatiRelativi(s->GetAltStr(), Calc);
    const double dx = r->second.X - s->GetCoordX();
    const double dy = r->second.Y - s->GetCoordY();
    if (!EstValido(p->GetAngO()) || (dx == 0.0 && dy == 0.0))
        return false;
    Orienta(si, LimiteAng0_400(AngoloDaAsseRifer(dx, dy) - p->GetAngO()), CCalcStazioni::EOrient::SuPunto);
    st.NomeRif = p->GetNome();
    return true;
}

// Computes the points of an oriented station; stations not yet placed take
// the coordinates of the first observation of their name.
void CLavoro::CalcolaPunti(int si)
{
    const CCalcStazioni::TEsito& st = Esiti[si];
    const bool threeD = EstValido(st.Sta->GetCoordZ());
    const int n = Lib.GetPunArSize(st.Job, st.Ind);
    for (int k = 0; k < n; ++k) {
        CPun* p = Lib.GetPunAt(st.Job, st.Ind, k);
        p->CalcolaCoordAssolute(threeD, Calc);
        if (!p->EstValidoXY())
            continue;
        const auto t = StaPerNome.find(p->NomeRef());
        if (t == StaPerNome.end())
            continue;
        for (int other : t->second)
            if (!Esiti[other].Coord)
                Posiziona(other, {p->GetCoordX(), p->GetCoordY(), p->GetCoordZ()});
    }
}

void CLavoro::Esegui()
{
    Esiti.clear();
    for (int j = 0; j < Lib.GetJobArSize(); ++j)
        for (int i = 0; i < Lib.GetStaArSize(j); ++i) {
            CSta* s = Lib.GetStaAt(j, i);
            s->AnnullaCoor();
            s->SetAnCoAz(VAL_NON_VALIDO);
            CCalcStazioni::TEsito e;
            e.Sta = s;
            e.Job = j;
            e.Ind = i;
            Esiti.push_back(std::move(e));
        }
    const int nSta = static_cast<int>(Esiti.size());
    for (int si = 0; si < nSta; ++si)
        StaPerNome[Esiti[si].Sta->GetNome()].push_back(si);
    for (int si = 0; si < nSta; ++si) {
        const int n = Lib.GetPunArSize(Esiti[si].Job, Esiti[si].Ind);
        for (int k = 0; k < n; ++k) {
            const std::string& nome = Lib.GetPunAt(Esiti[si].Job, Esiti[si].Ind, k)->NomeRef();
            if (StaPerNome.count(nome) || Noti.count(nome))
                Osservazioni[nome].emplace_back(si, k);
        }
    }
    for (const auto& [nome, noto] : Noti)
        Riferimenti.emplace(nome, TPosizione{noto.X, noto.Y, noto.Z});

    for (int si = 0; si < nSta; ++si)
        if (const auto n = Noti.find(Esiti[si].Sta->NomeRef()); n != Noti.end())
            Posiziona(si, {n->second.X, n->second.Y, n->second.Z});
    for (;;) {
        while (!DaFare.empty()) {
            const int si = DaFare.back();
            DaFare.pop_back();
            CCalcStazioni::TEsito& st = Esiti[si];
            CSta* s = st.Sta;
            if (!st.Orientata) {
                const auto n = Noti.find(s->NomeRef());
                if (n != Noti.end() && n->second.Az && EstValido(*n->second.Az)) {
                    Orienta(si, *n->second.Az, CCalcStazioni::EOrient::Dato);
                } else {
                    const int np = Lib.GetPunArSize(st.Job, st.Ind);
                    for (int k = 0; k < np && !OrientaSu(si, k); ++k) {
                    }
                }
                if (st.Orientata)
                    CalcolaPunti(si);
            }
            // The station is now a known point: stations waiting for an
            // orientation may sight it.
            if (!Riferimenti.emplace(s->GetNome(), TPosizione{s->GetCoordX(), s->GetCoordY(), s->GetCoordZ()}).second)
                continue;
            const auto o = Osservazioni.find(s->NomeRef());
            if (o == Osservazioni.end())
                continue;
            for (const auto& [other, k] : o->second) {
                const CCalcStazioni::TEsito& t = Esiti[other];
                if (other != si && t.Coord && !t.Orientata && OrientaSu(other, k))
                    CalcolaPunti(other);
            }
        }
        // Nothing more follows from what is known: orient the first placed
        // station still without orientation at 0 gon and go on from there.
        if (InAttesa.empty())
            break;
        const int si = *InAttesa.begin();
        Orienta(si, 0.0, CCalcStazioni::EOrient::Zero);
        CalcolaPunti(si);
    }
}

}  // namespace

void CCalcStazioni::Calcola()
{
    // The book's known points (orientation points with plane coordinates)
    // place and orient stations too, unless a name was given its
    // coordinates here.
    std::unordered_map<std::string, TNoto> noti = Noti;
    for (int i = 0; i < Lib.GetOriArSize(); ++i)
        if (const COri* o = Lib.GetOriAt(i); o && o->EstValidoXY())
            noti.try_emplace(o->GetNome(), TNoto{o->GetCoordX(), o->GetCoordY(),
                                                 o->EstValidoXYZ() ? o->GetCoordZ() : VAL_NON_VALIDO, std::nullopt});
    CLavoro(Lib, noti, Esiti).Esegui();
}
