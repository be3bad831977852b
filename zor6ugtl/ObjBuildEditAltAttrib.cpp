// SPDX-License-Identifier: MIT
// The height of the attributes of selected inserts.
#include "SelezioneTools.h"

#include <zor4dgtl.h>

bool CObjBuildEditAltAttrib::entitySelect(int ent)
{
    // Only entities whose user type is 0 and that are not IsPtGrafName points can be selected.
    return eng_.GetUserTypeOfEnt(ent) == 0 && !eng_.IsPtGrafName(ent);
}

void CObjBuildEditAltAttrib::ProcessAllAttribSel()
{
    // Cleared so each run lists only the inserts of the current selection.
    inserti_.clear();
    // comune keeps the shared height only while every attribute matches the first one (UgualeA);
    // any difference makes it VAL_NON_VALIDO. For heights 2.5, 2.5, 3.0 it goes 2.5, 2.5, then
    // VAL_NON_VALIDO.
    double comune = VAL_NON_VALIDO;
    bool trovato = false;
    for (CLumaEntIterator it(eng_, false); *it; ++it) {
        const int ent = *it;
        if (!eng_.IsInsert(ent))
            continue;
        inserti_.push_back(ent);
        for (int i = 0; i < eng_.GetNoAttrib(ent); ++i) {
            const double h = eng_.GetHeightAttrib(eng_.GetAttribNo(ent, i));
            if (!trovato)
                comune = h;
            else if (!UgualeA(comune, h))
                comune = VAL_NON_VALIDO;
            trovato = true;
        }
    }
    // With no attributes, or with the dialog cancelled, nothing changes; otherwise comune is the
    // height written to every attribute below.
    if (!trovato || !FDlgAltAttrib(comune))
        return;
    CGuardiaEventi guardia(eng_);
    std::vector<int> attributi;
    for (int ent : inserti_)
        for (int i = 0; i < eng_.GetNoAttrib(ent); ++i)
            attributi.push_back(eng_.GetAttribNo(ent, i));
    // Every attribute is recorded for undo before the loop changes any height.
    eng_.AddChangEntsCmdToUndo(attributi);
    for (int ent : inserti_) {
        // Each insert is blanked before its attributes change and redrawn after, so the old
        // drawing is erased.
        eng_.DrawBlankEnt(ent);
        for (int i = 0; i < eng_.GetNoAttrib(ent); ++i)
            eng_.SetHeightAttrib(eng_.GetAttribNo(ent, i), comune);
        eng_.DrawEnt(ent);
    }
    eng_.SetModifiedFlag(true);
    CRapportoUtensile& r = CRapportoUtensile::Corrente();
    r.Pulisci();
    r.Numero("height", comune);
    r.Numero("attributes", static_cast<double>(attributi.size()));
}
