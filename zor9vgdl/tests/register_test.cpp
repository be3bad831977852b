// SPDX-License-Identifier: MIT
// Registration of the three templates, and its refusals.
#include "RisorseVgDl.h"
#include <zor7vdoc.h>
#include <zor9vgdl.h>

#include <gtest/gtest.h>

namespace {

// Derives from CFrameWnd but not from CMDIChildWnd, so registration must refuse it as the frame
// class.
class CAltraFinestra : public CFrameWnd {
    HOSTMFC_DECLARE_DYNCREATE(CAltraFinestra)
};
HOSTMFC_IMPLEMENT_DYNCREATE(CAltraFinestra, CFrameWnd)

class CDocDerivato : public CStellDoc {
    HOSTMFC_DECLARE_DYNCREATE(CDocDerivato)
};
// Gives CDocDerivato a runtime class derived from CStellDoc, which registration accepts in place
// of the default document.
HOSTMFC_IMPLEMENT_DYNCREATE(CDocDerivato, CStellDoc)

class RegisterVgDl : public ::testing::Test {
protected:
    // The application object is shared by every test, so its templates are cleared before each
    // test to start from a count of zero.
    void SetUp() override { AfxGetApp()->RemoveAllTemplates(); }
    // Cleared again so that no template outlives this test.
    void TearDown() override { AfxGetApp()->RemoveAllTemplates(); }
};

TEST_F(RegisterVgDl, RegistersTheThreeTemplatesInOrder)
{
    ASSERT_TRUE(FRegisterTemplatesVgDl(RUNTIME_CLASS(CMDIChildWnd), nullptr));
    CWinApp* app = AfxGetApp();
    ASSERT_EQ(app->GetTemplateCount(), 3);
    const struct {
        int id;
        const CRuntimeClass* view;
        const char* title;
    } want[] = {{392, RUNTIME_CLASS(CStellViewGridDlv_Book), "Libretto Livello Digitale"},
                {393, RUNTIME_CLASS(CStellViewGridDlv_Liv), "Gruppo"},
                {394, RUNTIME_CLASS(CStellViewGridDlv_CapSld), "Capisaldi"}};
    for (int i = 0; i < 3; ++i) {
        const auto* t = dynamic_cast<const ZORMDITemplate*>(app->GetTemplateAt(i));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetID(), want[i].id);
        EXPECT_EQ(t->GetViewClass(), want[i].view);
        EXPECT_EQ(t->GetDocClass(), RUNTIME_CLASS(CStellDoc));
        EXPECT_EQ(t->GetFrameClass(), RUNTIME_CLASS(CMDIChildWnd));
        // The expected string is an empty first field, the title, then five empty fields, all
        // separated by newlines.
        EXPECT_EQ(VgDlGetString(t->GetID()), std::string("\n") + want[i].title + "\n\n\n\n\n");
        // Each view class must create an object of the CStellViewGrid family.
        EXPECT_TRUE(t->GetViewClass()->CreateObject()->IsKindOf(RUNTIME_CLASS(CStellViewGrid)));
    }
}

TEST_F(RegisterVgDl, TakesADerivedDocumentClass)
{
    ASSERT_TRUE(FRegisterTemplatesVgDl(RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CDocDerivato)));
    // Index 2 is the benchmarks template, the last one registered, so the derived class has
    // reached it.
    EXPECT_EQ(AfxGetApp()->GetTemplateAt(2)->GetDocClass(), RUNTIME_CLASS(CDocDerivato));
}

TEST_F(RegisterVgDl, RefusesWrongClassesAtTheFirstTemplate)
{
    const struct {
        const CRuntimeClass* frame;
        const CRuntimeClass* doc;
    } cases[] = {
        {RUNTIME_CLASS(CAltraFinestra), nullptr},          // a frame, not an MDI child
        {RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CDocument)},   // a document, not the project's
        {RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(CMDIChildWnd)},
        {nullptr, nullptr},
    };
    // Every case must fail and leave the count at zero. This shows the refusal happens before any
    // template is added, including for a null frame class.
    for (const auto& c : cases) {
        EXPECT_FALSE(FRegisterTemplatesVgDl(c.frame, c.doc));
        EXPECT_EQ(AfxGetApp()->GetTemplateCount(), 0);
    }
}

}  // namespace
