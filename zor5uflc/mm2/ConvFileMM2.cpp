// SPDX-License-Identifier: MIT
// CConvFileMM2 and CConvFileMMT: reading the collectors' records.
#include "ConvFileMM2.h"
#include "UnitaStrum.h"

#include <zor0util.h>

namespace {
// The MM2 field separator, character code 29.
constexpr char kSeparatore = 29;   // group separator between MM2 fields

// MMT numbers are thousandths.
double Millesimi(const std::string& s)
{
    const double v = DoubleDaString(s);
    // The not-valid marker is passed through undivided; "1500" gives 1.5.
    return EstValido(v) ? v / 1000.0 : v;
}
}  // namespace

CConvFileMM2::CConvFileMM2(CLibCmp& lib, std::string* nomeFile) : CConvGen(lib, nomeFile) {}

// Reads from m_Pos to the next separator and moves m_Pos past it. For "P  P1<29><29>1.5" the calls
// give "P1", then "" for the empty code, then "1.5". Once m_Pos has passed the end, every further
// call returns an empty field.
std::string CConvFileMM2::Campo()
{
    std::string campo;
    if (m_Pos < m_Riga.size()) {
        size_t fine = m_Riga.find(kSeparatore, m_Pos);
        if (fine == std::string::npos)
            fine = m_Riga.size();
        campo.assign(m_Riga, m_Pos, fine - m_Pos);
        m_Pos = fine + 1;
    }
    StringTrimBoth(campo);
    return campo;
}

void CConvFileMM2::ConvertiRiga()
{
    if (m_Riga.empty())
        return;
    m_Tipo = m_Riga[0];
    // The first three characters hold the record type and two characters that are not read; fields
    // start at index 3.
    m_Pos = 3;
    switch (m_Tipo) {
    case 'L': {
        const std::string nome = Campo();
        const std::string oper = Campo();
        const std::string strum = Campo();
        // The fourth field of a job record is read and dropped.
        Campo();
        const std::string data = Campo();
        AggiungeJob(nome, oper, strum, data);
        break;
    }
    case 'S': {
        const std::string nome = Campo();
        const std::string iden = Campo();
        const double alt = DoubleDaString(Campo());
        const double temper = DoubleDaString(Campo());
        const double pressi = DoubleDaString(Campo());
        AggiungeSta(nome, iden, alt, temper, pressi);
        break;
    }
    case 'P': {
        const std::string nome = Campo();
        const std::string code = Campo();
        const double altPri = DoubleDaString(Campo());
        const double hz = DoubleDaString(Campo());
        const double v = DoubleDaString(Campo());
        double sd = DoubleDaString(Campo());
        // A zero slope distance is taken as not measured.
        if (sd == 0.0)
            sd = VAL_NON_VALIDO;
        AggiungePun(nome, code, std::string(), altPri, sd, v, hz);
        break;
    }
    case 'R': {
        const std::string nome = Campo();
        const std::string code = Campo();
        const double altPri = DoubleDaString(Campo());
        const double hz = DoubleDaString(Campo());
        const double vd = DoubleDaString(Campo());
        const double hd = DoubleDaString(Campo());
        // Without both distances there is neither angle nor slope distance.
        double v = VAL_NON_VALIDO;
        double sd = VAL_NON_VALIDO;
        // The zenith angle and slope distance come from the horizontal distance and height
        // difference. Both stay not valid when the conversion cannot give them.
        InclinataDaOrizDisl(hd, vd, v, sd, TRegolaZenit::PiDieciCifre);
        AggiungePun(nome, code, std::string(), altPri, sd, v, hz);
        // Every R record sets the notice. The test of R records expects a single message, shown
        // once after the import.
        m_iAvviso = 1;
        break;
    }
    default:
        break;
    }
}

bool CConvFileMM2::Esegui()
{
    // An unopenable or empty path returns false before any line is read; otherwise the result is
    // that of closing the file.
    if (!ApreFile(m_File))
        return false;
    while (LeggeRiga(m_File, m_Riga))
        ConvertiRiga();
    return ChiudeFile(m_File);
}

CConvFileMMT::CConvFileMMT(CLibCmp& lib, std::string* nomeFile) : CConvGen(lib, nomeFile) {}

// Writes the pending record from its slots. The point arguments are the target height (H-P), slope
// distance (DIS), zenith (ZEN) and reading (AZI), each divided by a thousand. Job slots pass as
// text.
void CConvFileMMT::ConvertiRiga()
{
    switch (m_Tipo) {
    case 1:
        AggiungeJob(m_S[0], m_S[1], m_S[2], m_S[3]);
        break;
    case 2:
        AggiungeSta(m_S[0], m_S[1], Millesimi(m_S[2]), Millesimi(m_S[3]), Millesimi(m_S[4]));
        break;
    case 3:
        AggiungePun(m_S[0], m_S[1], std::string(), Millesimi(m_S[2]), Millesimi(m_S[5]), Millesimi(m_S[4]),
                    Millesimi(m_S[3]));
        break;
    default:
        break;
    }
}

void CConvFileMMT::IniziaRiga(int tipo, const std::string& valore)
{
    // The previous record is written before the slots are emptied. A record therefore reaches the
    // book only when the next LAV, STA or NUM line arrives, or at the end of the file.
    ConvertiRiga();
    for (std::string& s : m_S)
        s.clear();
    m_Tipo = tipo;
    m_S[0] = valore;
}

bool CConvFileMMT::Esegui()
{
    if (!ApreFile(m_File))
        return false;
    struct Slot {
        const char* tag;
        int slot;
    };
    // Slot numbers are shared by the three record kinds; a tag fills its slot whatever kind is
    // pending.
    static constexpr Slot kSlot[] = {
        {"NOM", 1}, {"STR", 2}, {"DAT", 3},                          // job
        {"IDE", 1}, {"H-S", 2}, {"TEM", 3}, {"PRE", 4},              // station
        {"COD", 1}, {"H-P", 2}, {"AZI", 3}, {"ZEN", 4}, {"DIS", 5},  // point
    };
    std::string valore;
    while (LeggeRiga(m_File, m_Riga)) {
        // A line of ten characters or fewer, its line end counted, carries
        // no tag: without the line end, nine or fewer.
        if (m_Riga.size() < 10)
            continue;
        m_Tag.assign(m_Riga, 0, 3);
        // The value starts at index 11. A line of 10 or 11 characters keeps its tag but has an
        // empty value.
        if (m_Riga.size() > 11)
            valore.assign(m_Riga, 11);
        else
            valore.clear();
        StringTrimBoth(valore);
        if (m_Tag == "LAV")
            IniziaRiga(1, valore);
        else if (m_Tag == "STA")
            IniziaRiga(2, valore);
        else if (m_Tag == "NUM")
            IniziaRiga(3, valore);
        else
            for (const Slot& s : kSlot)
                if (m_Tag == s.tag) {
                    m_S[s.slot] = valore;
                    break;
                }
    }
    // The record still pending at the end of the file. In "NUM P1 / DIS 5000 / NUM P2", P2 is
    // written here, and P1 is written when P2 starts, with a slope distance of 5.
    ConvertiRiga();
    return ChiudeFile(m_File);
}
