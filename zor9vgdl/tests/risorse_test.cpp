// SPDX-License-Identifier: MIT
// The interface's menus and dialog as resources of the framework: each item
// with its text as the menus show it and on the windows it belongs to (the
// table of tests/data/comandi_menu.txt, typed by hand from the description of
// the interface), every command of a window's menu handled by that window, and
// the grid dialog.
#include "fixture_dlv.h"

#include <RisorseVgDl.h>
#include <TestFiles.h>
#include <hostmfc.h>
#include <zor7vdoc.h>

#include <map>
#include <set>
#include <sstream>

namespace {

struct Comando {
    std::string testo;        // '&' kept
    std::set<int> finestre;   // the template menus that hold it
};

// The table of the fixture: id → text and windows.
std::map<int, Comando> TabellaComandi()
{
    const std::map<std::string, int> finestre = {{"book", 392}, {"group", 393}, {"benchmarks", 394}};
    std::map<int, Comando> out;
    std::istringstream in(rtest::ReadAll(rtest::DataPath("comandi_menu.txt")));
    for (std::string riga; std::getline(in, riga);) {
        if (riga.empty() || riga[0] == '#')
            continue;
        const std::size_t t1 = riga.find('\t'), t2 = riga.find('\t', t1 + 1);
        EXPECT_NE(t2, std::string::npos) << riga;
        if (t2 == std::string::npos)
            continue;
        Comando c{riga.substr(t1 + 1, t2 - t1 - 1), {}};
        std::istringstream w(riga.substr(t2 + 1));
        for (std::string f; w >> f;) {
            EXPECT_TRUE(finestre.count(f)) << riga;
            if (finestre.count(f))
                c.finestre.insert(finestre.at(f));
        }
        out[std::stoi(riga.substr(0, t1))] = c;
    }
    return out;
}

class RisorseDlv : public FixtureDlv {
protected:
    void SetUp() override
    {
        FixtureDlv::SetUp();
        ASSERT_TRUE(FRegisterTemplatesVgDl(RUNTIME_CLASS(CMDIChildWnd), nullptr));
    }
    static std::set<int> Comandi(const CMenuRes& m)
    {
        std::set<int> out;
        for (const CMenuItemRes& v : m.items)
            out.insert(v.command);
        return out;
    }
};

TEST_F(RisorseDlv, EachTemplateFindsItsMenuWithTheTextsOfItsCommands)
{
    const std::map<int, Comando> tabella = TabellaComandi();
    ASSERT_EQ(tabella.size(), 18u) << "the fixture's table";
    ASSERT_EQ(AfxGetApp()->GetTemplateCount(), 3);
    for (int i = 0; i < AfxGetApp()->GetTemplateCount(); ++i) {
        auto* t = dynamic_cast<ZORMDITemplate*>(AfxGetApp()->GetTemplateAt(i));
        ASSERT_NE(t, nullptr);
        const CResourceModule* r = AfxFindResources(t->GetResources());
        ASSERT_NE(r, nullptr) << t->GetResources();
        ASSERT_NE(r->FindMenu(t->GetID()), nullptr) << t->GetID();
    }
    const CResourceModule* r = AfxFindResources(kRisorseVgDl);
    ASSERT_NE(r, nullptr);
    // Where each command is: the three windows' menus, and the grid's context menu.
    std::map<int, std::set<int>> dove;
    std::set<int> contesto;
    for (const CMenuRes& m : r->menus) {
        SCOPED_TRACE(m.id);
        ASSERT_TRUE(m.id == 392 || m.id == 393 || m.id == 394 || m.id == 13305);
        std::set<int> visti;
        for (const CMenuItemRes& v : m.items) {
            EXPECT_TRUE(visti.insert(v.command).second) << v.command << ": twice in one menu";
            ASSERT_TRUE(tabella.count(v.command)) << v.command << " " << v.text << ": not a command of the book";
            EXPECT_EQ(v.text, tabella.at(v.command).testo) << v.command;
            if (m.id == 13305)
                contesto.insert(v.command);
            else
                dove[v.command].insert(m.id);
        }
    }
    EXPECT_EQ(r->menus.size(), 4u);
    for (const auto& [id, c] : tabella)
        EXPECT_EQ(dove[id], c.finestre) << id << " " << c.testo;
    // The context menu works on the grid: its cells and rows, never the whole book.
    for (int id : {23101, 23102, 23103})
        EXPECT_TRUE(contesto.count(id)) << id;
    for (int id : {29001, 29002, 29011, 23401, 23402, 23404, 23111, 23115})
        EXPECT_FALSE(contesto.count(id)) << id;
}

TEST_F(RisorseDlv, EveryCommandOfAWindowsMenuIsHandledByThatWindow)
{
    CNodoLibDlv* n = Albero();
    const struct {
        int menu;
        ZORTreeNode* nodo;
    } finestre_[] = {{392, n}, {393, n->GetNodoGruppo(0)}, {394, n->GetNodoCapSld()}};
    const CResourceModule* r = AfxFindResources(kRisorseVgDl);
    ASSERT_NE(r, nullptr);
    for (const auto& f : finestre_) {
        SCOPED_TRACE(f.menu);
        albero->PostOpenNode(f.nodo, -1);
        auto* v = dynamic_cast<CStellViewGridDlv*>(finestre->GetView(f.nodo));
        ASSERT_NE(v, nullptr);
        const CMenuRes* m = r->FindMenu(f.menu);
        ASSERT_NE(m, nullptr);
        // Handled (enabled or not) on at least one page of the window; the
        // context menu's commands on every window.
        std::vector<const CMenuItemRes*> voci;
        for (const CMenuItemRes& x : m->items)
            voci.push_back(&x);
        for (const CMenuItemRes& x : r->FindMenu(kIdMenuContestoGriglia)->items)
            if (x.command != kCmdOperSelezione || f.menu != 392)
                voci.push_back(&x);
        for (const CMenuItemRes* x : voci) {
            bool gestito = false;
            for (int p = 0; p < v->GetSheet()->GetPageCount() && !gestito; ++p) {
                v->GetSheet()->SetActivePage(p);
                CCmdUI ui(x->command);
                gestito = v->OnCmdMsg(x->command, &ui);
            }
            EXPECT_TRUE(gestito) << x->command << " " << x->text;
        }
        // A command of no menu is handled by none.
        CCmdUI ui(12345);
        EXPECT_FALSE(v->OnCmdMsg(12345, &ui));
    }
}

TEST_F(RisorseDlv, TheGridDialogHoldsOneGridControl)
{
    const CResourceModule* r = AfxFindResources(kRisorseVgDl);
    ASSERT_NE(r, nullptr);
    const CDialogRes* d = r->FindDialog(390);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->fontName, "MS Sans Serif");
    EXPECT_EQ(d->fontSize, 8);
    ASSERT_EQ(d->controls.size(), 1u);
    EXPECT_EQ(d->controls[0].id, 2000);
    EXPECT_EQ(d->controls[0].className, "MFCGridCtrl");
    EXPECT_EQ(d->controls[0].text, "Stellaria_GridCtrl");
    EXPECT_EQ(r->FindDialog(391), nullptr);
}

}  // namespace
