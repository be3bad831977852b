// SPDX-License-Identifier: MIT
// The table of the instrument formats and the detection of a file's format
// by its content.
#include "Formati.h"

#include "ConvFileCts.h"
#include "ConvFileGT7.h"
#include "colonne/ConvFileColonne.h"
#include "elenchi/ConvFileCam.h"
#include "elenchi/ConvFileSpazi.h"
#include "elenchi/ConvFileVirgole.h"
#include "geodimeter/ConvFileGeodimeter.h"
#include "gsi/ConvFileGsi.h"
#include "gts/ConvFileGTS.h"
#include "leica/ConvFileLeica1200.h"
#include "leica/ConvFileTcr705.h"
#include "gsi/ConvFileGsiCol.h"
#include "m5/ConvFileM5.h"
#include "misure/ConvFileMisure.h"
#include "mm2/ConvFileMM2.h"
#include "nikon/ConvFileNikon.h"
#include "parole/ConvFileParole.h"
#include "rw5/ConvFileRW5.h"
#include "scr/ConvFileSCR.h"
#include "sdr/ConvFileSDR.h"
#include "stampato/ConvFileStampato.h"
#include "trerighe/ConvFileTreRighe.h"
#include "zeiss/ConvFileZeiss.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {
template <class T>
std::unique_ptr<CConvGen> Crea(CLibCmp& lib, std::string* nome)
{
    return std::make_unique<T>(lib, nome);
}

using Testa = TTestaFile;
using sv = std::string_view;

bool Cifra(char c)
{
    return c >= '0' && c <= '9';
}

// n characters of s from pos: fewer at its end, none past it. Every cut of a
// line goes through here, so no signature can step outside the text it reads.
sv Parte(sv s, size_t pos, size_t n = sv::npos)
{
    return pos >= s.size() ? sv() : s.substr(pos, n);
}

bool Inizia(sv s, sv p)
{
    return Parte(s, 0, p.size()) == p;
}

// The non-blank lines of the start of a file.
int Piene(const Testa& t)
{
    int n = 0;
    for (sv r : t.righe)
        if (r.find_first_not_of(" \t") != sv::npos)
            ++n;
    return n;
}

// How many lines satisfy `f`.
template <class F>
int Conta(const Testa& t, F f)
{
    int n = 0;
    for (sv r : t.righe)
        if (f(r))
            ++n;
    return n;
}

// A share of the non-blank lines, as a strength from 0 to `massimo`.
int Quota(int quante, const Testa& t, int massimo)
{
    const int piene = Piene(t);
    return piene == 0 || quante == 0 ? 0 : std::max(1, massimo * quante / piene);
}

// The strength of a format whose lines are `n` of the non-blank ones: 0
// unless they are at least `decimi` tenths of them.
int Maggioranza(int n, const Testa& t, int decimi, int massimo)
{
    return n == 0 || n * 10 < Piene(t) * decimi ? 0 : Quota(n, t, massimo);
}

// A GSI line: an optional "*", word 11 or 41 (six characters), a sign.
bool RigaGsi(sv r)
{
    if (!r.empty() && r[0] == '*')
        r.remove_prefix(1);
    return r.size() >= 8 && (Inizia(r, "11") || Inizia(r, "41")) && Cifra(r[2]) && Cifra(r[3]) &&
           (r[6] == '+' || r[6] == '-');
}

int FirmaGsi(const Testa& t)
{
    if (t.binario)
        return 0;
    return Quota(Conta(t, RigaGsi), t, 60);
}

// Format 3: a "41" line whose code (columns 7 to 15) is a station's -9999.
int FirmaGsiCol(const Testa& t)
{
    if (t.binario || FirmaGsi(t) == 0)
        return 0;
    if (Conta(t, [](sv r) { return Inizia(r, "41") && r.size() >= 15 && Parte(r, 6, 9) == "-00009999"; }) > 0)
        return 70;
    // Fixed columns of eight-character words: a candidate after format 1.
    return Conta(t, [](sv r) { return Inizia(r, "11") && r.size() >= 47 && r[15] == ' ' && r[31] == ' '; }) > 0 ? 5
                                                                                                           : 0;
}

int FirmaStampato(const Testa& t)
{
    if (t.binario)
        return 0;
    const bool sta = Conta(t, [](sv r) { return r.find("Stazione") != sv::npos && r.find("H.Str") != sv::npos; }) > 0;
    const bool col = Conta(t, [](sv r) {
                         return r.find(" Hz ") != sv::npos && r.find(" V  ") != sv::npos && r.find(" Di ") != sv::npos;
                     }) > 0;
    const bool pag = Conta(t, [](sv r) { return r.find(" Pag.") != sv::npos; }) > 0;
    return sta || (col && pag) ? 60 : col ? 30 : 0;
}

