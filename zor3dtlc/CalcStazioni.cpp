// SPDX-License-Identifier: MIT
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
            const std::unordered_map<int, CCalcStazioni::TNoto>& notiPos, std::vector<CCalcStazioni::TEsito>& esiti)
        : Lib(lib), Calc(lib.GetCalcDsOr()), Noti(noti), NotiPos(notiPos), Esiti(esiti)
    {
    }

    // True when the work was done in the free local frame.
    bool Esegui();

private:
    const CCalcStazioni::TNoto* NotoDi(int si) const;
    void Posiziona(int si, const TPosizione& pos);
    void Colloca(int si, const TPosizione& pos);
    bool OrientaSu(int si, int k);
    void Orienta(int si, double anCoAz, CCalcStazioni::EOrient come);
    void CalcolaPunti(int si);

    CLibCmp& Lib;
    const CCalcDsOr& Calc;
    const std::unordered_map<std::string, CCalcStazioni::TNoto>& Noti;
    const std::unordered_map<int, CCalcStazioni::TNoto>& NotiPos;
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

// The known coordinates given for station si (by place, else by name), or null.
const CCalcStazioni::TNoto* CLavoro::NotoDi(int si) const
{
    if (const auto p = NotiPos.find(si); p != NotiPos.end())
        return &p->second;
    const std::string& nome = Esiti[si].Sta->NomeRef();
    if (nome.empty())
        return nullptr;
    const auto n = Noti.find(nome);
    return n == Noti.end() ? nullptr : &n->second;
}

// Places station si and every station of its name not placed yet.
void CLavoro::Posiziona(int si, const TPosizione& pos)
{
    Colloca(si, pos);
    const std::string& nome = Esiti[si].Sta->NomeRef();
    if (nome.empty())
        return;
    for (int other : StaPerNome[nome])
        if (!Esiti[other].Coord)
            Colloca(other, pos);
}

void CLavoro::Colloca(int si, const TPosizione& pos)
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
    if (p->NomeRef().empty())
        return false;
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

// Computes the points of an oriented station (in 3-D when it has a height,
// else or when a point's height difference is unknown in plane); stations not
// yet placed take the coordinates of the first observation of their name.
void CLavoro::CalcolaPunti(int si)
{
    const CCalcStazioni::TEsito& st = Esiti[si];
    const bool threeD = EstValido(st.Sta->GetCoordZ());
    const int n = Lib.GetPunArSize(st.Job, st.Ind);
    for (int k = 0; k < n; ++k) {
        CPun* p = Lib.GetPunAt(st.Job, st.Ind, k);
        p->CalcolaCoordAssolute(threeD, Calc);
        // Without a height difference (instrument or target height missing)
        // the point keeps its plane coordinates.
        if (threeD && !p->EstValidoXY())
            p->CalcolaCoordAssolute(false, Calc);
        if (!p->EstValidoXY() || p->NomeRef().empty())
            continue;
        const auto t = StaPerNome.find(p->NomeRef());
        if (t != StaPerNome.end() && !t->second.empty() && !Esiti[t->second.front()].Coord)
            Posiziona(t->second.front(), {p->GetCoordX(), p->GetCoordY(), p->GetCoordZ()});
    }
}

bool CLavoro::Esegui()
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
    // Unnamed stations are no known point: they are placed by their place only.
    for (int si = 0; si < nSta; ++si)
        if (!Esiti[si].Sta->NomeRef().empty())
            StaPerNome[Esiti[si].Sta->GetNome()].push_back(si);
    bool notoInVista = false;
    for (int si = 0; si < nSta; ++si) {
        const int n = Lib.GetPunArSize(Esiti[si].Job, Esiti[si].Ind);
        for (int k = 0; k < n; ++k) {
            const std::string& nome = Lib.GetPunAt(Esiti[si].Job, Esiti[si].Ind, k)->NomeRef();
            if (nome.empty())
                continue;
            const bool noto = Noti.count(nome) != 0;
            notoInVista = notoInVista || noto;
            if (noto || StaPerNome.count(nome))
                Osservazioni[nome].emplace_back(si, k);
        }
    }
    for (const auto& [nome, noto] : Noti)
        if (!nome.empty())
            Riferimenti.emplace(nome, TPosizione{noto.X, noto.Y, noto.Z});

    for (int si = 0; si < nSta; ++si)
        if (const CCalcStazioni::TNoto* n = NotoDi(si); n && !Esiti[si].Coord)
            Colloca(si, {n->X, n->Y, n->Z});
    // A station of a name given but placed by its place still places the others of its name.
    for (int si = 0; si < nSta; ++si)
        if (Esiti[si].Coord)
            Posiziona(si, {Esiti[si].Sta->GetCoordX(), Esiti[si].Sta->GetCoordY(), Esiti[si].Sta->GetCoordZ()});
    // Nothing of the book is known: the first station is the origin of a
    // free local frame, oriented at 0 gon.
    const bool locale = nSta > 0 && DaFare.empty() && !notoInVista;
    if (locale) {
        Posiziona(0, {0.0, 0.0, 0.0});
        Orienta(0, 0.0, CCalcStazioni::EOrient::Zero);
        CalcolaPunti(0);
    }
    for (;;) {
        while (!DaFare.empty()) {
            const int si = DaFare.back();
            DaFare.pop_back();
            CCalcStazioni::TEsito& st = Esiti[si];
            CSta* s = st.Sta;
            if (!st.Orientata) {
                const CCalcStazioni::TNoto* n = NotoDi(si);
                if (n && n->Az && EstValido(*n->Az)) {
                    Orienta(si, *n->Az, CCalcStazioni::EOrient::Dato);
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
            if (s->NomeRef().empty() ||
                !Riferimenti.emplace(s->GetNome(), TPosizione{s->GetCoordX(), s->GetCoordY(), s->GetCoordZ()}).second)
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
    // Points of stations left without orientation keep no coordinates from
    // an earlier computation.
    for (CCalcStazioni::TEsito& e : Esiti) {
        e.Locale = locale && e.Coord;
        if (!e.Orientata)
            for (int k = 0, n = Lib.GetPunArSize(e.Job, e.Ind); k < n; ++k)
                Lib.GetPunAt(e.Job, e.Ind, k)->AnnullaCoor();
    }
    return locale;
}

}  // namespace

int CCalcStazioni::GetNuSta() const
{
    int n = 0;
    for (int j = 0; j < Lib.GetJobArSize(); ++j)
        n += Lib.GetStaArSize(j);
    return n;
}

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
    SistemaLocale = CLavoro(Lib, noti, NotiPos, Esiti).Esegui();
}
