// SPDX-License-Identifier: MIT
// CConvRighe: the base of the converters that read a file line by line into
// one job named after the file (its name without the folder), its stations
// and points. Empty lines are skipped; every other line goes to ConverteRiga,
// up to the end of the file or FineDati.
#pragma once

#include "ConvGen.h"
#include "LettoreRighe.h"

#include <string>

class ZOR5UFLC_API CConvRighe : public CConvGen {
public:
    CConvRighe(CLibCmp& lib, std::string* nomeFile);
    ~CConvRighe() override;

    // False when the file cannot be opened (nothing added) or stops on a
    // read error (what was read before stays in the book, and the user is told).
    bool Esegui() final;

protected:
    // One line of the file, without its line end; never empty.
    virtual void ConverteRiga(const std::string& riga) = 0;
    // For a record of several lines: the line after the one being converted,
    // as read (possibly empty); false at the end of the file or on a read
    // error (ChiudeFile tells it).
    bool RigaSeguente(std::string& riga);
    // The data end here: no line after this one is read.
    void FineDati() { m_Fine = true; }

private:
    CLettoreRighe m_File;
    std::string m_RigaLetta;   // its buffer is reused from line to line
    bool m_Fine = false;
};