// Lines opening with one of two-letter keywords followed by a blank (or
// "=" when `uguale`); at least one of `necessarie`.
int FirmaParole(const Testa& t, std::initializer_list<sv> parole, std::initializer_list<sv> necessarie, bool uguale)
{
    if (t.binario)
        return 0;
    bool trovata = false;
    const int n = Conta(t, [&](sv r) {
        const size_t i = r.find_first_not_of(" \t");
        if (i == sv::npos)
            return false;
        r.remove_prefix(i);
        if (r.size() < 2 || !(r.size() == 2 || r[2] == ' ' || r[2] == '\t' || (uguale && r[2] == '=')))
            return false;
        const sv k = Parte(r, 0, 2);
        if (std::find(parole.begin(), parole.end(), k) == parole.end())
            return false;
        if (std::find(necessarie.begin(), necessarie.end(), k) != necessarie.end())
            trovata = true;
        return true;
    });
    if (!trovata || n * 10 < Piene(t) * 8)
        return 0;
    return Quota(n, t, 55);
}

int FirmaParole4(const Testa& t)
{
    return FirmaParole(t, {"LA", "NS", "DA", "ST", "IS", "HS", "PN", "IP", "HP", "AZ", "ZN", "ZH", "DT", "DO"},
                       {"PN", "ST"}, false);
}

int FirmaParole6(const Testa& t)
{
    return FirmaParole(t, {"In", "St", "hs", "Is", "Pt", "hp", "Ip", "Az", "Zn", "Dt", "ZH", "DO"}, {"Pt", "St"},
                       true);
}

// Format 5: the marker "1" or "2" in column 1 and a blank in column 2.
int FirmaColonne(const Testa& t)
{
    if (t.binario)
        return 0;
    const int due = Conta(t, [](sv r) { return r.size() > 20 && r[0] == '2' && r[1] == ' '; });
    const int segnate = Conta(t, [](sv r) { return r.size() >= 2 && (r[0] == '1' || r[0] == '2' || r[0] == '3') && r[1] == ' '; });
    if (due == 0 || segnate * 10 < Piene(t) * 8)
        return 0;
    return Quota(segnate, t, 35);
}

// Cadastral rows: a digit, "|", fields ending with "|".
bool RigaCatastale(sv r)
{
    return r.size() >= 3 && Cifra(r[0]) && r[1] == '|' && r.find('|', 2) != sv::npos;
}

int FirmaCatastale(const Testa& t)
{
    if (t.binario)
        return 0;
    const int n = Conta(t, RigaCatastale);
    return Maggioranza(n, t, 7, 50);
}

// Format 7: the same rows behind a first character of their own ("x1|").
int FirmaRigheCts(const Testa& t)
{
    if (t.binario)
        return 0;
    const int n = Conta(t, [](sv r) { return r.size() >= 4 && Cifra(r[1]) && r[2] == '|'; });
    return Maggioranza(n, t, 7, 50);
}

// Format 8: lines "S" with a name and four numbers (target height, slope
// distance, zenith, horizontal reading), or records up to "END".
int FirmaTreRighe(const Testa& t)
{
    if (t.binario)
        return 0;
    const bool end = Conta(t, [](sv r) { return r == "END"; }) > 0;
    const int s = Conta(t, [](sv r) {
        if (r.size() < 4 || r[0] != 'S' || r.find_first_of(" \t") == sv::npos)
            return false;
        int numeri = 0, altri = 0;
        for (size_t i = r.find_first_of(" \t"); i < r.size();) {
            const size_t j = r.find_first_not_of(" \t", i);
            if (j == sv::npos)
                break;
            (Cifra(r[j]) || r[j] == '-' || r[j] == '.' ? numeri : altri) += 1;
            i = r.find_first_of(" \t", j);
        }
        return numeri >= 2 && numeri <= 4 && altri == 0;
    });
    if (s == 0 || (!end && s * 2 < Piene(t)))
        return 0;
    return end ? 45 : Quota(s, t, 25);
}

// An SDR record: two digits and two capital letters ("00NM", "09F1", "08KI").
bool RigaSdr(sv r)
{
    const auto maiuscola = [](char c) { return (c >= 'A' && c <= 'Z') || Cifra(c); };
    return r.size() >= 4 && Cifra(r[0]) && Cifra(r[1]) && r[2] >= 'A' && r[2] <= 'Z' && maiuscola(r[3]);
}

