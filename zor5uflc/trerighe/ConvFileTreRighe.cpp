// SPDX-License-Identifier: MIT
// CConvFileTreRighe: reading the one-line points and three-line records.
#include "trerighe/ConvFileTreRighe.h"

#include "TestoRiga.h"
#include "UnitaStrum.h"
#include "elenchi/CampiRiga.h"

#include <zor0util.h>

namespace {
// The first six blank-separated words of a text (runs of blanks are one
// separator) and how many there are, six at most.
struct Parole {
    std::string_view p[6];
    size_t n = 0;

    explicit Parole(std::string_view testo)
    {
        CCampiRiga campi(testo, ' ');
        for (std::string_view c; n < 6 && !(c = campi.Campo()).empty();)
            p[n++] = c;
    }
    // The word i, empty once the text is used up.
    std::string_view operator[](size_t i) const { return i < n ? p[i] : std::string_view(); }
};

double Millimetri(std::string_view s)
{
    const double v = NumeroDaTesto(s);
    return EstValido(v) ? v / 1000.0 : v;
}
}  // namespace

CConvFileTreRighe::CConvFileTreRighe(CLibCmp& lib, std::string* nomeFile) : CConvRighe(lib, nomeFile) {}

void CConvFileTreRighe::AggiungePunto(std::string_view nome, std::string_view code, std::string_view altPri,
                                      std::string_view sd, std::string_view zen, std::string_view hz)
{
    double d = NumeroDaTesto(sd);
    if (d == 0.0)
        d = VAL_NON_VALIDO;
    AggiungePun(std::string(testoriga::Trim(nome)), std::string(testoriga::Trim(code)), std::string(),
                Millimetri(altPri), d, NumeroDaTesto(zen), NumeroDaTesto(hz));
}

void CConvFileTreRighe::ConverteRiga(const std::string& riga)
{
    // A tab separates fields as a blank does.
    if (riga[0] == 'S' && riga.find_first_of(" \t") != std::string::npos) {
        const Parole p(std::string_view(riga).substr(1));
        AggiungePunto(p[0], {}, p[1], p[2], p[3], p[4]);
        return;
    }
    if (riga == "END") {
        FineDati();
        return;
    }
    if (!RigaSeguente(m_Dati))
        return;   // a record cut short before its data adds nothing
    if (!RigaSeguente(m_Codice))
        m_Codice.clear();   // none: an empty code
    const Parole p(m_Dati);
    if (p.n >= 6) {
        const std::string_view titolo = testoriga::Trim(riga);
        AggiungeSta(std::string(titolo), std::string(), Millimetri(p[0]), VAL_NON_VALIDO, VAL_NON_VALIDO);
        if (p[2] != titolo)
            AggiungePunto(p[2], {}, p[1], p[3], p[4], p[5]);
    } else {
        AggiungePunto(p[0], m_Codice, p[1], p[2], p[3], p[4]);
    }
}
