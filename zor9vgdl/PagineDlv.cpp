// SPDX-License-Identifier: MIT
// The levelling book's grid pages and the commands of their grids.
#include "PagineDlv.h"

#include "NodiDlv.h"
#include "RisorseVgDl.h"
#include "ViewGridDlv.h"

#include <hostui.h>
#include <zor4dgdl.h>
#include <zor7utdl.h>

#include <algorithm>
#include <numeric>

namespace {
// The cells copied last, with the page they came from and their first column.
struct TAppunti {
    int idDialog = 0;
    int primaColonna = 0;
    std::vector<std::vector<std::string>> righe;
};

// Every page shares this one function-local static clipboard, so cells copied on one page stay
// available after that page closes. A new copy replaces it only when it holds at least one data
// row.
TAppunti& Appunti()
{
    static TAppunti a;
    return a;
}

// An invalid value becomes an empty cell, and an empty cell reads back as invalid in Numero, so
// "not given" survives a round trip through the grid.
std::string Num(double v, int decimali)
{
    return EstValido(v) ? StringDaDouble(v, 0, decimali) : std::string();
}

// A number of the book from a cell: empty is "not given".
bool Numero(const std::string& text, double& v)
{
    if (text.empty()) {
        v = VAL_NON_VALIDO;
        return true;
    }
    double d = 0;
    // The range test is written as a negation so that a NaN, which fails both comparisons, is
    // rejected along with values beyond ±kValoreMaxDlv.
    if (!DoubleDaTesto(text, d) || !(d >= -kValoreMaxDlv && d <= kValoreMaxDlv))
        return false;
    v = d;
    return true;
}

bool Testo(const std::string& text, std::string& campo)
{
    // A text exactly kLunghezzaMaxCampoDlv long is accepted. When the edit is refused, campo is
    // left as it was.
    if (text.size() > kLunghezzaMaxCampoDlv)
        return false;
    campo = text;
    return true;
}

const char* NomeTipo(TTipoMisDlv t)
{
    return t == TTipoMisDlv::Indietro ? "indietro" : t == TTipoMisDlv::Intermedio ? "intermedio" : "avanti";
}

bool TipoDaTesto(const std::string& text, TTipoMisDlv& t)
{
    // Only ASCII capitals are lowered, so "Avanti" or "INDIETRO" match their kind. Any other text,
    // including an empty one, is refused and t keeps its value.
    std::string s = text;
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (TTipoMisDlv k : {TTipoMisDlv::Indietro, TTipoMisDlv::Intermedio, TTipoMisDlv::Avanti})
        if (s == NomeTipo(k)) {
            t = k;
            return true;
        }
    return false;
}

// The event that asks a node's label to be refreshed: the data changed
// before, with an event of its own.
constexpr long kEvEtichetta = -1;

// An event about the sights of group g, or one that puts another group under
// the view's node (groups swapped), or the framework's refresh of everything.
bool EventoDelGruppo(const CStellDocEvent& ev, int g)
{
    // For a page showing group 3, a Misura or Gruppo event with index 3 passes and one with index
    // 4 does not. A label event never passes, whatever its object.
    const long c = ev.GetCodice();
    if (c == kEvEtichetta)
        return false;
    switch (ev.GetOggetto()) {
    case TOggettoEvento::Gruppo:
    case TOggettoEvento::Misura:
        return ev.GetIndice() == g || c == -2;
    case TOggettoEvento::Libro:
        return (c == 1006 && ev.GetIndice() == g) || c == -2;
    default:
        return false;
    }
}

// Always returns true, so OnCmdMsg reports the command as handled whether it is enabled or not.
bool Abilita(CCmdUI* ui, bool on)
{
    if (ui)
        ui->Enable(on);
    return true;
}
}  // namespace

// ---- common page -----------------------------------------------------------

CPaginaDlv::CPaginaDlv(int idDialog, int idIntestazioni)
    : CStellPropPageGrid(idDialog, VgDlTitoloDialogo(idDialog)), idIntestazioni_(idIntestazioni)
{
}

CStellViewGridDlv* CPaginaDlv::ViewDlv() const
{
    // A page stays in its view, and the view on its book, for their whole life.
    if (!vista_)
        vista_ = dynamic_cast<CStellViewGridDlv*>(GetView());
    return vista_;
}