// The SDR records of the start of a file, and their layouts. A station,
// observation or coordinate record is of the long layout (16-character ids)
// when its text after the code opens with a blank and reaches the columns of
// that layout (a station's height at 64 to 73, an observation's horizontal
// reading from 64, a point's height from 48); any other is of the short
// layout of the SDR2x (4-character ids, which may be right-aligned: "  7B").
struct TSdr {
    int forza = 0;      // as SDR at all: 0 not
    int lunghi = 0;     // records of the long layout
    int corti = 0;      // stations and observations of the short layout
    int stazioniKI = 0; // "02KI" stations (read by format 10 only)
};

TSdr Sdr(const Testa& t)
{
    TSdr s;
    if (t.binario)
        return s;
    const int n = Conta(t, RigaSdr);
    const int note = Conta(t, [](sv r) {
        return Inizia(r, "00NM") || Inizia(r, "10NM") || Inizia(r, "02TP") || Inizia(r, "09F1") ||
               Inizia(r, "09F2") || Inizia(r, "08KI") || Inizia(r, "08TP") || Inizia(r, "02KI");
    });
    if (n == 0 || note == 0 || n * 10 < Piene(t) * 6)
        return s;
    s.forza = Quota(n, t, 60);
    for (sv r : t.righe) {
        const sv c = Parte(r, 0, 4);
        const bool misura = c == "02TP" || c == "02IC" || c == "02KI" || c == "09F1" || c == "09F2";
        if (!misura && c != "08TP" && c != "08KI")
            continue;
        s.stazioniKI += c == "02KI";
        const sv resto = Parte(r, 4);
        if (resto.empty())
            continue;
        const size_t colonne = c[1] == '2' ? 74 : c[1] == '9' ? 65 : 49;
        if (resto[0] == ' ' && resto.size() >= colonne)
            ++s.lunghi;
        else if (misura)
            ++s.corti;
    }
    return s;
}

// Formats 9 and 10 read the same records. Format 9 reads the short layout
// alone and keeps names as written ("0012"), format 10 reads both and drops
// leading zeros: a file whose stations and observations are all short, none
// of them a "02KI" station, is format 9 first; any other SDR file is format
// 10 first, and format 9 is no candidate where a record of the long layout
// is present.
bool Sdr2xPrima(const TSdr& s)
{
    return s.corti > 0 && s.lunghi == 0 && s.stazioniKI == 0;
}

int FirmaSdr3(const Testa& t)
{
    const TSdr s = Sdr(t);
    return s.forza > 0 && Sdr2xPrima(s) ? s.forza - 1 : s.forza;
}

int FirmaSdr2x(const Testa& t)
{
    const TSdr s = Sdr(t);
    if (s.forza == 0 || s.lunghi > 0)
        return 0;
    return Sdr2xPrima(s) ? s.forza : s.forza - 1;
}

// SPECTRA: "label=value" lines, the label a number.
int FirmaSpectra(const Testa& t)
{
    if (t.binario)
        return 0;
    const int n = Conta(t, [](sv r) {
        const size_t u = r.find('=');
        if (u == 0 || u == sv::npos || u > 3)
            return false;
        for (size_t i = 0; i < u; ++i)
            if (!Cifra(r[i]))
                return false;
        return true;
    });
    return Maggioranza(n, t, 8, 55);
}

int FirmaMisure(const Testa& t)
{
    if (t.binario)
        return 0;
    return Conta(t, [](sv r) { return r.find("INPUT VALUES") != sv::npos || r.find("MEASURE/") != sv::npos; }) > 0
               ? 60
               : 0;
}

// A line of a collector's comma records ("CO,", "SS,", "JB,", "--"):
// the other comma formats do not read them.
bool RecordEtichettato(sv r)
{
    if (Inizia(r, "--"))
        return true;
    return r.size() >= 3 && r[2] == ',' && r[0] >= 'A' && r[0] <= 'Z' && ((r[1] >= 'A' && r[1] <= 'Z') || Cifra(r[1])) &&
           (Inizia(r, "CO") || Inizia(r, "ST") || Inizia(r, "SS") || Inizia(r, "SO") || Inizia(r, "F1") ||
            Inizia(r, "F2") || Inizia(r, "JB") || Inizia(r, "MO") || Inizia(r, "OC") || Inizia(r, "BK") ||
            Inizia(r, "LS") || Inizia(r, "SP") || Inizia(r, "TR") || Inizia(r, "BD") || Inizia(r, "BR") ||
            Inizia(r, "FD") || Inizia(r, "FR") || Inizia(r, "MP") || Inizia(r, "UP") || Inizia(r, "CP"));
}

