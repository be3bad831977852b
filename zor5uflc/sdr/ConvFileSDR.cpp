// SPDX-License-Identifier: MIT
// The SDR converters: records, units and the two layouts.
#include "ConvFileSDR.h"

#include "TestoRiga.h"

#include <zor0util.h>

// Column 41 of the line is index 40. The digits 1, 2 and 4 set the unit. Any other digit, or a
// line too short to reach that column, leaves the unit already in force, which is gon and metres
// before any header.
void CUnitaSDR::LeggeIntestazione(const std::string& riga)
{
    if (riga.size() > 40) {
        switch (riga[40]) {
        case '1': m_UniAng = TUniAng::Gradi; break;
        case '2': m_UniAng = TUniAng::Gon; break;
        case '4': m_UniAng = TUniAng::Mil; break;
        default: break;
        }
    }
    if (riga.size() > 41) {
        if (riga[41] == '1')
            m_UniLun = TUniLun::Metri;
        else if (riga[41] == '2')
            m_UniLun = TUniLun::Piedi;
    }
}

void CUnitaSDR::LeggeStrumento(const std::string& riga)
{
    // Column 51 is index 50. Unlike the header, each 01KI line sets the switch again: any value
    // other than '2', or a short line, turns horizon readings off.
    m_bDaOrizzonte = riga.size() > 50 && riga[50] == '2';
}

double CUnitaSDR::Angolo(double v) const
{
    return AngoloInGon(v, m_UniAng);
}

// A reading from the horizon becomes a zenith angle. For example, 10 gon above the horizon gives
// 100 - 10 = 90. An invalid value is passed on unchanged rather than subtracted.
double CUnitaSDR::Zenit(double v) const
{
    v = Angolo(v);
    return EstValido(v) && m_bDaOrizzonte ? 100.0 - v : v;
}

double CUnitaSDR::Distanza(double v) const
{
    return LunghezzaInMetri(v, m_UniLun);
}

CConvFileSDR::CConvFileSDR(CLibCmp& lib, std::string* nomeFile, bool stazioneKI, bool ignoraCorte)
    : CConvGen(lib, nomeFile), m_bStazioneKI(stazioneKI), m_bIgnoraCorte(ignoraCorte)
{
}

// A start at or past the end gives an empty view. A count running past the end is clamped by
// substr.
std::string_view CConvFileSDR::Taglia(std::string_view s, size_t pos, size_t n)
{
    return pos < s.size() ? s.substr(pos, n) : std::string_view();
}

// For example, "0042" gives "42". "000" finds no other character, so size-1 = 2 characters are
// removed and "0" is left. An empty text stays empty, which avoids the size-1 wrap.
std::string_view CConvFileSDR::SenzaZeri(std::string_view s)
{
    const size_t p = s.find_first_not_of('0');
    s.remove_prefix(p == std::string_view::npos ? (s.empty() ? 0 : s.size() - 1) : p);
    return s;
}

double CConvFileSDR::Numero(std::string_view s)
{
    return NumeroDaTesto(s);
}

// A 10NM job not closed by its 13TS is added, without a date, before the first station or
// observation that follows it. The flag is then cleared so the job is added only once.
void CConvFileSDR::AggiungeJobSospeso()
{
    if (!m_bJob)
        return;
    AggiungeJob(m_NomeJob, std::string(), std::string(), std::string());
    m_bJob = false;
}

void CConvFileSDR::Stazione(std::string_view nome, std::string_view iden, double altStr, const TCoord* coord)
{
    AggiungeJobSospeso();
    m_Nome.assign(nome);
    m_Testo.assign(iden);
    // The instrument height is converted here. The coordinates arrive already in metres from
    // Coordinate.
    AggiungeSta(m_Nome, m_Testo, m_Unita.Distanza(altStr), VAL_NON_VALIDO, VAL_NON_VALIDO);
    // The station's coordinates place it: a known point of the same name.
    if (coord && !m_Nome.empty() && EstValido(coord->nord) && EstValido(coord->est))
        AggiungeNoto(m_Nome, m_Testo, coord->est, coord->nord, coord->quota);
}

