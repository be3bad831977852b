// SPDX-License-Identifier: MIT
// The library's string table: template strings, page titles, column headers,
// labels and messages.
#include "RisorseVgDl.h"

#include <hostmfc.h>
#include <zor0util.h>

// The table is built on the first call and kept for the program's life, so the returned reference
// stays valid. Strings 392–394 sit under the same numbers as the three template ids, and
// 13300–13304 hold one newline-separated header per grid column.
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

// Fills only the first "%i" and the first "%s". With 13321 "Gruppo %s (%i Pt.)", s "L1" and i 12,
// the "%i" becomes "12" and then the "%s" becomes "L1", giving "Gruppo L1 (12 Pt.)". A string with
// neither marker comes back unchanged.
std::string VgDlFormat(int n, const std::string& s, int i)
{
    std::string out = VgDlGetString(n);
    if (const std::size_t at = out.find("%i"); at != std::string::npos)
        out.replace(at, 2, std::to_string(i));   // first: the name may hold "%i"
    if (const std::size_t at = out.find("%s"); at != std::string::npos)
        out.replace(at, 2, s);
    return out;
}

// A second table keyed by the same numbers as the column headers 13300–13304, so one page number
// gives both its headers and its caption. 13301 has a caption here but no header string in
// VgDlGetString's table.
const std::string& VgDlTitoloDialogo(int n)
{
    static const CTabellaStringhe dialoghi{
        {13300, "Gruppi"}, {13301, "Riepilogo"}, {13302, "Punti"}, {13303, "Codici"}, {13304, "Punti"},
    };
    return dialoghi.Testo(n);
}

namespace {
// Menu items: the text as the menu shows it ('&' before the access key).
const CMenuItemRes kTaglia{"&Taglia", kCmdTaglia}, kCopia{"&Copia", kCmdCopia}, kIncolla{"I&ncolla", kCmdIncolla},
    kInserisciCopiate{"&Inserisci le celle copiate", kCmdInserisciCopiate},
    kAggiungiCopiate{"A&ggiungi le celle copiate", kCmdAggiungiCopiate},
    kTrova{"T&rova nel libretto..", kCmdTrova}, kTrovaSucc{"Tro&va il successivo", kCmdTrovaSuccessivo},
    kElimina{"&Elimina riga", kCmdEliminaRiga}, kOperSel{"O&perazioni sulla Selezione...", kCmdOperSelezione},
    kOrdina{"Or&dina la tabella", kCmdOrdina}, kInserisce{"&Inserisce riga", kCmdInserisceRiga},
    kAggiunge{"&Aggiunge riga", kCmdAggiungeRiga}, kStrumento{"Dati &Strumento...", kCmdDatiStrumento},
    kDl100{"&DL-100      (.DL1)", kCmdDl100}, kCompensa{"&Compensazione Quote", kCmdCompensa},
    kStampaTutti{"&Stampa tutti i gruppi", kCmdStampaTutti}, kStampaScelta{"Stampa &con scelta gruppi", kCmdStampaScelta},
    kAscii{"Su file &ASCII", kCmdFileAscii};

CResourceModule Modulo()
{
    // Every window's menu: editing of the grid's rows and cells, then the
    // book's own commands (instrument, import, adjustment, printing). The
    // book and a group find points; a group and the benchmarks work on a
    // selection of rows.
    const std::vector<CMenuItemRes> modifica = {kTaglia,  kCopia,   kIncolla,    kInserisciCopiate, kAggiungiCopiate,
                                                kElimina, kOrdina, kInserisce, kAggiunge};
    const std::vector<CMenuItemRes> libro = {kStrumento, kDl100, kCompensa, kStampaTutti, kStampaScelta, kAscii};
    // Each template's menu is the nine editing items, then its own items, then the six book
    // commands. So 392 gets 17 items, 393 gets 18 and 394 gets 16. The context menu 13305 below is
    // built directly, without kOrdina and without the book commands.
    auto menu = [&](int id, std::vector<CMenuItemRes> propri) {
        CMenuRes m{id, modifica};
        m.items.insert(m.items.end(), propri.begin(), propri.end());
        m.items.insert(m.items.end(), libro.begin(), libro.end());
        return m;
    };
    CResourceModule r;
    // The templates look up their menus under this name, the same one they are given when they are
    // registered.
    r.name = kRisorseVgDl;
    r.menus = {
        menu(kIdTemplateLibro, {kTrova, kTrovaSucc}),
        menu(kIdTemplateGruppo, {kTrova, kTrovaSucc, kOperSel}),
        menu(kIdTemplateCapisaldi, {kOperSel}),
        CMenuRes{kIdMenuContestoGriglia, {kTaglia, kCopia, kIncolla, kInserisciCopiate, kAggiungiCopiate, kElimina,
                                          kInserisce, kAggiunge, kOperSel}},
    };
    // Dialog 390 holds one control, id 2000, of window class "MFCGridCtrl".
    r.dialogs = {
        CDialogRes{kIdDialogoGriglia, "MS Sans Serif", 8, {{kIdControlloGriglia, "MFCGridCtrl", "Stellaria_GridCtrl"}}},
    };
    return r;
}
}  // namespace

const CResourceModule& VgDlRisorse()
{
    // A function-local static, built on the first call; every later call returns the same object.
    // Its address, handed to AfxRegisterResources when the templates are registered, stays valid
    // until the program ends.
    static const CResourceModule modulo = Modulo();
    return modulo;
}
