// SPDX-License-Identifier: MIT
// The road's sections as the volume reports read them.
#include "VolumiStrada.h"

namespace {

bool DiFormazione(const TVrtPrgt& v)
{
    // A vertex is a formation point only if its code lies in the inclusive range
    // COD_PRGT_MIN..COD_PRGT_MAX.
    return v.codice >= COD_PRGT_MIN && v.codice <= COD_PRGT_MAX;
}

std::vector<TPtQuota> Linea(const CPrgt& p)
{
    std::vector<TPtQuota> out;
    out.reserve(p.vrt.size());
    for (const TVrtPrgt& v : p.vrt)
        out.push_back({v.dist, v.quota});
    return out;
}

}  // namespace

std::vector<TPtFormaz> TrovaVrtProgAr(const CSngPrfl& sez)
{
    std::vector<TPtFormaz> out;
    // A single project is taken whatever its type. With more than one, the first must be the
    // formation.
    if (sez.prgt.empty() || (sez.prgt.size() > 1 && sez.prgt[0].tipo != PRGT_FORMAZIONE))
        return out;
    const CPrgt& p0 = sez.prgt[0];
    // The box needs at least two vertices to give the span it replaces.
    if (sez.prgt.size() > 1 && sez.prgt[1].tipo == PRGT_CASSONETTO && sez.prgt[1].vrt.size() >= 2) {
        const CPrgt& cass = sez.prgt[1];
        // Formation points strictly before ini and strictly after fin are kept, and the box's
        // points replace everything between. With formation offsets −6, −3, 0, 3, 6 and a box from
        // −3 to 3, the result is −6, the box's points, then 6.
        const double ini = cass.vrt.front().dist, fin = cass.vrt.back().dist;
        for (const TVrtPrgt& v : p0.vrt)
            if (DiFormazione(v) && v.dist < ini)
                out.push_back({v.dist, v.diff});
        for (const TVrtPrgt& v : cass.vrt)
            if (DiFormazione(v))
                out.push_back({v.dist, v.diff});
        for (const TVrtPrgt& v : p0.vrt)
            if (DiFormazione(v) && v.dist > fin)
                out.push_back({v.dist, v.diff});
        return out;
    }
    for (const TVrtPrgt& v : p0.vrt)
        if (DiFormazione(v))
            out.push_back({v.dist, v.diff});
    return out;
}

std::vector<TSezVol> SezioniVolDaStrada(const CSngPrfl& strada)
{
    std::vector<TSezVol> out;
    if (!strada.IsStrada())
        return out;
    for (const auto& s : strada.sezioni)
        out.push_back({s->nome, s->distProgr, s->distDaSezPrec, TrovaVrtProgAr(*s)});
    return out;
}

std::vector<TSezCass> SezioniCassDaStrada(const CSngPrfl& strada)
{
    std::vector<TSezCass> out;
    if (!strada.IsStrada())
        return out;
    for (const auto& s : strada.sezioni) {
        TSezCass c;
        c.distProgr = s->distProgr;
        // Both lines are filled only when project 0 is the formation and project 1 the box;
        // otherwise they stay empty.
        const bool conCass = s->prgt.size() > 1 && s->prgt[0].tipo == PRGT_FORMAZIONE && s->prgt[1].tipo == PRGT_CASSONETTO;
        if (conCass) {
            c.formazione = Linea(s->prgt[0]);
            c.cassonetto = Linea(s->prgt[1]);
        }
        // The grade line (project 0) is read at the section's station. Without that project, or
        // with an invalid height, 0 is used.
        const double z = strada.prgt.empty() || strada.prgt[0].vrt.empty() ? 0.0 : strada.GetQuotAtDistDiPrgt(0, s->distProgr);
        c.quotaStrada = EstValido(z) ? z : 0.0;
        out.push_back(std::move(c));
    }
    return out;
}
