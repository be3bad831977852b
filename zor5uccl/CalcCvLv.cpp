// SPDX-License-Identifier: MIT
// Contour lines: levels, cutting, chaining, thinning, fitting, checking.
#include "CalcCvLv.h"

#include <zor4dscl.h>
#include "Parallelo.h"
#include "SplineTensione.h"

#include <zor0util.h>
#include <zor2cden.h>
#include <zor4dgcl.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <memory>
#include <numeric>

namespace {
constexpr double kTol = 1e-7;          // heights within this of a level are on it
constexpr double kDistMinQuad = 1e-6;  // thinning: squared distance between kept points
constexpr double kSigmaMax = 50.0;     // stiffest tension the check may reach

// EstValido, here where the compiler sees it: the samples of the fitted
// intervals test every value they make, and a call into the utility
// library for each would cost more than the test.
inline bool Valido(double v)
{
    return std::isfinite(v) && v < LIM_NON_VALIDO;
}
}  // namespace

double IrrigidisciTensione(double sigma)
{
    const double a = std::fabs(sigma);
    const double nuova = std::min(kSigmaMax, a == 0.0 ? 1.0 : 2.0 * a);
    return sigma < 0 ? -nuova : nuova;
}

namespace {

// An end of a piece of contour at its node: a vertex on the level (key
// 2v+1) or the crossing of an edge (key 2(lo·2^b + hi), b the bits of a
// vertex index).
struct Capo {
    uint64_t chiave;
    int32_t pezzo;
    int32_t lato;   // 0 or 1
};

// Sorts the ends by key, then piece. They are made in piece order and no
// piece has both ends at one node, so a stable sort by key alone gives that
// order: a radix sort, 11 bits a pass, over the bits the keys (at most
// `massima`) can have.
// `altro` and `conti` are room the sort may use (kept by the caller from one
// call to the next).
void OrdinaCapi(std::vector<Capo>& capi, uint64_t massima, std::vector<Capo>& altro, std::vector<uint32_t>& conti)
{
    if (capi.size() < 256) {
        std::sort(capi.begin(), capi.end(), [](const Capo& a, const Capo& b) {
            return a.chiave < b.chiave || (a.chiave == b.chiave && a.pezzo < b.pezzo);
        });
        return;
    }
    constexpr int kBit = 11;
    constexpr size_t kSecchi = size_t{1} << kBit;
    const int passi = (std::bit_width(massima) + kBit - 1) / kBit;
    altro.resize(capi.size());
    conti.resize(kSecchi);
    for (int p = 0; p < passi; ++p) {
        const int spost = p * kBit;
        std::fill(conti.begin(), conti.end(), 0);
        for (const Capo& c : capi)
            ++conti[(c.chiave >> spost) & (kSecchi - 1)];
        uint32_t w = 0;
        for (uint32_t& c : conti) {
            const uint32_t n = c;
            c = w;
            w += n;
        }
        for (const Capo& c : capi)
            altro[conti[(c.chiave >> spost) & (kSecchi - 1)]++] = c;
        capi.swap(altro);
    }
}

}  // namespace

// The lists a level is cut and chained in, kept by a block of levels from
// one level to the next so that each level does not allocate them afresh.
struct CCalcCvLv::TLavoro {
    std::vector<Capo> capi, altro, partenze;
    std::vector<uint32_t> conti;
    std::vector<std::array<int32_t, 2>> pezzi;
    std::vector<double> nx, ny, x, y;
    std::vector<int32_t> inizio, incidenti, catena, davanti;
    std::vector<char> vivo;
};

CCalcCvLv::CCalcCvLv(CDtm& dtm, CDisDtm* dis, CLumaEng* eng) : dtm_(dtm), dis_(dis), eng_(eng) {}

bool CCalcCvLv::Esegui()
{
    if (dtm_.tri.NumVrt() == 0)
        return false;
    if (eng_) {
        eng_->StopExecuteCommand();
        eng_->DeselectAllEnt();
    }
    if (dtm_.cvlv.NumCvLv() > 0 && !DgclMessageQuestionYes(10646, 10643))
        return false;
    if (!FDlgOpzCreazCvLv(dtm_.opzCvLv))
        return false;
    if (eng_)
        eng_->BeginEvent();
    CIntfcProgessCalc progresso(DgclGetString(10653));
    const TEsitoCvLv esito = Calcola([&](int p) { progresso.Avanza(p); });
    if (!esito.ok)
        DgclMessageBoxOk(esito.errore, 10643);
    if (dis_) {
        dis_->DelAllCvLv();
        dis_->AddAllCvLv();
    }
    dtm_.SetModificato();
    if (eng_)
        eng_->EndEvent();
    return esito.ok;
}