// A null book is not cached, so the lookup is tried again on the next call until the view has one.
CLibDlv* CPaginaDlv::Libro() const
{
    if (!libro_)
        if (const CStellViewGridDlv* v = ViewDlv())
            libro_ = v->GetLibDlv();
    return libro_;
}

bool CPaginaDlv::OnInitDialog()
{
    grid_.SetHeaders(VgDlGetString(idIntestazioni_));
    DoDataExchange(false);
    return true;
}

void CPaginaDlv::DoDataExchange(bool save)
{
    if (save)
        return;   // every edit reaches the book as it is made (OnEndEditCell)
    // Without a book the grid keeps only its header row. The header takes row 0, so data row r is
    // shown in grid row r + 1.
    const int n = Libro() ? Righe() : 0;
    grid_.SetRowCount(n + 1);
    std::vector<std::string> celle;
    for (int r = 0; r < n; ++r) {
        celle.clear();
        Riga(r, celle);
        // Columns that Riga leaves out are cleared, so a shorter row never keeps text from an
        // earlier fill.
        for (int c = 0; c < grid_.GetColumnCount(); ++c)
            grid_.SetItemText(r + 1, c, c < static_cast<int>(celle.size()) ? std::move(celle[static_cast<std::size_t>(c)])
                                                                           : std::string());
    }
    grid_.Invalidate();
}

void CPaginaDlv::OnUpdateView(const CStellDocEvent& ev)
{
    // Open events never refill the grid. They only move to a sight when the index carries one,
    // encoded as sight + 100 by Trova.
    if (ev.GetKind() == CStellDocEvent::kKindApri) {
        if (GruppoMostrato() >= 0 && PuoCercare() && ev.GetIndice() >= 100)
            MostraRiga(ev.GetIndice() - 100);
        return;
    }
    if (ev.GetOggetto() == TOggettoEvento::Comando || Interessa(ev))
        DoDataExchange(false);
}

bool CPaginaDlv::OnEndEditCell(int row, int col, const std::string& text)
{
    // Row 0 is the header and column 0 the row number, so neither can be edited. For a grid row of
    // 3, Cambia gets data row 2.
    if (!Modificabile() || !Libro() || row < 1 || row > Righe() || col < 1)
        return false;
    return Cambia(row - 1, col, text);
}

int CPaginaDlv::RigaCorrente() const
{
    // The focus cell wins over the selection. With neither, the result is -1, which the callers
    // read as "append" or "nothing to act on".
    const CCellID f = grid_.GetFocusCell();
    if (grid_.IsValid(f) && f.row >= 1)
        return f.row - 1;
    const CCellRange s = grid_.GetSelectedCellRange();
    return s.IsValid() && s.GetMinRow() >= 1 ? s.GetMinRow() - 1 : -1;
}

void CPaginaDlv::InizioRicerca(int& gruppo, int& misura) const
{
    gruppo = GruppoMostrato();
    // With no current row the search starts at sight 0 of the shown group.
    misura = std::max(RigaCorrente(), 0);
}

