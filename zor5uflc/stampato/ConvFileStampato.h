// SPDX-License-Identifier: MIT
// CConvFileStampato (format 2): a printed station listing.
//
// Ruler lines (13 "=" or "-") and page lines (" Pag.") are passed over; a
// line holding "Stazione" heads a station ("Stazione  NAME H.Str  HEIGHT
// Identificazione:   IDEN"); a line holding " Hz ", " V  " and " Di " gives
// the order of the columns; every other line is a point whose values stand
// in blank-separated columns. Metres and gon.
#pragma once

#include "ConvRighe.h"

#include <string>

class ZOR5UFLC_API CConvFileStampato : public CConvRighe {
public:
    CConvFileStampato(CLibCmp& lib, std::string* nomeFile);

protected:
    void ConverteRiga(const std::string& riga) override;

private:
    enum Colonna { Nome, Hz, Zenit, Dist, AltPri, Descr, NuColonne };

    void Intestazioni(const std::string& riga);
    void Stazione(const std::string& riga, size_t p);
    void Dati(const std::string& riga);

    int m_Col[NuColonne] = {1, 2, 3, 4, 5, -1};
};