TEsitoCvLv CCalcCvLv::Calcola(const std::function<void(int)>& progresso, int thread)
{
    TEsitoCvLv esito;
    dtm_.cvlv.AnnullaTutto();
    chiediAggiusta_ = true;
    aggiustaConsentito_ = false;
    avvisaLimite_ = true;
    const double e = dtm_.opzCvLv.equidistanza;
    if (!std::isfinite(e) || !(e > 0.0)) {
        esito.errore = "Equidistanza non valida: deve essere un numero maggiore di zero.";
        return esito;
    }
    const CTri& m = dtm_.tri;
    const auto nt = static_cast<size_t>(m.NumTri());
    const int nThread = ThreadTerreno(thread, nt);
    usabile_.assign(nt, 0);
    // The large arrays are left unset here and first written on the threads.
    auto z3 = std::make_unique_for_overwrite<double[]>(3 * nt);
    // The heights of the triangles in runs on the threads, each run keeping
    // its extremes and how many usable triangles it has; put together in
    // run order they are what one pass over all would find.
    struct Parziale {
        double zmin = VAL_NON_VALIDO, zmax = -VAL_NON_VALIDO, ampiezza = 0;
        size_t usabili = 0;
    };
    const size_t blocchiTri = nThread <= 1 ? 1 : 4 * static_cast<size_t>(nThread);
    std::vector<Parziale> parziali(blocchiTri);
    PerOgniCompito(nThread, blocchiTri, [&](size_t blocco) {
        size_t da = 0, a = 0;
        Blocco(nt, blocchiTri, blocco, da, a);
        Parziale& r = parziali[blocco];
        for (size_t t = da; t < a; ++t) {
            if (t + 8 < a) {
                // The vertices of a triangle a few ahead, fetched while this
                // one is read: they are scattered over the model.
                for (const int32_t v : m.Tri(static_cast<int32_t>(t + 8)).v)
                    __builtin_prefetch(&m.Vrt(v));
            }
            const TTriangolo& tr = m.Tri(static_cast<int32_t>(t));
            bool validi = true;
            double lo = VAL_NON_VALIDO, hi = -VAL_NON_VALIDO;
            for (size_t k = 0; k < 3; ++k) {
                const double z = m.Vrt(tr.v[k]).z;
                z3[3 * t + k] = z;
                validi = validi && Valido(z);
                lo = std::min(lo, z);
                hi = std::max(hi, z);
            }
            if (!validi || !(hi > lo))
                continue;   // not usable: no contour crosses it
            usabile_[t] = 1;
            r.zmin = std::min(r.zmin, lo);
            r.zmax = std::max(r.zmax, hi);
            r.ampiezza = std::max(r.ampiezza, hi - lo);
            ++r.usabili;
        }
    });
    double zmin = VAL_NON_VALIDO, zmax = -VAL_NON_VALIDO, ampiezza = 0;
    size_t nUsabili = 0;
    for (const Parziale& r : parziali) {
        zmin = std::min(zmin, r.zmin);
        zmax = std::max(zmax, r.zmax);
        ampiezza = std::max(ampiezza, r.ampiezza);
        nUsabili += r.usabili;
    }
    if (!dtm_.visTri && !dtm_.visVnc && !dtm_.visCvLv && !dtm_.visCnt)
        dtm_.visCvLv = true;
    if (nUsabili == 0) {
        esito.ok = true;
        return esito;
    }
    // Levels k·e from the first not below zmin (within the tolerance) to the
    // last not above zmax.
    const double k0 = std::ceil((zmin - kTol) / e);
    const double k1 = std::floor((zmax + kTol) / e);
    if (!(k1 - k0 < static_cast<double>(CVLV_MAX_LIVELLI))) {
        esito.errore = "Troppi livelli per l'equidistanza scelta: aumentarla.";
        return esito;
    }
    const auto nLivelli = static_cast<int64_t>(k1 - k0) + 1;
    const auto nLiv = static_cast<size_t>(nLivelli);
    auto quota = [&](size_t k) { return (k0 + static_cast<double>(k)) * e; };
    // Each usable triangle joins the levels at the first one whose plane
    // reaches its lowest height (within the tolerance): nLiv when none does.
    // The triangles are laid out level by level, in index order within a
    // level (a counting sort on the threads: counted per run, then written
    // by each run at its places), so that the levels read them in sequence.
    auto ingresso = std::make_unique_for_overwrite<int32_t[]>(nt);
    std::vector<std::vector<size_t>> conti(blocchiTri);
    PerOgniCompito(nThread, blocchiTri, [&](size_t blocco) {
        size_t da = 0, a = 0;
        Blocco(nt, blocchiTri, blocco, da, a);
        std::vector<size_t>& c = conti[blocco];
        c.assign(nLiv + 1, 0);
        for (size_t t = da; t < a; ++t) {
            ingresso[t] = -1;
            if (!usabile_[t])
                continue;
            const double* z = &z3[3 * t];
            const double lo = std::min(z[0], std::min(z[1], z[2]));
            const double stima = std::ceil((lo - kTol) / e) - k0;
            size_t j = stima <= 0 ? 0 : (stima >= static_cast<double>(nLiv) ? nLiv : static_cast<size_t>(stima));
            while (j > 0 && lo <= quota(j - 1) + kTol)
                --j;
            while (j < nLiv && lo > quota(j) + kTol)
                ++j;
            ingresso[t] = static_cast<int32_t>(j);
            ++c[j];
        }
    });
    std::vector<size_t> inizioLiv(nLiv + 1, 0);
    {
        size_t w = 0;
        for (size_t j = 0; j < nLiv; ++j) {
            inizioLiv[j] = w;
            for (std::vector<size_t>& c : conti) {
                const size_t n = c[j];
                c[j] = w;
                w += n;
            }
        }
        inizioLiv[nLiv] = w;
    }
    auto perLivelloTri = std::make_unique_for_overwrite<TTriLivello[]>(inizioLiv[nLiv]);
    // The triangles that reach kSalto levels or more past the one they join
    // (few: the tall ones), with their highest height and their place in
    // the layout, listed on the threads and put in layout order: a block of
    // levels looks for its first level's triangles among the kSalto levels
    // before it and among these, instead of in every level its widest
    // triangle could span.
    constexpr size_t kSalto = 8;
    struct TAlto {
        double alta;
        size_t posto;
    };
    std::vector<std::vector<TAlto>> altiPer(blocchiTri);
    PerOgniCompito(nThread, blocchiTri, [&](size_t blocco) {
        size_t da = 0, a = 0;
        Blocco(nt, blocchiTri, blocco, da, a);
        std::vector<size_t>& c = conti[blocco];
        for (size_t t = da; t < a; ++t) {
            const int32_t j = ingresso[t];
            if (j < 0 || static_cast<size_t>(j) == nLiv)
                continue;
            const size_t posto = c[size_t(j)]++;
            TTriLivello& r = perLivelloTri[posto];
            const TTriangolo& tr = m.Tri(static_cast<int32_t>(t));
            for (size_t k = 0; k < 3; ++k) {
                r.z[k] = z3[3 * t + k];
                r.v[k] = tr.v[k];
            }
            r.t = static_cast<int32_t>(t);
            const double alta = r.Alta();
            if (size_t(j) + kSalto < nLiv && alta >= quota(size_t(j) + kSalto) - kTol)
                altiPer[blocco].push_back({alta, posto});
        }
    });
    std::vector<TAlto> alti;
    for (std::vector<TAlto>& v : altiPer) {
        alti.insert(alti.end(), v.begin(), v.end());
        v = {};
    }
    std::sort(alti.begin(), alti.end(), [](const TAlto& p, const TAlto& q) { return p.posto < q.posto; });
    z3.reset();
    ingresso.reset();
    conti = {};
    // The levels in blocks of consecutive ones, each block's triangles found
    // afresh at its first level and then carried from level to level: the
    // triangles whose range holds the level, in index order. The triangles
    // that leave are removed in place, the ones that join (already in index
    // order) are merged in.
    const size_t blocchi = nThread <= 1 ? 1 : std::min<size_t>(nLiv, 8 * static_cast<size_t>(nThread));
    std::vector<std::vector<std::vector<TPronta>>> perBlocco(blocchi);
    const std::thread::id chiamante = std::this_thread::get_id();
    std::atomic<size_t> finiti{0};
    const auto perIndice = [](const TTriLivello& p, const TTriLivello& q) { return p.t < q.t; };
    PerOgniCompito(nThread, blocchi, [&](size_t b) {
        size_t da = 0, a = 0;
        Blocco(nLiv, blocchi, b, da, a);
        if (a == da)
            return;
        auto& livelli = perBlocco[b];
        livelli.resize(a - da);
        std::vector<TTriLivello> attivi;
        TLavoro lavoro;
        // A triangle whose lowest height is below the block's first level by
        // more than the widest range (and a margin for its rounding) ends
        // below that level: the search starts at the first level whose
        // plane reaches that far, past all of them.
        const double soglia = quota(da) - kTol - (2.0 * ampiezza + 1.0);
        size_t primo = da;
        while (primo > 0 && quota(primo - 1) + kTol >= soglia)
            --primo;
        // A triangle that joins before level da − kSalto and reaches level da
        // reaches kSalto levels past the one it joins (the levels' heights
        // grow with their number): it is among the tall ones.
        primo = std::max(primo, da > kSalto ? da - kSalto : 0);
        {
            const double L = quota(da);
            for (size_t i = inizioLiv[primo]; i < inizioLiv[da + 1]; ++i)
                if (perLivelloTri[i].Alta() >= L - kTol)
                    attivi.push_back(perLivelloTri[i]);
            for (const TAlto& r : alti) {
                if (r.posto >= inizioLiv[primo])
                    break;
                if (r.alta >= L - kTol)
                    attivi.push_back(perLivelloTri[r.posto]);
            }
            std::sort(attivi.begin(), attivi.end(), perIndice);
            Livello(L, attivi, lavoro, livelli[0]);
            if (blocchi == 1 && progresso && (da % 6 == 0))
                progresso(static_cast<int>(100 * static_cast<int64_t>(da) / nLivelli));
        }
        for (size_t k = da + 1; k < a; ++k) {
            const double L = quota(k);
            attivi.erase(std::remove_if(attivi.begin(), attivi.end(),
                                        [&](const TTriLivello& r) { return r.Alta() < L - kTol; }),
                         attivi.end());
            const auto vecchi = static_cast<std::ptrdiff_t>(attivi.size());
            for (size_t i = inizioLiv[k]; i < inizioLiv[k + 1]; ++i)
                if (perLivelloTri[i].Alta() >= L - kTol)
                    attivi.push_back(perLivelloTri[i]);
            std::inplace_merge(attivi.begin(), attivi.begin() + vecchi, attivi.end(), perIndice);
            Livello(L, attivi, lavoro, livelli[k - da]);
            if (blocchi == 1 && progresso && (k % 6 == 0))
                progresso(static_cast<int>(100 * static_cast<int64_t>(k) / nLivelli));
        }
        const size_t f = finiti.fetch_add(1) + 1;
        if (blocchi > 1 && progresso && std::this_thread::get_id() == chiamante)
            progresso(static_cast<int>(90 * f / blocchi));
    });
    livelloDi_.clear();
    postoDi_.clear();
    rifatta_.clear();
    incroci_.clear();
    campionate_.clear();
    perLivelloN_.assign(static_cast<size_t>(nLivelli), 0);
    {
        std::vector<const std::vector<TPronta>*> perLivello(static_cast<size_t>(nLivelli));
        for (size_t b = 0; b < blocchi; ++b) {
            size_t da = 0, a = 0;
            Blocco(static_cast<size_t>(nLivelli), blocchi, b, da, a);
            for (size_t k = da; k < a; ++k) {
                perLivello[k] = &perBlocco[b][k - da];
                perLivelloN_[k] = static_cast<int32_t>(perLivello[k]->size());
            }
        }
        if (dtm_.opzCvLv.verificaSpline)
            IncrociIniziali(perLivello, nThread);
    }
    // Stored in level order by this thread: the check against the level
    // below sees what the one-thread run would.
    for (size_t b = 0; b < blocchi; ++b) {
        size_t da = 0, a = 0;
        Blocco(static_cast<size_t>(nLivelli), blocchi, b, da, a);
        for (size_t k = da; k < a; ++k) {
            esito.livelli.push_back({(k0 + static_cast<double>(k)) * e, 0, 0, 0, 0});
            int32_t posto = 0;
            for (TPronta& p : perBlocco[b][k - da])
                Memorizza(std::move(p), esito, static_cast<int32_t>(k), posto++);
        }
        perBlocco[b] = {};
    }
    livelloDi_ = {};
    postoDi_ = {};
    rifatta_ = {};
    incroci_ = {};
    campionate_.clear();
    esito.ok = true;
    if (progresso)
        progresso(100);
    return esito;
}