// The same switch serves two calls: with a ui it only enables or disables the command; with a null
// ui it runs the command. Returning false leaves the command to someone else, as Trova and
// OperSelezione do on pages that cannot search or act on a selection.
bool CPaginaDlv::OnCmdMsg(int id, CCmdUI* ui)
{
    const bool pronta = Libro() != nullptr;
    const int righe = pronta ? Righe() : 0;
    const CCellRange sel = grid_.GetSelectedCellRange();
    const bool cella = grid_.IsValid(grid_.GetFocusCell()) || sel.IsValid();
    const bool modifica = pronta && Modificabile();
    const bool copiate = !Appunti().righe.empty() && Appunti().idDialog == GetIdDialog();
    switch (id) {
    case kCmdCopia:
        // The comma expression runs the action only when its condition holds and still yields
        // true, because the command counts as handled even when it does nothing.
        return ui ? Abilita(ui, pronta && cella) : (cella ? Copia(false) : void(), true);
    case kCmdTaglia:
        return ui ? Abilita(ui, modifica && cella) : (modifica && cella ? Copia(true) : void(), true);
    case kCmdIncolla:
        return ui ? Abilita(ui, modifica && copiate && RigaCorrente() >= 0)
                  : (modifica && copiate && RigaCorrente() >= 0 ? Incolla() : void(), true);
    case kCmdInserisciCopiate:
    case kCmdAggiungiCopiate:
        return ui ? Abilita(ui, modifica && copiate) : (modifica && copiate ? InserisciCopiate(id == kCmdAggiungiCopiate) : void(), true);
    case kCmdTrova:
    case kCmdTrovaSuccessivo: {
        if (!PuoCercare())
            return false;
        std::string t;
        int f = 0;
        // Find is offered once the book has at least one sight. Find next also needs the text and
        // flags stored by an earlier find (FDatiFindDlv).
        const bool ok = pronta && Libro()->GetNuTotMis() > 0 && (id == kCmdTrova || FDatiFindDlv(t, f));
        return ui ? Abilita(ui, ok) : (ok ? Trova(id == kCmdTrovaSuccessivo) : void(), true);
    }
    case kCmdEliminaRiga:
        return ui ? Abilita(ui, modifica && righe > 0 && RigaCorrente() >= 0 && RigaCorrente() < righe)
                  : (modifica && RigaCorrente() >= 0 && RigaCorrente() < righe ? EliminaRighe() : void(), true);
    case kCmdOperSelezione:
        if (!PuoOperareSelezione())
            return false;
        return ui ? Abilita(ui, modifica && sel.IsValid() && sel.GetMinRow() >= 1)
                  : (modifica && sel.IsValid() && sel.GetMinRow() >= 1 ? OperaSelezione() : void(), true);
    case kCmdOrdina:
        return ui ? Abilita(ui, modifica && PuoOrdinare()) : (modifica && PuoOrdinare() ? OnSortTab() : void(), true);
    case kCmdInserisceRiga:
    case kCmdAggiungeRiga: {
        if (ui)
            return Abilita(ui, modifica);
        if (!modifica)
            return true;
        const int r = RigaCorrente();
        // With focus on data row 1, insert puts the empty row at 1 and add puts it at 2. With no
        // current row, both append at the end.
        const int at = r < 0 ? righe : id == kCmdInserisceRiga ? r : r + 1;
        if (InserisciVuote(at, 1) == 1)
            grid_.SetFocusCell(std::min(at, Righe() - 1) + 1, 1);
        return true;
    }
    default:
        return false;
    }
}

void CPaginaDlv::Copia(bool taglia)
{
    // With no selection, the focus cell alone is copied.
    CCellRange s = grid_.GetSelectedCellRange();
    if (!s.IsValid()) {
        const CCellID f = grid_.GetFocusCell();
        s = CCellRange(f.row, f.col, f.row, f.col);
    }
    TAppunti a;
    a.idDialog = GetIdDialog();
    a.primaColonna = s.GetMinCol();
    for (int r = s.GetMinRow(); r <= s.GetMaxRow(); ++r) {
        if (r < 1)
            continue;   // the headers are no data
        std::vector<std::string> riga;
        for (int c = s.GetMinCol(); c <= s.GetMaxCol(); ++c)
            riga.push_back(grid_.GetItemText(r, c));
        a.righe.push_back(std::move(riga));
    }
    // A copy that reaches only the header row leaves the previous clipboard in place.
    if (a.righe.empty())
        return;
    Appunti() = std::move(a);
    // Cut empties each cell through OnEndEditCell from column 1 on, so the row-number column and
    // the header are skipped. Cells a page refuses to empty stay as they were.
    if (taglia)
        for (int r = std::max(s.GetMinRow(), 1); r <= s.GetMaxRow(); ++r)
            for (int c = std::max(s.GetMinCol(), 1); c <= s.GetMaxCol(); ++c)
                OnEndEditCell(r, c, std::string());
}

