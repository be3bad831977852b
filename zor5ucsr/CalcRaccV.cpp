// SPDX-License-Identifier: MIT
// Vertical curves at grade vertices.
#include "CalcRaccV.h"

#include <zor2cden.h>
#include <zor4dgsr.h>
#include <zor4ucpf.h>

bool CCalcRaccV::CalcRaccVertNearToVrt(double distanza, double quota)
{
    // A project index out of range returns false with nothing changed.
    if (prgt_ >= prf_.prgt.size())
        return false;
    CPrgt& g = prf_.prgt[prgt_];
    std::size_t scelto = g.vrt.size();
    double migliore = 0;
    // The first and last vertices are never candidates. Of the rest, only grade vertices with a
    // valid height count.
    for (std::size_t i = 1; i + 1 < g.vrt.size(); ++i) {
        const TVrtPrgt& v = g.vrt[i];
        if (!v.EstLivelletta() || !EstValido(v.quota))
            continue;
        // Distance and height enter one squared distance; on a tie the earlier vertex is kept.
        const double d2 = (v.dist - distanza) * (v.dist - distanza) + (v.quota - quota) * (v.quota - quota);
        if (scelto == g.vrt.size() || d2 < migliore) {
            scelto = i;
            migliore = d2;
        }
    }
    if (scelto == g.vrt.size()) {
        DgsrMessageBoxWarning(DgsrGetString(11897), 11896);
        return false;
    }
    TVrtPrgt& v = g.vrt[scelto];
    TDefRaccV def;
    // The dialog opens on the vertex's present vertical curve when it has one.
    if (v.codice == COD_RACC_VERT && v.raccV)
        def = v.raccV->Def();
    if (!FDlgStraRaccVert(def, PtLivPrec(g, scelto), {v.dist, v.quota}, PtLivSucc(g, scelto))) {
        if (eng_ != nullptr)
            eng_->DeselectAllEnt();
        return false;
    }
    std::string perche;
    if (!SetRaccVertInProg(g, scelto, def, &perche)) {
        DgsrMessageBoxWarning(DgsrGetString(11898) + perche, 11896);
        return false;
    }
    // These run only after the curve is set.
    EliminaCodiciSuperfluiDaPrgt(g);
    CheckEtInserPtPrfInPrgt(prf_, g);
    RicalcolaQuotaPtPartDiPrgt(prf_, g);
    prf_.SetModificato();
    prf_.Notify(PRF_NOTIFICA_TIPO, PRF_NOTIFICA_MODIFICATO, nullptr);
    return true;
}