// North, east and height lie in consecutive fields of width n. With primo 4 and n 10, north is at
// 4-13, east at 14-23 and height at 24-33.
CConvFileSDR::TCoord CConvFileSDR::Coordinate(std::string_view r, size_t primo, size_t n) const
{
    return {m_Unita.Distanza(Numero(Taglia(r, primo, n))), m_Unita.Distanza(Numero(Taglia(r, primo + n, n))),
            m_Unita.Distanza(Numero(Taglia(r, primo + 2 * n, n)))};
}

void CConvFileSDR::Osservazione(std::string_view target, std::string_view code, double sd, double v, double hz)
{
    AggiungeJobSospeso();
    // A distance of zero means no distance was measured. It becomes invalid before conversion, so
    // it is not stored as 0 m.
    if (sd == 0.0)
        sd = VAL_NON_VALIDO;
    m_Nome.assign(target);
    m_Testo.assign(code);
    AggiungePun(m_Nome, m_Testo, std::string(), m_AltPri, m_Unita.Distanza(sd), m_Unita.Zenit(v),
                m_Unita.Angolo(hz));
}

void CConvFileSDR::ConvertiRiga()
{
    if (m_Riga.empty() || (m_bIgnoraCorte && m_Riga.size() < 5))
        return;
    // The code is the first four characters, trimmed. A shorter line gives a shorter code, which
    // matches no record.
    m_Codice.assign(m_Riga, 0, 4);
    StringTrimBoth(m_Codice);
    const std::string_view resto = Taglia(m_Riga, 4);
    const std::string& c = m_Codice;
    if (c == "00NM") {
        m_Unita.LeggeIntestazione(m_Riga);
    } else if (c == "01KI") {
        m_Unita.LeggeStrumento(m_Riga);
    } else if (c == "10NM") {
        m_NomeJob.assign(testoriga::Trim(Taglia(resto, 0, 16)));
        m_bJob = true;
    } else if (c == "13TS") {
        m_OraJob.assign(testoriga::Trim(resto));
        // The date completes the pending job. A 13TS with no pending 10NM only stores the text.
        if (m_bJob)
            AggiungeJob(m_NomeJob, std::string(), std::string(), m_OraJob);
        m_bJob = false;
    } else if (c == "02TP" || c == "02IC" || (m_bStazioneKI && c == "02KI")) {
        RecordStazione(resto);
    } else if (c == "03NM" || c == "03IC") {
        // The target height stays in force for every following observation until the next 03
        // record.
        m_AltPri = m_Unita.Distanza(Numero(resto));
    } else if (c == "09F1" || c == "09F2") {
        RecordOsservazione(resto);
    } else if (c == "08TP" || c == "08KI") {
        RecordCoordinate(resto);
    }
}

// A point of coordinates: name, north, east, height, code, in the columns of
// the long (SDR33, 16 characters each) or short (SDR2x: name 4, numbers 10)
// form. A known point of the book; without north and east it cannot be used.
void CConvFileSDR::RecordCoordinate(std::string_view r)
{
    // The long layout needs a leading blank and room for three 16-character fields (48). Short
    // layout: name 0-3, coordinates 4-33, code from 34. Long layout: name 0-15, coordinates 16-63,
    // code from 64.
    const bool lungo = !r.empty() && r[0] == ' ' && r.size() >= 48;
    const size_t n = lungo ? 16 : 10;
    const size_t primo = lungo ? 16 : 4;
    const std::string nome(SenzaZeri(testoriga::Trim(Taglia(r, 0, primo))));
    const TCoord c = Coordinate(r, primo, n);
    if (nome.empty() || !EstValido(c.nord) || !EstValido(c.est)) {
        Scarta(m_Riga, "punto di coordinate senza nome, nord o est");
        return;
    }
    AggiungeNoto(nome, std::string(testoriga::Trim(Taglia(r, primo + 3 * n, 16))), c.est, c.nord, c.quota);
}