bool Etichettato(const Testa& t)
{
    return Conta(t, RecordEtichettato) * 10 >= Piene(t) * 2;
}

// Field i (from 0) of a comma line; false when the line has fewer fields.
bool CampoVirgola(sv r, int i, sv& campo)
{
    size_t a = 0;
    for (int k = 0; k < i; ++k) {
        a = r.find(',', a);
        if (a == sv::npos)
            return false;
        ++a;
    }
    const size_t b = std::min(r.find(',', a), r.size());
    campo = Parte(r, a, b - a);
    return true;
}

// Whether field i (from 0) of a comma line is a whole number text.
bool CampoNumerico(sv r, int i)
{
    sv c;
    if (!CampoVirgola(r, i, c) || c.empty())
        return false;
    for (char ch : c)
        if (!Cifra(ch) && ch != '.' && ch != '-' && ch != '+' && ch != ' ')
            return false;
    return true;
}

// Comma lists: the number of fields.
int Virgole(sv r)
{
    int n = 1;
    for (char c : r)
        n += c == ',' ? 1 : 0;
    return n;
}

// A line of the ".cam" rules: at least nine fields, the last "M1" or "M3"
// (the converter takes any line holding "M1" or "M3"; the marker closing the
// line is what tells such a line from a list of another kind).
bool RigaCam(sv r)
{
    if (Virgole(r) < 9)
        return false;
    sv m = Parte(r, r.rfind(',') + 1);
    while (!m.empty() && (m.front() == ' ' || m.front() == '\t'))
        m.remove_prefix(1);
    while (!m.empty() && (m.back() == ' ' || m.back() == '\t'))
        m.remove_suffix(1);
    return m == "M1" || m == "M3";
}

// Whether field i (from 0) of a comma line is a number written with a
// decimal point ("1.550"): the way heights are written.
bool CampoDecimale(sv r, int i)
{
    sv c;
    return CampoNumerico(r, i) && CampoVirgola(r, i, c) && c.find('.') != sv::npos &&
           c.find_first_of("0123456789") != sv::npos;
}

// A line of format 13's plain rules: station, instrument height, target
// height, point, slope distance, horizontal reading, zenith angle, code.
bool RigaCamSemplice(sv r)
{
    return Virgole(r) >= 7 && Virgole(r) <= 9 && !RigaCam(r) && CampoNumerico(r, 1) && CampoNumerico(r, 2) &&
           CampoNumerico(r, 4) && CampoNumerico(r, 5) && CampoNumerico(r, 6);
}

// A line of format 15: station, point, horizontal reading, zenith angle,
// slope distance, instrument height, target height, code.
bool RigaVirgole(sv r)
{
    return Virgole(r) >= 7 && Virgole(r) <= 9 && !RigaCam(r) && CampoNumerico(r, 2) && CampoNumerico(r, 3) &&
           CampoNumerico(r, 4);
}

// Whether the plain lines of format 13 are to be taken before format 15 for
// the same file: every such line gives its second field (the instrument
// height of format 13, the point of format 15) with a decimal point.
bool SempliceAvanti(const Testa& t)
{
    const int semplici = Conta(t, RigaCamSemplice);
    return semplici > 0 && Conta(t, [](sv r) { return RigaCamSemplice(r) && CampoDecimale(r, 1); }) == semplici;
}

// Format 13. The converter takes the rules of a file from its extension:
// ".cam" files ("M1"/"M3" lines, other lines ignored) are format 13 when at
// least half their lines close with the marker; any other file is read with
// the plain rules, and matches when 80 % of its lines are plain lines (a file
// of "M1"/"M3" lines under another extension does not: the plain rules would
// misread it). Where format 15 reads the same plain lines, format 13 comes
// first only when their second field is written with a decimal point.
int FirmaCam(const Testa& t)
{
    if (t.binario || Etichettato(t))
        return 0;
    if (t.estensione == "CAM")
        return Maggioranza(Conta(t, RigaCam), t, 5, 60);
    const int semplici = Conta(t, RigaCamSemplice);
    if (semplici == 0 || semplici * 10 < Piene(t) * 8)
        return 0;
    return SempliceAvanti(t) ? 11 : 9;
}

int FirmaM5(const Testa& t)
{
    if (t.binario)
        return 0;
    const int n = Conta(t, [](sv r) { return Inizia(r, "For M5|") || Inizia(r, "|PI") || r.find("|SD ") != sv::npos; });
    return n > 0 ? Quota(n, t, 60) : 0;
}

