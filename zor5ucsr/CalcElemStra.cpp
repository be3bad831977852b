// SPDX-License-Identifier: MIT
// Road elements drawn in plan on the user's choice.
#include "CalcElemStra.h"

#include <zor4dgsr.h>
#include <zor4dspf.h>
#include <zor4ucpf.h>

int CCalcElemStra::ScegliElementi()
{
    if (!prf_)
        return -1;
    TOpzElemStra opz = prf_->opzSez.elementi;
    if (!FDlgStrOpzElem(opz))
        return -1;
    prf_->SetModificato();
    set_.SetModificato();
    prf_->opzSez.elementi = opz;
    CDisPlanStra dis(eng_, *prf_);
    if (opz.rinomina) {
        int modo = 0;
        std::string prefisso = "S";
        if (FDlgStrGenNom(modo, prefisso) && prf_->RinominaSez(modo != 0, prefisso) > 0) {
            // The traces carry the names: drawn again with the new ones.
            if (dis.CancellaSezioni() > 0)
                dis.DisSezioni();
        }
    }
    int n = 0;
    // Each kind in its order: what was drawn of it goes, then it is drawn when chosen.
    auto elemento = [&](bool scelto, int tipo, auto disegna) {
        dis.CancellaTipo(tipo);
        if (scelto)
            n += disegna();
    };
    elemento(opz.puntiSez, DSPF_USER_PUNTI_SEZ, [&] { return dis.DisPuntiSezioni(); });
    elemento(opz.raggi, DSPF_USER_RAGGI, [&] { return dis.DisRaggi(); });
    elemento(opz.tabelleSez, DSPF_USER_TAB_SEZ, [&] { return dis.DisTabelleSezioni(); });
    elemento(opz.nomiSez, DSPF_USER_NOMI_SEZ, [&] { return dis.DisNomiSezioni(); });
    elemento(opz.nomiRacc, DSPF_USER_NOMI_RACC, [&] {
        CRigenNomiRacStra(*prf_).Rigenera();
        return dis.DisNomiRacc();
    });
    elemento(opz.carreggiata, DSPF_USER_CARREGGIATA, [&] { return dis.DisCarreggiata(); });
    elemento(opz.banchine && elementi_ != nullptr, DSPF_USER_BANCHINE, [&] { return dis.DisBanchine(*elementi_); });
    elemento(opz.scarpate, DSPF_USER_SCARPATE, [&] { return dis.DisScarpate(); });
    elemento(opz.etichette, DSPF_USER_ETICHETTE, [&] { return dis.DisEtichette(); });
    return n;
}
