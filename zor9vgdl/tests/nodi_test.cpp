// SPDX-License-Identifier: MIT
// The project tree's levelling nodes: their making, their notification table
// (the document events a recording view receives) and the group operations.
#include "fixture_dlv.h"

#include <RisorseVgDl.h>

#include <functional>
#include <tuple>
#include <vector>

namespace {

// A view that keeps every document event it receives.
class CVistaRegistra : public CStellView {
    // Registered below as the view of all three templates. Each opened node's view then records
    // the six fields of every event it gets, in order, for the tests to compare.
    HOSTMFC_DECLARE_DYNCREATE(CVistaRegistra)
public:
    using TEv = std::tuple<int, TOggettoEvento, int, int, long, long>;   // kind, what, index, row, code, value
    std::vector<TEv> eventi;
    void OnUpdateView(const CStellDocEvent& e) override
    {
        eventi.emplace_back(e.GetKind(), e.GetOggetto(), e.GetIndice(), e.GetMisura(), e.GetCodice(), e.GetValore());
    }
};
HOSTMFC_IMPLEMENT_DYNCREATE(CVistaRegistra, CStellView)

using O = TOggettoEvento;
using TEv = CVistaRegistra::TEv;

class NodiDlv : public FixtureDlv {
protected:
    // Templates whose views record; the book's view and the view of group 2 open.
    void ApriViste()
    {
        // The three template ids get the recording view instead of the grid views, found under the
        // resource name "test".
        for (int id : {392, 393, 394})
            AfxGetApp()->AddDocTemplate(std::make_unique<ZORMDITemplate>(
                id, RUNTIME_CLASS(CStellDoc), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CVistaRegistra), "test"));
        nodo = Albero();
        albero->PostOpenNode(nodo, -1);
        // Group index 1 is L2. Its view and the book's view are the two that record.
        albero->PostOpenNode(nodo->GetNodoGruppo(1), -1);
        vLibro = dynamic_cast<CVistaRegistra*>(finestre->GetView(nodo));
        vGruppo = dynamic_cast<CVistaRegistra*>(finestre->GetView(nodo->GetNodoGruppo(1)));
        ASSERT_NE(vLibro, nullptr);
        ASSERT_NE(vGruppo, nullptr);
        // Events from opening are dropped, so each test sees only what it triggers.
        Svuota();
    }
    void Svuota()
    {
        vLibro->eventi.clear();
        vGruppo->eventi.clear();
    }
    CNodoLibDlv* nodo = nullptr;
    CVistaRegistra* vLibro = nullptr;
    CVistaRegistra* vGruppo = nullptr;
};

TEST_F(NodiDlv, TheBookNodeHoldsTheBenchmarksFirstThenAGroupNodeEachWithTheirLabels)
{
    CNodoLibDlv* n = Albero();
    ASSERT_NE(n, nullptr);
    VerificaNodi(n);
    EXPECT_EQ(libro.GetNotifyTarget(), n->GetNodoCapSld());   // the book's own notifications are about benchmarks
    albero->AggiornaEtichette();
    // The counts come from strings 13320 and 13321: three groups, and L1's 12 sights are A back,
    // P1–P8, T1 forward, T1 back and B forward.
    EXPECT_EQ(albero->Rendering(), "Progetto\n"
                                   "  Libretto Livello Digitale (3 Grup.)\n"
                                   "    Capisaldi\n"
                                   "    Gruppo L1 (12 Pt.)\n"
                                   "    Gruppo L2 (2 Pt.)\n"
                                   "    Gruppo L3 (1 Pt.)\n");
    EXPECT_EQ(n->GetIdTemplate(), 392);
    EXPECT_EQ(n->GetNodoCapSld()->GetIdTemplate(), 394);
    EXPECT_EQ(n->GetNodoGruppo(2)->GetIdTemplate(), 393);
}

TEST_F(NodiDlv, ARefusedAttachLeavesNoNodeAndAnswersFalse)
{
    ZORTreeWnd t;
    auto* root = static_cast<CStellNode*>(t.GetRoot());
    // A null book or a null parent is refused before any child is added.
    EXPECT_FALSE(FCreateNodeVgDl(root, nullptr));
    EXPECT_FALSE(FCreateNodeVgDl(nullptr, &libro));
    EXPECT_EQ(root->GetChildCount(), 0);
    ASSERT_TRUE(FCreateNodeVgDl(root, &libro));
    // The same book twice: refused, and the first node keeps its book.
    EXPECT_FALSE(FCreateNodeVgDl(root, &libro));
    EXPECT_EQ(root->GetChildCount(), 1);
    EXPECT_EQ(libro.GetLivAt(0)->GetNotifyTarget(), dynamic_cast<CNodoLibDlv*>(root->GetChildAt(0))->GetNodoGruppo(0));
}

