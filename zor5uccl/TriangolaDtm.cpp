// SPDX-License-Identifier: MIT
// Vertices from points, filters, constraints and the triangulation of a model.
#include "TriangolaDtm.h"

#include "OrdinaChiavi.h"
#include "Triangolatore.h"

#include <zor2calc.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <new>
#include <system_error>
#include <thread>

int32_t UnisciPuntiInVrt(const std::vector<TCoVrt>& punti, CTri& tri, int thread)
{
    // A point's place is its x and y rounded to the millimetre: the keys
    // hold them in millimetres, round(1000 v), which for coordinates within
    // DTM_MAX_COORD are whole numbers below 2^53 in the order and with the
    // equalities of ArrotondatoAtDec(v, 3) (their thousandths), without the
    // division.
    struct Chiave {
        double rx, ry;
        int32_t i;
    };
    // The keys on the threads (each its own run of points), the skipped
    // points then squeezed out in order.
    const size_t m = std::min(punti.size(), static_cast<size_t>(DTM_MAX_VERTICI));
    const int nThread = ThreadTerreno(thread, m);
    const size_t blocchi = nThread <= 1 ? 1 : 4 * static_cast<size_t>(nThread);
    VettoreGrezzo<Chiave> k(m);
    PerOgniCompito(nThread, blocchi, [&](size_t b) {
        size_t da = 0, a = 0;
        Blocco(m, blocchi, b, da, a);
        for (size_t i = da; i < a; ++i) {
            const TCoVrt& p = punti[i];
            if (!EstValido(p.x) || !EstValido(p.y) || std::fabs(p.x) > DTM_MAX_COORD || std::fabs(p.y) > DTM_MAX_COORD)
                k[i] = {0, 0, -1};
            else
                k[i] = {std::round(p.x * 1000.0), std::round(p.y * 1000.0), static_cast<int32_t>(i)};
        }
    });
    std::erase_if(k, [](const Chiave& c) { return c.i < 0; });
    auto scartati = static_cast<int32_t>(m - k.size());
    if (punti.size() > static_cast<size_t>(DTM_MAX_VERTICI))
        scartati += static_cast<int32_t>(std::min<size_t>(punti.size() - DTM_MAX_VERTICI, INT32_MAX));
    OrdinaPerSecchi(k, [](const Chiave& c) { return c.rx; }, [](const Chiave& a, const Chiave& b) {
        return a.rx < b.rx || (a.rx == b.rx && (a.ry < b.ry || (a.ry == b.ry && a.i < b.i)));
    }, nThread);
    // The runs of one place (equal keys) become one vertex each. The keys
    // are cut into blocks whose starts are moved on to the start of a run,
    // so that no run is split; each block counts its runs, then writes its
    // vertices from its own first place on.
    const size_t nk = k.size();
    auto stessoPosto = [&](size_t a, size_t b) { return k[a].rx == k[b].rx && k[a].ry == k[b].ry; };
    std::vector<size_t> inizioBlocco(blocchi + 1, nk);
    for (size_t b = 0; b < blocchi; ++b) {
        size_t da = 0, a = 0;
        Blocco(nk, blocchi, b, da, a);
        while (da > 0 && da < nk && stessoPosto(da, da - 1))
            ++da;
        inizioBlocco[b] = da;
    }
    std::vector<size_t> primoVrt(blocchi + 1, 0);
    PerOgniCompito(nThread, blocchi, [&](size_t b) {
        size_t n = 0;
        for (size_t a = inizioBlocco[b]; a < inizioBlocco[b + 1]; ++a)
            n += a == inizioBlocco[b] || !stessoPosto(a, a - 1);
        primoVrt[b + 1] = n;
    });
    std::partial_sum(primoVrt.begin(), primoVrt.end(), primoVrt.begin());
    tri.Annulla();
    auto& vrt = tri.Vertici();
    vrt.resize(primoVrt[blocchi]);
    std::vector<int32_t> sorgenti(primoVrt[blocchi]);
    PerOgniCompito(nThread, blocchi, [&](size_t blocco) {
        // The points are read in key order, scattered over memory: each is
        // asked for some way ahead so that its cache line is there when its
        // turn comes.
        constexpr size_t kAnticipo = 16;
        const size_t fine = inizioBlocco[blocco + 1];
        size_t w = primoVrt[blocco];
        for (size_t a = inizioBlocco[blocco]; a < fine;) {
            if (a + kAnticipo < fine)
                __builtin_prefetch(&punti[static_cast<size_t>(k[a + kAnticipo].i)]);
            size_t b = a + 1;
            while (b < fine && stessoPosto(b, a))
                ++b;
            const TCoVrt& primo = punti[static_cast<size_t>(k[a].i)];
            double sx = 0, sy = 0, sz = 0;
            int32_t nz = 0;
            bool xUguali = true, yUguali = true;
            for (size_t j = a; j < b; ++j) {
                const TCoVrt& p = punti[static_cast<size_t>(k[j].i)];
                sx += p.x;
                sy += p.y;
                xUguali = xUguali && p.x == primo.x;
                yUguali = yUguali && p.y == primo.y;
                if (EstValido(p.z)) {
                    sz += p.z;
                    ++nz;
                }
            }
            const auto n = static_cast<double>(b - a);
            vrt[w] = {xUguali ? primo.x : sx / n, yUguali ? primo.y : sy / n, nz > 0 ? sz / nz : VAL_NON_VALIDO};
            // Points of one place are keyed in list order: the vertex keeps the first.
            sorgenti[w++] = k[a].i;
            a = b;
        }
    });
    tri.Sorgenti() = std::move(sorgenti);
    return scartati;
}

