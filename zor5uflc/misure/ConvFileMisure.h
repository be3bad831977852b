// SPDX-License-Identifier: MIT
// CConvFileMisure (format 12): lines of "KEY=VALUE" items after one of three
// words.
//
//   INPUT VALUES STN=name IH=height ID=identification ANG=GON|DEG|DMS DIST=M|FT
//   PRISM HT=target height PC=prism constant
//   MEASURE/name HZ=reading V=zenith SD=slope distance HT=target height CODE=code text
//
// ANG and DIST set the units of their line and of the following ones (GON
// and M at the start; DEG decimal degrees, DMS degrees as DDD.MMSS, FT feet
// for distances and heights). A PRISM's HT holds for the following points
// until the next PRISM; PC is applied by the instrument and ignored. CODE
// takes the rest of the line. Unknown items and other lines are ignored.
#pragma once

#include "ConvRighe.h"
#include "UnitaStrum.h"

#include <string>

class ZOR5UFLC_API CConvFileMisure : public CConvRighe {
public:
    CConvFileMisure(CLibCmp& lib, std::string* nomeFile);

protected:
    void ConverteRiga(const std::string& riga) override;

private:
    void Stazione(const std::string& items);
    void Prisma(const std::string& items);
    void Misura(const std::string& resto);
    double Lunghezza(const std::string& testo) const;

    std::string m_Testo;   // the line without blanks at either end
    TUniAng m_Ang = TUniAng::Gon;
    TUniLun m_Lun = TUniLun::Metri;
    double m_AltPrisma = 1.7e200;
};
