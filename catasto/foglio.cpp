// SPDX-License-Identifier: MIT
// What the sheet's records mean: the name decoded, the class of a BORDO, areas.
#include "cxf.h"

#include <cctype>

namespace catasto {

NomeMappa DecodificaNome(const std::string& nome)
{
    NomeMappa n;
    if (nome.size() != 11)
        return n;
    n.comune = nome.substr(0, 4);
    n.sezione = nome[4] == '_' ? std::string() : nome.substr(4, 1);
    n.foglio = nome.substr(5, 4);
    n.allegato = nome[9];
    n.sviluppo = nome[10];
    int numero = 0;
    for (char c : n.foglio) {
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            numero = 0;
            break;
        }
        numero = numero * 10 + (c - '0');
    }
    n.numeroFoglio = numero;
    n.valido = true;
    return n;
}

Classe ClasseDaCodice(const std::string& codice, const std::string& nomeMappa, TipoMappa tipo)
{
    if (codice == nomeMappa || codice.size() == 11)
        return Classe::Confine;
    if (codice == "STRADA")
        return Classe::Strada;
    if (codice == "ACQUA")
        return Classe::Acqua;
    if (!codice.empty() && codice.back() == '+')
        return Classe::Fabbricato;
    // On a sheet of the land-book cartography a road's or a water's code is
    // its own: S or A followed by it.
    if (tipo == TipoMappa::MappaFondiario && !codice.empty()) {
        if (codice[0] == 'S')
            return Classe::Strada;
        if (codice[0] == 'A')
            return Classe::Acqua;
    }
    return Classe::Particella;
}

const char* NomeClasse(Classe c)
{
    switch (c) {
    case Classe::Confine: return "confine";
    case Classe::Strada: return "strada";
    case Classe::Acqua: return "acqua";
    case Classe::Fabbricato: return "fabbricato";
    case Classe::Particella: return "particella";
    }
    return "";
}

const char* NomeTipoMappa(TipoMappa t)
{
    switch (t) {
    case TipoMappa::Mappa: return "MAPPA";
    case TipoMappa::MappaFondiario: return "MAPPA FONDIARIO";
    case TipoMappa::QuadroUnione: return "QUADRO D'UNIONE";
    }
    return "";
}

namespace {

// Shoelace area of a ring, about its first vertex so that national-grid
// coordinates lose no digits; the sign is dropped.
double AreaAnello(const std::vector<Punto>& v, std::size_t da, std::size_t n)
{
    if (n < 3)
        return 0;
    const double x0 = v[da].x, y0 = v[da].y;
    double doppia = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Punto& a = v[da + i];
        const Punto& b = v[da + (i + 1) % n];
        doppia += (a.x - x0) * (b.y - y0) - (b.x - x0) * (a.y - y0);
    }
    return doppia < 0 ? -doppia / 2 : doppia / 2;
}

}  // namespace

double AreaBordo(const Bordo& b)
{
    std::size_t isole = 0;
    for (long long n : b.isole)
        isole += static_cast<std::size_t>(n);
    if (isole > b.vertici.size())
        return 0;
    const std::size_t esterno = b.vertici.size() - isole;
    double area = AreaAnello(b.vertici, 0, esterno);
    std::size_t da = esterno;
    for (long long n : b.isole) {
        area -= AreaAnello(b.vertici, da, static_cast<std::size_t>(n));
        da += static_cast<std::size_t>(n);
    }
    return area;
}

}  // namespace catasto
