// SPDX-License-Identifier: MIT
// What the interface tests share: a book of three groups read from text, a
// project tree with its document manager, and a sink that records.
#pragma once

#include <zor9vgdl.h>

#include <hostui.h>
#include <zor4dgdl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Benchmarks A and B; L1 of 12 sights (two set-ups A-T1, T1-B with 8
// intermediates P1..P8), L2 of 2 sights from B, L3 of 1.
inline std::string TestoLibroTreGruppi()
{
    std::string t = "LIVELLAZIONE|1\nCAPOSALDO|A|100\nCAPOSALDO|B|101\nGRUPPO|L1\nMISURA|A|INDIETRO|1.5|20\n";
    for (int i = 1; i <= 8; ++i)
        t += "MISURA|P" + std::to_string(i) + "|INTERMEDIO|1." + std::to_string(i) + "\n";
    t += "MISURA|T1|AVANTI|0.5|20\nMISURA|T1|INDIETRO|1.1|30\nMISURA|B|AVANTI|1.11|30\n";
    t += "GRUPPO|L2\nMISURA|B|INDIETRO|1\nMISURA|Q2|AVANTI|2\nGRUPPO|L3\nMISURA|B|INDIETRO|1\n";
    return t;
}

class FixtureDlv : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxGetApp()->RemoveAllTemplates();
        FDimenticaFindDlv();
        std::string err;
        ASSERT_TRUE(libro.LeggeDaTesto(TestoLibroTreGruppi(), err)) << err;
    }
    void TearDown() override
    {
        finestre.reset();
        albero.reset();
        AfxGetApp()->RemoveAllTemplates();
    }
    // The tree with the book's node under its root.
    CNodoLibDlv* Albero()
    {
        albero = std::make_unique<ZORTreeWnd>();
        finestre = std::make_unique<CStellDocManager>(*albero);
        EXPECT_TRUE(FCreateNodeVgDl(static_cast<CStellNode*>(albero->GetRoot()), &libro));
        return dynamic_cast<CNodoLibDlv*>(albero->GetRoot()->GetChildAt(0));
    }
    // Every group has its node, in order after the benchmarks node, bound both ways.
    void VerificaNodi(const CNodoLibDlv* n) const
    {
        ASSERT_NE(n->GetNodoCapSld(), nullptr);
        EXPECT_EQ(n->GetChildAt(0), n->GetNodoCapSld());
        ASSERT_EQ(n->GetChildCount(), libro.GetLivArSize() + 1);
        for (int g = 0; g < libro.GetLivArSize(); ++g) {
            const CNodoLivDlv* gn = n->GetNodoGruppo(g);
            ASSERT_NE(gn, nullptr) << g;
            EXPECT_EQ(gn->GetIndice(), g);
            EXPECT_EQ(gn->GetLivDlv(), libro.GetLivAt(g));
            EXPECT_EQ(libro.GetLivAt(g)->GetNotifyTarget(), gn);
        }
    }
    std::string Nomi() const
    {
        std::string s;
        for (int g = 0; g < libro.GetLivArSize(); ++g)
            s += (g ? "," : "") + libro.GetLivAt(g)->GetNome();
        return s;
    }

    hostui::RecordingSink sink;
    hostui::ScopedSink scoped{sink};
    CLibDlv libro;   // outlives the tree
    std::unique_ptr<ZORTreeWnd> albero;
    std::unique_ptr<CStellDocManager> finestre;
};
