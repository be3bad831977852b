// The numbered Italian strings of the terrain model's dialogs.
#include "zor4dgcl.h"

#include <utility>

namespace {
// Order does not matter here, because DgclGetString scans the whole table; a new entry only needs
// a number that no other entry uses, since with a repeated number the first entry wins.
const std::pair<int, const char*> kTesti[] = {
    {10643, "Curve di livello"},
    {10644, "Alcune curve di livello incrociano quelle del livello inferiore. Irrigidirle aumentando la tensione?"},
    {10645, "Raggiunta la tensione massima: alcune curve di livello restano incrociate con quelle del livello inferiore."},
    {10646, "Le curve di livello esistenti saranno cancellate. Continuare?"},
    {10647, "Opzioni delle curve di livello"},
    {10648, "Modifica della tensione delle curve"},
    {10649, "Nuova tensione delle curve di livello"},
    {10650, "Scritte automatiche sulle curve di livello"},
    {10651, "Troppi punti di verifica: una parte della curva non è stata controllata."},
    {10652, "Verifica delle curve"},
    {10653, "Calcolo delle curve di livello"},
    {10654, "Nessuna curva di livello da modificare."},
    {10655, "Equidistanza non valida: deve essere un numero maggiore di zero."},
    {10656, "Una linea di vincolo incrocia un'altra linea di vincolo ed è stata esclusa dalla triangolazione."},
    {10657, "Triangolazione"},
    {10658, "Non ci sono vertici da triangolare."},
    {10659, "Tre vertici o meno: impossibile triangolare."},
    {10660, "Due vertici coincidono: impossibile triangolare."},
    {10661, "Tutti i vertici stanno su una retta: impossibile triangolare."},
    {10662, "Lati di linee di rottura o di contorni senza un vertice corrispondente"},
    {10663, "Vertici esclusi da buchi e contorni"},
    {10664, "Triangoli esclusi da buchi e contorni"},
    {10665, "Triangolazione eseguita"},
    {10666, "Vertici"},
    {10667, "Triangoli"},
    {10668, "Linee di vincolo escluse"},
    {10669, "Troppi livelli per l'equidistanza scelta: aumentarla."},
    {10670, "Curve di livello calcolate"},
    {10671, "Livelli"},
    {10672, "Polilinee"},
    {10673, "Scritte"},
    {10674, "Piani e tipi di entità da triangolare"},
    {10675, "Ricerca dei punti nel disegno"},
    {10676, "Il modello ha già dei triangoli: cancellarli e rifare la triangolazione?"},
    {10677, "Disegno del modello"},
    {10678, "Modello del terreno"},
};
}  // namespace

std::string DgclGetString(int id)
{
    // A linear scan of the 36 entries: 10657 gives "Triangolazione", while a number not in the
    // table, such as 10700, falls through to the empty string.
    for (const auto& [n, t] : kTesti)
        if (n == id)
            return t;
    // An empty result is the only sign of an unknown number, and callers cannot tell it apart from
    // an entry whose text is empty.
    return {};
}
