// SPDX-License-Identifier: MIT
// The levelling book's project-tree nodes: their notification table and the
// book node's group operations.
#include "NodiDlv.h"

#include "RisorseVgDl.h"

#include <zor7vdoc.h>

#include <memory>
#include <unordered_map>

namespace {
// Notification kinds.
constexpr int kNtfRefresh = 1;
constexpr int kNtfAttach = 2;
constexpr int kNtfDetach = 3;
constexpr int kNtfCambiato = 4;
constexpr int kNtfInserito = 5;
constexpr int kNtfRimosso = 6;
constexpr int kNtfApri = 7;
// Also passed straight through as the event code by the nodes' Evento calls.
constexpr int kNtfFramework = -2;
constexpr int kNtfEtichetta = -1;
// Document event codes.
constexpr long kEvMostrato = 1000;
constexpr long kEvAggiornato = 1003;
constexpr long kEvChiusura = 1004;
constexpr long kEvInserito = 1005;
constexpr long kEvCambiato = 1006;
constexpr long kEvRimosso = 1007;
constexpr long kEvTutto = -1;

// Posts the opening of the node, with the measure index when the data is levelling-book data and
// −1 otherwise; it does nothing for a node outside a tree.
void Apri(ZORTreeNode* nodo, ZORNotifyObject::CNotifyData* data)
{
    const auto* d = dynamic_cast<const CNotifyDataLibDlv*>(data);
    if (ZORTreeWnd* t = nodo->GetTree())
        t->PostOpenNode(nodo, d ? d->GetMisura() : -1);
}
}  // namespace

// ---- book node -------------------------------------------------------------

CNodoLibDlv::~CNodoLibDlv()
{
    // Cleared only if the book still points at this node, so a book that has moved to another node
    // keeps its link.
    if (libro_ && libro_->GetNotifyTarget() == this)
        libro_->SetNotifyTarget(nullptr);
}

int CNodoLibDlv::PrimoGruppo() const
{
    // Group children start at position 1 when child 0 is the benchmarks node, otherwise at 0.
    return GetNodoCapSld() ? 1 : 0;
}

CNodoCapSldDlv* CNodoLibDlv::GetNodoCapSld() const
{
    return dynamic_cast<CNodoCapSldDlv*>(GetChildAt(0));
}

CNodoLivDlv* CNodoLibDlv::GetNodoGruppo(int gruppo) const
{
    // Group g is child g + PrimoGruppo; a negative group, or a child that is not a group node,
    // gives null.
    return gruppo < 0 ? nullptr : dynamic_cast<CNodoLivDlv*>(GetChildAt(gruppo + PrimoGruppo()));
}

void CNodoLibDlv::Evento(int indice, long code)
{
    CStellDocEvent ev(this, CStellDocEvent::kKindDocumento);
    ev.SetIndice(indice);
    ev.UpdateLbDl(code);
}

CNodoLivDlv* CNodoLibDlv::CreaNodoGruppo(int indice)
{
    // The node is appended first; its attach moves it into place and binds it to a group, and if
    // that fails it is taken out again.
    auto* n = static_cast<CNodoLivDlv*>(InsertChild(-1, std::make_unique<CNodoLivDlv>()));
    CNotifyDataNodoDlv d(libro_, indice, kIdTemplateGruppo, VgDlGetString(13309));
    if (!n->Notify(kNtfAttach, 0, &d)) {
        RemoveChild(n);
        return nullptr;
    }
    return n;
}

// Only bound nodes (index ≥ 0) are renumbered, from their child position: with a benchmarks node,
// child 3 becomes group 2.
void CNodoLibDlv::Rinumera(int daGruppo)
{
    const int primo = PrimoGruppo();
    for (int c = primo + daGruppo; c < GetChildCount(); ++c)
        if (auto* n = dynamic_cast<CNodoLivDlv*>(GetChildAt(c)); n && n->indice_ >= 0)
            n->indice_ = c - primo;
}

