// SPDX-License-Identifier: MIT
// CConvFileGsiCol: fixed-column "11" and "41" lines into stations and points.
#include "gsi/ConvFileGsiCol.h"

#include "TestoRiga.h"
#include "UnitaStrum.h"
#include "gsi/ParoleGsi.h"

#include <zor0util.h>

namespace {
using TGenere = CRigaGsi::TGenere;

constexpr double kDivAngolo = CRigaGsi::DIV_ANGOLO;
constexpr double kDivLunghezza = CRigaGsi::DIV_LUNGHEZZA;

using testoriga::IsBlank;
using testoriga::Trim;

// Columns da to a (from 1, both included); what lies past the line's end is
// not there.
std::string_view Colonne(std::string_view r, size_t da, size_t a)
{
    if (da > r.size())
        return {};
    return r.substr(da - 1, a - da + 1);
}

// The last 9 characters of the line after its trailing blanks.
std::string_view Ultimi9(std::string_view r)
{
    while (!r.empty() && IsBlank(r.back()))
        r.remove_suffix(1);
    return r.size() > 9 ? r.substr(r.size() - 9) : r;
}

// A name field: its text without leading zeros, "0" when it is all zeros.
void Nome(std::string_view campo, std::string& nome)
{
    campo = Trim(campo);
    const std::string_view senza = testoriga::TogliZeriIniziali(campo);
    nome.assign(senza.empty() && !campo.empty() ? campo.substr(campo.size() - 1) : senza);
}

// A signed value in the unit of the character `unita` (see CRigaGsi::Scala).
double Valore(std::string_view campo, char unita, TGenere genere, double divisore)
{
    campo = Trim(campo);
    bool meno = false;
    if (!campo.empty() && (campo.front() == '+' || campo.front() == '-')) {
        meno = campo.front() == '-';
        campo.remove_prefix(1);
    }
    return CRigaGsi::Scala(campo, meno, unita, genere, divisore);
}

char Unita(std::string_view r, size_t colonna)
{
    return colonna <= r.size() ? r[colonna - 1] : '.';
}
}  // namespace

CConvFileGsiCol::CConvFileGsiCol(CLibCmp& lib, std::string* nomeFile) : CConvRighe(lib, nomeFile) {}

CConvFileGsiCol::~CConvFileGsiCol() = default;

void CConvFileGsiCol::RigaCodice(std::string_view r)
{
    const double code = NumeroDaTesto(Colonne(r, 7, 15));
    if (code == -9999.0) {
        Nome(Colonne(r, 24, 31), m_NomeSta);
        const double altStr = Valore(Ultimi9(r), '.', TGenere::Lunghezza, kDivLunghezza);
        AggiungeSta(m_NomeSta, m_Code, altStr, VAL_NON_VALIDO, VAL_NON_VALIDO);
    } else if (code == -999.0 || code == 999.0) {
        m_AltPri = Valore(Colonne(r, 39, 47), '.', TGenere::Lunghezza, kDivLunghezza);
    } else if (code == 0.0) {
        m_AltPri = Valore(Ultimi9(r), '.', TGenere::Lunghezza, kDivLunghezza);
    } else if (code == -500.0) {
        m_AltPri = 0.0;
    }
}

void CConvFileGsiCol::RigaPunto(std::string_view r)
{
    Nome(Colonne(r, 8, 15), m_NomePun);
    const double oriz = Valore(Colonne(r, 23, 31), Unita(r, 22), TGenere::Angolo, kDivAngolo);
    const double zenit = Valore(Colonne(r, 39, 47), Unita(r, 38), TGenere::Angolo, kDivAngolo);
    double dist = Valore(Colonne(r, 55, 63), Unita(r, 54), TGenere::Lunghezza, kDivLunghezza);
    if (dist == 0.0)
        dist = VAL_NON_VALIDO;
    AggiungePun(m_NomePun, m_Code, std::string(), m_AltPri, dist, zenit, oriz);
}

void CConvFileGsiCol::ConverteRiga(const std::string& riga)
{
    const std::string_view r = riga;
    const std::string_view tipo = r.substr(0, 2);
    if (tipo == "41")
        RigaCodice(r);
    else if (tipo == "11")
        RigaPunto(r);
}
