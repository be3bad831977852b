// SPDX-License-Identifier: MIT
// CConvFileMM2 and CConvFileMMT: the files of the suite's own data collectors.
//
// MM2: one record a line; the first character is the record type ("L" job,
// "S" station, "P" point with slope distance and zenith angle, "R" point
// with height difference and horizontal distance), the fields start at the
// fourth character and are separated by the group-separator character
// (code 29). The last field of a line runs to the end of the line.
//
// MMT: one value a line under a three-letter tag (the value starts at the
// twelfth character); numbers are thousandths of metres and gon.
#pragma once

#include "ConvGen.h"
#include "LettoreRighe.h"

#include <string>

class ZOR5UFLC_API CConvFileMM2 : public CConvGen {
public:
    CConvFileMM2(CLibCmp& lib, std::string* nomeFile);
    bool Esegui() override;

private:
    void ConvertiRiga();
    // The next field of the line, trimmed; empty past the end of the line.
    std::string Campo();

    CLettoreRighe m_File;
    char m_Tipo = 0;
    size_t m_Pos = 0;   // read position in m_Riga
};

class ZOR5UFLC_API CConvFileMMT : public CConvGen {
public:
    CConvFileMMT(CLibCmp& lib, std::string* nomeFile);
    bool Esegui() override;

private:
    // Writes the pending record, empties the slots and starts a record of
    // kind `tipo` whose first slot is `valore`.
    void IniziaRiga(int tipo, const std::string& valore);
    void ConvertiRiga();

    CLettoreRighe m_File;
    std::string m_Tag;
    std::string m_S[6];
    int m_Tipo = 0;   // pending record: 0 none, 1 job, 2 station, 3 point
};