// Format 15: comma lists of seven to nine fields (station, point, three
// readings, two heights, code), the readings numbers; ".cam" lines (the last
// of nine fields or more "M1" or "M3") are not its.
int FirmaVirgole(const Testa& t)
{
    if (t.binario || Etichettato(t))
        return 0;
    const int liste = Conta(t, RigaVirgole);
    if (liste == 0 || liste * 10 < Piene(t) * 8)
        return 0;
    return 10;
}

// Format 16: blank lists of eight or more fields, numbers from the fourth.
int FirmaSpazi(const Testa& t)
{
    if (t.binario)
        return 0;
    const int liste = Conta(t, [](sv r) {
        int campi = 0, numeri = 0;
        for (size_t i = 0; i < r.size();) {
            const size_t j = r.find_first_not_of(" \t", i);
            if (j == sv::npos)
                break;
            ++campi;
            if (campi >= 4 && campi <= 8 && (Cifra(r[j]) || r[j] == '-' || r[j] == '.'))
                ++numeri;
            i = std::min(r.find_first_of(" \t", j), r.size());
        }
        return campi >= 8 && numeri >= 5 && r.find(',') == sv::npos;
    });
    if (liste == 0 || liste * 10 < Piene(t) * 8)
        return 0;
    return 10;
}

int FirmaGt7(const Testa& t)
{
    if (t.binario)
        return 0;
    if (Conta(t, [](sv r) { return Inizia(r, "GTS-7"); }) > 0)
        return 70;
    const int n = Conta(t, [](sv r) {
        static constexpr sv kChiavi[] = {"STN ", "SS ", "SD ", "JOB ", "BKB ", "XYZ ", "BS ", "CD ", "HD ",
                                         "INST ", "UNITS ", "NEZ ", "HV ", "CODE ", "DATE ", "TARG ", "NOTE ", "SCALE "};
        for (sv k : kChiavi)
            if (Inizia(r, k))
                return true;
        return false;
    });
    return Maggioranza(n, t, 6, 50);
}

int FirmaMM2(const Testa& t)
{
    if (t.binario)
        return 0;
    const int n = Conta(t, [](sv r) {
        return r.size() >= 4 && (r[0] == 'L' || r[0] == 'S' || r[0] == 'P' || r[0] == 'R') && r.find('\x1d') != sv::npos;
    });
    return n > 0 ? Quota(n, t, 70) : 0;
}

int FirmaMMT(const Testa& t)
{
    if (t.binario)
        return 0;
    static constexpr sv kTag[] = {"LAV", "NOM", "STR", "DAT", "STA", "IDE", "H-S", "TEM",
                                  "PRE", "NUM", "COD", "H-P", "AZI", "ZEN", "DIS"};
    bool num = false;
    const int n = Conta(t, [&](sv r) {
        if (r.size() < 10 || Parte(r, 3, 7).find_first_not_of(' ') != sv::npos)
            return false;
        const sv tag = Parte(r, 0, 3);
        num = num || tag == "NUM" || tag == "STA";
        return std::find(std::begin(kTag), std::end(kTag), tag) != std::end(kTag);
    });
    if (!num || n * 10 < Piene(t) * 8)
        return 0;
    return Quota(n, t, 60);
}

// SCR: blocks of 128 bytes; the first opens with a little-endian count of
// blocks and ":" (or NUL) and is padded with NUL; fields are closed by "_".
int FirmaSCR(const Testa& t)
{
    const sv s = t.testo;
    if (s.size() < 128 || s[2] != '\0' || s[3] != '\0' || (s[4] != ':' && s[4] != '\0'))
        return 0;
    const sv blocco = Parte(s, 0, 128);
    const size_t nul = static_cast<size_t>(std::count(blocco.begin(), blocco.end(), '\0'));
    return nul >= 64 && s.find('_') != sv::npos ? 60 : 0;
}

// RW5: comma-separated records opening with a two-letter code and a tagged
// field ("OC,OP1"); notes "--" count with them; at least one record that is
// not a note, or a note "--MO," stating the units.
bool RigaRw5(sv r)
{
    static constexpr sv kCodici[] = {"JB", "MO", "OC", "BK", "LS", "SS", "TR", "BD", "BR", "FD", "FR", "SP"};
    if (r.size() < 5 || r[2] != ',')
        return false;
    return std::find(std::begin(kCodici), std::end(kCodici), Parte(r, 0, 2)) != std::end(kCodici) &&
           r[3] >= 'A' && r[3] <= 'Z' && ((r[4] >= 'A' && r[4] <= 'Z') || r[4] == ' ');
}

