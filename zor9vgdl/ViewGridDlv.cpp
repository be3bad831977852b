// SPDX-License-Identifier: MIT
// The levelling book's views, their sheets and the view's own commands.
#include "ViewGridDlv.h"

#include "NodiDlv.h"
#include "PagineDlv.h"
#include "RisorseVgDl.h"

#include <hostui.h>
#include <zor4sudl.h>
#include <zor5ufdl.h>
#include <zor7utdl.h>

// These let the templates registered for 392, 393 and 394 create the book, group and benchmark
// views from their runtime classes.
HOSTMFC_IMPLEMENT_DYNCREATE(CStellViewGridDlv, CStellViewGrid)
HOSTMFC_IMPLEMENT_DYNCREATE(CStellViewGridDlv_Book, CStellViewGridDlv)
HOSTMFC_IMPLEMENT_DYNCREATE(CStellViewGridDlv_Liv, CStellViewGridDlv)
HOSTMFC_IMPLEMENT_DYNCREATE(CStellViewGridDlv_CapSld, CStellViewGridDlv)

CStellPropSheetDlv_Book::CStellPropSheetDlv_Book() : CStellPropSheet(VgDlGetString(13306))
{
    AddPage(std::make_unique<CStellPropPageGridDlv_Book1>());
}

// This is the only one of the three sheets with two pages. So page index 1, which OnUpdateView
// brings forward, exists on this sheet alone.
CStellPropSheetDlv_Liv::CStellPropSheetDlv_Liv() : CStellPropSheet(VgDlGetString(13306))
{
    AddPage(std::make_unique<CStellPropPageGridDlv_Liv0>());
    AddPage(std::make_unique<CStellPropPageGridDlv_Liv1>());
}

CStellPropSheetDlv_CapSld::CStellPropSheetDlv_CapSld() : CStellPropSheet(VgDlGetString(13306))
{
    AddPage(std::make_unique<CStellPropPageGridDlv_CapSld1>());
}

std::unique_ptr<CStellPropSheet> CStellViewGridDlv_Book::CreateSheetObject()
{
    return std::make_unique<CStellPropSheetDlv_Book>();
}

std::unique_ptr<CStellPropSheet> CStellViewGridDlv_Liv::CreateSheetObject()
{
    return std::make_unique<CStellPropSheetDlv_Liv>();
}

std::unique_ptr<CStellPropSheet> CStellViewGridDlv_CapSld::CreateSheetObject()
{
    return std::make_unique<CStellPropSheetDlv_CapSld>();
}

// The cast result is cached, as in GetNodoDlv. While it is null the cast is tried again on every
// call, and a node that is not a group's gives -1.
int CStellViewGridDlv_Liv::GetIndiceGruppo() const
{
    if (!nodoLiv_)
        nodoLiv_ = dynamic_cast<const CNodoLivDlv*>(GetNodoDlv());
    return nodoLiv_ ? nodoLiv_->GetIndice() : -1;
}

CNodoDlv* CStellViewGridDlv::GetNodoDlv() const
{
    // A view stays on its node for its whole life.
    if (!nodo_)
        nodo_ = dynamic_cast<CNodoDlv*>(GetNode());
    return nodo_;
}

// On a book node the result is the node itself. On a group's or the benchmarks' node it is the
// parent, when that parent is a book node. With no node it is null.
CNodoLibDlv* CStellViewGridDlv::GetNodoLibro() const
{
    ZORTreeNode* n = GetNode();
    if (auto* l = dynamic_cast<CNodoLibDlv*>(n))
        return l;
    return n ? dynamic_cast<CNodoLibDlv*>(n->GetParentNode()) : nullptr;
}

CLibDlv* CStellViewGridDlv::GetLibDlv() const
{
    const CNodoDlv* n = GetNodoDlv();
    return n ? n->GetLibDlv() : nullptr;
}

void CStellViewGridDlv::OnUpdateView(const CStellDocEvent& ev)
{
    // Asked to show a row: the measurements page of a group comes forward.
    if (ev.GetKind() == CStellDocEvent::kKindApri && GetSheet() && GetSheet()->GetPageCount() > 1)
        GetSheet()->SetActivePage(1);
    CStellViewGrid::OnUpdateView(ev);
}

