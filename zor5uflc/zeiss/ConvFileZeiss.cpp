// SPDX-License-Identifier: MIT
// CConvFileZeiss: REC 500 and R4 / R5 coordinate records into known points.
#include "zeiss/ConvFileZeiss.h"

#include "TestoRiga.h"
#include "UnitaStrum.h"

#include <zor0util.h>

namespace {
using testoriga::IsBlank;
using testoriga::Trim;

std::string_view Taglia(std::string_view s, size_t pos, size_t n = std::string_view::npos)
{
    return pos < s.size() ? s.substr(pos, n) : std::string_view();
}

// The first blank-free word of the text, and in `resto` what follows it.
std::string_view Parola(std::string_view s, std::string_view& resto)
{
    s = Trim(s);
    size_t n = 0;
    while (n < s.size() && !IsBlank(s[n]))
        ++n;
    resto = s.substr(n);
    return s.substr(0, n);
}

bool Cifre(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}
}  // namespace

CConvFileZeiss::CConvFileZeiss(CLibCmp& lib, std::string* nomeFile) : CConvRighe(lib, nomeFile) {}

void CConvFileZeiss::ConverteRiga(const std::string& testo)
{
    const std::string_view riga = testo;
    if (riga.substr(0, 3) == "END") {
        FineDati();
        return;
    }
    if (riga.substr(0, 6) == "For R4" || riga.substr(0, 6) == "For R5") {
        RigaR4R5(riga);
        return;
    }
    if (riga.size() >= 8 && Trim(riga.substr(0, 3)).empty() && Cifre(riga.substr(3, 4)) && riga[7] == ' ') {
        RigaRec500(riga);
        return;
    }
    if (!Trim(riga).empty())
        Scarta(riga, "riga che non è un record REC 500, R4 o R5");
}

void CConvFileZeiss::Valore(std::string_view campo)
{
    std::string_view resto;
    const std::string_view etichetta = Parola(campo, resto);
    const std::string_view numero = Parola(resto, resto);
    const std::string_view unita = Parola(resto, resto);
    double* dove = etichetta == "X" ? &m_X : etichetta == "Y" ? &m_Y : etichetta == "Z" ? &m_Z : nullptr;
    if (!dove)
        return;
    const double v = numero.empty() ? VAL_NON_VALIDO : NumeroDaTesto(numero);
    *dove = LunghezzaInMetri(v, unita == "ft" ? TUniLun::Piedi : TUniLun::Metri);
}

void CConvFileZeiss::Punto(std::string_view riga, std::string_view nome, std::string_view code)
{
    if (nome.empty()) {
        Scarta(riga, "punto senza numero");
        return;
    }
    if (!EstValido(m_X) || !EstValido(m_Y)) {
        Scarta(riga, EstValido(m_Z) ? "punto con la sola quota Z, senza X e Y" : "punto senza coordinate");
        return;
    }
    AggiungeNoto(std::string(nome), std::string(code), m_Y, m_X, m_Z);
}

void CConvFileZeiss::RigaRec500(std::string_view riga)
{
    const std::string_view campoNome = Taglia(riga, 8, 19);
    // A record word stands at the left of the number's columns, a number at
    // their right: a word is a text record.
    if (campoNome.empty() || campoNome.back() == ' ' || campoNome.front() != ' ')
        return;
    m_X = m_Y = m_Z = VAL_NON_VALIDO;
    Valore(Taglia(riga, 35, 16));
    Valore(Taglia(riga, 51, 16));
    Valore(Taglia(riga, 67));
    Punto(riga, Trim(campoNome), Trim(Taglia(riga, 27, 5)));
}

void CConvFileZeiss::RigaR4R5(std::string_view riga)
{
    // The blocks between "|": the format, the address (R5), the record, the
    // values.
    std::string_view blocchi[8];
    size_t n = 0;
    for (size_t i = 0; i <= riga.size() && n < std::size(blocchi);) {
        size_t j = riga.find('|', i);
        if (j == std::string_view::npos)
            j = riga.size();
        blocchi[n++] = riga.substr(i, j - i);
        i = j + 1;
    }
    size_t r = 1;
    if (r < n && blocchi[r].substr(0, 3) == "Adr")
        ++r;
    if (r >= n)
        return;
    const std::string_view record = blocchi[r];
    const std::string_view tipo = record.substr(0, 2);
    if (tipo == "TR")
        return;
    if (tipo != "KR") {
        Scarta(riga, "record non letto (si leggono i punti KR)");
        return;
    }
    m_X = m_Y = m_Z = VAL_NON_VALIDO;
    for (size_t k = r + 1; k < n; ++k)
        Valore(blocchi[k]);
    Punto(riga, Trim(Taglia(record, 6)), Trim(Taglia(record, 3, 3)));
}