bool CConvFileSDR::Esegui()
{
    // When the file cannot be opened nothing is read. Otherwise the result is whatever closing
    // reports.
    if (!ApreFile(m_File))
        return false;
    while (LeggeRiga(m_File, m_Riga))
        ConvertiRiga();
    return ChiudeFile(m_File);
}

CConvFileSDR3::CConvFileSDR3(CLibCmp& lib, std::string* nomeFile) : CConvFileSDR(lib, nomeFile, true, true) {}

void CConvFileSDR3::RecordStazione(std::string_view r)
{
    std::string_view nome, iden;
    double alt = VAL_NON_VALIDO;
    TCoord c{VAL_NON_VALIDO, VAL_NON_VALIDO, VAL_NON_VALIDO};
    // Long layout: name 0-15, coordinates 16-63, instrument height 64-73, description from 74.
    if (!r.empty() && r[0] == ' ' && r.size() >= 74) {
        nome = Taglia(r, 0, 16);
        c = Coordinate(r, 16, 16);
        alt = Numero(Taglia(r, 64, 10));
        iden = Taglia(r, 74);
    } else if (r.size() < 44) {
        nome = Taglia(r, 0, 16);
    } else {
        nome = Taglia(r, 0, 4);
        c = Coordinate(r, 4, 10);
        alt = Numero(Taglia(r, 34, 10));
        iden = Taglia(r, 44);
    }
    Stazione(SenzaZeri(testoriga::Trim(nome)), testoriga::Trim(iden), alt, &c);
}

void CConvFileSDR3::RecordOsservazione(std::string_view r)
{
    // Long layout: target 16-31, distance 32-47, vertical 48-63, horizontal 64-79, code from 80.
    if (!r.empty() && r[0] == ' ') {
        const double sd = Numero(Taglia(r, 32, 16));
        const double v = Numero(Taglia(r, 48, 16));
        const double hz = Numero(Taglia(r, 64, 16));
        Osservazione(SenzaZeri(testoriga::Trim(Taglia(r, 16, 16))), testoriga::Trim(Taglia(r, 80)), sd, v, hz);
    } else {
        // Trailing blanks are removed because the code from column 38 is passed without trimming.
        // Its leading blanks are kept.
        while (!r.empty() && testoriga::IsBlank(r.back()))
            r.remove_suffix(1);
        const double sd = Numero(Taglia(r, 8, 10));
        const double v = Numero(Taglia(r, 18, 10));
        const double hz = Numero(Taglia(r, 28, 10));
        Osservazione(SenzaZeri(testoriga::Trim(Taglia(r, 4, 4))), Taglia(r, 38), sd, v, hz);
    }
}

CConvFileSDR2x::CConvFileSDR2x(CLibCmp& lib, std::string* nomeFile) : CConvFileSDR(lib, nomeFile, false, false) {}

// Fixed columns cut first, each field trimmed after: a right-aligned name
// never shifts the columns after it.
void CConvFileSDR2x::RecordStazione(std::string_view r)
{
    // The same short columns as SDR3, but without SenzaZeri: names keep their leading zeros.
    const TCoord c = Coordinate(r, 4, 10);
    Stazione(testoriga::Trim(Taglia(r, 0, 4)), testoriga::Trim(Taglia(r, 44)), Numero(Taglia(r, 34, 10)), &c);
}

void CConvFileSDR2x::RecordOsservazione(std::string_view r)
{
    const double sd = Numero(Taglia(r, 8, 10));
    const double v = Numero(Taglia(r, 18, 10));
    const double hz = Numero(Taglia(r, 28, 10));
    Osservazione(testoriga::Trim(Taglia(r, 4, 4)), testoriga::Trim(Taglia(r, 38)), sd, v, hz);
}
