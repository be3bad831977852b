// SPDX-License-Identifier: MIT
// Every error the DXF reader can raise, from script-made malformed files
// (data/dxf/make_malformed.py): the code, the line at fault, and kind and mask for a
// missing required group.
#include "DxfSupport.h"

#include "lum/core/DxfDataSemantor.h"
#include "lum/core/HandleGestor.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lumtest {
namespace {

// Factory whose drawings get an active handle gestor; the loop picks it only for rows whose setup
// is "handles".
class ActiveHandles : public CDataFactory {
protected:
    IHandleGestor* DoCreateHandleGestor() const override { return CHandleGestorActive::Create(); }
};

// A load semantor that refuses every new layer.
class RefusingSemantor : public CFileDXFILoadDataSemantor {
public:
    // The own flag picks the exception CreateLayer throws, so one row checks the reader's own
    // SemantorError and the others a foreign std::runtime_error.
    RefusingSemantor(CData* d, CACADSystemVars* v, bool own) : CFileDXFILoadDataSemantor(d, v), m_own(own) {}
    // Throws on the first layer the parser hands over, so loading stops inside the TABLES section.
    void CreateLayer(const fnd::String&, CLtype*, short, long) override
    {
        if (m_own)
            throw SemantorError();
        throw std::runtime_error("refused");
    }
    bool failed = false;
    // Records that the parser reported an unrecoverable error.
    void UnrecovableError() override { failed = true; }

private:
    bool m_own;
};

// One row of malformed.txt, with its fields split at whitespace, so name and setup cannot contain
// spaces.
struct Case {
    std::string name, setup;
    long code, line, kind, mask;
};

// Blank rows and rows starting with '#' are skipped. If the table cannot be opened, the vector
// comes back empty and the size check in the test fails.
std::vector<Case> Cases()
{
    std::ifstream in(rtest::DataPath("dxf/malformed.txt"));
    std::vector<Case> cases;
    std::string row;
    while (std::getline(in, row)) {
        if (row.empty() || row[0] == '#')
            continue;
        std::istringstream fields(row);
        Case c;
        fields >> c.name >> c.setup >> c.code >> c.line >> c.kind >> c.mask;
        cases.push_back(c);
    }
    return cases;
}

class DxfMalformed : public DxfTest {};

TEST_F(DxfMalformed, EachFaultGivesItsCodeAndLine)
{
    const std::vector<Case> cases = Cases();
    // A floor on the row count, so a truncated or unread table cannot pass by testing nothing.
    ASSERT_GE(cases.size(), 30u);
    std::set<long> codes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = rtest::DataPath("dxf/malformed/" + c.name + ".dxf");
        // The setup column can swap the path for a file that does not exist or for a directory,
        // reaching the open errors.
        if (c.setup == "missing")
            path = rtest::TempPath("missing.dxf");
        else if (c.setup == "directory")
            path = rtest::DataPath("dxf/malformed");
        const ActiveHandles active;
        const CDataFactory plain;
        const CDataFactory& factory = c.setup == "handles" ? active : plain;
        auto d = RefPtr<CData>::Adopt(factory.CreateData("m"));
        // Saves the default font before a "nofont" row clears it. It is restored after the try, so
        // the cases that follow still have a font even when the load throws.
        const ICADFont* font = CFontTable::GetInstance().GetDefault();
        if (c.setup == "nofont")
            CFontTable::GetInstance().SetDefault(nullptr);
        CFileStdLib file(path.c_str(), IFile::kRead);
        DxfResult r;
        try {
            // rfind at position 0 is a prefix test: every "semantor…" setup drives the parser
            // directly with the refusing semantor instead of LoadDXF.
            if (c.setup.rfind("semantor", 0) == 0) {
                CACADSystemVars v;
                RefusingSemantor semantor(d.get(), &v, c.setup == "semantor14");
                CFileDXFIParser parser(file, semantor, d->GetEntFactory());
                parser.Load();
            } else {
                CACADSystemVars v;
                LoadDXF(d.get(), &v, file);
            }
        } catch (const CFileDXFIParser::FileDXFException& e) {
            r = {e.GetErrorCode(), e.GetLine(), e.GetExtra1(), e.GetExtra2(), e.GetErrorMessage().str()};
        }
        CFontTable::GetInstance().SetDefault(font);
        EXPECT_EQ(r.code, c.code) << r;
        EXPECT_EQ(r.line, c.line) << r;
        EXPECT_EQ(r.kind, c.kind) << r;
        EXPECT_EQ(r.mask, c.mask) << r;
        // The file must be closed after a failed load as well as after a good one.
        EXPECT_FALSE(file.IsOpened());
        // Nothing of a failed load reaches the drawing's entities.
        EXPECT_EQ(GetMainEntCollection(d.get()).GetNoEnts(), 0u);
        // The collected codes feed the final check that every raised code appears at least once.
        codes.insert(r.code);
    }
    // Every code but 8 (declared, never raised).
    EXPECT_EQ(codes, (std::set<long>{1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(DxfErrorMessages, EveryCodeHasItsItalianText)
{
    const char* texts[] = {"Errore sconosciuto", "File non trovato", "Errore nell'accesso al file", "File troncato",
                           "Formato campo non valido", "Campo vuoto", "Formato file non valido",
                           "Variabile non definita", "Valore non valido", "Handle gia' utilizzato",
                           "Campo richiesto non specificato", "Tipo di linea non presente", "Font non presente",
                           "Errore generico", "Versione DXF non supportata"};
    // Code n maps to texts[n - 1].
    for (long code = 1; code <= 15; ++code)
        EXPECT_EQ(CFileDXFIParser::FileDXFException("f", code, 0, 0, 0).GetErrorMessage().str(), texts[code - 1]);
    // A code outside 1..15 falls back to the unknown-error text.
    EXPECT_EQ(CFileDXFIParser::FileDXFException("f", 99, 0, 0, 0).GetErrorMessage().str(), "Errore sconosciuto");
}

}  // namespace
}  // namespace lumtest