void CCalcCvLv::Livello(double L, const std::vector<TTriLivello>& attivi, TLavoro& w,
                        std::vector<TPronta>& pronte) const
{
    const CTri& m = dtm_.tri;
    // The bits of a vertex index: an edge's key holds its two vertices side
    // by side, so that they come back by a shift and a mask.
    const int bitV = std::max(1, static_cast<int>(std::bit_width(static_cast<uint64_t>(std::max(m.NumVrt(), 1)) - 1)));
    const uint64_t maschera = (uint64_t{1} << bitV) - 1;
    // Nodes: a vertex on the level (key 2v+1) or the crossing of an edge
    // (key 2(lo·2^b + hi)); pieces join two nodes.
    auto& capi = w.capi;
    auto& pezzi = w.pezzi;
    capi.clear();
    pezzi.clear();
    auto sopra = [&](double z) { return z > L + kTol ? 1 : (z < L - kTol ? -1 : 0); };
    for (const TTriLivello& r : attivi) {
        const int32_t t = r.t;
        uint64_t punti[3];
        int n = 0;
        int sulLivello = 0;
        const double* z = r.z;
        for (int k = 0; k < 3; ++k) {
            const int32_t a = r.v[k], b = r.v[(k + 1) % 3];
            const int sa = sopra(z[k]), sb = sopra(z[(k + 1) % 3]);
            if (sa == 0) {
                punti[n++] = 2 * static_cast<uint64_t>(a) + 1;   // each vertex once: as the start of its side
                ++sulLivello;
            } else if (sa * sb < 0) {
                const uint64_t lo = static_cast<uint64_t>(std::min(a, b)), hi = static_cast<uint64_t>(std::max(a, b));
                punti[n++] = 2 * ((lo << bitV) | hi);
            }
        }
        if (n != 2)
            continue;
        if (sulLivello == 2) {
            // A side on the level: one piece however many triangles hold it;
            // the triangle of lower index across the side gives it.
            int k = 0;
            while (k < 3 && !(sopra(z[k]) == 0 && sopra(z[(k + 1) % 3]) == 0))
                ++k;
            const int32_t vicino = m.Tri(t).adj[size_t(k)];
            if (vicino >= 0 && vicino < t && usabile_[size_t(vicino)]) {
                const TTriangolo& nt = m.Tri(vicino);
                int sul = 0;
                for (int32_t v : nt.v)
                    sul += sopra(m.Vrt(v).z) == 0;
                if (sul == 2)
                    continue;
            }
        }
        const auto p = static_cast<int32_t>(pezzi.size());
        pezzi.push_back({-1, -1});
        capi.push_back({punti[0], p, 0});
        capi.push_back({punti[1], p, 1});
    }
    if (pezzi.empty())
        return;
    // Node ids, their points (each edge crossing computed once, from the
    // edge's lower vertex), and the pieces at each node.
    OrdinaCapi(capi, (uint64_t{1} << (2 * bitV + 1)) - 1, w.altro, w.conti);
    auto& nx = w.nx;
    auto& ny = w.ny;
    auto& inizio = w.inizio;
    auto& incidenti = w.incidenti;
    nx.clear();
    ny.clear();
    inizio.clear();
    incidenti.clear();
    for (size_t i = 0; i < capi.size();) {
        size_t j = i;
        const auto nodo = static_cast<int32_t>(nx.size());
        const uint64_t c = capi[i].chiave;
        if (i + 8 < capi.size()) {
            // The vertices of a node a few ahead, fetched while this one is
            // worked out: they are scattered over the model.
            const uint64_t avanti = capi[i + 8].chiave;
            if (avanti & 1) {
                __builtin_prefetch(&m.Vrt(static_cast<int32_t>(avanti >> 1)));
            } else {
                __builtin_prefetch(&m.Vrt(static_cast<int32_t>((avanti >> 1) >> bitV)));
                __builtin_prefetch(&m.Vrt(static_cast<int32_t>((avanti >> 1) & maschera)));
            }
        }
        if (c & 1) {
            const TCoVrt& v = m.Vrt(static_cast<int32_t>(c >> 1));
            nx.push_back(v.x);
            ny.push_back(v.y);
        } else {
            const uint64_t k = c >> 1;
            const TCoVrt& a = m.Vrt(static_cast<int32_t>(k >> bitV));
            const TCoVrt& b = m.Vrt(static_cast<int32_t>(k & maschera));
            const double dz = b.z - a.z;
            const double f = std::fabs(dz) > 1e-9 ? (L - a.z) / dz : 0.5;
            nx.push_back(a.x + (b.x - a.x) * f);
            ny.push_back(a.y + (b.y - a.y) * f);
        }
        inizio.push_back(static_cast<int32_t>(incidenti.size()));
        for (; j < capi.size() && capi[j].chiave == c; ++j) {
            pezzi[size_t(capi[j].pezzo)][size_t(capi[j].lato)] = nodo;
            incidenti.push_back(capi[j].pezzo);
        }
        i = j;
    }
    inizio.push_back(static_cast<int32_t>(incidenti.size()));
    // Starts: pieces by the smaller x of their ends (first end on ties), then
    // index. The x values go to keys whose order as integers is theirs as
    // numbers (−0 taken as +0), less the smallest, and take the radix sort of
    // the ends: the pieces are listed in index order, so ties keep it. A
    // value that is not a number (no order) leaves them to the comparison
    // sort, which gives the same order for all others.
    auto& partenze = w.partenze;
    partenze.resize(pezzi.size());
    bool ordinabili = true;
    uint64_t kMin = ~uint64_t{0}, kMax = 0;
    for (size_t p = 0; p < pezzi.size(); ++p) {
        const double xp = std::min(nx[size_t(pezzi[p][0])], nx[size_t(pezzi[p][1])]) + 0.0;
        ordinabili = ordinabili && !std::isnan(xp);
        const auto u = std::bit_cast<uint64_t>(xp);
        const uint64_t k = (u >> 63) ? ~u : (u | (uint64_t{1} << 63));
        partenze[p] = {k, static_cast<int32_t>(p), 0};
        kMin = std::min(kMin, k);
        kMax = std::max(kMax, k);
    }
    if (ordinabili) {
        for (Capo& c : partenze)
            c.chiave -= kMin;
        OrdinaCapi(partenze, kMax - kMin, w.altro, w.conti);
    } else {
        std::vector<std::pair<double, int32_t>> perX(pezzi.size());
        for (size_t p = 0; p < pezzi.size(); ++p)
            perX[p] = {std::min(nx[size_t(pezzi[p][0])], nx[size_t(pezzi[p][1])]), static_cast<int32_t>(p)};
        std::sort(perX.begin(), perX.end(), [](const std::pair<double, int32_t>& a, const std::pair<double, int32_t>& b) {
            return a.first < b.first || (a.first == b.first && a.second < b.second);
        });
        for (size_t i = 0; i < perX.size(); ++i)
            partenze[i].pezzo = perX[i].second;
    }
    auto& vivo = w.vivo;
    vivo.assign(pezzi.size(), 1);
    auto prendi = [&](int32_t nodo, int32_t precedente) -> int32_t {
        // The first live piece at the node; one running straight back to
        // the previous node is dropped.
        for (int32_t i = inizio[size_t(nodo)]; i < inizio[size_t(nodo) + 1]; ++i) {
            const int32_t p = incidenti[size_t(i)];
            if (!vivo[size_t(p)])
                continue;
            vivo[size_t(p)] = 0;
            const int32_t altro = pezzi[size_t(p)][0] == nodo ? pezzi[size_t(p)][1] : pezzi[size_t(p)][0];
            if (altro == precedente)
                continue;
            return altro;
        }
        return -1;
    };
    auto& catena = w.catena;
    auto& x = w.x;
    auto& y = w.y;
    for (const Capo& partenza : partenze) {
        const int32_t p = partenza.pezzo;
        if (!vivo[size_t(p)])
            continue;
        vivo[size_t(p)] = 0;
        int32_t a = pezzi[size_t(p)][0], b = pezzi[size_t(p)][1];
        if (nx[size_t(b)] < nx[size_t(a)])
            std::swap(a, b);
        catena.assign({a, b});
        bool chiusa = false;
        for (;;) {
            const int32_t n = prendi(catena.back(), catena[catena.size() - 2]);
            if (n < 0)
                break;
            catena.push_back(n);
            if (n == catena.front()) {
                chiusa = true;
                break;
            }
        }
        if (!chiusa) {
            auto& davanti = w.davanti;
            davanti.clear();
            int32_t prec = catena[1];
            int32_t cur = catena.front();
            for (;;) {
                const int32_t n = prendi(cur, prec);
                if (n < 0)
                    break;
                davanti.push_back(n);
                prec = cur;
                cur = n;
                if (n == catena.back())
                    break;
            }
            catena.insert(catena.begin(), davanti.rbegin(), davanti.rend());
        }
        // Thinning: drop points closer than 1 mm to the last kept one; the
        // last point always stays (a ring ends on exactly its first point).
        x.clear();
        y.clear();
        for (size_t i = 0; i < catena.size(); ++i) {
            const double px = nx[size_t(catena[i])], py = ny[size_t(catena[i])];
            if (!x.empty()) {
                const double dx = px - x.back(), dy = py - y.back();
                if (dx * dx + dy * dy < kDistMinQuad) {
                    if (i + 1 == catena.size() && x.size() > 1) {
                        x.back() = px;   // keep the last point in place of the one before
                        y.back() = py;
                    }
                    continue;
                }
            }
            x.push_back(px);
            y.push_back(py);
        }
        if (x.size() >= 2 && !(x.size() == 2 && x[0] == x[1] && y[0] == y[1]))
            Prepara(L, x, y, pronte);
    }
}

