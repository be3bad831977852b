// SPDX-License-Identifier: MIT
// Linetype definition files: loading, the refused definitions and their codes, text dashes,
// saving and reading back, hostile files, and the linetype table's built-in names.
#include "TestFiles.h"
#include "TestSupport.h"

#include "lum/core/LtypeLoader.h"
#include "lum/core/LtypeTable.h"
#include "lum/core/Style.h"
#include "lum/core/StyleTable.h"
#include "lum/core/TableItemFactories.h"

#include <clocale>
#include <cmath>

namespace lumtest {
namespace {

// Records the reports and hands out one substitute style.
class Notifier : public CLtypeLoader::IErrorNotifier {
public:
    void ReportError(const char*, long line, const CLtypeLoaderLoadError& e) override
    {
        errors.emplace_back(line, e.GetCode());
    }
    CStyle* GetSubstituteStyle(const fnd::String& name) override
    {
        asked.push_back(name.str());
        return substitute;
    }
    std::vector<std::pair<long, long>> errors;
    std::vector<std::string> asked;
    CStyle* substitute = nullptr;
};

class LtypeLoaderTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        loader = std::make_unique<CLtypeLoader>(GetMainStyleTable(data.get()), data->GetLtypeFactory());
        loader->SetNotifier(&notes);
    }
    void TearDown() override
    {
        loader.reset();
        DataTest::TearDown();
    }
    int LoadText(const std::string& text)
    {
        rtest::TempFile f("ltype.lin", text);
        notes.errors.clear();
        return loader->Load(f.path().c_str());
    }
    std::string SaveText(bool* all = nullptr)
    {
        rtest::TempFile f("saved.lin");
        const bool ok = loader->Save(f.path().c_str());
        if (all)
            *all = ok;
        return rtest::ReadAll(f.path());
    }

    Notifier notes;
    std::unique_ptr<CLtypeLoader> loader;
};

TEST_F(LtypeLoaderTest, LoadsDefinitionsWithTheirPatternLengths)
{
    ASSERT_EQ(LoadText(";; office linetypes\r\n\r\n*DASHED,Dashed __ __ __\r\nA,0.5,-0.25\r\n"
                       "   \r\n*DOT,Dot . . .\nA,0,-0.25\n*BORDO\nA,0.5,-0.25,0.1,-0.25"),
              0);
    EXPECT_TRUE(notes.errors.empty());
    ASSERT_EQ(loader->GetNoLtypes(), 3u);
    EXPECT_EQ(loader->GetLtypeNo(0)->GetName(), "DASHED");
    EXPECT_EQ(loader->GetLtypeNo(0)->GetDesc(), "Dashed __ __ __");
    EXPECT_DOUBLE_EQ(loader->GetLtypeNo(0)->GetPatternLen(), 0.75);
    EXPECT_DOUBLE_EQ(loader->GetLtypeNo(1)->GetPatternLen(), 0.25);
    EXPECT_EQ(loader->GetLtypeNo(2)->GetDesc(), "");  // a header without a comma
    EXPECT_EQ(loader->GetLtypeNo(2)->GetNoDashes(), 4u);
    EXPECT_EQ(loader->GetLtypeNo(3), nullptr);
    // A new load starts from an empty list; a missing file gives -1 and leaves it empty.
    EXPECT_EQ(loader->Load(rtest::TempPath("none.lin").c_str()), -1);
    EXPECT_EQ(loader->GetNoLtypes(), 0u);
}

// Each pattern line, then the code it is refused with (0: loaded). The definition after it
// always loads.
TEST_F(LtypeLoaderTest, RefusedDefinitionsAreReportedWithTheirLine)
{
    const std::pair<const char*, long> cases[] = {
        {"A,0.5,-0.25", 0},
        {"A,-0.5,0.25", 6},
        {"A,0.5", 4},
        {"A", 4},
        {"B,0.5,-0.25", 1},
        {" A,0.5,-0.25", 1},
        {"A,0.5,,-0.25", 2},
        {"A,0.5,-0.25,", 2},
        {"A,0.5,abc", 2},           // not a number: no silent dot
        {"A,0.5,0,5", 0},           // three dashes
        {"A,0.5,1e400", 2},         // not finite
        {"A,0.5,nan", 2},
        {"A,0.5, -0.25 ", 0},       // blanks aside
        {"A,0.5,-0.25x", 2},
        {"A,[\"GAS\",STANDARD],0.5", 7},
        {"A,0.5,[\"GAS\"]", 2},
        {"A,0.5,[\"GAS\",STANDARD", 2},
        {"A,0.5,[\"GAS\"", 2},
        {"A,0.5,[\"\",STANDARD]", 5},
        {"A,0.5,[GAS,STANDARD]", 5},
        {"A,0.5,[\"GAS,STANDARD]", 5},
        {"A,0.5,[\"GAS\",NOSTYLE]", 3},
        {"A,0.5,[\"GAS\",STANDARD,S0.1]", 2},
        {"A,0.5,[\"GAS\",STANDARD,S]", 2},
        {"A,0.5,[\"GAS\",STANDARD,S=x]", 2},
        {"A,0.5,[\"GAS\",STANDARD,Q=1],-0.2", 0},  // other letters are ignored
        {"A,0.5,[\"GAS\",STANDARD]junk,-0.2", 2},
    };
    for (const auto& [pattern, code] : cases) {
        SCOPED_TRACE(pattern);
        ASSERT_EQ(LoadText(std::string("*X,x\n") + pattern + "\n*NEXT,n\nA,1,-1\n"), 0);
        if (code == 0) {
            EXPECT_TRUE(notes.errors.empty());
            EXPECT_EQ(loader->GetNoLtypes(), 2u);
        } else {
            ASSERT_EQ(notes.errors.size(), 1u);
            EXPECT_EQ(notes.errors[0], std::make_pair(2L, code));
            ASSERT_EQ(loader->GetNoLtypes(), 1u);
            EXPECT_EQ(loader->GetLtypeNo(0)->GetName(), "NEXT");
        }
    }
}