namespace {

// The point-in-contour indexes of a contour set.
std::vector<CCntIndice> Indici(const CCnt& cnt)
{
    std::vector<CCntIndice> r;
    r.reserve(cnt.NumContorni());
    for (size_t c = 0; c < cnt.NumContorni(); ++c) {
        const auto& v = cnt.Contorno(c);
        std::vector<double> x(v.size()), y(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            x[i] = v[i].x;
            y[i] = v[i].y;
        }
        r.emplace_back(x.data(), y.data(), x.size());
    }
    return r;
}

bool DentroUnBuco(const std::vector<CCntIndice>& buchi, double x, double y)
{
    for (const auto& b : buchi)
        if (b.Posizione(x, y) == TPosCnt::Dentro)
            return true;
    return false;
}

bool DentroOSuUnContorno(const std::vector<CCntIndice>& contorni, double x, double y)
{
    for (const auto& c : contorni)
        if (c.Posizione(x, y) != TPosCnt::Fuori)
            return true;
    return false;
}

// Vertices by cells of 1 mm, sorted by cell: the first vertex (lowest index)
// closer than 1 mm (squared distance below 1e-6) to a point.
class IndiceVrt {
public:
    explicit IndiceVrt(const std::vector<TCoVrt>& v) : v_(v)
    {
        celle_.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            celle_.push_back({Cella(v[i].x), Cella(v[i].y), static_cast<int32_t>(i)});
        std::sort(celle_.begin(), celle_.end(), [](const Voce& a, const Voce& b) {
            return a.cx < b.cx || (a.cx == b.cx && (a.cy < b.cy || (a.cy == b.cy && a.i < b.i)));
        });
    }
    int32_t Trova(double x, double y) const
    {
        int32_t best = -1;
        const int64_t cx = Cella(x), cy = Cella(y);
        for (int64_t i = cx - 1; i <= cx + 1; ++i) {
            auto it = std::lower_bound(celle_.begin(), celle_.end(), Voce{i, cy - 1, -1}, [](const Voce& a, const Voce& b) {
                return a.cx < b.cx || (a.cx == b.cx && a.cy < b.cy);
            });
            for (; it != celle_.end() && it->cx == i && it->cy <= cy + 1; ++it) {
                const TCoVrt& p = v_[static_cast<size_t>(it->i)];
                const double dx = p.x - x, dy = p.y - y;
                if (dx * dx + dy * dy < 1e-6 && (best < 0 || it->i < best))
                    best = it->i;
            }
        }
        return best;
    }

private:
    struct Voce {
        int64_t cx, cy;
        int32_t i;
    };
    static int64_t Cella(double v) { return static_cast<int64_t>(std::floor(v * 1000.0)); }
    const std::vector<TCoVrt>& v_;
    std::vector<Voce> celle_;
};

}  // namespace