namespace {
// The samples at t = kh/15 of an interval: k as a number (so that the 14
// values of t are worked out together), and the weights k/15 and 1 − k/15,
// worked out once (the same divisions and subtractions, so the same values).
struct TPesi {
    double k[14];   // 1 … 14
    double w1[15], w0[15];
};
constexpr TPesi kPesi = [] {
    TPesi p{};
    for (int k = 1; k < 15; ++k) {
        p.k[k - 1] = k;
        p.w1[k] = k / 15.0;
        p.w0[k] = 1.0 - p.w1[k];
    }
    return p;
}();

// Writes the fitted curve's terms, chords and extents into the vertices.
void ScriviVertici(TSngCvLv& c, const std::vector<double>& x, const std::vector<double>& y, const TSplineFit& f)
{
    c.vrt.resize(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        TVrtPol& v = c.vrt[i];
        v.tipo = 1;
        v.posEtic = -1;
        v.x = x[i];
        v.y = y[i];
        v.xpp = static_cast<float>(f.xpp[i]);
        v.ypp = static_cast<float>(f.ypp[i]);
        v.corda = 0;
        v.estX = v.estY = 0;
        if (i + 1 == x.size())
            continue;
        const double h = f.h[i];
        v.corda = static_cast<float>(h);
        double ex = std::fabs(x[i + 1] - x[i]), ey = std::fabs(y[i + 1] - y[i]);
        // The samples at t = kh/15: the terms at t and at h − t come from one
        // table of the 14 inner values, shared by x and y.
        double u[14], g[16];
        for (int k = 0; k < 14; ++k)
            u[k] = h * kPesi.k[k] / 15.0;
        CTermineSpline(h, f.sigmaP).Valori(u, g + 1, 14);
        for (int k = 1; k < 15; ++k) {
            const double w1 = kPesi.w1[k], w0 = kPesi.w0[k];
            const double px = f.xpp[i] * g[15 - k] + f.xpp[i + 1] * g[k] + x[i] * w0 + x[i + 1] * w1;
            const double py = f.ypp[i] * g[15 - k] + f.ypp[i + 1] * g[k] + y[i] * w0 + y[i + 1] * w1;
            if (!Valido(px) || !Valido(py))
                continue;
            ex = std::max(ex, std::fabs(px - x[i]));
            ey = std::max(ey, std::fabs(py - y[i]));
        }
        v.estX = static_cast<float>(ex);
        v.estY = static_cast<float>(ey);
    }
}
}  // namespace

