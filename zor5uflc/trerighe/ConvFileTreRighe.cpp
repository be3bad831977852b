// CConvFileTreRighe: reading the one-line points and three-line records.
#include "ConvFileTreRighe.h"

#include <zor0util.h>

#include <vector>

namespace {
// The blank-separated words of a line (runs of blanks are one separator).
std::vector<std::string> Parole(const std::string& riga, size_t da = 0)
{
    std::vector<std::string> out;
    size_t i = da;
    while (i < riga.size()) {
        while (i < riga.size() && riga[i] == ' ')
            ++i;
        const size_t j = riga.find(' ', i);
        const size_t fine = j == std::string::npos ? riga.size() : j;
        if (fine > i)
            out.emplace_back(riga, i, fine - i);
        i = fine;
    }
    return out;
}

// The word n, empty once the line is used up.
const std::string& Parola(const std::vector<std::string>& p, size_t n)
{
    static const std::string vuota;
    return n < p.size() ? p[n] : vuota;
}

double Millimetri(const std::string& s)
{
    const double v = DoubleDaString(s);
    return EstValido(v) ? v / 1000.0 : v;
}
}  // namespace

CConvFileTreRighe::CConvFileTreRighe(CLibCmp& lib, std::string* nomeFile) : CConvGen(lib, nomeFile) {}

void CConvFileTreRighe::AggiungePunto(const std::string& nome, const std::string& code, const std::string& altPri,
                                      const std::string& sd, const std::string& zen, const std::string& hz)
{
    double d = DoubleDaString(sd);
    if (d == 0.0)
        d = VAL_NON_VALIDO;
    std::string n = nome;
    std::string c = code;
    StringTrimBoth(n);
    StringTrimBoth(c);
    AggiungePun(n, c, std::string(), Millimetri(altPri), d, DoubleDaString(zen), DoubleDaString(hz));
}

void CConvFileTreRighe::ConvertiRiga()
{
    if (m_Riga[0] == 'S' && m_Riga.find(' ') != std::string::npos) {
        const std::vector<std::string> p = Parole(m_Riga, 1);
        AggiungePunto(Parola(p, 0), std::string(), Parola(p, 1), Parola(p, 2), Parola(p, 3), Parola(p, 4));
        return;
    }
    if (m_Riga == "END") {
        m_Fine = true;
        return;
    }
    std::string titolo = m_Riga;
    std::string dati;
    std::string codice;
    if (!m_File.LeggeRiga(dati))
        return;   // a record cut short before its data adds nothing
    m_File.LeggeRiga(codice);   // none: an empty code
    const std::vector<std::string> p = Parole(dati);
    if (p.size() >= 6) {
        StringTrimBoth(titolo);
        std::string nome = p[2];
        AggiungeSta(titolo, std::string(), Millimetri(p[0]), VAL_NON_VALIDO, VAL_NON_VALIDO);
        if (nome != titolo)
            AggiungePunto(nome, std::string(), p[1], p[3], p[4], p[5]);
    } else {
        AggiungePunto(Parola(p, 0), codice, Parola(p, 1), Parola(p, 2), Parola(p, 3), Parola(p, 4));
    }
}

bool CConvFileTreRighe::Esegui()
{
    if (!ApreFile(m_File))
        return false;
    AggiungeJobDelFile();
    while (!m_Fine && m_File.LeggeRiga(m_Riga))
        if (!m_Riga.empty())
            ConvertiRiga();
    return ChiudeFile(m_File);
}
