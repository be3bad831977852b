// SPDX-License-Identifier: MIT
// Blocks of one sign along a section's formation line, and their matching
// between two sections.
#include "AreeSezione.h"

#include <zor0util.h>

#include <algorithm>
#include <iterator>

double Round2(double v)
{
    return static_cast<double>(LongRound(v * 100.0)) / 100.0;
}

double Round3(double v)
{
    return static_cast<double>(LongRound(v * 1000.0)) / 1000.0;
}

namespace {

// A segment no longer than this never closes a block by a change of sign.
constexpr double kTrattoMinimo = 0.006;

bool SegniOpposti(double a, double b)
{
    return (a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0);
}

// The running block of the walk along the line.
class CBloccoCorrente {
public:
    explicit CBloccoCorrente(std::vector<TBloccoArea>& out) : out_(out) {}

    void Apre(double inizio)
    {
        inizio_ = inizio;
        a_ = r_ = 0.0;
    }
    void Aggiunge(double a, double r)
    {
        a_ += a;
        r_ += r;
    }
    double A() const { return a_; }
    // Closes the block at offset e with number n: nothing when it holds no area
    // or would be empty.
    void Chiude(double e, int n)
    {
        if (a_ == 0.0 || inizio_ == e)
            return;
        out_.push_back({inizio_, e, r_, a_ > 0.0 ? 1 : -1, n});
        inizio_ = e;
        a_ = r_ = 0.0;
    }

private:
    std::vector<TBloccoArea>& out_;
    double inizio_ = 0.0;
    double a_ = 0.0;
    double r_ = 0.0;
};

// Where the walk of one segment may stop: a split offset, or the crossing of the ground.
struct TTaglio {
    double t;
    bool divisione;
};

}  // namespace

void CalcAreeeSezione(const std::vector<TPtFormaz>& linea, TAreeSez& aree)
{
    aree.blocchi.clear();
    // Split offsets in order, each once: the walk meets them left to right.
    std::vector<double> divisioni = aree.divisioni;
    std::sort(divisioni.begin(), divisioni.end());
    divisioni.erase(std::unique(divisioni.begin(), divisioni.end()), divisioni.end());
    std::size_t prossima = 0;
    CBloccoCorrente blocco(aree.blocchi);

    bool haPrec = false;    // a valid previous point opens the running block
    bool primo = true;      // no point read yet
    double xPrecRaw = 0.0, hPrecRaw = 0.0;
    double x0 = 0.0, h0 = 0.0, h0r = 0.0;
    int c = 0;
    std::vector<TTaglio> tagli;
    // A split offset closes the running block as a numbered piece.
    auto chiudeDivisione = [&](double t) {
        const int n = c < 2 ? c + 1 : c;
        blocco.Chiude(t, n);
        c = n + 1;
    };

    for (const TPtFormaz& p : linea) {
        if (!primo && p.x == xPrecRaw && p.h == hPrecRaw)
            continue;
        primo = false;
        xPrecRaw = p.x;
        hPrecRaw = p.h;
        if (!EstValido(p.h) || !EstValido(p.x)) {
            if (haPrec)
                blocco.Chiude(x0, c);
            c = 0;
            haPrec = false;
            continue;
        }
        const double x = p.x, xr = Round2(p.x), h = p.h, hr = Round2(p.h);
        if (!haPrec) {
            // The first valid point, or the first after a gap, opens a new block.
            blocco.Apre(xr);
            haPrec = true;
            x0 = xr;
            h0 = h;
            h0r = hr;
            continue;
        }
        const double lunghezza = x - x0;
        double a = (h0 + h) * (x - x0) / 2.0;
        double r = Round3((h0r + hr) * (xr - x0) / 2.0);

        // The split offsets inside the segment and, when its ends lie on
        // opposite sides of the ground, the crossing, in order of offset.
        tagli.clear();
        while (prossima < divisioni.size() && divisioni[prossima] <= x0)
            ++prossima;
        while (prossima < divisioni.size() && divisioni[prossima] < xr)
            tagli.push_back({divisioni[prossima++], true});
        if (lunghezza > kTrattoMinimo && SegniOpposti(h0, h)) {
            const double tc = Round2(x0 + (x - x0) * h0 / (h0 - h));
            const bool suDivisione = std::any_of(tagli.begin(), tagli.end(), [&](const TTaglio& k) { return k.t == tc; });
            if (x0 < tc && tc < xr && !suDivisione)
                tagli.push_back({tc, false});
        }
        std::sort(tagli.begin(), tagli.end(), [](const TTaglio& l, const TTaglio& m) { return l.t < m.t; });

        for (const TTaglio& k : tagli) {
            const double t = k.t;
            const double ht = k.divisione ? h0 + (h - h0) * (t - x0) / (x - x0) : 0.0;
            const double htr = Round2(ht);
            const double a1 = (h0 + ht) * (t - x0) / 2.0;
            const double r1 = Round3((h0r + htr) * (t - x0) / 2.0);
            if (SegniOpposti(a1, blocco.A())) {
                blocco.Chiude(x0, c);
                c = 0;
            }
            blocco.Aggiunge(a1, r1);
            if (k.divisione)
                chiudeDivisione(t);
            x0 = t;
            h0 = ht;
            h0r = htr;
            a -= a1;
            r -= r1;
        }
        if (lunghezza > kTrattoMinimo && SegniOpposti(a, blocco.A())) {
            blocco.Chiude(x0, c);
            c = 0;
        }
        blocco.Aggiunge(a, r);
        if (prossima < divisioni.size() && divisioni[prossima] == xr) {
            ++prossima;
            chiudeDivisione(xr);
        }
        x0 = xr;
        h0 = h;
        h0r = hr;
    }
    if (haPrec)
        blocco.Chiude(x0, c);
}