int CNodoLibDlv::LegaNodo(CNodoLivDlv* nodo, int indice)
{
    if (!libro_ || !nodo)
        return -1;
    BeginNotify();
    CLivDlv* liv = nullptr;
    const int n = libro_->GetLivArSize();
    // An index outside the book appends a new group and takes index n; a group already bound to
    // another node gets a new group inserted in front of it; an unbound group, or one bound to
    // this node, is reused.
    if (indice < 0 || indice >= n) {
        liv = libro_->AddLiv();
        indice = n;
    } else if (ZORNotifyTarget* t = libro_->GetLivAt(indice)->GetNotifyTarget(); t && t != nodo) {
        liv = libro_->InsLivAt(indice);
    } else {
        liv = libro_->GetLivAt(indice);
    }
    if (!liv) {
        // Closes the bracket even on failure, so BeginNotify and EndNotify stay balanced.
        EndNotify(true);
        return -1;
    }
    liv->SetNotifyTarget(nodo);
    nodo->liv_ = liv;
    nodo->indice_ = indice;
    PostNotify(kNtfInserito, indice, nullptr);
    Rinumera(indice + 1);   // the nodes after it (none when it was appended)
    EndNotify(true);
    return indice;
}

void CNodoLibDlv::SciogliNodo(CNodoLivDlv* nodo)
{
    if (!libro_ || !nodo || !nodo->liv_)
        return;
    BeginNotify();
    // The group itself, wherever it stands now.
    const int i = libro_->GetLivIndex(nodo->liv_);
    // Unbound before the group is deleted, so the node is left with no group and index −1 even if
    // the deletion fails.
    nodo->liv_->SetNotifyTarget(nullptr);
    nodo->liv_ = nullptr;
    nodo->indice_ = -1;
    // Only after a successful deletion are the later nodes shifted down: deleting group 2 turns 3
    // into 2 and 4 into 3.
    if (i >= 0 && libro_->DelLivAt(i)) {
        PostNotify(kNtfRimosso, i, nullptr);
        for (int c = PrimoGruppo(); c < GetChildCount(); ++c)
            if (auto* n = dynamic_cast<CNodoLivDlv*>(GetChildAt(c)); n && n->indice_ > i)
                --n->indice_;
    }
    EndNotify(true);
}

int CNodoLibDlv::InsGruppi(int p, int n)
{
    if (!libro_ || n <= 0)
        return 0;
    BeginNotify();
    // Out of range, every new node is appended; inside, each index goes to LegaNodo, which inserts
    // a new group there only when the existing one is bound to another node.
    const bool inCoda = p < 0 || p >= libro_->GetLivArSize();
    int aggiunti = 0;
    for (int k = 0; k < n; ++k) {
        // Stops at the first failure; the return value counts only the nodes made.
        if (!CreaNodoGruppo(inCoda ? -1 : p + k))
            break;
        ++aggiunti;
    }
    EndNotify(true);
    return aggiunti;
}

int CNodoLibDlv::DelGruppi(int p, int n)
{
    if (!libro_ || p < 0 || p >= libro_->GetLivArSize())
        return -1;
    // Clamped to the groups that exist: with 5 groups, p = 3 and n = 10, only groups 4 and 3 are
    // removed; a count of zero or less removes nothing and returns 0.
    if (n > libro_->GetLivArSize() - p)
        n = libro_->GetLivArSize() - p;
    BeginNotify();
    int tolti = 0;
    // Working from the end leaves the lower indices unmoved while the later ones are removed.
    for (int k = p + n - 1; k >= p; --k) {
        if (CNodoLivDlv* nodo = GetNodoGruppo(k)) {
            nodo->DestroyNode();
        } else {
            libro_->DelLivAt(k);
            PostNotify(kNtfRimosso, k, nullptr);
        }
        ++tolti;
    }
    EndNotify(true);
    return tolti;
}

