// SPDX-License-Identifier: MIT
// The Sokkia SDR files (also written by Nikon and Spectra instruments): one
// record a line, each opening with a four-character record code.
//
//   00NM  header: column 41 the angle unit (1 decimal degrees, 2 gon, 4 mils),
//         column 42 the distance unit (1 metres, 2 feet)
//   01KI  instrument: column 51 = 2 when vertical angles are read from the horizon
//   10NM  job name (16 characters)       13TS  job date and time
//   02TP, 02IC (and 02KI in format 10)   station: name, instrument height, description
//   03NM, 03IC  target height            09F1, 09F2  observation (face I, face II)
//
// Without a header the file is in gon and metres. Every angle, distance and
// height after a header is converted to gon and metres; face-II observations
// are kept raw, as recorded. A target height not yet given is 0.
//
// CConvFileSDR3 (format 10) reads both layouts: the long one of the SDR33
// (16-character point ids, a record whose text starts with a blank) and the
// short one of the SDR2x (4-character ids); leading zeros of names are
// dropped. CConvFileSDR2x (format 9) reads the short layout alone and keeps
// names as written.
#pragma once

#include "ConvGen.h"
#include "LettoreRighe.h"
#include "UnitaStrum.h"

#include <string>
#include <string_view>

// The units of an SDR file, from its header and instrument records.
class ZOR5UFLC_API CUnitaSDR {
public:
    void LeggeIntestazione(const std::string& riga);   // a whole 00NM line
    void LeggeStrumento(const std::string& riga);      // a whole 01KI line
    double Angolo(double v) const;     // a horizontal reading in gon
    double Zenit(double v) const;      // a vertical reading as zenith angle in gon
    double Distanza(double v) const;   // a distance or height in metres

private:
    TUniAng m_UniAng = TUniAng::Gon;
    TUniLun m_UniLun = TUniLun::Metri;
    bool m_bDaOrizzonte = false;
};

// What the two SDR formats share: records, units, the job and the target height.
class ZOR5UFLC_API CConvFileSDR : public CConvGen {
public:
    bool Esegui() override;

protected:
    CConvFileSDR(CLibCmp& lib, std::string* nomeFile, bool stazioneKI, bool ignoraCorte);

    // The text of a station or observation record after its code.
    virtual void RecordStazione(std::string_view resto) = 0;
    virtual void RecordOsservazione(std::string_view resto) = 0;
    void RecordCoordinate(std::string_view resto);

    // North, east and height written in a record from column `primo`, each
    // `n` characters wide (long layout 16, short 10), in metres; invalid
    // where the record holds none.
    struct TCoord {
        double nord, est, quota;
    };
    TCoord Coordinate(std::string_view resto, size_t primo, size_t n) const;

    // Appends a station or a point, the values as read in the file's units.
    // A station whose record gives its north and east is a known point too.
    void Stazione(std::string_view nome, std::string_view iden, double altStr, const TCoord* coord = nullptr);
    void Osservazione(std::string_view target, std::string_view code, double sd, double v, double hz);

    // n characters from pos (fewer at the end of the text, none past it).
    static std::string_view Taglia(std::string_view s, size_t pos, size_t n = std::string_view::npos);
    // Without leading zeros (a name of zeros alone keeps one).
    static std::string_view SenzaZeri(std::string_view s);
    // The number the text starts with; invalid when it holds none.
    static double Numero(std::string_view s);

private:
    void ConvertiRiga();
    void AggiungeJobSospeso();

    CLettoreRighe m_File;
    CUnitaSDR m_Unita;
    std::string m_Codice;
    // Buffers reused line after line: name, description or code.
    std::string m_Nome, m_Testo;
    std::string m_NomeJob;
    std::string m_OraJob;
    double m_AltPri = 0.0;
    bool m_bJob = false;         // a 10NM job not yet added
    const bool m_bStazioneKI;    // 02KI is a station record
    const bool m_bIgnoraCorte;   // lines of fewer than 5 characters carry no record
};

class ZOR5UFLC_API CConvFileSDR3 : public CConvFileSDR {
public:
    CConvFileSDR3(CLibCmp& lib, std::string* nomeFile);

private:
    void RecordStazione(std::string_view resto) override;
    void RecordOsservazione(std::string_view resto) override;
};

class ZOR5UFLC_API CConvFileSDR2x : public CConvFileSDR {
public:
    CConvFileSDR2x(CLibCmp& lib, std::string* nomeFile);

private:
    void RecordStazione(std::string_view resto) override;
    void RecordOsservazione(std::string_view resto) override;
};
