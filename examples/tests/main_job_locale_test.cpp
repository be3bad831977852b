// SPDX-License-Identifier: MIT
// The main job's library calls give the same bytes whatever the locale: the
// example survey imported, reduced, saved, its cadastral document read and
// written, its PREGEO file and report written and read back, once under "C"
// and once under a locale whose decimal point is a comma.
#include <CalcStazioni.h>
#include <ConvFileGT7.h>
#include <ConvFilePregeo.h>
#include <LibCmp.h>
#include <LibConOri.h>
#include <LibroFile.h>
#include <PrtCts.h>
#include <hostui.h>
#include <zor3dtct.h>
#include <zor3mgen.h>
#include <zor4dgct.h>

#include <gtest/gtest.h>

#include <CommaLocale.h>
#include <TestFiles.h>

#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;

struct Risultati {
    std::string libretto;         // the reduced field book, saved
    std::string documento;        // the cadastral document, read and written
    std::string pregeo;           // the PREGEO file
    std::string stampa;           // its report
    std::string librettoRiletto;  // the PREGEO file read back into a book
    std::string documentoRiletto;
};

// The main job of the example: as `rilievo import`, `reduce` and `pregeo write` do it.
// The files go to `dir` (the report names the PREGEO file: the same folder for both runs).
Risultati LavoroPrincipale(const fs::path& dir, const std::string& tag)
{
    Risultati r;
    fs::create_directories(dir);
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped(sink);
    CConvCod::SetFileTabellaPredefinita(std::string());
    const std::string examples = std::string(RILIEVO_SOURCE_DIR) + "/examples";

    COriData ori(0);
    CLibCmp lib(nullptr, &ori, 0);
    std::string gt7 = examples + "/rilievo.gt7";
    {
        CConvFileGT7 conv(lib, &gt7);
        EXPECT_TRUE(conv.Esegui()) << tag;
    }
    CCalcStazioni calcolo(lib);
    calcolo.SetNoto("S1", {1000, 2000, 100, std::nullopt});
    calcolo.Calcola();
    EXPECT_TRUE(SalvaLibroInFile(lib, (dir / "esempio.libretto").string())) << tag;
    r.libretto = rtest::ReadAll((dir / "esempio.libretto").string());

    CCts doc;
    std::string err;
    EXPECT_TRUE(doc.LeggeDaFile(examples + "/catasto.cts", err)) << tag << ": " << err;
    r.documento = doc.SalvaInTesto();
    doc.GetOpzCts().SetUsaPregeo(false);

    const std::string dat = (dir / "esempio.DAT").string();
    sink.ScriptAnswer(DGCT_ASK_OPZ, std::string("ok"));
    sink.ScriptAnswer(DGCT_ASK_FILE, dat);
    {
        CPrtCts prt(nullptr, doc, lib, dat.c_str());
        EXPECT_TRUE(prt.CreaFile()) << tag;
    }
    r.pregeo = rtest::ReadAll(dat);
    {
        CPrtCts stampa(nullptr, doc, lib, dat.c_str());
        stampa.SetFileReport((dir / "stampa.txt").string());
        EXPECT_TRUE(stampa.Stampa()) << tag;
    }
    r.stampa = rtest::ReadAll((dir / "stampa.txt").string());

    COriData ori2(0);
    CLibCmp letto(nullptr, &ori2, 0);
    CCts doc2;
    bool coord = false;
    EXPECT_TRUE(FLoadFilePregeo(letto, doc2, dat.c_str(), coord)) << tag;
    EXPECT_TRUE(SalvaLibroInFile(letto, (dir / "riletto.libretto").string())) << tag;
    r.librettoRiletto = rtest::ReadAll((dir / "riletto.libretto").string());
    r.documentoRiletto = doc2.SalvaInTesto();

    std::error_code ec;
    fs::remove_all(dir, ec);
    return r;
}

TEST(MainJob, SameBytesUnderADecimalCommaLocale)
{
    const fs::path dir = rtest::TempPath("mainjob");
    const Risultati c = LavoroPrincipale(dir, "C");
    ASSERT_FALSE(c.pregeo.empty());
    ASSERT_NE(c.documento.find("CTS|1"), std::string::npos);

    rtest::CommaLocale loc;
    RILIEVO_REQUIRE_COMMA_LOCALE(loc);
    const Risultati virgola = LavoroPrincipale(dir, "virgola");
    loc.Restore();
    EXPECT_EQ(virgola.libretto, c.libretto);
    EXPECT_EQ(virgola.documento, c.documento);
    EXPECT_EQ(virgola.pregeo, c.pregeo);
    EXPECT_EQ(virgola.stampa, c.stampa);
    EXPECT_EQ(virgola.librettoRiletto, c.librettoRiletto);
    EXPECT_EQ(virgola.documentoRiletto, c.documentoRiletto);
}

}  // namespace
