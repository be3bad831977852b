// SPDX-License-Identifier: MIT
// CConvFileColonne: reading the marked fixed-column lines.
#include "colonne/ConvFileColonne.h"

#include "TestoRiga.h"
#include "UnitaStrum.h"

#include <zor0util.h>

namespace {
struct Colonna {
    size_t da;    // first character, from 0
    size_t len;   // npos: to the end of the line
};
constexpr Colonna kColonne[6] = {{2, 17}, {19, 10}, {29, 10}, {39, 10}, {49, 10}, {59, std::string_view::npos}};
}  // namespace

CConvFileColonne::CConvFileColonne(CLibCmp& lib, std::string* nomeFile) : CConvRighe(lib, nomeFile) {}

void CConvFileColonne::ConverteRiga(const std::string& riga)
{
    if (riga.size() < 2 || (riga[0] != '1' && riga[0] != '2'))
        return;   // no marker
    std::string_view f[6];
    for (int i = 0; i < 6; ++i) {
        // A column past the end of a short line is empty.
        if (kColonne[i].da < riga.size())
            f[i] = testoriga::Trim(std::string_view(riga).substr(kColonne[i].da, kColonne[i].len));
    }
    if (riga[0] == '1') {
        AggiungeSta(std::string(f[0]), std::string(f[5]), NumeroDaTesto(f[1]), VAL_NON_VALIDO, VAL_NON_VALIDO);
        return;
    }
    double zen = VAL_NON_VALIDO;
    double sd = VAL_NON_VALIDO;
    // Neither zenith nor slope distance without both distances.
    InclinataDaOrizDisl(NumeroDaTesto(f[3]), NumeroDaTesto(f[4]), zen, sd, TRegolaZenit::Arrotondata);
    if (sd == 0.0)
        sd = VAL_NON_VALIDO;
    AggiungePun(std::string(f[0]), std::string(f[5]), std::string(), NumeroDaTesto(f[1]), sd, zen,
                ArrotondatoAtDec(NumeroDaTesto(f[2]), 4));
}