bool CStellViewGridDlv::OnCmdMsgView(int id, CCmdUI* ui)
{
    CLibDlv* libro = GetLibDlv();
    // The && keeps libro from being dereferenced when the view is not ready, because IsPronta
    // checks GetLibDlv first.
    const bool conGruppi = IsPronta() && libro->GetLivArSize() > 0;
    switch (id) {
    case kCmdDatiStrumento:
    case kCmdDl100:
        // With ui, the call only enables the item. Without it, the command runs, and only when the
        // view is ready.
        if (ui)
            ui->Enable(IsPronta());
        else if (IsPronta())
            id == kCmdDatiStrumento ? DatiStrumento() : ImportaDl100();
        return true;
    case kCmdCompensa:
    case kCmdStampaTutti:
    case kCmdStampaScelta:
    case kCmdFileAscii:
        if (ui) {
            ui->Enable(conGruppi);
            return true;
        }
        // A command with no groups is still claimed (true) but does nothing.
        if (!conGruppi)
            return true;
        if (id == kCmdCompensa) {
            Compensa();
        } else {
            // A view with no document prints and writes with an empty title.
            const std::string titolo = GetDocument() ? GetDocument()->GetTitle() : std::string();
            if (id == kCmdFileAscii)
                CCreaFileAsciLbDl(*libro).CreaFile(titolo);
            else if (id == kCmdStampaTutti)
                CPrtLbDl(*libro, titolo).StampaTutto();
            else
                CPrtLbDl(*libro, titolo).StampaSelez();
        }
        return true;
    default:
        return false;
    }
}

void CStellViewGridDlv::LibroCambiato()
{
    if (GetDocument())
        GetDocument()->SetModifiedFlag(true);
    // The view's own node hears of the change; when that is a group's or the
    // benchmarks' node, the book's node too, so that groups the import added
    // get their nodes in the tree.
    CNodoDlv* proprio = GetNodoDlv();
    if (proprio)
        proprio->Notify(1, 1, nullptr);
    if (CNodoLibDlv* n = GetNodoLibro(); n && n != proprio)
        n->Notify(1, 1, nullptr);
    // This is sent with code 1003, the same event Compensa sends.
    CStellDocEvent ev(this, CStellDocEvent::kKindDocumento);
    ev.UpdateLbCm(1003);
}

void CStellViewGridDlv::DatiStrumento()
{
    CStrumentiDl strumento;
    // The import failing, or ending with outcome 2, stops here. Outcome 3 asks first (text 13324,
    // caption 13325) and stops on any answer but Yes.
    if (!strumento.Importa() || strumento.GetEsito() == 2)
        return;
    if (strumento.GetEsito() == 3 &&
        hostui::MessageBox(hostui::Level::Question, VgDlGetString(13324), VgDlGetString(13325),
                           hostui::Buttons::YesNo) != hostui::AnswerYes)
        return;
    // Only instrument type 1 is converted. The tree and the views are told only when the
    // conversion succeeds.
    if (strumento.GetTipo() == 1 && CConvFileDL1(*GetLibDlv(), strumento.GetFile()).Esegui())
        LibroCambiato();
}

void CStellViewGridDlv::ImportaDl100()
{
    if (FConvFileDaDl(*GetLibDlv(), 1))
        LibroCambiato();
}

// Unlike LibroCambiato, this does not notify the tree's nodes. The results are kept in
// ultimoCalcolo_ for GetUltimoCalcolo, and both the book and the document are marked modified
// before the event goes out.
void CStellViewGridDlv::Compensa()
{
    CCalcSimpleDlv calc(*GetLibDlv());
    calc.Calcola();
    ultimoCalcolo_ = calc.Risultati();
    GetLibDlv()->SetModifiedFlag(true);
    if (GetDocument())
        GetDocument()->SetModifiedFlag(true);
    CStellDocEvent ev(this, CStellDocEvent::kKindDocumento);
    ev.UpdateLbCm(1003);
}
