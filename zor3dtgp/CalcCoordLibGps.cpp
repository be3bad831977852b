// SPDX-License-Identifier: MIT
// FCalcCoordLibGps.
#include "CalcCoordLibGps.h"

#include "LibGps.h"

#include <zor2cogr.h>

int FCalcCoordLibGps(CLibGps* lib, ZORNotifySource* source)
{
    // A null library returns 0 and sends no notification.
    if (!lib)
        return 0;
    int n = 0;
    for (int g = 0; g < lib->GetGrpArSize(); ++g) {
        const CGrpGps* grp = lib->GetGrpAt(g);
        // Groups not marked for processing are skipped, and their points keep their coordinates.
        if (!grp->IsCdElabValid())
            continue;
        const CConvCoord& conv = grp->GetConvCoord();
        for (int i = 0; i < lib->GetPunArSize(g); ++i) {
            CPunGps* p = lib->GetPunAt(g, i);
            double X = cogr::NON_VALIDO, Y = cogr::NON_VALIDO, Z = cogr::NON_VALIDO;
            // Any invalid input or a failed conversion stores invalid X, Y, Z over the old values,
            // and the point is not counted.
            if (!cogr::Valido(p->GetLat()) || !cogr::Valido(p->GetLong()) || !cogr::Valido(p->GetElev()) ||
                !cogr::Valido(p->GetAltAnt()) ||
                !conv.GrafGpsToPlanAtt(p->GetLat(), p->GetLong(), p->GetElev(), p->GetAltAnt(), X, Y, Z)) {
                X = Y = Z = cogr::NON_VALIDO;
            } else {
                ++n;
            }
            p->SetCoordX(X);
            p->SetCoordY(Y);
            p->SetCoordZ(Z);
            p->CalcolaValiditaXYZ();
        }
    }
    // The library is marked modified and notified even when no point converted.
    lib->SetModifiedFlag(true);
    lib->Notify(1, 1, nullptr);
    if (source)
        source->Notify(1, 16, nullptr);
    return n;
}
