// SPDX-License-Identifier: MIT
// CConvFileSCR: the block recordings of the older data collectors (".SCR").
//
// A 128-byte header (signed 16-bit count N of data blocks, mark 314 and type
// 1 in the standard layout) is followed by N blocks of 128 bytes holding one
// stream of groups: a group character that says what the group holds, its
// text and an underscore. The groups of one record (job, station, point) are
// collected and handed to the book when the record is complete. NUL bytes
// are block padding and are dropped from the stream; a group longer than
// kMaxGruppoSCR characters (group character to underscore) is dropped whole.
// What is not read is reported as skipped, numbered by the block (from 1)
// where it starts: an over-long group, a group character of no kind, a
// group W, X, Y or Z, a measurement whose form character is not known, and
// text left after the last underscore.
#pragma once

#include "ConvGen.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

inline constexpr int kBloccoSCR = 128;
inline constexpr size_t kMaxGruppoSCR = 256;

// The data blocks of a recording, appended to a text stream.
class ZOR5UFLC_API CLettoreBlocchiSCR {
public:
    CLettoreBlocchiSCR() = default;
    ~CLettoreBlocchiSCR();
    CLettoreBlocchiSCR(const CLettoreBlocchiSCR&) = delete;
    CLettoreBlocchiSCR& operator=(const CLettoreBlocchiSCR&) = delete;

    // Opens the file and reads its header; false when it cannot.
    bool Apre(const std::string& path);
    void Chiude();
    // Appends the non-NUL bytes of the next data block to `out`; false when
    // no block is left (count reached, or the file ended: a block read short
    // appends what was read and ends the data).
    bool LeggeBlocco(std::string& out);

    int GetNuBlocchi() const { return nuBlocchi_; }
    int GetTipo() const { return tipo_; }
    bool EstStandard() const { return marca_ == 314 && tipo_ == 1; }
    bool ErroreLettura() const { return errore_; }

private:
    std::FILE* file_ = nullptr;
    int nuBlocchi_ = 0;
    int letti_ = 0;
    int marca_ = 0;
    int tipo_ = 0;
    bool fine_ = false;
    bool errore_ = false;
};

class ZOR5UFLC_API CConvFileSCR : public CConvGen {
public:
    CConvFileSCR(CLibCmp& lib, std::string* nomeFile);
    bool Esegui() override;

    // Sexagesimal angle text to gon: the last character seconds, the two
    // before it minutes, from the second character on degrees; "-" first
    // negates. Invalid for an empty text.
    static double ConversAng(const std::string& testo);

protected:
    // The source of the group stream: opens it (setting the file type and
    // the other-layout switch), appends its next piece to `out` (false at
    // its end), closes it telling whether it failed and why.
    virtual bool ApreSorgente(const std::string& path);
    virtual bool LeggeBlocco(std::string& out);
    virtual bool ChiudeSorgente(std::string& perche);

    int m_Tipo = 0;
    bool m_AltroFormato = false;
    // Sexagesimal angles written DDDMMSS and closed by their "d" (the
    // serial downloads), rather than read by ConversAng.
    bool m_bGradiDDDMMSS = false;
    // What the file is not, when it holds no group ("una registrazione SCR").
    std::string m_NomeFormato = "una registrazione SCR";

private:
    bool SelezionaUnGruppoCaratteri();
    void RicevutaRiga(int kind, int slot);
    // False when the text's first character is no measurement form.
    bool ConvertiDatiPun(std::string testo);
    // The group just taken (character `c`, text m_Riga) is not read.
    void ScartaGruppo(char c, std::string_view perche);
    // The block (from 1) that holds the stream's character at m_Pos.
    long long BloccoCorrente();
    void ConvertiRiga();
    double Altezza(const std::string& testo) const;
    double Sessag(const std::string& t, size_t fine) const;

    CLettoreBlocchiSCR m_File;
    std::string m_Buf;        // unread stream from m_Pos on
    size_t m_Pos = 0;
    bool m_Lungo = false;     // the group at m_Pos already runs past kMaxGruppoSCR
    // Where the stream's characters came from: m_Buf[0] is the stream's
    // character m_Base (m_Tagliati more past the cut of a long group), and
    // m_FineBlocchi the stream offsets where the blocks not yet passed end.
    size_t m_Base = 0;
    size_t m_Tagliati = 0;
    size_t m_Letti = 0;
    std::deque<size_t> m_FineBlocchi;
    long long m_BlocchiPassati = 0;
    long long m_BloccoGruppo = 0;   // the block of the group being received
    bool m_Fine = false;
    std::string m_S[7];
    int m_Kind = 0;
    bool m_PunVisto = false;
    bool m_GruppoTrovato = false;
    double m_NuovaDist = 1.7e200, m_NuovoZen = 1.7e200, m_NuovoHz = 1.7e200;
    double m_Dist = 1.7e200, m_Zen = 1.7e200, m_Hz = 1.7e200;
};