void CPaginaDlv::Incolla()
{
    const CCellID f = grid_.GetFocusCell();
    const int r0 = RigaCorrente() + 1;
    // Pasting starts at the focus column. Without a focus cell it starts at the column the cells
    // were copied from.
    const int c0 = grid_.IsValid(f) ? f.col : Appunti().primaColonna;
    const TAppunti a = Appunti();   // the edits may copy nothing, but keep it whole
    // Clipboard rows that would fall past the last data row are dropped, because paste never adds
    // rows.
    for (std::size_t i = 0; i < a.righe.size() && r0 + static_cast<int>(i) <= Righe(); ++i)
        for (std::size_t j = 0; j < a.righe[i].size(); ++j)
            OnEndEditCell(r0 + static_cast<int>(i), c0 + static_cast<int>(j), a.righe[i][j]);
}

void CPaginaDlv::InserisciCopiate(bool inCoda)
{
    const TAppunti a = Appunti();
    const int r = RigaCorrente();
    // With no current row, or for the add command, the copied rows go after the last one;
    // otherwise they go before the current row.
    const int at = inCoda || r < 0 ? Righe() : r;
    // The page may insert fewer rows than were copied, when a size limit is reached. Only the rows
    // actually inserted are filled.
    const int n = InserisciVuote(at, static_cast<int>(a.righe.size()));
    for (int i = 0; i < n; ++i)
        for (std::size_t j = 0; j < a.righe[static_cast<std::size_t>(i)].size(); ++j) {
            const int c = a.primaColonna + static_cast<int>(j);
            // Column 0 holds the row number and is never written, even when it was part of the
            // copy.
            if (c >= 1)
                Cambia(at + i, c, a.righe[static_cast<std::size_t>(i)][j]);
        }
}

void CPaginaDlv::EliminaRighe()
{
    const CCellRange s = grid_.GetSelectedCellRange();
    // A selection from data row 2 spanning three grid rows deletes data rows 2, 3 and 4. Without a
    // usable selection, only the current row is deleted.
    if (s.IsValid() && s.GetMinRow() >= 1)
        Elimina(s.GetMinRow() - 1, s.GetRowSpan());
    else
        Elimina(RigaCorrente(), 1);
    // After a delete the old selection no longer matches the rows, so it is reset.
    grid_.SetSelectedRange(-1, -1, -2, -2);
}

void CPaginaDlv::OperaSelezione()
{
    TOperSelezDlv op{};
    if (!FDlgOperSelezDlv(op))
        return;
    const CCellRange s = grid_.GetSelectedCellRange();
    // The dialog can also delete the rows, in which case it takes the same path as the delete
    // command.
    if (op == TOperSelezDlv::Elimina) {
        EliminaRighe();
        return;
    }
    // Every other choice goes through Cambia with column -1 for each selected data row, stopping
    // at the last row. What that column means is up to each page.
    for (int r = s.GetMinRow(); r <= s.GetMaxRow() && r <= Righe(); ++r)
        Cambia(r - 1, -1, std::string());   // column -1: the computed height
}

void CPaginaDlv::Trova(bool successivo)
{
    std::string testo;
    int flags = 0;
    if (successivo ? !FDatiFindDlv(testo, flags) : !FDlgFindMisDlv(testo, flags))
        return;
    int g = 0, m = 0;
    InizioRicerca(g, m);
    CFindInLibDlv find(*Libro());
    // The focus holds the last hit: the next search starts after it.
    const int esito = successivo ? find.TrovaSuccessivo(testo, flags, g, m) : find.TrovaMisGlobal(testo, flags, g, m);
    // A negative result means no match: the user is told, and the focus stays where it was.
    if (esito < 0) {
        hostui::MessageBox(hostui::Level::Info, VgDlGetString(13322), VgDlGetString(13323));
        return;
    }
    // A hit in the group this page shows only moves the focus. A hit anywhere else is sent to that
    // group, so the view that shows it can open on it.
    if (g == GruppoMostrato()) {
        MostraRiga(m);
        return;
    }
    // The sight travels as m + 100, which is the form OnUpdateView decodes back (index − 100) to
    // move to the row.
    CNotifyDataLibDlv dati(g, m + 100);
    Libro()->GetLivAt(g)->Notify(7, 2, &dati);
}

void CPaginaDlv::MostraRiga(int misura)
{
    const int row = misura + 1;
    // The whole row is selected, from the row-number column to column 5.
    grid_.SetFocusCell(row, 0);
    grid_.EnsureVisible(row, 0);
    grid_.SetSelectedRange(row, 0, row, 5);
    grid_.Invalidate();
}