void CCalcCvLv::Prepara(double L, const std::vector<double>& x, const std::vector<double>& y,
                        std::vector<TPronta>& pronte) const
{
    const double sigma = dtm_.opzCvLv.tensione;
    const bool chiusa = x.size() > 2 && x.front() == x.back() && y.front() == y.back();
    TSplineFit f;
    if (!AdattaSpline(x, y, sigma, chiusa, f))
        return;
    TPronta& p = pronte.emplace_back();
    p.c.livello = L;
    p.c.sigma = sigma;
    p.c.sigmaP = f.sigmaP;
    ScriviVertici(p.c, x, y, f);
    p.chiusa = chiusa;
    p.lunghezza = f.corde;   // the chords between the vertices, summed in order by the fit
}

void CCalcCvLv::Memorizza(TPronta&& p, TEsitoCvLv& esito, int32_t livello, int32_t posto)
{
    TSngCvLv* c = dtm_.cvlv.NuovoCvLv(p.c.livello, p.c.sigma, p.c.sigmaP);
    c->vrt = std::move(p.c.vrt);
    livelloDi_.push_back(livello);
    postoDi_.push_back(posto);
    rifatta_.push_back(0);
    const auto n = static_cast<int64_t>(c->vrt.size());
    if (dtm_.opzCvLv.verificaSpline)
        Verifica(*c, c->livello, esito);
    TCvLvLivello& lv = esito.livelli.back();
    ++lv.polilinee;
    lv.chiuse += p.chiusa;
    lv.vertici += n;
    lv.lunghezza += p.lunghezza;
    ++esito.polilinee;
    esito.vertici += n;
    esito.lunghezza += p.lunghezza;
}