int FirmaRw5(const Testa& t)
{
    if (t.binario)
        return 0;
    const int n = Conta(t, RigaRw5);
    const int note = Conta(t, [](sv r) { return Inizia(r, "--") && !RigaRw5(Parte(r, 2)); });
    const int moNota = Conta(t, [](sv r) { return Inizia(r, "--MO,") || Inizia(r, "--JB,"); });
    if (n == 0 && moNota == 0)
        return 0;
    return Maggioranza(n + note + moNota, t, 8, 65);
}

// Nikon RAW: "CO," comments and records of a two-character code whose
// second field (a code or a height) is empty or a number: "ST,1,,,,1.5",
// "SS,2,1.500,...", "UP,4,,656307.39,..."; a replaced record "*SS," counts.
// At least one record that is not a comment, or a comment stating units.
bool RigaNikon(sv r)
{
    static constexpr sv kCodici[] = {"ST", "SS", "F1", "F2", "SO", "MP", "UP", "MC", "CC", "RE", "CP", "BS"};
    if (!r.empty() && r[0] == '*')
        r.remove_prefix(1);
    if (r.size() < 5 || r[2] != ',' ||
        std::find(std::begin(kCodici), std::end(kCodici), Parte(r, 0, 2)) == std::end(kCodici))
        return false;
    size_t i = r.find(',', 3);
    if (i == sv::npos)
        return false;
    sv f = Parte(r, i + 1);
    f = Parte(f, 0, f.find(','));
    for (char c : f)
        if (!Cifra(c) && c != '.' && c != '-' && c != ' ')
            return false;
    return std::count(r.begin(), r.end(), ',') >= 4;
}

int FirmaNikon(const Testa& t)
{
    if (t.binario)
        return 0;
    const int n = Conta(t, RigaNikon);
    const int co = Conta(t, [](sv r) { return Inizia(r, "CO,"); });
    const int unita = Conta(t, [](sv r) { return Inizia(r, "CO,Dist Units:") || Inizia(r, "CO,Angle Units:"); });
    if (n == 0 && unita == 0)
        return 0;
    return Maggioranza(n + co, t, 8, 65);
}

// Serial downloads: the group stream ("_+1_ ?+00043575m0970930+1317260g..._")
// framed in STX/ETX blocks or as plain text: point names "_+" and
// measurement groups "_ " with their form character.
int FirmaGts(const Testa& t)
{
    sv s = t.testo;
    const size_t primo = s.find_first_not_of("\r\n ");
    if (primo == sv::npos)
        return 0;
    s.remove_prefix(primo);
    const bool cornice = s[0] == '\x02';
    if (!cornice && t.binario)
        return 0;
    auto conta = [&](sv p) {
        int n = 0;
        for (size_t i = s.find(p); i != sv::npos; i = s.find(p, i + p.size()))
            ++n;
        return n;
    };
    const int nomi = conta("_+") + conta("_7") + conta("_E");
    const int misure = conta("_ ?") + conta("_ <") + conta("_ R") + conta("_ (") + conta("_ '") + conta("_ *");
    if (misure == 0 || nomi == 0)
        return 0;
    if (cornice)
        return s.find('\x03') != sv::npos && s.find('\x03') <= kMaxBloccoGTS + 1 ? 70 : 0;
    return misure >= 2 || Piene(t) <= 2 ? 60 : 0;
}

// Zeiss Elta recorders: R4 / R5 lines ("For R4|", "For R5|Adr 0001|"), or
// REC 500 lines of 80 columns opening with a four-digit address, points
// with their labelled X at column 37.
bool RigaRec500(sv r)
{
    return r.size() >= 8 && Inizia(r, "   ") && Cifra(r[3]) && Cifra(r[4]) && Cifra(r[5]) && Cifra(r[6]) && r[7] == ' ';
}

int FirmaZeiss(const Testa& t)
{
    if (t.binario)
        return 0;
    const int r45 = Conta(t, [](sv r) { return Inizia(r, "For R4|") || Inizia(r, "For R5|"); });
    if (r45 > 0)
        return Quota(r45, t, 60);
    const int rec = Conta(t, RigaRec500);
    const int fine = Conta(t, [](sv r) { return Inizia(r, "END"); });
    const int xy = Conta(t, [](sv r) { return RigaRec500(r) && Parte(r, 35, 3) == " X " && r.find(" Y ") != sv::npos; });
    if (xy == 0)
        return 0;
    return Maggioranza(rec + fine, t, 8, 55);
}

// The coordinate report of a Leica TCR: its set-up lines and point lines
// "name, east, north, height, code".
int FirmaTcr705(const Testa& t)
{
    if (t.binario)
        return 0;
    const int impianti = Conta(t, [](sv r) { return Inizia(r, "SETUP SN") || Inizia(r, "Orientation Station"); });
    const int punti = Conta(t, [](sv r) { return std::count(r.begin(), r.end(), ',') >= 3; });
    return impianti > 0 && punti > 0 ? 55 : 0;
}