TEST_F(NodiDlv, TheLinksToTheDataGoWithTheNodes)
{
    {
        ZORTreeWnd t;
        ASSERT_TRUE(FCreateNodeVgDl(static_cast<CStellNode*>(t.GetRoot()), &libro));
    }
    // Destroying the tree at the end of the block clears the book's and every group's notify
    // target, so the later AddCapSld reaches no node.
    EXPECT_EQ(libro.GetNotifyTarget(), nullptr);
    for (int g = 0; g < libro.GetLivArSize(); ++g)
        EXPECT_EQ(libro.GetLivAt(g)->GetNotifyTarget(), nullptr);
    libro.AddCapSld(CCapSld{"C", 1, ""});   // nobody listens: nothing breaks
}

TEST_F(NodiDlv, EachNotificationKindBecomesItsDocumentEventInEveryViewOfTheBook)
{
    ApriViste();
    CNodoLivDlv* g2 = nodo->GetNodoGruppo(1);
    CLivDlv* l2 = libro.GetLivAt(1);
    const int k = CStellDocEvent::kKindDocumento;
    struct Caso {
        const char* cosa;
        std::function<void()> fa;
        std::vector<TEv> voluti;
    };
    // Tuple order is kind, object, index, row, code, value. A repeated -1 on the book gives no
    // event. The added row lands at index 2, after L2's rows 0 and 1, and both it and the removal
    // carry 2 as the value. The group refresh then gives one 1000 event per row, 0 and 1. The new
    // benchmark lands at index 2, after A and B. After A goes, the benchmarks refresh gives one
    // event each for B and C, at 0 and 1.
    const std::vector<Caso> casi = {
        {"book 4", [&] { nodo->Notify(4, 1, nullptr); }, {{k, O::Libro, 1, -1, 1006, 0}}},
        {"book 5", [&] { nodo->Notify(5, 2, nullptr); }, {{k, O::Libro, 2, -1, 1005, 0}}},
        {"book 6", [&] { nodo->Notify(6, 0, nullptr); }, {{k, O::Libro, 0, -1, 1007, 0}}},
        {"book -2", [&] { nodo->Notify(-2, 0, nullptr); }, {{k, O::Libro, -1, -1, -2, 0}}},
        {"book -1 modified", [&] { nodo->Notify(-1, 0, nullptr); }, {{k, O::Libro, -1, -1, -1, 0}}},
        {"book -1 again", [&] { nodo->Notify(-1, 0, nullptr); }, {}},
        {"row added", [&] { l2->AddMis(CMisDlv{}); }, {{k, O::Gruppo, 1, -1, 1005, 2}}},
        {"row changed", [&] { l2->MisModificata(0); }, {{k, O::Misura, 1, 0, 1003, 0}}},
        {"row removed", [&] { l2->DelMisAt(2); }, {{k, O::Gruppo, 1, -1, 1007, 2}}},
        {"group refresh",
         [&] { g2->Notify(1, 1, nullptr); },
         {{k, O::Gruppo, 1, -1, 1003, 0}, {k, O::Misura, 1, 0, 1000, 0}, {k, O::Misura, 1, 1, 1000, 0}}},
        {"group -2", [&] { g2->Notify(-2, 0, nullptr); }, {{k, O::Gruppo, 1, -1, -2, 0}}},
        {"group -1", [&] { g2->Notify(-1, 0, nullptr); }, {{k, O::Gruppo, -1, -1, -1, 0}}},
        {"benchmark added", [&] { libro.AddCapSld(CCapSld{"C", 102, ""}); }, {{k, O::Capisaldi, 2, -1, 1005, 0}}},
        {"benchmark removed", [&] { libro.DelCapSldAt(0); }, {{k, O::Capisaldi, 0, -1, 1007, 0}}},
        {"benchmarks refresh",
         [&] { nodo->GetNodoCapSld()->Notify(1, 0, nullptr); },
         {{k, O::Capisaldi, 0, -1, 1005, 0}, {k, O::Capisaldi, 1, -1, 1005, 0}}},
    };
    // Each case starts from empty recordings and expects the same sequence in the book's view and
    // in L2's view.
    for (const Caso& c : casi) {
        Svuota();
        c.fa();
        EXPECT_EQ(vLibro->eventi, c.voluti) << c.cosa;
        EXPECT_EQ(vGruppo->eventi, c.voluti) << c.cosa;
    }
    albero->AggiornaEtichette();
    // The added and removed rows cancel out, so L2's label still counts 2 points.
    EXPECT_EQ(g2->GetText(), "Gruppo L2 (2 Pt.)");
}

TEST_F(NodiDlv, AFoundRowOpensItsGroupsViewAtThatRow)
{
    ApriViste();
    CNotifyDataLibDlv dati(2, 100);
    // Notify kind 7 on L3 with this data opens the view of group index 2 and makes it active. That
    // view then gets an event of kind 7 whose index field is 100.
    libro.GetLivAt(2)->Notify(7, 2, &dati);
    auto* v3 = dynamic_cast<CVistaRegistra*>(finestre->GetView(nodo->GetNodoGruppo(2)));
    ASSERT_NE(v3, nullptr);
    EXPECT_EQ(finestre->GetVistaAttiva(), v3);
    ASSERT_FALSE(v3->eventi.empty());
    EXPECT_EQ(std::get<0>(v3->eventi.back()), 7);
    EXPECT_EQ(std::get<2>(v3->eventi.back()), 100);
}

