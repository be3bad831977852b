// SPDX-License-Identifier: MIT
// The two-letter keyword files (formats 4 and 6): one value a line under a
// keyword; a keyword that opens a job, a station or a point closes the record
// gathered so far. Points carry either slope distance and zenith angle or
// horizontal distance and height difference (turned into the first two,
// with a notice at the end). Values are metres and gon.
//
// Format 4: "LA" job (name), "NS", "DA"; "ST" station, "IS" identification,
// "HS" instrument height; "PN" point, "IP" code, "HP" target height,
// "AZ" horizontal reading, "ZN" zenith / "ZH" height difference,
// "DT" slope / "DO" horizontal distance. The line is trimmed; the value
// starts at its fourth character.
//
// Format 6: the job is named after the file, or after the first "In" line;
// "In" also gives the next station or point its identification or code.
// "St", "hs", "Is", "Pt", "hp", "Ip", "Az", "Zn", "Dt", "ZH", "DO" (letter
// case counts); a measured value loses its first character when the third
// character of the line is not a blank.
#pragma once

#include "ConvGen.h"
#include "LettoreRighe.h"

#include <string>

class ZOR5UFLC_API CConvFileParole : public CConvGen {
public:
    bool Esegui() override;

protected:
    CConvFileParole(CLibCmp& lib, std::string* nomeFile);

    enum Tipo { Nessuno = 0, Job = 1, Stazione = 2, Punto = 3 };

    // Called once the file is open, before the first line.
    virtual void Inizio() {}
    // One line as read (without its line end).
    virtual void Riga(const std::string& riga) = 0;
    virtual void ChiudeJob();

    // Closes the pending record, empties the slots and starts a record.
    void Inizia(Tipo tipo, const std::string& s0);
    void ChiudeRecord();
    // The value without its first character (an empty value stays empty).
    static std::string SenzaPrimo(const std::string& v);

    std::string m_S[6];
    Tipo m_Tipo = Nessuno;
    int m_Modo = 1;   // 1 slope distance and zenith, 2 horizontal distance and height difference

private:
    void ChiudePunto();

    CLettoreRighe m_File;
};

class ZOR5UFLC_API CConvFileParole4 : public CConvFileParole {
public:
    CConvFileParole4(CLibCmp& lib, std::string* nomeFile);

private:
    void Riga(const std::string& riga) override;
    std::string m_Linea;
};

class ZOR5UFLC_API CConvFileParole6 : public CConvFileParole {
public:
    CConvFileParole6(CLibCmp& lib, std::string* nomeFile);

private:
    void Inizio() override;
    void Riga(const std::string& riga) override;
    void ChiudeJob() override;

    std::string m_NomeJob;
    std::string m_Info;            // identification or code for the next station or point
    bool m_bNomeDaFile = false;    // the job name was taken from an "In" line
    bool m_bJobFissato = false;    // the job is written: its name no longer changes
};