namespace {

// Each block end of `da` but the last that lies strictly inside a block of `a`
// becomes a split offset of `a`.
void DivisioniDa(const std::vector<TBloccoArea>& da, const std::vector<TBloccoArea>& blocchiA, std::vector<double>& divisioni)
{
    // The blocks of a section follow each other left to right.
    for (std::size_t i = 0; i + 1 < da.size(); ++i) {
        const double e = da[i].fine;
        const auto dopo = std::partition_point(blocchiA.begin(), blocchiA.end(),
                                               [e](const TBloccoArea& b) { return b.inizio < e; });
        if (dopo != blocchiA.begin() && e < std::prev(dopo)->fine)
            divisioni.push_back(e);
    }
}

TBloccoArea Copia(const TBloccoArea& b)
{
    return {b.inizio, b.fine, 0.0, b.segno, 0};
}

// Blocks of `da` beyond the ends of `verso` are copied there, with area 0.
void EstendeVerso(const std::vector<TBloccoArea>& da, std::vector<TBloccoArea>& verso)
{
    if (da.empty() || verso.empty())
        return;
    // Copies in front are gathered right to left and put in place once.
    std::vector<TBloccoArea> davanti;
    for (std::size_t i = da.size(); i-- > 0;) {
        TBloccoArea& primo = davanti.empty() ? verso.front() : davanti.back();
        if (da[i].fine <= primo.inizio) {
            primo.inizio = da[i].fine;
            davanti.push_back(Copia(da[i]));
        }
    }
    if (!davanti.empty()) {
        std::reverse(davanti.begin(), davanti.end());
        verso.insert(verso.begin(), davanti.begin(), davanti.end());
    }
    for (const TBloccoArea& b : da)
        if (b.inizio >= verso.back().fine) {
            verso.back().fine = b.inizio;
            verso.push_back(Copia(b));
        }
}

}  // namespace

int UguagliaBlocchi(const std::vector<TPtFormaz>& lineaPrec, TAreeSez& prec,
                    const std::vector<TPtFormaz>& lineaCorr, TAreeSez& corr)
{
    if (prec.blocchi.empty() && corr.blocchi.empty())
        return 0;
    DivisioniDa(prec.blocchi, corr.blocchi, corr.divisioni);
    DivisioniDa(corr.blocchi, prec.blocchi, prec.divisioni);
    CalcAreeeSezione(lineaPrec, prec);
    CalcAreeeSezione(lineaCorr, corr);
    if (prec.blocchi.empty())
        for (const TBloccoArea& b : corr.blocchi)
            prec.blocchi.push_back(Copia(b));
    else if (corr.blocchi.empty())
        for (const TBloccoArea& b : prec.blocchi)
            corr.blocchi.push_back(Copia(b));
    EstendeVerso(prec.blocchi, corr.blocchi);
    EstendeVerso(corr.blocchi, prec.blocchi);

    if (prec.blocchi.size() != corr.blocchi.size())
        return 1;
    int avvisi = 0;
    for (std::size_t k = 0; k + 1 < prec.blocchi.size(); ++k)
        if (prec.blocchi[k].fine != corr.blocchi[k].fine)
            ++avvisi;
    return avvisi;
}
