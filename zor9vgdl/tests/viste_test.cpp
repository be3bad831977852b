// SPDX-License-Identifier: MIT
// The levelling book's views: their renderings against golden files written
// by hand, the commands that change the book (checked on the book and in every
// open view), the commands disabled with nothing to work on, find, printing,
// the ASCII file and the import.
#include "fixture_dlv.h"

#include <RisorseVgDl.h>
#include <file_io.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string Leggi(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string kDatiCli = std::string(RILIEVO_SOURCE_DIR) + "/cli/tests/levelling/";

class VisteDlv : public FixtureDlv {
protected:
    void SetUp() override
    {
        FixtureDlv::SetUp();
        ASSERT_TRUE(FRegisterTemplatesVgDl(RUNTIME_CLASS(CMDIChildWnd), nullptr));
        dir = std::filesystem::path(::testing::TempDir()) /
              ("vgdl_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    CStellViewGridDlv* Apri(ZORTreeNode* n)
    {
        albero->PostOpenNode(n, -1);
        return dynamic_cast<CStellViewGridDlv*>(finestre->GetView(n));
    }
    static CGridCtrl& Griglia(CStellViewGridDlv* v) { return v->GetSheet()->GetActivePage()->GetGridCtrl(); }
    static bool Esegui(CStellViewGridDlv* v, int id)
    {
        if (!v->IsCommandEnabled(id))
            return false;
        return v->OnCmdMsg(id, nullptr);
    }
    std::string Mostra(CStellViewGridDlv* v)
    {
        albero->AggiornaEtichette();
        return v->GetNode()->GetText() + "\n" + v->Rendering();
    }
    std::filesystem::path dir;
};

TEST_F(VisteDlv, EachViewRendersAsItsGoldenFile)
{
    std::string err;
    ASSERT_TRUE(libro.LeggeDaFileTesto(kDatiCli + "book.txt", err)) << err;
    CNodoLibDlv* n = Albero();
    EXPECT_EQ(Mostra(Apri(n)), Leggi(kDatiCli + "show_book.golden"));
    EXPECT_EQ(Mostra(Apri(n->GetNodoCapSld())), Leggi(kDatiCli + "show_benchmarks.golden"));
    CStellViewGridDlv* g = Apri(n->GetNodoGruppo(0));
    EXPECT_EQ(Mostra(g), Leggi(kDatiCli + "show_group.golden"));
    // The adjustment from the book's view reaches the open group view.
    ASSERT_TRUE(Esegui(Apri(n), kCmdCompensa));
    EXPECT_EQ(Mostra(g), Leggi(kDatiCli + "show_group_computed.golden"));
    EXPECT_TRUE(libro.IsModified());
}

TEST_F(VisteDlv, GroupCommandsOfTheBookViewKeepTwoOpenViewsUpToDate)
{
    CNodoLibDlv* n = Albero();
    CStellViewGridDlv* vl = Apri(n);
    CStellViewGridDlv* v2 = Apri(n->GetNodoGruppo(1));   // L2
    CGridCtrl& gl = Griglia(vl);
    gl.SetFocusCell(1, 1);
    ASSERT_TRUE(Esegui(vl, kCmdInserisceRiga));   // before L1
    ASSERT_TRUE(Esegui(vl, kCmdAggiungeRiga));    // after the new one
    EXPECT_EQ(Nomi(), ",,L1,L2,L3");
    EXPECT_EQ(gl.GetRowCount(), 6);
    EXPECT_EQ(gl.GetItemText(4, 1), "L2");
    // The group view follows L2 to its new index and still shows it.
    EXPECT_EQ(v2->GetIndiceGruppo(), 3);
    EXPECT_EQ(v2->GetSheet()->GetPage(0)->GetGridCtrl().GetItemText(1, 1), "L2");
    // Named through its cell, then sorted: the book, the grid and the group view agree.
    ASSERT_TRUE(vl->GetSheet()->GetActivePage()->OnEndEditCell(1, 1, "L0"));
    ASSERT_TRUE(vl->GetSheet()->GetActivePage()->OnEndEditCell(2, 1, "L9"));
    ASSERT_TRUE(Esegui(vl, kCmdOrdina));
    EXPECT_EQ(Nomi(), "L0,L1,L2,L3,L9");
    EXPECT_EQ(gl.GetItemText(5, 1), "L9");
    // Sorting swaps the groups under the nodes: the view's node keeps its
    // place and now stands for (and shows) the group sorted there.
    EXPECT_EQ(v2->GetIndiceGruppo(), 3);
    EXPECT_EQ(v2->GetSheet()->GetPage(0)->GetGridCtrl().GetItemText(1, 1), "L3");
    EXPECT_EQ(v2->GetSheet()->GetPage(1)->GetGridCtrl().GetRowCount(), 2);
    VerificaNodi(n);
    // Two rows selected and deleted.
    gl.SetSelectedRange(1, 0, 2, 5);
    ASSERT_TRUE(Esegui(vl, kCmdEliminaRiga));
    EXPECT_EQ(Nomi(), "L2,L3,L9");
    EXPECT_EQ(gl.GetRowCount(), 4);
    EXPECT_EQ(v2->GetIndiceGruppo(), 1);
    EXPECT_EQ(v2->GetSheet()->GetPage(0)->GetGridCtrl().GetItemText(1, 1), "L3");
    VerificaNodi(n);
}

TEST_F(VisteDlv, RowCommandsOfAGroupPageChangeTheGroup)
{
    CNodoLibDlv* n = Albero();
    CStellViewGridDlv* v = Apri(n->GetNodoGruppo(1));   // L2: B, Q2
    CStellViewGridDlv* vl = Apri(n);
    ASSERT_TRUE(v->GetSheet()->SetActivePage(1));
    CGridCtrl& g = Griglia(v);
    CLivDlv* l2 = libro.GetLivAt(1);
    g.SetFocusCell(2, 1);
    ASSERT_TRUE(Esegui(v, kCmdInserisceRiga));
    ASSERT_TRUE(v->GetSheet()->GetActivePage()->OnEndEditCell(2, 1, "M"));
    ASSERT_TRUE(v->GetSheet()->GetActivePage()->OnEndEditCell(2, 4, "1.25"));
    EXPECT_FALSE(v->GetSheet()->GetActivePage()->OnEndEditCell(2, 6, "abc"));
    EXPECT_FALSE(v->GetSheet()->GetActivePage()->OnEndEditCell(2, 7, "1"));   // heights are computed
    ASSERT_EQ(l2->GetMisArSize(), 3);
    EXPECT_EQ(l2->GetMisAt(1)->punto, "M");
    EXPECT_EQ(l2->GetMisAt(1)->tipo, TTipoMisDlv::Intermedio);
    EXPECT_EQ(l2->GetMisAt(1)->lettura, 1.25);
    EXPECT_EQ(g.GetItemText(2, 4), "1.25000");
    EXPECT_EQ(Griglia(vl).GetItemText(2, 5), "3");   // N.Ptn. in the book's view
    // Add after the last row, copy row 1 onto it, insert the copy before row 1.
    g.SetFocusCell(3, 1);
    ASSERT_TRUE(Esegui(v, kCmdAggiungeRiga));
    g.SetSelectedRange(1, 1, 1, 6);
    ASSERT_TRUE(Esegui(v, kCmdCopia));
    g.SetSelectedRange(-1, -1, -2, -2);
    g.SetFocusCell(4, 1);
    ASSERT_TRUE(Esegui(v, kCmdIncolla));
    EXPECT_EQ(l2->GetMisAt(3)->punto, "B");
    EXPECT_EQ(l2->GetMisAt(3)->lettura, 1.0);
    g.SetFocusCell(1, 1);
    ASSERT_TRUE(Esegui(v, kCmdInserisciCopiate));
    ASSERT_EQ(l2->GetMisArSize(), 5);
    EXPECT_EQ(l2->GetMisAt(0)->punto, "B");
    EXPECT_EQ(l2->GetMisAt(0)->tipo, TTipoMisDlv::Indietro);
    // Delete rows 1-2 through the selection's operations, then row 1 alone.
    g.SetSelectedRange(1, 0, 2, 10);
    sink.ScriptAnswer("selezione.operazione", "elimina");
    ASSERT_TRUE(Esegui(v, kCmdOperSelezione));
    EXPECT_EQ(l2->GetMisArSize(), 3);
    EXPECT_EQ(l2->GetMisAt(0)->punto, "M");
    g.SetFocusCell(1, 1);
    ASSERT_TRUE(Esegui(v, kCmdEliminaRiga));
    EXPECT_EQ(l2->GetMisAt(0)->punto, "Q2");
    EXPECT_EQ(g.GetRowCount(), 3);
    EXPECT_EQ(v->GetSheet()->GetPage(0)->GetGridCtrl().GetItemText(5, 1), "2");   // summary: points
}

TEST_F(VisteDlv, CommandsWithNothingToWorkOnAreDisabled)
{
    CLibDlv vuoto;
    libro.Svuota();
    CNodoLibDlv* n = Albero();
    CStellViewGridDlv* vl = Apri(n);
    for (int id : {kCmdCompensa, kCmdStampaTutti, kCmdStampaScelta, kCmdFileAscii, kCmdEliminaRiga, kCmdOrdina,
                   kCmdIncolla, kCmdInserisciCopiate, kCmdTrova, kCmdTrovaSuccessivo, kCmdCopia, 12345})
        EXPECT_FALSE(vl->IsCommandEnabled(id)) << id;
    for (int id : {kCmdInserisceRiga, kCmdAggiungeRiga, kCmdDatiStrumento, kCmdDl100})
        EXPECT_TRUE(vl->IsCommandEnabled(id)) << id;
    ASSERT_TRUE(Esegui(vl, kCmdAggiungeRiga));
    EXPECT_TRUE(vl->IsCommandEnabled(kCmdCompensa));
    // A group page: no sort (the order is the levelling line's), no summary edits.
    CStellViewGridDlv* vg = Apri(n->GetNodoGruppo(0));
    EXPECT_FALSE(vg->IsCommandEnabled(kCmdEliminaRiga));
    EXPECT_FALSE(vg->IsCommandEnabled(kCmdInserisceRiga));   // the summary page is read-only
    vg->GetSheet()->SetActivePage(1);
    EXPECT_FALSE(vg->IsCommandEnabled(kCmdOrdina));
    EXPECT_FALSE(vg->IsCommandEnabled(kCmdOperSelezione));
    EXPECT_TRUE(vg->IsCommandEnabled(kCmdInserisceRiga));
}

TEST_F(VisteDlv, FindNextMovesOnFromTheLastHitAndIntoLaterGroups)
{
    CNodoLibDlv* n = Albero();
    CStellViewGridDlv* v = Apri(n->GetNodoGruppo(0));
    v->GetSheet()->SetActivePage(1);
    CGridCtrl& g = Griglia(v);
    sink.ScriptAnswer("trova.testo", "t1");
    ASSERT_TRUE(Esegui(v, kCmdTrova));
    EXPECT_EQ(g.GetFocusCell(), CCellID(10, 0));
    EXPECT_EQ(g.GetSelectedCellRange(), CCellRange(10, 0, 10, 5));
    ASSERT_TRUE(Esegui(v, kCmdTrovaSuccessivo));
    EXPECT_EQ(g.GetFocusCell(), CCellID(11, 0));
    ASSERT_TRUE(Esegui(v, kCmdTrovaSuccessivo));
    EXPECT_TRUE(sink.Saw("Nessun punto trovato!\nRaggiunta la fine"));
    EXPECT_EQ(sink.messages.back().caption, "Ricerca - Stellaria");
    // B: in L1 at row 12, then in L2, which opens its view at the row.
    sink.ScriptAnswer("trova.testo", "B");
    sink.ScriptAnswer("trova.intero", "1");
    sink.ScriptAnswer("trova.maiuscole", "1");
    g.SetFocusCell(1, 0);
    ASSERT_TRUE(Esegui(v, kCmdTrova));
    EXPECT_EQ(g.GetFocusCell(), CCellID(12, 0));
    ASSERT_TRUE(Esegui(v, kCmdTrovaSuccessivo));
    auto* v2 = dynamic_cast<CStellViewGridDlv*>(finestre->GetView(n->GetNodoGruppo(1)));
    ASSERT_NE(v2, nullptr);
    EXPECT_EQ(finestre->GetVistaAttiva(), v2);
    EXPECT_EQ(v2->GetSheet()->GetActiveIndex(), 1);
    EXPECT_EQ(Griglia(v2).GetFocusCell(), CCellID(1, 0));
    ASSERT_TRUE(Esegui(v2, kCmdTrovaSuccessivo));
    EXPECT_EQ(finestre->GetView(n->GetNodoGruppo(2)), finestre->GetVistaAttiva());
    // Cancelled: nothing happens.
    sink.ScriptAnswer("trova.testo", std::nullopt);
    const std::size_t messaggi = sink.messages.size();
    ASSERT_TRUE(Esegui(v, kCmdTrova));
    EXPECT_EQ(sink.messages.size(), messaggi);
}

TEST_F(VisteDlv, BenchmarksAreEditedInsertedAndSorted)
{
    CNodoLibDlv* n = Albero();
    CStellViewGridDlv* v = Apri(n->GetNodoCapSld());
    CGridCtrl& g = Griglia(v);
    g.SetFocusCell(1, 1);
    ASSERT_TRUE(Esegui(v, kCmdInserisceRiga));
    ASSERT_TRUE(v->GetSheet()->GetActivePage()->OnEndEditCell(1, 1, "Z"));
    ASSERT_TRUE(v->GetSheet()->GetActivePage()->OnEndEditCell(1, 2, "99.5"));
    EXPECT_FALSE(v->GetSheet()->GetActivePage()->OnEndEditCell(1, 2, "1e12"));
    ASSERT_TRUE(Esegui(v, kCmdOrdina));
    ASSERT_EQ(libro.GetCapSldArSize(), 3);
    EXPECT_EQ(libro.GetCapSldAt(2)->nome, "Z");
    EXPECT_EQ(libro.GetCapSldAt(2)->quota, 99.5);
    EXPECT_EQ(g.GetItemText(3, 2), "99.50000");
}

TEST_F(VisteDlv, PrintAsciiAndImportGoThroughTheirDialogs)
{
    CNodoLibDlv* n = Albero();
    CStellViewGridDlv* v = Apri(n);
    const std::string stampa = (dir / "stampa.txt").string();
    sink.ScriptAnswer("gruppi.elenco", "2");
    sink.ScriptAnswer("stampa.file", stampa);
    ASSERT_TRUE(Esegui(v, kCmdStampaScelta));
    const std::string s = Leggi(stampa);
    EXPECT_NE(s.find("LIBRETTO DI LIVELLAZIONE - STAMPA DEI GRUPPI"), std::string::npos) << s;
    EXPECT_NE(s.find("Gruppo 2: L2"), std::string::npos) << s;
    EXPECT_EQ(s.find("Gruppo 1: L1"), std::string::npos) << s;

    const std::string ascii = (dir / "libro.asc").string();
    sink.ScriptAnswer("ascii.file", ascii);
    ASSERT_TRUE(Esegui(v, kCmdFileAscii));
    EXPECT_NE(Leggi(ascii).find("Q2              A      2.00000"), std::string::npos) << Leggi(ascii);

    // The instrument's file, in the book's text form: its group joins the book and the tree.
    const std::string ricevuto = (dir / "ricevuto.txt").string();
    std::string err;
    ASSERT_TRUE(SalvaFileSicuro(ricevuto, "LIVELLAZIONE|1\nGRUPPO|R1\nMISURA|B|INDIETRO|1\n", err)) << err;
    sink.ScriptAnswer("strumento.file", ricevuto);
    sink.ScriptButton(hostui::AnswerNo);
    ASSERT_TRUE(Esegui(v, kCmdDatiStrumento));
    EXPECT_EQ(libro.GetLivArSize(), 3);
    EXPECT_TRUE(sink.Saw("Converto i dati ricevuti ?"));
    sink.ScriptAnswer("strumento.file", ricevuto);
    ASSERT_TRUE(Esegui(v, kCmdDatiStrumento));
    EXPECT_EQ(Nomi(), "L1,L2,L3,R1");
    VerificaNodi(n);
    EXPECT_EQ(Griglia(v).GetItemText(4, 1), "R1");
    sink.ScriptAnswer("dl100.file", (dir / "nessuno.dl1").string());
    ASSERT_TRUE(Esegui(v, kCmdDl100));
    EXPECT_EQ(libro.GetLivArSize(), 4);   // a file that is not there changes nothing
    sink.ScriptAnswer("dl100.file", ricevuto);
    ASSERT_TRUE(Esegui(v, kCmdDl100));
    EXPECT_EQ(Nomi(), "L1,L2,L3,R1,R1");
    VerificaNodi(n);
}

TEST_F(VisteDlv, AnImportFromAGroupViewNotifiesThatViewsOwnNode)
{
    CNodoLibDlv* n = Albero();
    CStellViewGridDlv* v = Apri(n->GetNodoGruppo(0));
    albero->AggiornaEtichette();   // the labels refreshed: no node marked modified
    ASSERT_FALSE(n->GetNodoGruppo(0)->IsModificato());
    const std::string ricevuto = (dir / "ricevuto.txt").string();
    std::string err;
    ASSERT_TRUE(SalvaFileSicuro(ricevuto, "LIVELLAZIONE|1\nGRUPPO|R1\nMISURA|B|INDIETRO|1\n", err)) << err;
    sink.ScriptAnswer("dl100.file", ricevuto);
    ASSERT_TRUE(Esegui(v, kCmdDl100));
    EXPECT_TRUE(n->GetNodoGruppo(0)->IsModificato()) << "the view's own node hears of the import";
    EXPECT_EQ(Nomi(), "L1,L2,L3,R1");
    VerificaNodi(n);   // and the book's node gave the new group its node
    albero->AggiornaEtichette();
    EXPECT_EQ(n->GetNodoGruppo(0)->GetText(), "Gruppo L1 (12 Pt.)");
}

}  // namespace