// ---- groups of the book ----------------------------------------------------

int CStellPropPageGridDlv_Book1::Righe() const
{
    return Libro()->GetLivArSize();
}

void CStellPropPageGridDlv_Book1::Riga(int r, std::vector<std::string>& c) const
{
    const CLivDlv* l = Libro()->GetLivAt(r);
    c = {std::to_string(r + 1), l->GetNome(), l->GetDescrizione(), l->GetCommento(), l->GetData(),
         std::to_string(l->GetMisArSize())};
}

bool CStellPropPageGridDlv_Book1::Interessa(const CStellDocEvent& ev) const
{
    // The list of groups, or a group's count of sights, changed.
    const long c = ev.GetCodice();
    // Any book event except a label refresh refills the list. For groups, only the codes that
    // change what a row shows trigger a refill.
    if (ev.GetOggetto() == TOggettoEvento::Libro)
        return c != kEvEtichetta;
    return ev.GetOggetto() == TOggettoEvento::Gruppo && (c == 1000 || c == 1005 || c == 1007);
}

bool CStellPropPageGridDlv_Book1::Cambia(int r, int col, const std::string& text)
{
    CLivDlv* l = Libro()->GetLivAt(r);
    if (!l || col < 1 || col > 4)
        return false;
    // All four labels are read first because SetLabels sets them together; only the edited one is
    // changed. Columns 1–4 map to f[0]–f[3].
    std::string f[4] = {l->GetNome(), l->GetDescrizione(), l->GetCommento(), l->GetData()};
    if (!Testo(text, f[col - 1]))
        return false;
    l->SetLabels(f[0], f[1], f[2], f[3]);
    Libro()->SetModifiedFlag(true);
    // After the edit, the book node and, when one is bound, the group's own node are notified, so
    // the other pages and the tree hear of it.
    if (CNodoLibDlv* n = ViewDlv()->GetNodoLibro())
        n->Notify(4, r, nullptr);
    if (CNodoLivDlv* g = ViewDlv()->GetNodoLibro() ? ViewDlv()->GetNodoLibro()->GetNodoGruppo(r) : nullptr)
        g->Notify(1, 0, nullptr);
    return true;
}

int CStellPropPageGridDlv_Book1::InserisciVuote(int at, int n)
{
    CNodoLibDlv* nodo = ViewDlv()->GetNodoLibro();
    // Groups are inserted through the book node so that the group nodes stay in step with the
    // book's list.
    return nodo ? nodo->InsGruppi(at, n) : 0;
}

int CStellPropPageGridDlv_Book1::Elimina(int p, int n)
{
    CNodoLibDlv* nodo = ViewDlv()->GetNodoLibro();
    // DelGruppi's -1 for a position that is not a group becomes 0 rows deleted.
    return nodo ? std::max(nodo->DelGruppi(p, n), 0) : 0;
}

void CStellPropPageGridDlv_Book1::OnSortTab()
{
    CNodoLibDlv* nodo = ViewDlv()->GetNodoLibro();
    CLibDlv* libro = Libro();
    if (!nodo || !libro)
        return;
    // The order by name, reached by swaps: where each group stands and what each place holds.
    const int n = libro->GetLivArSize();
    std::vector<int> voluto(static_cast<std::size_t>(n));
    std::iota(voluto.begin(), voluto.end(), 0);
    std::stable_sort(voluto.begin(), voluto.end(),
                     [libro](int a, int b) { return libro->GetLivAt(a)->GetNome() < libro->GetLivAt(b)->GetNome(); });
    std::vector<int> dove(static_cast<std::size_t>(n)), chi(static_cast<std::size_t>(n));
    std::iota(dove.begin(), dove.end(), 0);
    std::iota(chi.begin(), chi.end(), 0);
    // dove[x] is where original group x stands now, and chi[p] is which original group holds place
    // p. For names C, A, B, voluto is 1, 2, 0. At i = 0, groups 0 and 1 are swapped, giving A C B.
    // At i = 1, groups 1 and 2 are swapped, giving A B C. At i = 2 nothing is left to move.
    for (int i = 0; i < n; ++i) {
        const int j = dove[static_cast<std::size_t>(voluto[static_cast<std::size_t>(i)])];
        if (j == i)
            continue;
        nodo->ScambiaGruppi(i, j);
        const int a = chi[static_cast<std::size_t>(i)], b = chi[static_cast<std::size_t>(j)];
        std::swap(chi[static_cast<std::size_t>(i)], chi[static_cast<std::size_t>(j)]);
        dove[static_cast<std::size_t>(a)] = j;
        dove[static_cast<std::size_t>(b)] = i;
    }
}

