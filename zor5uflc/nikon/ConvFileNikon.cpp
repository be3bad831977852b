// SPDX-License-Identifier: MIT
// The Nikon RAW converter: comments stating units, stations, observations
// and points of coordinates.
#include "ConvFileNikon.h"

#include "TestoRiga.h"

#include <zor0util.h>

#include <utility>

namespace {
// The international foot in metres.
constexpr double kPiede = 0.3048;
// The US survey foot in metres.
constexpr double kPiedeUS = 1200.0 / 3937.0;

bool Inizia(std::string_view s, std::string_view p)
{
    // substr clamps to the string's length, so a text shorter than the prefix compares unequal.
    return s.substr(0, p.size()) == p;
}

// The value after "label:" of a comment, trimmed.
std::string_view Dopo(std::string_view s, std::string_view etichetta)
{
    // Expects s to begin with the label; each caller checks that with Inizia first.
    return testoriga::Trim(s.substr(etichetta.size()));
}
}  // namespace

CConvFileNikon::CConvFileNikon(CLibCmp& lib, std::string* nomeFile) : CConvGen(lib, nomeFile) {}

bool CConvFileNikon::Esegui()
{
    if (!ApreFile(m_File))
        return false;
    // Reading stops at a Ctrl-Z or at the first refusal; lines after a refused comment are not
    // converted.
    while (!m_bFine && m_Rifiuto.empty() && LeggeRiga(m_File, m_Riga))
        ConvertiRiga();
    if (!m_Rifiuto.empty()) {
        ChiudeFile(m_File);
        // The file is closed first, then refused with the reason built in Commento.
        return RifiutaFile(m_Rifiuto);
    }
    return ChiudeFile(m_File);
}

std::string_view CConvFileNikon::Campo(size_t i) const
{
    return i < m_Campi.size() ? m_Campi[i] : std::string_view();
}

double CConvFileNikon::Lunghezza(std::string_view testo) const
{
    // An empty field is not valid. A valid number is scaled to metres, so 10 in feet gives 3.048.
    const double v = testo.empty() ? VAL_NON_VALIDO : NumeroDaTesto(testo);
    return EstValido(v) ? v * m_Metri : v;
}

double CConvFileNikon::Angolo(std::string_view testo) const
{
    return testo.empty() ? VAL_NON_VALIDO : AngoloDaTesto(testo, m_UniAng);
}

void CConvFileNikon::ConvertiRiga()
{
    std::string_view r(m_Riga);
    // Text before the Ctrl-Z on its line is still converted; m_bFine ends the loop in Esegui.
    if (const size_t z = r.find('\x1a'); z != std::string_view::npos) {
        r = r.substr(0, z);
        m_bFine = true;
    }
    r = testoriga::Trim(r);
    // Empty lines and replaced "*" records return without being reported as skipped.
    if (r.empty() || r[0] == '*')
        return;
    m_Campi.clear();
    // Splits on every comma, so "SS,2,1.800," gives "SS", "2", "1.800" and an empty last field.
    // The views point into m_Riga and hold only until the next line is read.
    for (size_t i = 0;;) {
        const size_t v = r.find(',', i);
        m_Campi.push_back(testoriga::Trim(r.substr(i, v == std::string_view::npos ? v : v - i)));
        if (v == std::string_view::npos)
            break;
        i = v + 1;
    }
    const std::string_view c = m_Campi[0];
    if (c == "CO") {
        const size_t v = r.find(',');
        // The comment is the text after the first comma, so commas inside it are kept. A bare "CO"
        // makes v+1 wrap to 0 and passes "CO" itself, which matches no label.
        Commento(testoriga::Trim(r.substr(v + 1)));
    } else if (c == "ST") {
        Stazione();
    } else if (c == "SS" || c == "F1" || c == "F2") {
        // The target height is field 2 for SS, F1 and F2. SO has its design point in field 2, so
        // its values start at field 3.
        Osservazione(2);
    } else if (c == "SO") {
        Osservazione(3);
    } else if (c == "MP" || c == "UP") {
        Coordinate();
    } else {
        Scarta(m_Riga, "record non letto");
    }
}