bool CNodoLibDlv::ScambiaGruppi(int a, int b)
{
    if (!libro_)
        return false;
    BeginNotify();
    const bool ok = libro_->LivDlvSwap(a, b);
    if (ok) {
        // The node at each swapped position rebinds to the group now at that index, so the tree
        // order keeps matching the book, and it is marked so its label is rebuilt.
        for (int i : {a, b})
            if (CNodoLivDlv* nodo = GetNodoGruppo(i)) {
                nodo->liv_ = libro_->GetLivAt(i);
                nodo->liv_->SetNotifyTarget(nodo);
                nodo->modificato_ = true;
            }
        PostNotify(kNtfCambiato, a, nullptr);
        PostNotify(kNtfCambiato, b, nullptr);
    }
    EndNotify(true);
    return ok;
}

void CNodoLibDlv::Allinea()
{
    // libro_ must be set; the refresh case calls this only when it is.
    std::unordered_map<const CLivDlv*, int> indici;
    for (int g = 0; g < libro_->GetLivArSize(); ++g)
        indici.emplace(libro_->GetLivAt(g), g);
    std::vector<char> coperto(static_cast<std::size_t>(libro_->GetLivArSize()), 0);
    std::vector<CNodoLivDlv*> via;
    for (int c = PrimoGruppo(); c < GetChildCount(); ++c) {
        auto* n = dynamic_cast<CNodoLivDlv*>(GetChildAt(c));
        if (!n)
            continue;
        const auto it = n->liv_ ? indici.find(n->liv_) : indici.end();
        // A node whose group is gone, or a second node for a group an earlier node already took,
        // is dropped.
        if (it == indici.end() || coperto[static_cast<std::size_t>(it->second)]) {
            n->liv_ = nullptr;   // its group is gone: nothing to unbind
            n->indice_ = -1;
            via.push_back(n);
        } else {
            n->indice_ = it->second;
            coperto[static_cast<std::size_t>(it->second)] = 1;
            n->liv_->SetNotifyTarget(n);
        }
    }
    // Destroyed after the scan, so removing children cannot shift the positions being walked.
    for (CNodoLivDlv* n : via)
        n->DestroyNode();
    OrdinaFigli([](const ZORTreeNode* a, const ZORTreeNode* b) {
        const auto* la = dynamic_cast<const CNodoLivDlv*>(a);
        const auto* lb = dynamic_cast<const CNodoLivDlv*>(b);
        // Nodes that are not groups come first; group nodes follow in index order.
        return !la ? lb != nullptr : lb && la->GetIndice() < lb->GetIndice();
    });
    for (int g = 0; g < libro_->GetLivArSize(); ++g)
        if (!coperto[static_cast<std::size_t>(g)]) {
            // The stale target is cleared so that LegaNodo reuses this group instead of inserting
            // a new one in front of it.
            libro_->GetLivAt(g)->SetNotifyTarget(nullptr);
            CreaNodoGruppo(g);
        }
}

bool CNodoLibDlv::OnNotify(int kind, long value, ZORNotifyObject::CNotifyData* data)
{
    switch (kind) {
    case kNtfAttach: {
        const auto* d = dynamic_cast<const CNotifyDataNodoDlv*>(data);
        if (!d || !d->GetLibro() || d->GetLibro()->GetNotifyTarget())
            return false;   // no book, or a book already in a tree
        libro_ = d->GetLibro();
        // Set before the base handling and undone if that fails, so a failed attach leaves the
        // book free.
        libro_->SetNotifyTarget(this);
        if (!ZORTreeNode::OnNotify(kind, value, data)) {
            libro_->SetNotifyTarget(nullptr);
            libro_ = nullptr;
            return false;
        }
        auto* cs = InsertChild(-1, std::make_unique<CNodoCapSldDlv>());
        CNotifyDataNodoDlv dc(libro_, -1, kIdTemplateCapisaldi, VgDlGetString(13308));
        // Value 1: the benchmarks node takes the book's own notifications,
        // which are about benchmarks; the groups' come from the operations here.
        if (!cs->Notify(kNtfAttach, 1, &dc))
            RemoveChild(cs);
        // One node per existing group, stopping at the first that fails to attach.
        for (int g = 0; g < libro_->GetLivArSize(); ++g)
            if (!CreaNodoGruppo(g))
                break;
        modificato_ = true;
        PostNotify(kNtfRefresh, 0, nullptr);
        return true;
    }
    case kNtfRefresh:
        // Only value 1 realigns the nodes with the book and passes the refresh on to the last
        // child.
        if (value == 1 && libro_) {
            modificato_ = true;
            Allinea();
            if (ZORTreeNode* ultimo = GetChildAt(GetChildCount() - 1))
                ultimo->Notify(kNtfRefresh, 1, nullptr);
        }
        return true;
    case kNtfCambiato:
        modificato_ = true;
        Evento(static_cast<int>(value), kEvCambiato);
        return true;
    case kNtfInserito:
        modificato_ = true;
        Evento(static_cast<int>(value), kEvInserito);
        return true;
    case kNtfRimosso:
        modificato_ = true;
        Evento(static_cast<int>(value), kEvRimosso);
        return true;
    case kNtfApri:
        if (value == 2)
            Apri(this, data);
        return true;
    case kNtfFramework:
        Evento(-1, kNtfFramework);
        return true;
    case kNtfEtichetta:
        // The label (book title and group count) is rebuilt only after a change, and the flag is
        // then cleared.
        if (modificato_ && libro_) {
            SetText(VgDlFormat(13320, VgDlGetString(13307), libro_->GetLivArSize()));
            Evento(-1, kEvTutto);
            modificato_ = false;
        }
        return true;
    default:
        return ZORTreeNode::OnNotify(kind, value, data);
    }
}

