// SPDX-License-Identifier: MIT
// Polyline lists, and the points of a points file as vertices.
#include "zor3dtcl.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

bool Separatore(char c)
{
    return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '\r' || c == '\f' || c == '\v';
}

// The numbers of one line (at most 4), or false with the reason.
bool Numeri(std::string_view riga, double* v, int& n, std::string& motivo)
{
    n = 0;
    size_t p = 0;
    while (p < riga.size()) {
        while (p < riga.size() && Separatore(riga[p]))
            ++p;
        if (p >= riga.size() || riga[p] == '#')
            break;
        size_t q = p;
        while (q < riga.size() && !Separatore(riga[q]) && riga[q] != '#')
            ++q;
        if (n == 4) {
            motivo = "troppi valori";
            return false;
        }
        std::string_view w = riga.substr(p, q - p);
        if (w[0] == '+')
            w.remove_prefix(1);
        double x = 0;
        auto r = std::from_chars(w.data(), w.data() + w.size(), x);
        if (w.empty() || r.ec != std::errc() || r.ptr != w.data() + w.size() || !std::isfinite(x)) {
            motivo = "numero non valido \"" + std::string(riga.substr(p, std::min<size_t>(q - p, 40))) + "\"";
            return false;
        }
        v[n++] = x;
        p = q;
    }
    return true;
}

// Calls f(line number, line) for every line; false (with err) when a line is too long.
template <typename F>
bool PerOgniRiga(std::string_view b, std::string& err, F f)
{
    size_t p = 0;
    int64_t numero = 0;
    while (p < b.size()) {
        size_t e = b.find('\n', p);
        if (e == std::string_view::npos)
            e = b.size();
        ++numero;
        std::string_view riga = b.substr(p, e - p);
        if (riga.size() > DTM_MAX_RIGA) {
            err = "Riga " + std::to_string(numero) + ": troppo lunga";
            return false;
        }
        if (!f(numero, riga))
            return false;
        p = e + 1;
    }
    return true;
}

bool Vertice(const double* v, int n, int64_t numero, TCoVrt& out, std::string& err)
{
    if (n < 2 || n > 3) {
        err = "Riga " + std::to_string(numero) + ": attesi x y [z]";
        return false;
    }
    if (std::fabs(v[0]) > DTM_MAX_COORD || std::fabs(v[1]) > DTM_MAX_COORD) {
        err = "Riga " + std::to_string(numero) + ": coordinate fuori dai limiti";
        return false;
    }
    out = {v[0], v[1], n == 3 && std::fabs(v[2]) <= DTM_MAX_COORD ? v[2] : VAL_NON_VALIDO};
    return true;
}

// The vertex of one line (n = 0 for a line with no numbers), or false with err.
bool RigaVertice(int64_t numero, std::string_view riga, TCoVrt& p, int& n, std::string& err)
{
    double v[4];
    std::string motivo;
    if (!Numeri(riga, v, n, motivo)) {
        err = "Riga " + std::to_string(numero) + ": " + motivo;
        return false;
    }
    return n == 0 || Vertice(v, n, numero, p, err);
}

bool Troppi(size_t n, const char* cosa, std::string& err)
{
    if (n <= static_cast<size_t>(DTM_MAX_VERTICI))
        return false;
    err = std::string("Troppi ") + cosa + " (al massimo " + std::to_string(DTM_MAX_VERTICI) + ")";
    return true;
}

}  // namespace

void VerticiDaPunti(const TPuntiFile& punti, std::vector<TCoVrt>& vrt, bool soloConQuota)
{
    vrt.clear();
    vrt.reserve(punti.punti.size() - (soloConQuota ? punti.senzaQuota : 0));
    for (const TPuntoFile& p : punti.punti)
        if (!soloConQuota || EstValido(p.h))
            vrt.push_back({p.e, p.n, p.h});
}

void VerticiDaPunti(TCoordPunti&& punti, std::vector<TCoVrt>& vrt, bool soloConQuota)
{
    vrt = std::move(punti.punti);
    punti = {};
    if (soloConQuota)
        std::erase_if(vrt, [](const TCoVrt& p) { return !EstValido(p.z); });
}

bool LeggePolilinee(std::string_view bytes, std::vector<std::vector<TCoVrt>>& pol, std::string& err)
{
    std::vector<std::vector<TCoVrt>> letti;
    std::vector<TCoVrt> corrente;
    size_t totale = 0;
    const bool ok = PerOgniRiga(bytes, err, [&](int64_t numero, std::string_view riga) {
        TCoVrt p;
        int n = 0;
        if (!RigaVertice(numero, riga, p, n, err))
            return false;
        if (n > 0) {
            corrente.push_back(p);
            return !Troppi(++totale, "vertici", err);
        }
        // A blank line ends the polyline; a line holding only a comment does not.
        if (riga.find('#') == std::string_view::npos && !corrente.empty()) {
            letti.push_back(std::move(corrente));
            corrente.clear();
        }
        return true;
    });
    if (!ok)
        return false;
    if (!corrente.empty())
        letti.push_back(std::move(corrente));
    pol = std::move(letti);
    err.clear();
    return true;
}