void CStellPropPageGridDlv_Book1::InizioRicerca(int& gruppo, int& misura) const
{
    const CCellID f = GetGridCtrl().GetFocusCell();
    // On the group list, a find starts at the first sight of the focused group, or of group 0 when
    // no row has the focus.
    gruppo = f.IsValid() && f.row >= 1 ? f.row - 1 : 0;
    misura = 0;
}

// ---- summary of a group ----------------------------------------------------

namespace {
// Rows of the summary: what they tell.
const char* const kVociRiepilogo[] = {"Nome", "Descrizione", "Commento", "Data", "Punti", "Stazioni",
                                      "Distanza totale", "Dislivello", "Quota finale"};
}  // namespace

bool CStellPropPageGridDlv_Liv0::OnInitDialog()
{
    grid_.SetHeaders("Voce\nValore");
    DoDataExchange(false);
    return true;
}

int CStellPropPageGridDlv_Liv0::GruppoMostrato() const
{
    const CStellViewGridDlv* v = ViewDlv();
    return v ? v->GetIndiceGruppo() : -1;
}

int CStellPropPageGridDlv_Liv0::Righe() const
{
    // Without a shown group the page has no rows. Otherwise it always has one row per entry of
    // kVociRiepilogo.
    return Libro()->GetLivAt(GruppoMostrato()) ? static_cast<int>(std::size(kVociRiepilogo)) : 0;
}

void CStellPropPageGridDlv_Liv0::Riga(int r, std::vector<std::string>& c) const
{
    const CLivDlv* l = Libro()->GetLivAt(GruppoMostrato());
    std::string valore;
    if (r < 4) {
        valore = r == 0 ? l->GetNome() : r == 1 ? l->GetDescrizione() : r == 2 ? l->GetCommento() : l->GetData();
    } else {
        // The totals, counted once for the rows that show them.
        if (r == 4) {
            // The totals are rebuilt only at row 4, so rows 5–8 rely on being built after it in
            // the same pass, as DoDataExchange does by going from row 0 upward.
            totali_ = TTotali{};
            for (const CMisDlv& m : l->Misure()) {
                // Intermediate sights take no part in any total.
                if (m.tipo == TTipoMisDlv::Intermedio)
                    continue;
                if (EstValido(m.distanza))
                    totali_.distanza += m.distanza;
                if (EstValido(m.lettura))
                    totali_.dislivello += m.tipo == TTipoMisDlv::Indietro ? m.lettura : -m.lettura;
                totali_.stazioni += m.tipo == TTipoMisDlv::Avanti;
                // The height is that of the last backsight or foresight, even when it is invalid,
                // in which case the cell is empty.
                totali_.quota = m.quota;
            }
        }
        const int stazioni = totali_.stazioni;
        const double distanza = totali_.distanza, dislivello = totali_.dislivello, quota = totali_.quota;
        // The "Punti" row counts every sight, intermediate ones included, unlike the station
        // count.
        valore = r == 4   ? std::to_string(l->GetMisArSize())
                 : r == 5 ? std::to_string(stazioni)
                 : r == 6 ? Num(distanza, 2)
                 : r == 7 ? Num(dislivello, 5)
                          : Num(quota, 5);
    }
    c = {kVociRiepilogo[r], std::move(valore)};
}

bool CStellPropPageGridDlv_Liv0::Interessa(const CStellDocEvent& ev) const
{
    return EventoDelGruppo(ev, GruppoMostrato());
}

// ---- sights of a group -----------------------------------------------------

