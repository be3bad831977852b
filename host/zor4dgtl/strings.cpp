// SPDX-License-Identifier: MIT
// The numbered Italian strings of the drawing tools.
#include "zor4dgtl.h"

#include <hostui.h>

#include <algorithm>
#include <iterator>

namespace {

// One table entry: a message number and its static Italian text.
struct Voce {
    int id;
    const char* testo;
};

// Sorted by number.
constexpr Voce kStringhe[] = {
    {10424, "Area: indicare i vertici del poligono (Invio per chiudere)"},
    {10425, "Area: poligono completato"},
    {10426, "Area del poligono"},
    {10427, "Coordinate polari: selezionare la stazione"},
    {10428, "Coordinate polari: selezionare i punti"},
    {10429, "Coordinate polari: selezionare altri punti (tasto destro per terminare)"},
    {10430, "Distanza: indicare un estremo della misura"},
    {10431, "Distanza misurata: indicare il primo estremo della prossima misura (tasto destro per terminare)"},
    {10432, "Punti su linea o arco: selezionare la linea o l'arco"},
    {10433, "Squadro: indicare i due punti della linea di riferimento"},
    {10434, "Squadro: indicare un'altra linea di riferimento (Invio per terminare)"},
    {10435, "Squadro: inserimento dei punti"},
    {10436, "Angolo e distanza: indicare i due punti della linea di riferimento"},
    {10437, "Angolo e distanza: indicare un'altra linea di riferimento (Invio per terminare)"},
    {10438, "Angolo e distanza: inserimento dei punti"},
    {10439, "Frazionamento: indicare i vertici del poligono (Invio per chiudere)"},
    {10440, "Frazionamento: poligono completato"},
    {10441, "Frazionamento di un'area"},
    {10442, "Frazionamento: selezionare il vertice da cui parte la dividente"},
    {10443, "Frazionamento: selezionare il lato di riferimento"},
    {10444, "Punto con nome: indicare la posizione del punto (Invio per terminare)"},
    {10445, "Altezza attributi: selezionare gli inserimenti"},
    {10446, "Altezza attributi: selezionare altri inserimenti (tasto destro per confermare)"},
    {10447, "Sposta scritte: selezionare la scritta"},
    {10448, "Sposta scritte: indicare la nuova posizione"},
    {10449, "Ruota scritte: selezionare la scritta"},
    {10450, "Ruota scritte: indicare la nuova direzione"},
    {10451, "Modello di disegno: selezionare i punti"},
    {10452, "Modello di disegno: selezionare altri punti (tasto destro per confermare)"},
    {10453, "Ripristino scritte: selezionare i punti"},
    {10454, "Ripristino scritte: selezionare altri punti (tasto destro per confermare)"},
    {10455, "Opzioni di stampa"},
    {10456, "Origine del foglio non valida"},
    {10457, "Scala di stampa non valida"},
    {10458, "Dimensioni del foglio non valide"},
    {10459, "Spaziatura non valida: deve essere maggiore di zero"},
    {10460, "Arco di raggio nullo: impossibile distribuire i punti"},
    {10461, "Troppi punti da distribuire: aumentare la spaziatura"},
    {10462, "Frazionamento impossibile con i dati indicati"},
    {10463, "Valore non valido nella risposta"},
    {10464, "Punti su linea o arco"},
    {10465, "Frazionamento"},
    {10466, "Il contorno si interseca o si tocca: non delimita un'area"},
    {10481, "Barbette: selezionare la prima linea"},
    {10482, "Barbette: selezionare la seconda linea"},
    {10500, "Calibrazione immagine: indicare il primo punto"},
    {10501, "Calibrazione immagine: coordinate del punto "},
    {10502, "Calibrazione immagine: dati della griglia incoerenti"},
    {10503, "Calibrazione immagine: punto "},
    {10504, "Calibrazione immagine: inserire le coordinate del punto"},
    {10508, "Coordinate su file: selezionare i punti"},
    {10509, "Coordinate su file: selezionare altri punti (tasto destro per confermare)"},
};

}

// std::lower_bound needs kStringhe sorted ascending by id; an entry out of order can be missed by
// the search. It finds the first entry whose id is not below the one asked for: asking 10470,
// which falls in the gap between 10466 and 10481, lands on 10481, the ids differ, and the result
// is the empty string.
std::string DlumGetString(int id)
{
    const auto it = std::lower_bound(std::begin(kStringhe), std::end(kStringhe), id,
                                     [](const Voce& v, int n) { return v.id < n; });
    // Both branches are const char*, turned into std::string on return; the end check stops the
    // dereference for ids above 10509.
    return it != std::end(kStringhe) && it->id == id ? it->testo : "";
}

void DlumMessageBoxOkExclam(HWND /*owner*/, int textId, int captionId)
{
    // owner is ignored. Text and caption are each looked up, so an unknown number gives an empty
    // text or an empty caption rather than failing.
    hostui::MessageBox(hostui::Level::Warning, DlumGetString(textId), DlumGetString(captionId), hostui::Buttons::Ok);
}
