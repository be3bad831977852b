// SPDX-License-Identifier: MIT
// The plot options.
#include "SelezioneTools.h"

#include <zor4dgtl.h>

bool FModOpzPlot(CLumaEng& eng, bool flag, int /*numero*/)
{
    // SetPlotCoord answers 0 or -1 to -3 only; the loop is bounded all the same.
    for (int volte = 0; volte < 100; ++volte) {
        if (!FDlgEditOpzPlot(eng.GetDefPlot(), flag))
            return false;
        const int r = eng.SetPlotCoord();
        CRapportoUtensile::Corrente().Pulisci();
        CRapportoUtensile::Corrente().Numero("result", r);
        if (r == 0)
            return true;
        if (r >= -3 && r <= -1) {
            DlumMessageBoxOkExclam(nullptr, 10455 - r, 10455);
            return true;
        }
    }
    return false;
}