int CStellPropPageGridDlv_Liv1::GruppoMostrato() const
{
    const CStellViewGridDlv* v = ViewDlv();
    return v ? v->GetIndiceGruppo() : -1;
}

CLivDlv* CStellPropPageGridDlv_Liv1::Gruppo() const
{
    return Libro() ? Libro()->GetLivAt(GruppoMostrato()) : nullptr;
}

int CStellPropPageGridDlv_Liv1::Righe() const
{
    const CLivDlv* l = Gruppo();
    return l ? l->GetMisArSize() : 0;
}

void CStellPropPageGridDlv_Liv1::Riga(int r, std::vector<std::string>& c) const
{
    // Each cell built in its place: no copy of a text.
    const CMisDlv& m = *Gruppo()->GetMisAt(r);
    c.resize(11);
    c[0] = std::to_string(r + 1);
    c[1] = m.punto;
    c[2] = NomeTipo(m.tipo);
    std::string lettura = Num(m.lettura, 5);
    // The reading appears only in the column of its sight's kind; the other two columns stay
    // empty.
    c[3] = m.tipo == TTipoMisDlv::Indietro ? std::move(lettura) : std::string();
    c[4] = m.tipo == TTipoMisDlv::Intermedio ? std::move(lettura) : std::string();
    c[5] = m.tipo == TTipoMisDlv::Avanti ? std::move(lettura) : std::string();
    c[6] = Num(m.distanza, 2);
    c[7] = Num(m.quota, 5);
    // A count of 0 is shown as an empty cell, matching Cambia, which turns an empty cell into 0.
    c[8] = m.letture ? std::to_string(m.letture) : std::string();
    c[9] = Num(m.sqm, 5);
    c[10] = m.note;
}

bool CStellPropPageGridDlv_Liv1::Interessa(const CStellDocEvent& ev) const
{
    return EventoDelGruppo(ev, GruppoMostrato());
}

bool CStellPropPageGridDlv_Liv1::Cambia(int r, int col, const std::string& text)
{
    CLivDlv* l = Gruppo();
    CMisDlv* p = l ? l->GetMisAt(r) : nullptr;
    if (!p)
        return false;
    // The edit is made on a copy, so a refused value leaves the sight untouched.
    CMisDlv m = *p;
    bool ok = true;
    switch (col) {
    case -1: m.quota = VAL_NON_VALIDO; break;
    case 1: ok = Testo(text, m.punto); break;
    case 2: ok = TipoDaTesto(text, m.tipo); break;
    case 3:
    case 4:
    case 5: {
        const TTipoMisDlv t = col == 3 ? TTipoMisDlv::Indietro : col == 4 ? TTipoMisDlv::Intermedio : TTipoMisDlv::Avanti;
        // Clearing a column that belongs to another kind changes nothing and still succeeds.
        if (text.empty() && m.tipo != t)
            return true;   // the other kinds' columns are empty anyway
        ok = Numero(text, m.lettura);
        // A number typed in another kind's column also changes the sight's kind. For example, a
        // foresight given "1.234" in column 3 becomes a backsight reading 1.234. Clearing a
        // sight's own column makes the reading "not given" and keeps its kind. The height column
        // (7) has no case here, so it cannot be edited.
        if (ok)
            m.tipo = t;
        break;
    }
    case 6: ok = Numero(text, m.distanza); break;
    case 8: {
        long long n = 0;
        // An empty count is accepted; otherwise the text must be a whole number from 0 to
        // kMaxLettureDlv.
        ok = text.empty() || (InteroDaTesto(text, n) && n >= 0 && n <= kMaxLettureDlv);
        if (ok)
            m.letture = text.empty() ? 0 : n;
        break;
    }
    case 9: ok = Numero(text, m.sqm); break;
    case 10: ok = Testo(text, m.note); break;
    default: ok = false;
    }
    if (!ok)
        return false;
    *p = std::move(m);
    Libro()->SetModifiedFlag(true);
    l->MisModificata(r);
    return true;
}

