// SPDX-License-Identifier: MIT
// CConvFileSPECTRA: Geodimeter/Trimble label files (".job", ".are").
//
// Every line holds one value under a numeric label, written "label=value".
// Values accumulate until a label closes a job, a station or a point:
//   2 station, 3 instrument height, 4 code (of the pending station, else of
//   the point), 5 point, 6 target height, 7 horizontal reading, 8 zenith
//   angle, 9 slope distance (closes the point), 21 reference reading (closes
//   a point of that reading alone), 50 job, 51 date, 53 operator (closes the
//   job), 62 reference object, 91-94 points derived from the last point.
// Readings of the two faces: 24 horizontal reading and 25 zenith angle of
// face I (as 7 and 8); 17 horizontal reading and 18 zenith angle of face II,
// used when the point has no face I value (the reading less half a circle,
// the zenith angle from the full circle). 11 horizontal distance closes the
// point as 9 does, the slope distance computed from it with the zenith angle
// (SD = HD / sin V), else with 10 the height difference (as format 14 does),
// else as a level sight (zenith 100, SD = HD); a computed distance is told
// at the end. A horizontal distance not above 1 mm is no distance. A point
// label followed by nothing of the point's own is reported, not added.
// Coordinates 37 north, 38 east, 39 height make a point without readings a
// known point, and a station gathered with them too. Other labels, and
// lines without "=", are not read and are reported as skipped. A station, then a point, still gathered at the end of the file are
// added as the next point label would add them. Points that come before any
// station go to the job of the file, added first.
// Units: label 23 holds four digits, the third the unit of lengths (1
// metres, 2 feet), the fourth the unit of angles (1 gon, 2 degrees written
// DDD.MMSS, 3 decimal degrees, 4 mil); the first two (temperature and
// pressure) are not read. Every value after it is read in those units and
// stored in metres and gon; before any label 23 values are metres and gon.
// Any other value of label 23 refuses the file, naming its line.
#pragma once

#include "ConvGen.h"
#include "LettoreRighe.h"
#include "UnitaStrum.h"

#include <string>

class ZOR5UFLC_API CConvFileSPECTRA : public CConvGen {
public:
    CConvFileSPECTRA(CLibCmp& lib, std::string* nomeFile);
    bool Esegui() override;

private:
    void ConvertiRiga();
    void ConversioneLav();
    void ConversioneSta();
    void ConversionePun();
    void AzzeramentoSta();
    void AzzeramentoPun();
    void AzzeramentoCoord();
    // Label 5 and label 62: a pending station, then a pending point, are
    // written before the next point starts.
    void ChiudePendenti();
    void PuntoDerivato(const char* prefisso);
    void AltezzaStrumento(double v);
    // Label 11: the point's slope distance and zenith from its horizontal
    // distance.
    void DistanzaOrizzontale(double hd);
    // Label 23: the units of the values that follow; false for a value that
    // is not a known unit code.
    bool LeggeUnita(const std::string& valore);
    // A value of the file in the current units, in gon or metres.
    double Angolo(const std::string& valore) const;
    double Lunghezza(const std::string& valore) const;

    CLettoreRighe m_File;
    std::string m_NomeSta;
    std::string m_DataJob;
    std::string m_OperJob;
    std::string m_NomeJob;
    std::string m_NomePun;
    std::string m_UltimoPun;
    std::string m_CodePun;
    std::string m_IdenSta;
    double m_AltStr;
    double m_AltPri;
    double m_Hz;
    double m_V;
    double m_SD;
    double m_Hz2;     // label 17, face II
    double m_V2;      // label 18, face II
    double m_VD;      // label 10
    double m_Pressi;
    double m_Temper;
    double m_Nord;    // label 37
    double m_Est;     // label 38
    double m_Quota;   // label 39
    bool m_bJob = true;
    bool m_bSta = false;
    bool m_bPun = false;
    bool m_bJobAggiunto = false;   // this conversion has added a job
    int m_iStaPropria = -1;   // job and station last added by this conversion
    int m_iJobPropria = -1;
    long long m_RigaPun = 0;    // line of the last label 5
    std::string m_TestoPun;
    TUniAng m_UniAng = TUniAng::Gon;     // label 23
    TUniLun m_UniLun = TUniLun::Metri;
    std::string m_Rifiuto;   // why the file is refused (an unknown label 23)
};
