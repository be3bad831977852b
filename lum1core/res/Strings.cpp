// SPDX-License-Identifier: MIT
// The drawing core's Italian string table, bound at load.
#include "lum/core/Strings.h"

#include "fnd/StringLoader.h"

namespace lum::core {

namespace {
// The function-local static is built on first use, and C++ makes that initialization thread-safe.
const fnd::CStringLoader& Table()
{
    // Each id maps to one Italian message. Id 33 has no entry.
    static const fnd::CStringLoader table{
        {10, "Errore sconosciuto"},
        {11, "File non trovato"},
        {12, "Errore nell'accesso al file"},
        {13, "File troncato"},
        {14, "Formato campo non valido"},
        {15, "Campo vuoto"},
        {16, "Formato file non valido"},
        {17, "Variabile non definita"},
        {18, "Valore non valido"},
        {19, "Handle gia' utilizzato"},
        {20, "Campo richiesto non specificato"},
        {21, "Tipo di linea non presente"},
        {22, "Font non presente"},
        {23, "Errore generico"},
        // Colour names: 0, 1 ... 7 and 256.
        {24, "DABLOCCO"},
        {25, "Rosso"},
        {26, "Giallo"},
        {27, "Verde"},
        {28, "Cyan"},
        {29, "Blu"},
        {30, "Magenta"},
        {31, "Bianco"},
        {32, "DAPIANO"},
        {34, "Versione DXF non supportata"},
        {35, "L'algoritmo di hatching ha fallito!!!\n\nSalvare il progetto e comunicare l'errore"},
        {36, "Errore"},
        // The hatch generator's limits.
        {37, "Tratteggio non generato: il motivo richiede troppe linee o troppi elementi per quest'area; aumentare la scala del tratteggio"},
        {38, "Tratteggio non generato: la spaziatura del motivo e' troppo piccola rispetto alle coordinate"},
        {39, "Tratteggio generato senza poter verificare se il contorno si interseca: il contorno ha troppi lati"},
    };
    return table;
}
// Bind the table when the library is loaded.
[[maybe_unused]] const fnd::CStringLoader& g_bound = Table();
}  // namespace

// Goes through Table(), so a lookup works even if it runs before g_bound has been initialized.
fnd::String LoadCoreString(unsigned id) { return Table().Load(id); }

}  // namespace lum::core