// ---- benchmarks node -------------------------------------------------------

CNodoCapSldDlv::~CNodoCapSldDlv()
{
    // Cleared only if the book still points at this node.
    if (libro_ && libro_->GetNotifyTarget() == this)
        libro_->SetNotifyTarget(nullptr);
}

void CNodoCapSldDlv::Evento(int indice, long code)
{
    CStellDocEvent ev(this, CStellDocEvent::kKindDocumento);
    ev.UpdateCpsDlv(indice, code);
}

bool CNodoCapSldDlv::OnNotify(int kind, long value, ZORNotifyObject::CNotifyData* data)
{
    switch (kind) {
    case kNtfAttach: {
        const auto* d = dynamic_cast<const CNotifyDataNodoDlv*>(data);
        if (!d || !d->GetLibro())
            return false;
        libro_ = d->GetLibro();
        if (!ZORTreeNode::OnNotify(kind, value, data))
            return false;
        // Only a nonzero value makes this node the book's notify target; value 0 attaches it
        // without that.
        if (value != 0) {
            libro_->SetNotifyTarget(this);
            PostNotify(kNtfRefresh, 0, nullptr);
        }
        return true;
    }
    case kNtfRefresh:
        // Insertion events for the first benchmark and the last one, the last being −1 without a
        // book.
        Evento(0, kEvInserito);
        Evento(libro_ ? libro_->GetCapSldArSize() - 1 : -1, kEvInserito);
        return true;
    case kNtfCambiato:
        Evento(static_cast<int>(value), kEvCambiato);
        return true;
    case kNtfInserito:
        modificato_ = true;
        Evento(static_cast<int>(value), kEvInserito);
        return true;
    case kNtfRimosso:
        modificato_ = true;
        Evento(static_cast<int>(value), kEvRimosso);
        return true;
    case kNtfFramework:
        Evento(-1, kNtfFramework);
        return true;
    case kNtfEtichetta:
        // Unlike the other nodes, it sends the event every time and sets no text.
        Evento(-1, kEvTutto);
        modificato_ = false;
        return true;
    default:
        return ZORTreeNode::OnNotify(kind, value, data);
    }
}

// ---- group node ------------------------------------------------------------

CNodoLivDlv::~CNodoLivDlv()
{
    if (liv_ && liv_->GetNotifyTarget() == this)
        liv_->SetNotifyTarget(nullptr);
}

CNodoLibDlv* CNodoLivDlv::GetNodoLibro() const
{
    return dynamic_cast<CNodoLibDlv*>(GetParentNode());
}

