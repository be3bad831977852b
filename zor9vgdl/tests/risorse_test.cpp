// The interface's menus and dialog as resources of the framework: each item
// with its text as the menus show it (written here by hand), every command of
// a window's menu handled by that window, and the grid dialog.
#include "fixture_dlv.h"

#include <RisorseVgDl.h>
#include <hostmfc.h>
#include <zor7vdoc.h>

#include <map>
#include <set>

namespace {

// The commands and their menu texts, '&' kept.
const std::map<int, std::string> kTesti = {
    {23101, "&Taglia"},
    {23102, "&Copia"},
    {23103, "I&ncolla"},
    {23105, "&Inserisci le celle copiate"},
    {23106, "A&ggiungi le celle copiate"},
    {23111, "T&rova nel libretto.."},
    {23115, "Tro&va il successivo"},
    {23121, "&Elimina riga"},
    {23122, "O&perazioni sulla Selezione..."},
    {23123, "Or&dina la tabella"},
    {23201, "&Inserisce riga"},
    {23202, "&Aggiunge riga"},
    {29001, "Dati &Strumento..."},
    {29002, "&DL-100      (.DL1)"},
    {29011, "&Compensazione Quote"},
    {23401, "&Stampa tutti i gruppi"},
    {23402, "Stampa &con scelta gruppi"},
    {23404, "Su file &ASCII"},
};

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
    const std::set<int> modifica = {23101, 23102, 23103, 23105, 23106, 23121, 23123, 23201, 23202};
    const std::set<int> libro = {29001, 29002, 29011, 23401, 23402, 23404};
    auto unione = [](std::set<int> a, std::initializer_list<std::set<int>> altri) {
        for (const auto& b : altri)
            a.insert(b.begin(), b.end());
        return a;
    };
    const std::map<int, std::set<int>> attesi = {
        {392, unione(modifica, {libro, {23111, 23115}})},
        {393, unione(modifica, {libro, {23111, 23115, 23122}})},
        {394, unione(modifica, {libro, {23122}})},
        {13305, {23101, 23102, 23103, 23105, 23106, 23121, 23122, 23201, 23202}},
    };
    ASSERT_EQ(AfxGetApp()->GetTemplateCount(), 3);
    std::set<int> visti;
    for (int i = 0; i < AfxGetApp()->GetTemplateCount(); ++i) {
        auto* t = dynamic_cast<ZORMDITemplate*>(AfxGetApp()->GetTemplateAt(i));
        ASSERT_NE(t, nullptr);
        const CResourceModule* r = AfxFindResources(t->GetResources());
        ASSERT_NE(r, nullptr) << t->GetResources();
        ASSERT_NE(r->FindMenu(t->GetID()), nullptr) << t->GetID();
    }
    const CResourceModule* r = AfxFindResources(kRisorseVgDl);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->menus.size(), attesi.size());
    for (const CMenuRes& m : r->menus) {
        SCOPED_TRACE(m.id);
        ASSERT_TRUE(attesi.count(m.id));
        EXPECT_EQ(Comandi(m), attesi.at(m.id));
        EXPECT_EQ(Comandi(m).size(), m.items.size()) << "no command twice";
        for (const CMenuItemRes& v : m.items) {
            ASSERT_TRUE(kTesti.count(v.command)) << v.command;
            EXPECT_EQ(v.text, kTesti.at(v.command));
            visti.insert(v.command);
        }
    }
    EXPECT_EQ(visti.size(), kTesti.size()) << "every command is in a menu";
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
