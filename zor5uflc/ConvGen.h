// SPDX-License-Identifier: MIT
// CConvGen: the common base of the instrument-file converters. A converter
// lives for one conversion: it is constructed on the field book and the file
// name, runs Esegui() once and, when destroyed, tells the user what is left
// to tell (items the book refused, notices about the data).
#pragma once

#include "IndiceNoti.h"
#include "zor5uflc_export.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CLibCmp;
class COri;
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

// A line of the file that held data the converter could not use.
struct TRigaScartata {
    long long numero = 0;   // from 1
    std::string testo;      // its first kTestoScartataMax bytes
    std::string perche;     // why, in Italian
};

// How many skipped lines a converter keeps (it counts them all) and how much
// of each.
inline constexpr std::size_t kScartateTenute = 20;
inline constexpr std::size_t kTestoScartataMax = 120;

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

    // Appends a point of known coordinates (east, north, height) to the
    // book's orientation points; one of the same name is replaced. An invalid
    // height leaves the point without one.
    void AggiungeNoto(const std::string& nome, const std::string& code, double est, double nord, double quota);

    // What the conversion read: the lines (or blocks) read, the records taken
    // (stations, points and known points added), the known points new to the
    // book, the lines skipped and the first kScartateTenute of them.
    long long GetNuRighe() const { return m_NuRighe; }
    long long GetNuRecord() const { return m_NuRecord; }
    long long GetNuScartate() const { return m_NuScartate; }
    long long GetNuNoti() const { return m_NuNoti; }
    const std::vector<TRigaScartata>& GetScartate() const { return m_Scartate; }
    // Whether the end of the conversion tells the user of the skipped lines
    // (the destructor does it; true unless switched off).
    void SetDiceScartate(bool dice) { m_bDiceScartate = dice; }

    int GetJobCorr() const { return m_iJob; }
    int GetStaCorr() const { return m_iSta; }
    bool GetAggFallita() const { return m_bAggFallita; }
    int GetAvviso() const { return m_iAvviso; }
    // Why the converter refused the file (RifiutaFile); empty otherwise.
    const std::string& GetErrore() const { return m_Errore; }

protected:
    bool CreaJobSeManca();
    // Opens the file to convert; false when it has no name or cannot be opened.
    // The progress of the conversion is shown from here to ChiudeFile.
    bool ApreFile(CLettoreRighe& file);
    // The next line of the file opened by ApreFile (CLettoreRighe::LeggeRiga),
    // counted in the progress shown.
    bool LeggeRiga(CLettoreRighe& file, std::string& riga);
    // Closes the file at the end of a conversion; an input error or a line
    // over the reader's limit is told to the user, naming the line, and
    // gives false (the entry points then give the book back as it was).
    bool ChiudeFile(CLettoreRighe& file);
    // Tells the user of an input error of the file (with `perche`, why, when
    // known): the file is not imported. False then, else true. For
    // the converters that read a file of their own kind (ChiudeFile does it
    // for the line reader).
    bool DiceErroreLettura(bool errore, const std::string& perche) const;
    // Refuses the file for `perche` (in Italian, naming the line): the user
    // is told that the file is not imported, and GetErrore gives the reason.
    // Always false, for Esegui to return.
    bool RifiutaFile(const std::string& perche);
    // The progress of the import of the file, shown from IniziaAvanzamento to
    // FineAvanzamento (ApreFile and ChiudeFile call them); AvanzaRiga counts
    // a piece of `bytes` bytes and its end (a line, a block) as read.
    void IniziaAvanzamento();
    void AvanzaRiga(std::size_t bytes);
    void FineAvanzamento();
    // The line `testo`, number `numero` (from 1; the last line read when 0),
    // held data that cannot be used: it is counted and, among the first,
    // kept with `perche`.
    void Scarta(std::string_view testo, std::string_view perche, long long numero = 0);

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
    std::vector<TRigaScartata> m_Scartate;
    std::string m_Errore;
    long long m_NuRighe = 0;
    long long m_NuRecord = 0;
    long long m_NuScartate = 0;
    long long m_NuNoti = 0;
    // The book's known points by name (the first of a name wins), so that a file of many
    // coordinates adds each in constant time; entries of the book beyond m_NotiIndicizzati
    // are indexed on the next call.
    CIndiceNoti m_Noti;
    int m_NotiIndicizzati = 0;
    bool m_bDiceScartate = true;
};
