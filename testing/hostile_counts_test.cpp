// Counts that lie: every reader that takes a count of records from its file
// is fed a small file (testing/hostile/, made by make_hostile.py) claiming
// 2^31 - 1 records, and must refuse it, or read what is really there, without
// reserving memory for the records claimed: its peak memory grows by less
// than 64 MiB, as getrusage measures it in a process of its own.
#include <TestFiles.h>

#include <ConvFilePregeo.h>
#include <LibCmp.h>
#include <LibConOri.h>
#include <LibGps.h>
#include <LibGpsFile.h>
#include <LibroFile.h>
#include <hostui.h>
#include <zor0util.h>
#include <zor2cogr.h>
#include <zor3dtcl.h>
#include <zor3dtct.h>
#include <zor3dtdl.h>
#include <zor3mgen.h>

#include "lum/core/AcadSystemVars.h"
#include "lum/core/Data.h"
#include "lum/core/DataFactory.h"
#include "lum/core/DxfLoad.h"
#include "lum/core/DxfParser.h"
#include "lum/core/FileMemory.h"
#include "lum/core/FixedPitchFont.h"
#include "lum/core/Functions.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr long kLimiteKiB = 64 * 1024;

const std::string kData = RILIEVO_TEST_DATA_DIR;

enum class Esito { Rifiutato, Letto };

struct Misura {
    bool ok = false;       // the child ran to the end
    bool rifiutato = false;
    long crescitaKiB = 0;  // growth of the peak resident memory
};

// Runs `read` in a child process whose peak memory is measured from the
// moment before the read.
Misura MisuraPicco(const std::function<Esito()>& read)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        // The peak so far is the parent's: start it again from what is resident now.
        if (const int f = ::open("/proc/self/clear_refs", O_WRONLY); f >= 0) {
            (void)!::write(f, "5", 1);
            ::close(f);
        }
        rusage before {}, after {};
        ::getrusage(RUSAGE_SELF, &before);
        const Esito e = read();
        ::getrusage(RUSAGE_SELF, &after);
        const long out[2] = {e == Esito::Rifiutato ? 1L : 0L, after.ru_maxrss - before.ru_maxrss};
        (void)!::write(fds[1], out, sizeof out);
        ::_exit(0);
    }
    ::close(fds[1]);
    long in[2] = {0, 0};
    const bool letto = ::read(fds[0], in, sizeof in) == static_cast<ssize_t>(sizeof in);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Misura m;
    m.ok = letto && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    m.rifiutato = in[0] == 1;
    m.crescitaKiB = in[1];
    return m;
}

void Quiet()
{
    static hostui::RecordingSink sink;
    static const bool once = [] {
        hostui::SetSink(&sink);
        CConvCod::SetFileTabellaPredefinita(std::string());
        lum::core::initCore();
        lum::core::CFixedPitchFont::RegisterDefault();
        return true;
    }();
    (void)once;
}

Esito Libretto(const std::string& path)
{
    COriData ori(0);
    CLibCmp lib(nullptr, &ori, 0);
    return LeggeLibroDaFile(lib, path) ? Esito::Letto : Esito::Rifiutato;
}

Esito LibrettoGps(const std::string& path)
{
    COriData ori(0);
    cogr::CLibMap map;
    CLibGps lib(nullptr, &ori, &map);
    std::string err;
    return LeggeLibGpsDaFile(lib, path, err) ? Esito::Letto : Esito::Rifiutato;
}

Esito Livellazione(const std::string& path)
{
    CLibDlv lib;
    std::string err;
    return lib.LeggeDaFileTesto(path, err) ? Esito::Letto : Esito::Rifiutato;
}

Esito Off(const std::string& path)
{
    std::string bytes, err;
    if (!LeggeFileIntero(path, bytes, err))
        return Esito::Rifiutato;
    CTri tri;
    return LeggeOFF(bytes, tri, err) ? Esito::Letto : Esito::Rifiutato;
}

Esito Dxf(const std::string& path)
{
    using namespace lum::core;
    auto drawing = fnd::RefPtr<CData>::Adopt(CDataFactory().CreateData("ostile"));
    CFileMemory file("ostile.dxf", IFile::kRead, rtest::ReadAll(path));
    CACADSystemVars vars;
    try {
        LoadDXF(drawing.get(), &vars, file);
    } catch (const CFileDXFIParser::FileDXFException&) {
        return Esito::Rifiutato;
    }
    return Esito::Letto;
}

// The result file of a small PREGEO survey.
Esito RisultatiPregeo(const std::string& path)
{
    const std::string survey = rtest::TempPath("rilievo.dat");
    rtest::WriteAll(survey, "0|000123|H501|2612|Rossi|Mario|1|\r\n1|S1|id|\r\n2|P1|10.0000|5.000|c|\r\n");
    COriData ori(0);
    CLibCmp lib(nullptr, &ori, -1);
    CCts doc;
    CConvFilePregeo conv(lib, doc);
    conv.SetNomeFileOut(path);
    bool coord = false;
    const bool ok = conv.Load(survey.c_str(), coord) && coord;
    ::unlink(survey.c_str());
    return ok ? Esito::Letto : Esito::Rifiutato;
}

struct Caso {
    const char* file;
    Esito (*leggi)(const std::string&);
    bool deveRifiutare;   // the count is all the file is: nothing to read but a refusal
};

const Caso kCasi[] = {
    {"book_jobs.lib", Libretto, true},
    {"book_stations.lib", Libretto, true},
    {"book_points.lib", Libretto, true},
    {"gps_groups.gps", LibrettoGps, true},
    {"gps_points.gps", LibrettoGps, true},
    {"levelling_counts.txt", Livellazione, true},
    {"off_counts.off", Off, true},
    {"dxf_lwpolyline.dxf", Dxf, false},
    {"dxf_hatch_paths.dxf", Dxf, false},
    {"dxf_hatch_edges.dxf", Dxf, false},
    {"dxf_header.dxf", Dxf, false},
    {"pregeo_result.out", RisultatiPregeo, false},
};

TEST(HostileCounts, RefusedWithoutReservingWhatTheCountClaims)
{
    Quiet();
    for (const Caso& c : kCasi) {
        const std::string path = kData + "/" + c.file;
        ASSERT_EQ(rtest::ReadAll(path).size() % 1024, 0u) << path;
        const Misura m = MisuraPicco([&] { return c.leggi(path); });
        ASSERT_TRUE(m.ok) << c.file << ": the reader did not come back";
        EXPECT_LT(m.crescitaKiB, kLimiteKiB) << c.file;
        if (c.deveRifiutare) {
            EXPECT_TRUE(m.rifiutato) << c.file << ": read as if it held what it claims";
        }
    }
}

// The measure itself: a reservation of what a count claims shows.
TEST(HostileCounts, TheMeasureSeesAReservation)
{
    const Misura m = MisuraPicco([] {
        std::string big(std::size_t(128) << 20, 'x');
        return big.back() == 'x' ? Esito::Letto : Esito::Rifiutato;
    });
    ASSERT_TRUE(m.ok);
    EXPECT_GE(m.crescitaKiB, 100 * 1024);
}

}  // namespace
