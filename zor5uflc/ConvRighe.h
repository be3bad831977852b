// CConvRighe: the base of the converters that read a file line by line into
// one job named after the file (its name without the folder), its stations
// and points. Empty lines are skipped; every other line goes to ConverteRiga.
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

private:
    CLettoreRighe m_File;
    std::string m_RigaLetta;   // its buffer is reused from line to line
};