void CNodoLivDlv::Evento(int indice, long code, long valore)
{
    CStellDocEvent ev(this, CStellDocEvent::kKindDocumento);
    ev.SetValore(valore);
    ev.UpdateLivDlv(indice, code);
}

bool CNodoLivDlv::OnNotify(int kind, long value, ZORNotifyObject::CNotifyData* data)
{
    switch (kind) {
    case kNtfAttach: {
        const auto* d = dynamic_cast<const CNotifyDataNodoDlv*>(data);
        // A group node attaches only under a book node.
        CNodoLibDlv* libro = GetNodoLibro();
        if (!d || !d->GetLibro() || !libro)
            return false;
        libro_ = d->GetLibro();
        indice_ = d->GetIndice();
        // Its place: after the benchmarks node, in group order.
        const bool inCoda = indice_ < 0 || indice_ >= libro_->GetLivArSize();
        // Moved before binding, so the renumbering inside LegaNodo sees its final position: with a
        // benchmarks node, group 2 goes to child 3.
        MoveTo(inCoda ? -1 : indice_ + (libro->GetNodoCapSld() ? 1 : 0));
        if (!ZORTreeNode::OnNotify(kind, value, data))
            return false;
        // The index may change: an out-of-range one is appended and comes back as the book's
        // former size.
        const int i = libro->LegaNodo(this, indice_);
        if (i < 0) {
            indice_ = -1;
            return false;
        }
        indice_ = i;
        Evento(i, kEvMostrato);
        PostNotify(kNtfRefresh, 0, nullptr);
        return true;
    }
    case kNtfRefresh: {
        modificato_ = true;
        Evento(indice_, kEvAggiornato);
        // Value 1 also reports the first and last measures as shown.
        if (value == 1) {
            CStellDocEvent ev(this, CStellDocEvent::kKindDocumento);
            ev.UpdateMisDlv(indice_, 0, kEvMostrato);
            CStellDocEvent ultimo(this, CStellDocEvent::kKindDocumento);
            ultimo.UpdateMisDlv(indice_, liv_ ? liv_->GetMisArSize() - 1 : -1, kEvMostrato);
        }
        return true;
    }
    case kNtfDetach:
        // The close event goes out first, then the book unbinds and deletes the group, then the
        // base handling runs.
        Evento(indice_, kEvChiusura);
        if (CNodoLibDlv* libro = GetNodoLibro())
            libro->SciogliNodo(this);
        return ZORTreeNode::OnNotify(kind, value, data);
    case kNtfCambiato: {
        CStellDocEvent ev(this, CStellDocEvent::kKindDocumento);
        // The value is the index of the changed measure.
        ev.UpdateMisDlv(indice_, static_cast<int>(value), kEvAggiornato);
        return true;
    }
    case kNtfInserito:
        modificato_ = true;
        Evento(indice_, kEvInserito, value);
        return true;
    case kNtfRimosso:
        modificato_ = true;
        Evento(indice_, kEvRimosso, value);
        return true;
    case kNtfApri:
        if (value == 2)
            Apri(this, data);
        return true;
    case kNtfFramework:
        Evento(indice_, kNtfFramework);
        return true;
    case kNtfEtichetta:
        // The label (group name and measure count) is rebuilt only after a change.
        if (modificato_ && liv_) {
            SetText(VgDlFormat(13321, liv_->GetNome(), liv_->GetMisArSize()));
            Evento(-1, kEvTutto);
            modificato_ = false;
        }
        return true;
    default:
        return ZORTreeNode::OnNotify(kind, value, data);
    }
}

bool FCreateNodeVgDl(CStellNode* parent, CLibDlv* book)
{
    if (!parent || !book)
        return false;
    // The new book node is appended under the parent and, if the attach fails, removed again, for
    // instance when the book is already bound to another node.
    ZORTreeNode* n = parent->InsertChild(-1, std::make_unique<CNodoLibDlv>());
    CNotifyDataNodoDlv d(book, -1, kIdTemplateLibro, VgDlGetString(13307));
    if (!n->Notify(kNtfAttach, 0, &d)) {
        parent->RemoveChild(n);
        return false;
    }
    return true;
}