void CConvFileNikon::Commento(std::string_view t)
{
    // A value of a unit that is not known refuses the file: what follows
    // would be read in the wrong units.
    auto rifiuta = [&](std::string_view etichetta, std::string_view valore, const char* ammessi) {
        if (valore.empty())
            return;   // no value: the units stay as they were
        // The message names the count of lines read so far, and at most 20 characters of the
        // value.
        m_Rifiuto = "riga " + std::to_string(GetNuRighe()) + ": valore \"" + std::string(valore.substr(0, 20)) +
                    "\" di \"" + std::string(etichetta) + "\" sconosciuto (" + ammessi + ")";
    };
    if (Inizia(t, "Dist Units:")) {
        const std::string_view u = Dopo(t, "Dist Units:");
        if (Inizia(u, "Metre") || Inizia(u, "Meter"))
            m_Metri = 1.0;
        else if ((Inizia(u, "Feet") || Inizia(u, "Foot")) && u.find("US") != std::string_view::npos)
            m_Metri = kPiedeUS;
        else if (Inizia(u, "US"))
            m_Metri = kPiedeUS;
        else if (Inizia(u, "Feet") || Inizia(u, "Foot"))
            m_Metri = kPiede;
        else
            rifiuta("Dist Units:", u, "Metres, Feet, Feet US");
    } else if (Inizia(t, "Angle Units:")) {
        const std::string_view u = Dopo(t, "Angle Units:");
        if (Inizia(u, "Gon") || Inizia(u, "Grad"))
            m_UniAng = TUniAng::Gon;
        else if (Inizia(u, "DDDMMSS") || Inizia(u, "DMS"))
            m_UniAng = TUniAng::GradiSess;
        else if (Inizia(u, "Deg") || Inizia(u, "deg"))
            m_UniAng = TUniAng::Gradi;
        else
            rifiuta("Angle Units:", u, "Gons, DDDMMSS, Degrees");
    } else if (Inizia(t, "Zero VA:")) {
        const std::string_view u = Dopo(t, "Zero VA:");
        if (Inizia(u, "Horizon"))
            m_bDaOrizzonte = true;
        else if (Inizia(u, "Zenith"))
            m_bDaOrizzonte = false;
        else
            rifiuta("Zero VA:", u, "Zenith, Horizon");
    } else if (Inizia(t, "Coord Order:")) {
        const std::string_view u = Dopo(t, "Coord Order:");
        if (Inizia(u, "ENZ") || Inizia(u, "EN"))
            m_bEstPrima = true;
        else if (Inizia(u, "NEZ") || Inizia(u, "NE"))
            m_bEstPrima = false;
        else
            rifiuta("Coord Order:", u, "NEZ, ENZ");
    } else if (const size_t j = t.find("<JOB>"); j != std::string_view::npos) {
        // "NAME <JOB> Created date time": a job of the book.
        std::string_view data = testoriga::Trim(t.substr(j + 5));
        if (Inizia(data, "Created"))
            data = Dopo(data, "Created");
        m_Nome.assign(testoriga::Trim(t.substr(0, j)));
        m_Codice.assign(data.substr(0, data.find(' ')));
        AggiungeJob(m_Nome, std::string(), std::string(), m_Codice);
    }
}

void CConvFileNikon::Stazione()
{
    if (Campo(1).empty()) {
        Scarta(m_Riga, "stazione senza nome");
        return;
    }
    m_Nome.assign(Campo(1));
    m_Codice.assign(Campo(2));
    double alt = Lunghezza(Campo(5));
    // A station without an instrument height gets 0.
    AggiungeSta(m_Nome, m_Codice, EstValido(alt) ? alt : 0.0, VAL_NON_VALIDO, VAL_NON_VALIDO);
}

// The fields from `primo`: target height, slope distance, horizontal
// reading, vertical angle, time, code.
void CConvFileNikon::Osservazione(size_t primo)
{
    if (Campo(1).empty()) {
        Scarta(m_Riga, "osservazione senza nome del punto");
        return;
    }
    m_Nome.assign(Campo(1));
    // With primo 2 the code is field 7; with primo 3 (SO) it is field 8.
    m_Codice.assign(Campo(primo + 5));
    double altPri = Lunghezza(Campo(primo));
    double sd = Lunghezza(Campo(primo + 1));
    if (sd == 0.0)
        sd = VAL_NON_VALIDO;
    double v = Angolo(Campo(primo + 3));
    // AngoloDaTesto gives gon here (the sample test expects DDDMMSS read as gon), so 100 − v turns
    // an angle from the horizon into a zenith angle: 2.5 gives 97.5.
    if (m_bDaOrizzonte && EstValido(v))
        v = 100.0 - v;
    AggiungePun(m_Nome, m_Codice, std::string(), EstValido(altPri) ? altPri : 0.0, sd, v, Angolo(Campo(primo + 2)));
}

void CConvFileNikon::Coordinate()
{
    // Fields 3 and 4 are read as north and east, then swapped when the order stated is E first.
    double nord = Lunghezza(Campo(3));
    double est = Lunghezza(Campo(4));
    if (m_bEstPrima)
        std::swap(nord, est);
    if (Campo(1).empty() || !EstValido(nord) || !EstValido(est)) {
        Scarta(m_Riga, "punto di coordinate senza nome, nord o est");
        return;
    }
    // The code in field 6 wins; field 2 is used only when field 6 is empty.
    std::string codice(Campo(6));
    if (codice.empty())
        codice.assign(Campo(2));
    // The height comes from field 5 and may be not valid.
    AggiungeNoto(std::string(Campo(1)), codice, est, nord, Lunghezza(Campo(5)));
}
