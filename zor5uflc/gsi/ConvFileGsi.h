// SPDX-License-Identifier: MIT
// CConvFileGsi: converter of GSI word lines (Leica GSI-8 and GSI-16), format 1.
//
// Every line is a row of words (see CRigaGsi). A line opened by a "41" code
// block is an information line: its sub-code (the last two characters of its
// value) adds a station ("01", "30") or sets the code and target height of
// the points that follow ("09", "03", "51"; "04", "50"). A line holding a
// set-up word (84 to 86 station coordinates, or 88 without readings) is a
// station (88 the instrument height, 71 its identification); its coordinates
// make it a known point. A line with readings is a point: 21 horizontal
// reading, 22 zenith angle, 31 slope distance (or 32 horizontal distance and
// 33 height difference), 87 target height, 71 its code; its word 88 gives
// the instrument height of a station that has none. A line of coordinates
// (81 to 83) without readings is a known point; any other line is reported
// as skipped. Lines holding an orientation word 25 ".34x" and no set-up are
// passed over. Values are converted to gon and metres from the unit digit of
// each word.
#pragma once

#include "ConvRighe.h"
#include "gsi/ParoleGsi.h"

#include <string>

class ZOR5UFLC_API CConvFileGsi : public CConvRighe {
public:
    CConvFileGsi(CLibCmp& lib, std::string* nomeFile);
    ~CConvFileGsi() override;

protected:
    void ConverteRiga(const std::string& riga) override;

private:
    enum class TRecord { Nessuno, Punto, Stazione };

    TRecord Converte(std::string_view riga);
    bool HaMisure() const;
    void RigaPunto();
    void RigaStazione();
    TRecord RigaInformazioni();
    void NomeDaRiga(std::string& nome) const;
    void SalvaSta();
    void SalvaPun();

    CRigaGsi m_Parole;
    std::string m_CodePun;
    std::string m_NomePun;
    std::string m_CodeDef;
    std::string m_IdenSta;
    std::string m_NomeSta;
    bool m_bRigaSta = false;
    bool m_bStaImpianto = false;   // the current station came from set-up words
    double m_AltPri;
    double m_AltPriDef;
    double m_DistIncl;
    double m_Zenit;
    double m_Oriz;
    double m_Temper;
    double m_Pressi;
    double m_AltStr;
};
