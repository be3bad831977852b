// CConvGen: the common base of the instrument-file converters. A converter
// lives for one conversion: it is constructed on the field book and the file
// name, runs Esegui() once and, when destroyed, tells the user what is left
// to tell (items the book refused, notices about the data).
#pragma once

#include "zor5uflc_export.h"

#include <cstddef>
#include <memory>
#include <string>

class CLibCmp;
class CConvCod;
class CLettoreRighe;
namespace hostui {
class ProgressFile;
}

// Message numbers of the dialog library used at the end of a conversion.
enum : int {
    IDS_CONV_TITOLO = 11374,          // title of the end-of-import messages
    IDS_CONV_AGGIUNTA_FALLITA = 11375,
    IDS_CONV_AVVISO_1 = 11376,
    IDS_CONV_AVVISO_2 = 11377,
};

class ZOR5UFLC_API CConvGen {
public:
    CConvGen(CLibCmp& lib, std::string* nomeFile);
    virtual ~CConvGen();
    CConvGen(const CConvGen&) = delete;
    CConvGen& operator=(const CConvGen&) = delete;

    // Runs the conversion; false when the file cannot be opened or read as
    // its format.
    virtual bool Esegui() = 0;

    // Appends a job; it becomes the current job and no station is current.
    void AggiungeJob(const std::string& nome, const std::string& oper, const std::string& strum,
                     const std::string& data);
    // Appends a station to the current job (creating a job when there is none).
    void AggiungeSta(const std::string& nome, const std::string& iden, double altStr, double temper,
                     double pressi);
    // Appends a point with its raw data (slope distance, zenith angle,
    // horizontal reading) to the current station (creating what is missing).
    void AggiungePun(const std::string& nome, const std::string& code, const std::string& note, double altPri,
                     double d0, double d1, double d2);

    int GetJobCorr() const { return m_iJob; }
    int GetStaCorr() const { return m_iSta; }
    bool GetAggFallita() const { return m_bAggFallita; }
    int GetAvviso() const { return m_iAvviso; }

protected:
    bool CreaJobSeManca();
    // Opens the file to convert; false when it has no name or cannot be opened.
    // The progress of the conversion is shown from here to ChiudeFile.
    bool ApreFile(CLettoreRighe& file);
    // The next line of the file opened by ApreFile (CLettoreRighe::LeggeRiga),
    // counted in the progress shown.
    bool LeggeRiga(CLettoreRighe& file, std::string& riga);
    // Closes the file at the end of a conversion; an input error or a line
    // over the reader's limit is told to the user, naming the line (what was
    // read before it is kept), and gives false.
    bool ChiudeFile(CLettoreRighe& file);
    // Tells the user of an input error of the file (with `perche`, why, when
    // known): what was read before it is kept. False then, else true. For
    // the converters that read a file of their own kind (ChiudeFile does it
    // for the line reader).
    bool DiceErroreLettura(bool errore, const std::string& perche) const;
    // The progress of the import of the file, shown from IniziaAvanzamento to
    // FineAvanzamento (ApreFile and ChiudeFile call them); AvanzaRiga counts
    // a piece of `bytes` bytes and its end (a line, a block) as read.
    void IniziaAvanzamento();
    void AvanzaRiga(std::size_t bytes);
    void FineAvanzamento();

    std::string* m_pNomeFile;
    std::unique_ptr<CConvCod> m_pConvCod;
    std::string m_Riga;        // text of the line being parsed
    int m_iJob;                // current job
    int m_iSta = -1;           // current station within the current job
    bool m_bAggFallita = false;
    int m_iAvviso = 0;         // 1 or 2: something to tell at the end
    CLibCmp* m_pLib;

private:
    std::unique_ptr<hostui::ProgressFile> m_pAvanzamento;
};