// The text export of a Leica System 1200: its title or its TPS sections.
int FirmaLeica1200(const Testa& t)
{
    if (t.binario)
        return 0;
    if (Conta(t, [](sv r) { return r.find("System 1200 Data Export") != sv::npos; }) > 0)
        return 65;
    const int tps = Conta(t, [](sv r) { return Inizia(r, "TPS Station") || Inizia(r, "TPS Measurements"); });
    const int colonne = Conta(t, [](sv r) { return Inizia(r, "Point ID") || Inizia(r, "Station ID"); });
    return tps > 0 && colonne > 0 ? 60 : 0;
}

const std::vector<TFormato> kFormati = {
    {"1", "GSI GRE", "parole numerate (Leica GSI-8 e GSI-16)", Crea<CConvFileGsi>, FirmaGsi},
    {"2", "TXT LST", "elenco stampato delle stazioni", Crea<CConvFileStampato>, FirmaStampato},
    {"3", "GSI", "colonne fisse con righe 11 e 41 (GSI-8)", Crea<CConvFileGsiCol>, FirmaGsiCol},
    {"4", "TXT", "parole chiave di due lettere", Crea<CConvFileParole4>, FirmaParole4},
    {"5", "TXT", "colonne fisse con marcatori 1 e 2", Crea<CConvFileColonne>, FirmaColonne},
    {"6", "TXT", "parole chiave di due lettere (seconda forma)", Crea<CConvFileParole6>, FirmaParole6},
    {"7", "PRE", "righe di rilievo catastale (solo il libretto)", Crea<CConvFileCts>, FirmaRigheCts},
    {"8", "TXT", "righe S e record di tre righe", Crea<CConvFileTreRighe>, FirmaTreRighe},
    {"9", "SDR", "record codificati (SDR2x)", Crea<CConvFileSDR2x>, FirmaSdr2x},
    {"10", "SDR", "SDR3 (Sokkia SDR33 e SDR2x)", Crea<CConvFileSDR3>, FirmaSdr3},
    {"11", "JOB ARE", "SPECTRA (Geodimeter/Trimble .job, .are)", Crea<CConvFileSPECTRA>, FirmaSpectra},
    {"12", "TXT", "INPUT VALUES / PRISM / MEASURE", Crea<CConvFileMisure>, FirmaMisure},
    {"13", "CAM", "cam (righe M1, M3)", Crea<CConvFileCam>, FirmaCam},
    {"14", "M5", "etichette di campo (Zeiss M5)", Crea<CConvFileM5>, FirmaM5},
    {"15", "TXT CSV", "elenco di campi separati da virgole", Crea<CConvFileVirgole>, FirmaVirgole},
    {"16", "TXT", "elenco di campi separati da spazi", Crea<CConvFileSpazi>, FirmaSpazi},
    {"gt7", "GT7 DAT", "Topcon GTS-7", Crea<CConvFileGT7>, FirmaGt7},
    {"mm2", "MM2", "raccoglitore MM2 (campi separati dal carattere 29)", Crea<CConvFileMM2>, FirmaMM2},
    {"mmt", "MMT", "raccoglitore MMT (un valore per riga sotto un'etichetta)", Crea<CConvFileMMT>, FirmaMMT},
    {"scr", "SCR", "registrazione SCR (blocchi di 128 byte)", Crea<CConvFileSCR>, FirmaSCR},
    {"rw5", "RW5", "RW5 (raccoglitori Carlson e compatibili)", Crea<CConvFileRW5>, FirmaRw5},
    {"nikon", "RAW NIK", "Nikon RAW V2.00 (record CO, ST, SS, F1, F2, SO, MP, UP)", Crea<CConvFileNikon>, FirmaNikon},
    {"zeiss", "REC R4 R5", "Zeiss Elta REC 500, R4 e R5 (punti di coordinate)", Crea<CConvFileZeiss>, FirmaZeiss},
    {"tcr705", "TXT", "rapporto di coordinate Leica TCR (nome, est, nord, quota, codice)", Crea<CConvFileTcr705>, FirmaTcr705},
    {"leica1200", "TXT", "esportazione di testo Leica System 1200 (punti, stazioni)", Crea<CConvFileLeica1200>, FirmaLeica1200},
    {"gts", "GTS 210 229", "scarico seriale di stazione totale (gruppi in blocchi STX/ETX o in una riga)", Crea<CConvFileGTS>, FirmaGts},
    {"pregeo", "PRE DAT", "file PREGEO (libretto e documento catastale)", nullptr, FirmaCatastale},
};