int CStellPropPageGridDlv_Liv1::InserisciVuote(int at, int n)
{
    CLivDlv* l = Gruppo();
    if (!l)
        return 0;
    int fatti = 0;
    // The limit is on the sights of the whole book, not of this group. New sights take consecutive
    // places from at, and any place past the end is appended.
    for (; fatti < n && Libro()->GetNuTotMis() < kMaxMisureDlv; ++fatti) {
        if (at + fatti < l->GetMisArSize())
            l->InsMisAt(at + fatti, CMisDlv{});
        else
            l->AddMis(CMisDlv{});
    }
    Libro()->SetModifiedFlag(true);
    return fatti;
}

int CStellPropPageGridDlv_Liv1::Elimina(int p, int n)
{
    CLivDlv* l = Gruppo();
    if (!l || p < 0 || p >= l->GetMisArSize())
        return 0;
    n = std::min(n, l->GetMisArSize() - p);
    // Deleting from the last index down keeps the lower indices valid while the loop runs. n is
    // clamped so the range never passes the end.
    for (int k = p + n - 1; k >= p; --k)
        l->DelMisAt(k);
    Libro()->SetModifiedFlag(true);
    return n;
}

// ---- benchmarks ------------------------------------------------------------

int CStellPropPageGridDlv_CapSld1::Righe() const
{
    return Libro()->GetCapSldArSize();
}

void CStellPropPageGridDlv_CapSld1::Riga(int r, std::vector<std::string>& c) const
{
    const CCapSld* cs = Libro()->GetCapSldAt(r);
    c = {std::to_string(r + 1), cs->nome, Num(cs->quota, 5), cs->descrizione};
}

bool CStellPropPageGridDlv_CapSld1::Interessa(const CStellDocEvent& ev) const
{
    return ev.GetOggetto() == TOggettoEvento::Capisaldi && ev.GetCodice() != kEvEtichetta;
}

bool CStellPropPageGridDlv_CapSld1::Cambia(int r, int col, const std::string& text)
{
    CCapSld* p = Libro()->GetCapSldAt(r);
    if (!p)
        return false;
    // As with the sights, the edit is made on a copy. Column -1, used by the selection command,
    // only clears the height.
    CCapSld c = *p;
    const bool ok = col == 1 ? Testo(text, c.nome)
                    : col == 2 ? Numero(text, c.quota)
                    : col == 3 ? Testo(text, c.descrizione)
                    : col == -1 ? (c.quota = VAL_NON_VALIDO, true)
                                : false;
    if (!ok)
        return false;
    *p = std::move(c);
    Libro()->SetModifiedFlag(true);
    Libro()->Notify(4, r, nullptr);
    return true;
}

int CStellPropPageGridDlv_CapSld1::InserisciVuote(int at, int n)
{
    int fatti = 0;
    // Inserting stops once the book holds kMaxCapisaldiDlv benchmarks; the return value tells how
    // many rows were actually added.
    for (; fatti < n && static_cast<std::size_t>(Libro()->GetCapSldArSize()) < kMaxCapisaldiDlv; ++fatti)
        Libro()->InsCapSldAt(at + fatti, CCapSld{});
    return fatti;
}

int CStellPropPageGridDlv_CapSld1::Elimina(int p, int n)
{
    if (p < 0 || p >= Righe())
        return 0;
    n = std::min(n, Righe() - p);
    // Deleting from the last index down keeps the lower ones valid.
    for (int k = p + n - 1; k >= p; --k)
        Libro()->DelCapSldAt(k);
    return n;
}

void CStellPropPageGridDlv_CapSld1::OnSortTab()
{
    CLibDlv* libro = Libro();
    std::vector<CCapSld> tutti;
    for (int i = 0; i < libro->GetCapSldArSize(); ++i)
        tutti.push_back(*libro->GetCapSldAt(i));
    // The sort is stable, so benchmarks with equal names keep their order. The sorted values are
    // then written back into the existing places.
    std::stable_sort(tutti.begin(), tutti.end(), [](const CCapSld& a, const CCapSld& b) { return a.nome < b.nome; });
    for (int i = 0; i < libro->GetCapSldArSize(); ++i)
        *libro->GetCapSldAt(i) = std::move(tutti[static_cast<std::size_t>(i)]);
    libro->SetModifiedFlag(true);
    // A single notification follows the whole sort, with -1 in place of a row index.
    libro->Notify(4, -1, nullptr);
}
