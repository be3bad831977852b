// CConvFileElenco (format 2): a printed station listing.
//
// Ruler lines (13 "=" or "-") and page lines (" Pag.") are passed over; a
// line holding "Stazione" heads a station ("Stazione  NAME H.Str  HEIGHT
// Identificazione:   IDEN"); a line holding " Hz ", " V  " and " Di " gives
// the order of the columns; every other line is a point whose values stand
// in blank-separated columns. Metres and gon.
#pragma once

#include "ConvGen.h"
#include "LettoreRighe.h"

#include <string>

class ZOR5UFLC_API CConvFileElenco : public CConvGen {
public:
    CConvFileElenco(CLibCmp& lib, std::string* nomeFile);
    bool Esegui() override;

private:
    enum Colonna { Nome, Hz, Zenit, Dist, AltPri, Descr, NuColonne };

    void Intestazioni();
    void Stazione(size_t p);
    void Dati();

    CLettoreRighe m_File;
    int m_Col[NuColonne] = {1, 2, 3, 4, 5, -1};
};
