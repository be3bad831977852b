// SPDX-License-Identifier: MIT
// The coordinates of selected points written to a file.
#include "SelezioneTools.h"

#include <Egn.h>
#include <zor4dgtl.h>
#include <zor5stcd.h>

// Only points or named blocks can be selected, as IsPointOrNamedBlock decides.
bool CObjBuildCoordSuFile::entitySelect(int ent)
{
    return eng_.IsPointOrNamedBlock(ent);
}

void CObjBuildCoordSuFile::RitrovaPunGrSel()
{
    // The list is emptied first, so calling this again rebuilds it rather than adding duplicates.
    punti_.DeleteAllPoints();
    for (CLumaEntIterator it(eng_, false); *it; ++it) {
        TPnt3 p;
        std::string nome, codice;
        // Each entity is tried as a plain point first and only then as a named point; an entity
        // that is neither is skipped.
        if (eng_.GetValPoint(*it, p))
            punti_.AddPoint(p.x, p.y, p.z, "", "");   // a plain point has no name nor code
        else if (eng_.GetValPtNameGeneric(*it, p, nome, codice))
            punti_.AddPoint(p.x, p.y, p.z, nome, codice);
    }
}

bool CObjBuildCoordSuFile::Invia()
{
    RitrovaPunGrSel();
    // With no usable point in the selection, no file is written and Invia returns false.
    if (punti_.GetNoPoits() == 0)
        return false;
    // egn owns the CEgn objects and lista only borrows raw pointers to them, so egn must stay
    // alive until CCreaGenFileCoord has finished writing.
    std::vector<std::unique_ptr<CEgn>> egn;
    std::vector<CEgn*> lista;
    for (int i = 0; i < punti_.GetNoPoits(); ++i) {
        auto e = std::make_unique<CEgn>();
        e->SetCoordX(punti_.GetXcoordAt(i));
        e->SetCoordY(punti_.GetYcoordAt(i));
        e->SetCoordZ(punti_.GetZcoordAt(i));
        e->SetNome(punti_.GetNameAt(i));
        e->SetSecScri(punti_.GetCodeAt(i));
        lista.push_back(e.get());
        egn.push_back(std::move(e));
    }
    CCreaGenFileCoord file(lista, nomeFile_);
    const bool scritto = file.FCreaFileCoordinate();
    CRapportoUtensile& r = CRapportoUtensile::Corrente();
    r.Pulisci();
    // The report shows 0 points when the file could not be written, so the count covers only
    // points actually written.
    r.Numero("points", scritto ? punti_.GetNoPoits() : 0);
    return scritto;
}

void FObjBuildCoordSuFile(CLumaEng* eng, const std::string& nomeFile)
{
    // A null engine is ignored and no tool is created.
    if (!eng)
        return;
    (new CObjBuildCoordSuFile(*eng, nomeFile))->Esegui();
}
