// The library's string table: template strings, page titles, column headers,
// labels and messages.
#include "RisorseVgDl.h"

#include <zor0util.h>

const std::string& VgDlGetString(int n)
{
    static const CTabellaStringhe tabella{
        {392, "\nLibretto Livello Digitale\n\n\n\n\n"},
        {393, "\nGruppo\n\n\n\n\n"},
        {394, "\nCapisaldi\n\n\n\n\n"},
        {13300, "N.\nNome\nDescrizione\nCommento\nData\nN.Ptn."},
        {13302, "N.\nNumero\nMisura\nIndietro\nIntermedio \nAvanti\nDistanza\nQuota\nN°Misure\nSQM\nNote"},
        {13303, "N.\nNome\nIL\nFL\nCL\nNC\nNV"},
        {13304, "N.\nNome\nQuota\nDescrizione\n?\n?\n?\n?\n?"},
        {13306, "Proprietà"},
        {13307, "Libretto Livello Digitale"},
        {13308, "Capisaldi"},
        {13309, "Gruppo"},
        {13320, "%s (%i Grup.)"},
        {13321, "Gruppo %s (%i Pt.)"},
        {13322, "Nessun punto trovato!\nRaggiunta la fine"},
        {13323, "Ricerca - Stellaria"},
        {13324, "Converto i dati ricevuti ?"},
        {13325, "TRAFERIMENTO DATI"},
        {13326, "Gruppo %i: %s"},
    };
    return tabella.Testo(n);
}

std::string VgDlFormat(int n, const std::string& s, int i)
{
    std::string out = VgDlGetString(n);
    if (const std::size_t at = out.find("%i"); at != std::string::npos)
        out.replace(at, 2, std::to_string(i));   // first: the name may hold "%i"
    if (const std::size_t at = out.find("%s"); at != std::string::npos)
        out.replace(at, 2, s);
    return out;
}

const std::string& VgDlTitoloDialogo(int n)
{
    static const CTabellaStringhe dialoghi{
        {13300, "Gruppi"}, {13301, "Riepilogo"}, {13302, "Punti"}, {13303, "Codici"}, {13304, "Punti"},
    };
    return dialoghi.Testo(n);
}