// A header where the pattern line should be is error 1 there, and starts the next definition;
// a header at the end has no pattern; line numbers count every line.
TEST_F(LtypeLoaderTest, AHeaderIsNeverSwallowedAsAPattern)
{
    ASSERT_EQ(LoadText(";;c\n*FIRST,f\n*SECOND,s\nA,1,-1\nstray text\n*LAST,l\n"), 0);
    ASSERT_EQ(loader->GetNoLtypes(), 1u);
    EXPECT_EQ(loader->GetLtypeNo(0)->GetName(), "SECOND");
    ASSERT_EQ(notes.errors.size(), 2u);
    EXPECT_EQ(notes.errors[0], std::make_pair(3L, 1L));
    EXPECT_EQ(notes.errors[1], std::make_pair(6L, 1L));
}

TEST_F(LtypeLoaderTest, TextDashesTakeStyleAndSettings)
{
    ASSERT_EQ(LoadText("*GAS,Gas line\nA,0.5,-0.2,[\"GAS\",standard,S=0.1,r=90,X=-0.1,Y=-0.05,S=0.1],-0.25\n"), 0);
    ASSERT_TRUE(notes.errors.empty());
    ASSERT_EQ(loader->GetNoLtypes(), 1u);
    const CLtype* lt = loader->GetLtypeNo(0);
    ASSERT_EQ(lt->GetNoDashes(), 4u);
    const TEXT_3D* t = lt->GetDash(2)->GetText();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetContext().GetString(), "GAS");
    EXPECT_EQ(t->GetStyle(), GetMainStyleTable(data.get())->Find("STANDARD"));
    EXPECT_DOUBLE_EQ(t->GetContext().GetHeight(), 0.1);
    EXPECT_DOUBLE_EQ(t->GetContext().GetRotate(), 90 * 0.01745329251994);
    EXPECT_EQ(t->GetPoint(), (fnd::geom::PNT_3D{-0.1, -0.05, 0}));
    EXPECT_EQ(lt->GetDash(3)->GetValue(), -0.25);
    const std::string saved = SaveText();
    EXPECT_EQ(saved, "*GAS,Gas line\nA,0.5,-0.2,[\"GAS\",STANDARD,S=0.100000,R=90.000000,X=-0.100000,Y=-0.050000],-0.25\n");
}

TEST_F(LtypeLoaderTest, AMissingStyleAsksForASubstituteFirst)
{
    ASSERT_EQ(LoadText("*T,t\nA,1,[\"W\",WATER]\n"), 0);
    EXPECT_EQ(notes.asked, std::vector<std::string>{"WATER"});
    ASSERT_EQ(notes.errors.size(), 1u);
    EXPECT_EQ(notes.errors[0].second, 3);
    notes.substitute = GetMainStyleTable(data.get())->Find("STANDARD");
    ASSERT_EQ(LoadText("*T,t\nA,1,[\"W\",WATER]\n"), 0);
    EXPECT_TRUE(notes.errors.empty());
    ASSERT_EQ(loader->GetNoLtypes(), 1u);
    EXPECT_EQ(loader->GetLtypeNo(0)->GetDash(1)->GetText()->GetStyle(), notes.substitute);
}

// Numbers read and written with "." in an Italian locale; Load, Save, Load gives the same
// linetypes; numeric dashes round-trip exactly.
TEST_F(LtypeLoaderTest, SaveAndLoadAgainGiveTheSameLinetypes)
{
    const char* old = std::setlocale(LC_ALL, nullptr);
    const std::string saved = old ? old : "C";
    const bool italian = std::setlocale(LC_ALL, "it_IT.UTF-8") != nullptr;
    const std::string text = "*A1,first, with commas\nA,0.1,-0.30000000000000004,0,1e-07,-1234.5678\n"
                             "*B2,\nA,0.5,[\"T\",STANDARD,S=2.500000,R=45.000000,X=0.000000,Y=-1.000000],-0.5\n";
    ASSERT_EQ(LoadText(text), 0);
    ASSERT_TRUE(notes.errors.empty());
    bool all = false;
    const std::string out = SaveText(&all);
    EXPECT_TRUE(all);
    EXPECT_EQ(out, text);
    ASSERT_EQ(LoadText(out), 0);
    ASSERT_EQ(loader->GetNoLtypes(), 2u);
    EXPECT_EQ(loader->GetLtypeNo(0)->GetDash(1)->GetValue(), -0.30000000000000004);
    EXPECT_EQ(loader->GetLtypeNo(0)->GetDesc(), "first, with commas");
    std::setlocale(LC_ALL, saved.c_str());
    if (!italian)
        GTEST_SKIP() << "no it_IT.UTF-8 locale: checked in the C locale only";
}