void CCalcCvLv::RiCalcoloSpline(TSngCvLv& c, double sigma) const
{
    std::vector<double> x(c.vrt.size()), y(c.vrt.size());
    for (size_t i = 0; i < c.vrt.size(); ++i) {
        x[i] = c.vrt[i].x;
        y[i] = c.vrt[i].y;
    }
    const bool chiusa = x.size() >= 3 && x.front() == x.back() && y.front() == y.back();
    TSplineFit f;
    if (!AdattaSpline(x, y, sigma, chiusa, f))
        return;
    ScriviVertici(c, x, y, f);
    c.sigma = sigma;
    c.sigmaP = f.sigmaP;
}

namespace {

// The segments between samples of a stored contour: per interval a step of
// h/20 but not below 0.1, plus the interval's ends.
void Campiona(const TSngCvLv& c, std::vector<double>& sx, std::vector<double>& sy)
{
    sx.clear();
    sy.clear();
    const size_t n = c.vrt.size();
    if (n == 0)
        return;
    sx.push_back(c.vrt[0].x);
    sy.push_back(c.vrt[0].y);
    const double sp = c.sigmaP;
    for (size_t i = 0; i + 1 < n; ++i) {
        const TVrtPol &a = c.vrt[i], &b = c.vrt[i + 1];
        const double h = a.corda;
        // TrovaSngValSpline's value at each sample, its curve's terms made
        // once an interval and each shared by x and y: the same operations,
        // so the same bits. A coordinate whose data it would refuse gives
        // no sample.
        if (h > 0 && Valido(h) && Valido(sp) && sp >= 0.0) {
            const double a0 = a.x, a1 = b.x, ap0 = a.xpp, ap1 = b.xpp;
            const double b0 = a.y, b1 = b.y, bp0 = a.ypp, bp1 = b.ypp;
            const bool validi = Valido(a0) && Valido(a1) && Valido(ap0) && Valido(ap1) && Valido(b0) &&
                                Valido(b1) && Valido(bp0) && Valido(bp1);
            const CTermineSpline termine(h, sp);
            const double d = std::max(h / 20.0, 0.1);
            for (double t = d; validi && t < h; t += d) {
                const double gi = termine(h - t), gf = termine(t);
                const double wi = (h - t) / h, wf = t / h;
                const double px = ap0 * gi + ap1 * gf + a0 * wi + a1 * wf;
                const double py = bp0 * gi + bp1 * gf + b0 * wi + b1 * wf;
                if (Valido(px) && Valido(py)) {
                    sx.push_back(px);
                    sy.push_back(py);
                }
            }
        }
        sx.push_back(b.x);
        sy.push_back(b.y);
    }
}

size_t Cella(double v, double o, double c, size_t lato)
{
    return static_cast<size_t>(std::clamp(std::floor((v - o) / c), 0.0, static_cast<double>(lato - 1)));
}

}  // namespace

