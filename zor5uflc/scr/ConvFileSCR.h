// CConvFileSCR: the block recordings of the older data collectors (".SCR").
//
// A 128-byte header (signed 16-bit count N of data blocks, mark 314 and type
// 1 in the standard layout) is followed by N blocks of 128 bytes holding one
// stream of groups: a group character that says what the group holds, its
// text and an underscore. The groups of one record (job, station, point) are
// collected and handed to the book when the record is complete. NUL bytes
// are block padding and are dropped from the stream; a group longer than
// kMaxGruppoSCR characters (group character to underscore) is dropped whole.
#pragma once

#include "ConvGen.h"

#include <cstdint>
#include <cstdio>
#include <string>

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
    void ConvertiDatiPun(std::string testo);
    void ConvertiRiga();
    double Altezza(const std::string& testo) const;
    double Sessag(const std::string& t, size_t fine) const;

    CLettoreBlocchiSCR m_File;
    std::string m_Buf;        // unread stream from m_Pos on
    size_t m_Pos = 0;
    bool m_Lungo = false;     // the group at m_Pos already runs past kMaxGruppoSCR
    bool m_Fine = false;
    std::string m_S[7];
    int m_Kind = 0;
    bool m_PunVisto = false;
    bool m_GruppoTrovato = false;
    double m_NuovaDist = 1.7e200, m_NuovoZen = 1.7e200, m_NuovoHz = 1.7e200;
    double m_Dist = 1.7e200, m_Zen = 1.7e200, m_Hz = 1.7e200;
};
