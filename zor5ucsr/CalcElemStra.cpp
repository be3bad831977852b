// Road elements drawn in plan on the user's choice.
#include "CalcElemStra.h"

#include <zor4dgsr.h>
#include <zor4dspf.h>
#include <zor4ucpf.h>

int CCalcElemStra::ScegliElementi()
{
    if (!prf_)
        return -1;
    TOpzElemStra opz;
    if (!FDlgStrOpzElem(opz))
        return -1;
    prf_->SetModificato();
    set_.SetModificato();
    CDisPlanStra dis(eng_, *prf_);
    int n = 0;
    if (opz.nomiRacc) {
        CRigenNomiRacStra(*prf_).Rigenera();
        n += dis.DisNomiRacc();
    }
    if (opz.raggi)
        n += dis.DisRaggi();
    return n;
}