TEST_F(NodiDlv, InsertingGroupsKeepsTheBenchmarksNodeFirstAndTheNodesInGroupOrder)
{
    ApriViste();
    // Two unnamed groups go in at index 1, pushing L2 and L3 to 3 and 4. The return is the count
    // inserted.
    EXPECT_EQ(nodo->InsGruppi(1, 2), 2);
    EXPECT_EQ(Nomi(), "L1,,,L2,L3");
    VerificaNodi(nodo);
    // Both -1 and 99 append at the end.
    EXPECT_EQ(nodo->InsGruppi(-1, 1), 1);
    EXPECT_EQ(nodo->InsGruppi(99, 1), 1);
    EXPECT_EQ(Nomi(), "L1,,,L2,L3,,");
    VerificaNodi(nodo);
    // The view of L2 follows its group to index 3.
    EXPECT_EQ(finestre->GetView(nodo->GetNodoGruppo(3)), vGruppo);
}

TEST_F(NodiDlv, DeletingGroupsRemovesThoseGroupsOnlyClampedToTheBook)
{
    ApriViste();
    nodo->InsGruppi(-1, 2);   // L1,L2,L3,,
    Svuota();
    // There are five groups, and from index 3 only two exist, so the count of 10 is clamped to 2.
    EXPECT_EQ(nodo->DelGruppi(3, 10), 2);
    EXPECT_EQ(Nomi(), "L1,L2,L3");
    VerificaNodi(nodo);
    // Each group's node closing, the last first; then, when the operation
    // ends, each group removed from the book.
    const int k = CStellDocEvent::kKindDocumento;
    // The 1004 events come from the nodes closing, index 4 before 3. The 1007 events follow in the
    // same order.
    EXPECT_EQ(vLibro->eventi, (std::vector<TEv>{{k, O::Gruppo, 4, -1, 1004, 0},
                                                {k, O::Gruppo, 3, -1, 1004, 0},
                                                {k, O::Libro, 4, -1, 1007, 0},
                                                {k, O::Libro, 3, -1, 1007, 0}}));
    // A start at or past the end, or a negative start, gives -1 and removes nothing.
    EXPECT_EQ(nodo->DelGruppi(3, 1), -1);
    EXPECT_EQ(nodo->DelGruppi(-1, 1), -1);
    EXPECT_EQ(nodo->DelGruppi(0, 1), 1);
    EXPECT_EQ(Nomi(), "L2,L3");
    VerificaNodi(nodo);
    // The view of L2 is still open, on the node of index 0; deleting L2 closes it.
    EXPECT_EQ(finestre->GetView(nodo->GetNodoGruppo(0)), vGruppo);
    // Removing the last two groups closes L2's view. Only the book's window is left, and
    // VerificaNodi finds the benchmarks node alone.
    EXPECT_EQ(nodo->DelGruppi(0, 5), 2);
    EXPECT_EQ(libro.GetLivArSize(), 0);
    EXPECT_EQ(finestre->GetFinestreCount(), 1);
    VerificaNodi(nodo);
}

TEST_F(NodiDlv, SwappingGroupsSwapsTheirNodesTargets)
{
    ApriViste();
    EXPECT_TRUE(nodo->ScambiaGruppi(0, 2));
    EXPECT_EQ(Nomi(), "L3,L2,L1");
    VerificaNodi(nodo);
    const int k = CStellDocEvent::kKindDocumento;
    // A swap sends the book's view one 1006 event per swapped index.
    EXPECT_EQ(vLibro->eventi, (std::vector<TEv>{{k, O::Libro, 0, -1, 1006, 0}, {k, O::Libro, 2, -1, 1006, 0}}));
    // Index 3 is past the end of three groups, so the swap is refused.
    EXPECT_FALSE(nodo->ScambiaGruppi(0, 3));
    albero->AggiornaEtichette();
    EXPECT_EQ(nodo->GetNodoGruppo(0)->GetText(), "Gruppo L3 (1 Pt.)");
}

TEST_F(NodiDlv, ARefreshBringsTheNodesInLineWithABookChangedBehindTheirBack)
{
    CNodoLibDlv* n = Albero();
    // These change the book directly, with no node told. L1,L2,L3 gains L4, the swap gives
    // L2,L1,L3,L4, and deleting index 2 removes L3.
    libro.AddLiv()->SetLabels("L4", "", "", "");
    ASSERT_TRUE(libro.LivDlvSwap(0, 1));
    ASSERT_TRUE(libro.DelLivAt(2));   // L3
    // A refresh on the book's node rebuilds its group nodes to match the book's order L2,L1,L4.
    n->Notify(1, 1, nullptr);
    EXPECT_EQ(Nomi(), "L2,L1,L4");
    VerificaNodi(n);
}

}  // namespace