bool HaEstensione(const TFormato& f, std::string_view est)
{
    if (est.empty())
        return false;
    const sv tutte = f.estensioni;
    for (size_t i = 0; i < tutte.size();) {
        size_t j = tutte.find(' ', i);
        if (j == sv::npos)
            j = tutte.size();
        if (Parte(tutte, i, j - i) == est)
            return true;
        i = j + 1;
    }
    return false;
}

std::string Maiuscolo(std::string_view s)
{
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return u;
}

// Files of a kind known and not read: named in the reason of the refusal.
bool FileIdx(const Testa& t)
{
    for (sv r : t.righe)
        if (r.find_first_not_of(" \t") != sv::npos)
            return Parte(r, 0, 6) == "HEADER" && t.testo.find("\nDATABASE") != sv::npos;
    return false;
}

TTestaFile Testa_(std::string_view testo, bool tagliato, std::string_view est)
{
    TTestaFile t;
    t.testo = testo;
    t.estensione = Maiuscolo(est);
    for (unsigned char c : testo)
        if (c == 0 || (c < 32 && c != '\n' && c != '\r' && c != '\t' && c != 26 && c != 29 && c != 2 && c != 3)) {
            t.binario = true;
            break;
        }
    size_t i = 0;
    while (i < testo.size()) {
        size_t j = testo.find_first_of("\r\n", i);
        if (j == sv::npos) {
            if (!tagliato)
                t.righe.push_back(Parte(testo, i));
            break;
        }
        t.righe.push_back(Parte(testo, i, j - i));
        if (testo[j] == '\r' && j + 1 < testo.size() && testo[j + 1] == '\n')
            ++j;
        i = j + 1;
    }
    return t;
}
}  // namespace

const std::vector<TFormato>& Formati()
{
    return kFormati;
}

const TFormato* TrovaFormato(std::string_view valore)
{
    std::string v(valore);
    for (char& c : v)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    // Leading zeros of a number ("01") name the same format.
    if (!v.empty() && Cifra(v[0])) {
        const size_t nz = v.find_first_not_of('0');
        v = nz == std::string::npos ? "0" : v.substr(nz);
    }
    for (const TFormato& f : kFormati)
        if (v == f.valore)
            return &f;
    return nullptr;
}

std::vector<const TFormato*> RiconosciTesto(std::string_view testo, std::string_view estensione, std::string* perche)
{
    const bool tagliato = testo.size() > kTestaRiconoscimento;
    if (tagliato)
        testo = Parte(testo, 0, kTestaRiconoscimento);
    const TTestaFile t = Testa_(testo, tagliato, estensione);
    struct Voto {
        const TFormato* f;
        int forza;
        bool est;
    };
    std::vector<Voto> voti;
    for (const TFormato& f : kFormati)
        if (const int forza = f.firma(t); forza > 0)
            voti.push_back({&f, forza, HaEstensione(f, t.estensione)});
    std::stable_sort(voti.begin(), voti.end(), [](const Voto& a, const Voto& b) {
        return a.forza != b.forza ? a.forza > b.forza : a.est && !b.est;
    });
    std::vector<const TFormato*> out;
    for (const Voto& v : voti)
        out.push_back(v.f);
    if (out.empty() && perche) {
        if (testo.empty())
            *perche = "file vuoto";
        else if (FileIdx(t))
            *perche = "esportazione Leica IDX (HEADER, DATABASE, THEODOLITE): formato non letto";
        else if (t.binario)
            *perche = "file binario di nessun formato noto";
        else if (t.estensione != "CAM" && Maggioranza(Conta(t, RigaCam), t, 5, 60) > 0)
            *perche = "righe M1/M3 del formato 13, che si leggono solo da un file con l'estensione .cam";
        else if (Piene(t) == 0)
            *perche = "nessun dato (solo righe vuote)";
        else
            *perche = "il contenuto non somiglia a nessun formato noto";
    }
    return out;
}

std::vector<const TFormato*> RiconosciFormato(const std::string& path, std::string* perche)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (perche)
            *perche = "impossibile aprire il file";
        return {};
    }
    std::string testo(kTestaRiconoscimento + 1, '\0');
    in.read(testo.data(), static_cast<std::streamsize>(testo.size()));
    testo.resize(static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        if (perche)
            *perche = "errore di lettura";
        return {};
    }
    const size_t punto = path.find_last_of("./\\");
    const std::string_view est =
        punto != std::string::npos && path[punto] == '.' ? std::string_view(path).substr(punto + 1) : std::string_view();
    return RiconosciTesto(testo, est, perche);
}