TEsitoTri TriangolaDtm(CDtm& dtm, const std::function<void(int)>& progresso, int thread)
{
    TEsitoTri esito;
    CTri& m = dtm.tri;
    m.Triangoli().clear();
    if (m.NumVrt() == 0) {
        esito.risultato = TRI_NESSUN_VRT;
        return esito;
    }
    const COpzTri& o = dtm.opzTri;
    const auto buchi = Indici(dtm.buchi);
    const auto contorni = Indici(dtm.contorni);

    // Vertex filters, in one compaction pass.
    if ((o.filtraVrtInBuchi && !buchi.empty()) || (o.filtraVrtFuoriCnt && !contorni.empty())) {
        auto& v = m.Vertici();
        auto& s = m.Sorgenti();
        const bool conSorgenti = s.size() == v.size();
        size_t w = 0;
        for (size_t i = 0; i < v.size(); ++i) {
            const bool via = (o.filtraVrtInBuchi && DentroUnBuco(buchi, v[i].x, v[i].y)) ||
                             (o.filtraVrtFuoriCnt && !contorni.empty() && !DentroOSuUnContorno(contorni, v[i].x, v[i].y));
            if (!via) {
                if (conSorgenti)
                    s[w] = s[i];
                v[w++] = v[i];
            }
        }
        esito.vrtScartati = static_cast<int32_t>(v.size() - w);
        v.resize(w);
        s.resize(conSorgenti ? w : 0);
    }
    esito.vertici = m.NumVrt();

    // Constraints: breakline segments and the sides of holes and boundaries.
    std::vector<std::pair<int32_t, int32_t>> vincoli;
    const bool conVnc = o.usaVnc && dtm.vnc.NumPolilinee() > 0;
    const bool conBuchi = o.filtraTriInBuchi && dtm.buchi.NumContorni() > 0;
    const bool conCnt = o.filtraTriFuoriCnt && dtm.contorni.NumContorni() > 0;
    if (conVnc || conBuchi || conCnt) {
        const IndiceVrt indice(m.Vertici());
        auto aggiungi = [&](const std::vector<TCoVrt>& pol) {
            for (size_t i = 1; i < pol.size(); ++i) {
                const int32_t a = indice.Trova(pol[i - 1].x, pol[i - 1].y);
                const int32_t b = indice.Trova(pol[i].x, pol[i].y);
                if (a < 0 || b < 0)
                    ++esito.latiSenzaVertice;
                else if (a != b)
                    vincoli.emplace_back(a, b);
            }
        };
        if (conVnc)
            for (size_t i = 0; i < dtm.vnc.NumPolilinee(); ++i)
                aggiungi(dtm.vnc.Polilinea(i));
        if (conBuchi)
            for (size_t i = 0; i < dtm.buchi.NumContorni(); ++i)
                aggiungi(dtm.buchi.Contorno(i));
        if (conCnt)
            for (size_t i = 0; i < dtm.contorni.NumContorni(); ++i)
                aggiungi(dtm.contorni.Contorno(i));
    }
    esito.vincoli = static_cast<int32_t>(vincoli.size());

    const size_t nv = static_cast<size_t>(m.NumVrt());
    const int nThreadVrt = ThreadTerreno(thread, nv);
    const size_t blocchiVrt = nThreadVrt <= 1 ? 1 : 4 * static_cast<size_t>(nThreadVrt);
    std::vector<double> xy(2 * nv);
    PerOgniCompito(nThreadVrt, blocchiVrt, [&](size_t blocco) {
        size_t da = 0, fino = 0;
        Blocco(nv, blocchiVrt, blocco, da, fino);
        for (size_t i = da; i < fino; ++i) {
            xy[2 * i] = m.Vertici()[i].x;
            xy[2 * i + 1] = m.Vertici()[i].y;
        }
    });
    CTriangolatore t(std::move(xy));
    t.SetVincoli(std::move(vincoli));
    t.SetThread(thread);
    if (progresso)
        t.SetProgresso([&](int p) { progresso(p * 9 / 10); });
    // While the insertion runs on this thread, another makes the model's
    // triangle list as long as it can become (2n - 5 triangles for n
    // vertices, constraints adding none), so that the kernel's first touch
    // of its pages and their filling are off the insertion's path; it is cut
    // down to the triangles kept below. Nothing in it depends on the
    // insertion, so the triangles are the same with it or without it.
    std::vector<TTriangolo> pronti;
    bool prontiOk = false;
    {
        std::jthread prepara;
        if (nv > 3 && ThreadTerreno(thread, nv) > 1) {
            try {
                prepara = std::jthread([&pronti, &prontiOk, nv] {
                    try {
                        pronti.resize(2 * nv - 5);
                        prontiOk = true;
                    } catch (const std::bad_alloc&) {
                        pronti = std::vector<TTriangolo>();   // made below on this thread, as without it
                    }
                });
            } catch (const std::system_error&) {
                // no thread to be had: the list is made below
            }
        }
        esito.risultato = t.Esegui();
    }   // joined here
    esito.vincoliMancanti = t.NumVincoliMancanti();
    if (esito.risultato != TRI_OK)
        return esito;

    // Clockwise triangles: (a, b, c) counter-clockwise becomes (a, c, b), so
    // side 0 (a→c) is half-edge 2 reversed, side 1 (c→b) half-edge 1, side 2
    // (b→a) half-edge 0. Triangles the filters drop are left out in the same
    // pass and the neighbours renumbered.
    const auto nt = static_cast<int32_t>(t.NumTri());
    const auto& tv = t.Triangoli();
    // Without filters every triangle keeps its number and no renumbering
    // table is made.
    const bool filtraBuchi = o.filtraTriInBuchi && !buchi.empty();
    const bool filtraCnt = o.filtraTriFuoriCnt && !contorni.empty();
    const bool filtra = filtraBuchi || filtraCnt;
    std::vector<int32_t> nuovo(filtra ? static_cast<size_t>(nt) : 0, -1);
    int32_t tenuti = filtra ? 0 : nt;
    for (int32_t i = 0; filtra && i < nt; ++i) {
        double gx = 0, gy = 0;
        for (int k = 0; k < 3; ++k) {
            gx += m.Vertici()[static_cast<size_t>(tv[static_cast<size_t>(3 * i + k)])].x;
            gy += m.Vertici()[static_cast<size_t>(tv[static_cast<size_t>(3 * i + k)])].y;
        }
        gx /= 3;
        gy /= 3;
        if ((filtraBuchi && DentroUnBuco(buchi, gx, gy)) || (filtraCnt && !DentroOSuUnContorno(contorni, gx, gy)))
            continue;
        nuovo[static_cast<size_t>(i)] = tenuti++;
    }
    // Triangle i goes to its place (nuovo[i] when filtered): runs of
    // triangles on the threads.
    auto& out = m.Triangoli();
    if (prontiOk && pronti.size() >= static_cast<size_t>(tenuti)) {
        out = std::move(pronti);
        out.resize(static_cast<size_t>(tenuti));
    } else {
        out.assign(static_cast<size_t>(tenuti), TTriangolo());
    }
    static constexpr int kSemilato[3] = {2, 1, 0};
    const int nThread = ThreadTerreno(thread, static_cast<size_t>(nt));
    const size_t blocchi = nThread <= 1 ? 1 : 4 * static_cast<size_t>(nThread);
    PerOgniCompito(nThread, blocchi, [&](size_t blocco) {
        size_t da = 0, fino = 0;
        Blocco(static_cast<size_t>(nt), blocchi, blocco, da, fino);
        for (auto i = static_cast<int32_t>(da); i < static_cast<int32_t>(fino); ++i) {
            const int32_t j = filtra ? nuovo[static_cast<size_t>(i)] : i;
            if (j < 0)
                continue;
            TTriangolo& r = out[static_cast<size_t>(j)];
            const int32_t a = tv[static_cast<size_t>(3 * i)], b = tv[static_cast<size_t>(3 * i + 1)],
                          c = tv[static_cast<size_t>(3 * i + 2)];
            r.v = {a, c, b};
            for (int k = 0; k < 3; ++k) {
                const int32_t n = t.Vicino(i, kSemilato[k]);
                r.adj[static_cast<size_t>(k)] = n < 0 || !filtra ? n : nuovo[static_cast<size_t>(n)];
            }
        }
    });
    esito.triScartati = nt - tenuti;
    esito.triangoli = tenuti;
    if (progresso)
        progresso(100);
    return esito;
}
