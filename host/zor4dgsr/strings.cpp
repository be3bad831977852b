// The numbered Italian strings of the road dialogs.
#include "zor4dgsr.h"

#include <zor0util.h>

namespace {
const CTabellaStringhe kTesti{
    {11877, "Curve orizzontali"},
    {11878, "Il profilo ha dei progetti:"},
    {11879, "inserendo la curva le quote dei progetti saranno ricalcolate"},
    {11880, "Continuare?"},
    {11881, "Sezioni della strada"},
    {11882, "Continuare?"},
    {11883, "Le sezioni esistenti della strada saranno cancellate."},
    {11884, "LS"},
    {11885, "CS"},
    {11886, "AS"},
    {11887, "CD"},
    {11888, "LD"},
    {11889, "Sezioni con sagoma"},
    {11890, "Definire prima una sagoma stradale."},
    {11891, "Impossibile procedere:"},
    {11892, "La strada non ha un progetto."},
    {11893, "la sagoma scelta non esiste."},
    {11894, "Volumi del cassonetto"},
    {11895, "la strada non ha sezioni."},
    {11896, "Sezioni"},
    {11897, "Calcolo delle sezioni"},
    {11898, "Sezione"},
    {11899, "TOTALI"},
    {11900, "Strada"},
    {11901, "Progetto"},
    {11902, "Terreno"},
    {11903, "ATTENZIONE: blocchi di area diversi fra la sezione "},
    {11904, " e la sezione "},
    {11905, "Volumi della strada"},
    {11906, "   SEZ       AREA       AREA      MEDIA      MEDIA      DIST.     VOLUME     VOLUME      SALDO      SALDO  SALDO PR.  SALDO PR."},
    {11907, "           STERRO    RIPORTO     STERRO    RIPORTO        (m)     STERRO    RIPORTO     STERRO    RIPORTO     STERRO    RIPORTO"},
    {11908, "TOTALI"},
    {11909, "Sezione"},
    {11910, "SS"},
    {11911, "SD"},
    {11912, "l'intervallo fra le sezioni deve superare 0.006 m."},
};
}  // namespace

std::string DgsrGetString(int id)
{
    // Every road string goes through this table; DgsrGetString(11896) is the "Sezioni" that begins
    // the prompt of the section options.
    return kTesti.Testo(id);
}