void CCalcCvLv::Campiona(const TSngCvLv& c, TCampionata& r)
{
    ::Campiona(c, r.x, r.y);
    r.inizio.clear();
    r.segmenti.clear();
    r.lato = 0;
    if (r.x.size() < 2)
        return;
    const auto& x = r.x;
    const auto& y = r.y;
    r.x0 = r.x1 = x[0];
    r.y0 = r.y1 = y[0];
    for (size_t i = 0; i < x.size(); ++i) {
        r.x0 = std::min(r.x0, x[i]);
        r.x1 = std::max(r.x1, x[i]);
        r.y0 = std::min(r.y0, y[i]);
        r.y1 = std::max(r.y1, y[i]);
    }
    const size_t lati = x.size() - 1;
    const auto lato = static_cast<size_t>(std::clamp(std::sqrt(static_cast<double>(lati)), 1.0, 1024.0));
    r.lato = lato;
    r.cx = std::max((r.x1 - r.x0) / static_cast<double>(lato), 1e-9);
    r.cy = std::max((r.y1 - r.y0) / static_cast<double>(lato), 1e-9);
    // The cells' runs of segments: counted, then filled.
    auto perCella = [&](size_t k, auto f) {
        const size_t i0 = Cella(std::min(x[k], x[k + 1]), r.x0, r.cx, lato);
        const size_t i1 = Cella(std::max(x[k], x[k + 1]), r.x0, r.cx, lato);
        const size_t j0 = Cella(std::min(y[k], y[k + 1]), r.y0, r.cy, lato);
        const size_t j1 = Cella(std::max(y[k], y[k + 1]), r.y0, r.cy, lato);
        for (size_t i = i0; i <= i1; ++i)
            for (size_t j = j0; j <= j1; ++j)
                f(j * lato + i);
    };
    r.inizio.assign(lato * lato + 1, 0);
    for (size_t k = 0; k < lati; ++k)
        perCella(k, [&](size_t c) { ++r.inizio[c + 1]; });
    std::partial_sum(r.inizio.begin(), r.inizio.end(), r.inizio.begin());
    r.segmenti.resize(r.inizio.back());
    std::vector<uint32_t> pos(r.inizio.begin(), r.inizio.end() - 1);
    for (size_t k = 0; k < lati; ++k)
        perCella(k, [&](size_t c) { r.segmenti[pos[c]++] = static_cast<uint32_t>(k); });
}

// True when a segment between the samples (ax, ay) crosses one of b's
// sampled segments (any pair found: the order of the search does not matter).
bool CCalcCvLv::Incrocia(const std::vector<double>& ax, const std::vector<double>& ay, const TCampionata& b)
{
    if (ax.size() < 2 || b.lato == 0)
        return false;
    // Every segment of a lies in a's box: when that box misses b's, so does
    // each segment's.
    double ax0 = ax[0], ax1 = ax[0], ay0 = ay[0], ay1 = ay[0];
    for (size_t i = 0; i < ax.size(); ++i) {
        ax0 = std::min(ax0, ax[i]);
        ax1 = std::max(ax1, ax[i]);
        ay0 = std::min(ay0, ay[i]);
        ay1 = std::max(ay1, ay[i]);
    }
    if (ax1 < b.x0 || ax0 > b.x1 || ay1 < b.y0 || ay0 > b.y1)
        return false;
    for (size_t k = 0; k + 1 < ax.size(); ++k) {
        const double lx = std::min(ax[k], ax[k + 1]), hx = std::max(ax[k], ax[k + 1]);
        const double ly = std::min(ay[k], ay[k + 1]), hy = std::max(ay[k], ay[k + 1]);
        if (hx < b.x0 || lx > b.x1 || hy < b.y0 || ly > b.y1)
            continue;
        const size_t i1 = Cella(hx, b.x0, b.cx, b.lato), j0 = Cella(ly, b.y0, b.cy, b.lato),
                     j1 = Cella(hy, b.y0, b.cy, b.lato);
        for (size_t i = Cella(lx, b.x0, b.cx, b.lato); i <= i1; ++i)
            for (size_t j = j0; j <= j1; ++j) {
                const size_t c = j * b.lato + i;
                for (uint32_t r = b.inizio[c]; r < b.inizio[c + 1]; ++r) {
                    const uint32_t q = b.segmenti[r];
                    // Segments that meet, crossing or touching, have boxes
                    // that meet: the others are passed over untested.
                    if (std::max(b.x[q], b.x[q + 1]) < lx || std::min(b.x[q], b.x[q + 1]) > hx ||
                        std::max(b.y[q], b.y[q + 1]) < ly || std::min(b.y[q], b.y[q + 1]) > hy)
                        continue;
                    if (IntersezLine(ax[k], ay[k], ax[k + 1], ay[k + 1], b.x[q], b.y[q], b.x[q + 1], b.y[q + 1]))
                        return true;
                }
            }
    }
    return false;
}