// Linetypes that would load back differently are left out and reported (code 8 at the line
// their header would have had); the others are written.
TEST_F(LtypeLoaderTest, SaveLeavesOutWhatWouldNotLoadBack)
{
    auto add = [&](const char* name, const char* desc, std::vector<double> dashes) {
        auto lt = RefPtr<CLtype>::Adopt(CLtype::Create(name, desc, dashes.data(), static_cast<unsigned>(dashes.size()), 0, 0));
        loader->Add(lt.get());
    };
    add("GOOD", "ok", {1, -1});
    add("BAD,NAME", "comma in the name", {1, -1});
    add("TRAIL", "blank at the end ", {1, -1});
    add("BREAK", "line\nbreak", {1, -1});
    add("SHORT", "one dash", {1});
    add("GAP", "gap first", {-1, 1});
    add("INF", "not finite", {1, INFINITY});
    add(std::string("N\0UL", 4).c_str(), "x", {1, -1});  // cut at the NUL: loads as N
    add("LAST", "ok", {2, -2});
    bool all = true;
    const std::string out = SaveText(&all);
    EXPECT_FALSE(all);
    EXPECT_EQ(out, "*GOOD,ok\nA,1,-1\n*N,x\nA,1,-1\n*LAST,ok\nA,2,-2\n");
    std::vector<std::pair<long, long>> expected;
    for (long line : {3, 3, 3, 3, 3, 3})
        expected.emplace_back(line, 8);
    EXPECT_EQ(notes.errors, expected);
    EXPECT_FALSE(loader->Save("/no-such-folder/x.lin"));
    EXPECT_FALSE(loader->Save("/dev/full"));  // the write fails when the file is closed
}

// A hostile file: a 1 MB line, NUL bytes, unclosed brackets, CR only, 100,000 definitions.
TEST_F(LtypeLoaderTest, HostileFilesLoadWhatIsSound)
{
    using namespace std::string_literals;
    // A line over the 1 MiB limit is refused (its definition with it); one at the limit is
    // read whole.
    std::string text = "*LONG," + std::string(1 << 20, 'x') + "\nA,1,-1\n";
    text += "*EDGE," + std::string((1 << 20) - 6, 'y') + "\nA,1,-1\n";
    text += "*NUL,a\0b\nA,1,\0-1\n"s;               // a NUL where a number should be
    text += "*OPEN,o\nA,1,[\"T\",STANDARD,S=1\n";     // an unclosed bracket
    std::string many = "*MANY,m\nA";                  // far more dashes than a linetype holds
    for (int i = 0; i < 200000; ++i)
        many += ",1";
    text += many + "\n";
    for (int i = 0; i < 100000; ++i)
        text += "*L" + std::to_string(i) + ",d\nA,1,-1\n";
    ASSERT_EQ(LoadText(text), 0);
    EXPECT_EQ(loader->GetNoLtypes(), 1u + 100000);
    EXPECT_EQ(loader->GetLtypeNo(0)->GetName(), "EDGE");
    EXPECT_EQ(loader->GetLtypeNo(0)->GetDesc().Size(), (1u << 20) - 6);
    EXPECT_EQ(loader->GetLtypeNo(100000)->GetName(), "L99999");
    ASSERT_EQ(notes.errors.size(), 4u);
    EXPECT_EQ(notes.errors[0], std::make_pair(1L, 9L));
    EXPECT_EQ(notes.errors[1], std::make_pair(6L, 2L));
    EXPECT_EQ(notes.errors[2], std::make_pair(8L, 2L));
    EXPECT_EQ(notes.errors[3], std::make_pair(10L, 2L));
}

TEST_F(DataTest, LinetypeTableGivesTheBuiltInsForTheirNames)
{
    CLtypeTable* table = GetMainLtypeTable(data.get());
    auto fake = RefPtr<CLtype>::Adopt(CLtype::Create("ByLayer", "", nullptr, 0, 0, 0));
    table->Add(fake.get());
    EXPECT_EQ(table->Find("ByLayer"), table->GetByLayer());
    EXPECT_EQ(table->Find("BYBLOCK"), table->GetByBlock());
    EXPECT_EQ(table->Find("continuous"), table->GetContinuous());
    EXPECT_EQ(table->ToString(), "CLtypeTable");
    table->Remove(fake.get());
}

}  // namespace
}  // namespace lumtest