// The crossings of the first fits of every level's contours with those of
// the level below, one level a task: each contour sampled once, the pairs
// whose sampled boxes meet tested cell by cell.
void CCalcCvLv::IncrociIniziali(const std::vector<const std::vector<TPronta>*>& perLivello, int thread)
{
    incroci_.assign(perLivello.size(), {});
    if (perLivello.size() < 2)
        return;
    PerOgniCompito(thread, perLivello.size() - 1, [&](size_t i) {
        const size_t k = i + 1;
        const auto& sopra = *perLivello[k];
        const auto& sotto = *perLivello[k - 1];
        if (sopra.empty() || sotto.empty())
            return;
        std::vector<TCampionata> b(sotto.size());
        for (size_t q = 0; q < sotto.size(); ++q)
            Campiona(sotto[q].c, b[q]);
        std::vector<uint8_t> r(sopra.size() * sotto.size(), 0);
        std::vector<double> ax, ay;
        for (size_t j = 0; j < sopra.size(); ++j) {
            ::Campiona(sopra[j].c, ax, ay);
            for (size_t q = 0; q < sotto.size(); ++q)
                r[j * sotto.size() + q] = Incrocia(ax, ay, b[q]) ? 1 : 0;
        }
        incroci_[k] = std::move(r);
    });
}

// Checks the new contour against every stored contour of the level below and
// stiffens the less stiff of the two (both when equal) until they no longer
// cross or both reach the stiffest tension. True when an adjustment was made.
// The contours are stored in level order, so those of the level below are
// one run of the store, found by halving. A pair whose curves are both still
// their first fits takes its answer from the crossings found beforehand;
// otherwise the samples of the new contour are taken again only after it is
// refitted, and those of a contour below (with their grid) kept until it is.
bool CCalcCvLv::Verifica(TSngCvLv& nuova, double L, TEsitoCvLv& esito)
{
    const double sotto = L - dtm_.opzCvLv.equidistanza;
    bool fatto = false;
    const size_t io = dtm_.cvlv.NumCvLv() - 1;
    auto scarto = [&](size_t i) { return dtm_.cvlv.CvLv(i).livello - sotto; };
    size_t da = 0;
    for (size_t n = io; n > 0;) {   // the first with scarto >= -kTol
        const size_t meta = n / 2;
        if (scarto(da + meta) < -kTol) {
            da += meta + 1;
            n -= meta + 1;
        } else
            n = meta;
    }
    size_t fino = da;
    for (size_t n = io - da; n > 0;) {   // then the first with scarto > kTol
        const size_t meta = n / 2;
        if (scarto(fino + meta) <= kTol) {
            fino += meta + 1;
            n -= meta + 1;
        } else
            n = meta;
    }
    // Samples kept for contours before the run are not asked for again.
    campionate_.erase(campionate_.begin(), campionate_.lower_bound(da));
    std::vector<double> ax, ay;
    bool campionata = false;
    for (size_t i = da; i < fino; ++i) {
        TSngCvLv& c = dtm_.cvlv.CvLv(i);
        for (;;) {
            bool incrociano = false;
            const int32_t kn = livelloDi_[io], kc = livelloDi_[i];
            if (!rifatta_[io] && !rifatta_[i] && kc + 1 == kn && size_t(kn) < incroci_.size() &&
                !incroci_[size_t(kn)].empty()) {
                const auto nb = static_cast<size_t>(perLivelloN_[size_t(kc)]);
                incrociano = incroci_[size_t(kn)][size_t(postoDi_[io]) * nb + size_t(postoDi_[i])] != 0;
            } else {
                if (!campionata) {
                    ::Campiona(nuova, ax, ay);
                    campionata = true;
                }
                incrociano = Incrocia(ax, ay, Campionata(i));
            }
            if (!incrociano)
                break;
            if (chiediAggiusta_) {
                chiediAggiusta_ = false;
                aggiustaConsentito_ = DgclMessageQuestionYes(10644, 10643);
            }
            if (!aggiustaConsentito_)
                return fatto;
            const double an = std::fabs(nuova.sigma), ac = std::fabs(c.sigma);
            if (an >= kSigmaMax && ac >= kSigmaMax) {
                if (avvisaLimite_) {
                    avvisaLimite_ = false;
                    DgclMessageBoxOk(DgclGetString(10645), 10643);
                }
                break;
            }
            if (an <= ac && an < kSigmaMax) {
                RiCalcoloSpline(nuova, IrrigidisciTensione(nuova.sigma));
                rifatta_[io] = 1;
                campionata = false;
            }
            if (ac <= an && ac < kSigmaMax) {
                RiCalcoloSpline(c, IrrigidisciTensione(c.sigma));
                rifatta_[i] = 1;
                campionate_.erase(i);
            }
            ++esito.aggiustamenti;
            fatto = true;
        }
    }
    return fatto;
}

// The samples and grid of stored contour i, made when first asked for.
const CCalcCvLv::TCampionata& CCalcCvLv::Campionata(size_t i)
{
    auto [it, nuovo] = campionate_.try_emplace(i);
    if (nuovo)
        Campiona(dtm_.cvlv.CvLv(i), it->second);
    return it->second;
}
