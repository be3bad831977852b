// SPDX-License-Identifier: MIT
// Counts that lie: every reader that takes a count of records from its file
// is fed a small file (testing/hostile/, made by make_hostile.py) claiming
// 2^31 - 1 records, and must refuse it, or read what is really there, without
// asking for memory for the records claimed. Each read runs in a process of
// its own, where this program's operator new notes every request: no single
// request and not all of them together reach 64 MiB (a reservation of the
// claimed count asks for gigabytes even when it never touches them, which the
// resident memory would not show), and the peak resident memory, as getrusage
// measures it, grows by less than 64 MiB too (memory taken by other means).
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

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <new>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every request for memory through operator new, while a read is measured.
namespace alloc_count {

std::atomic<bool> armed{false};
std::atomic<std::size_t> largest{0};
std::atomic<std::size_t> total{0};
// A request this large is refused as the system would refuse it, without
// asking the allocator (a sanitizer aborts on sizes it cannot serve).
constexpr std::size_t kRefused = std::size_t(1) << 30;

void* Take(std::size_t n, std::size_t align)
{
    if (armed.load(std::memory_order_relaxed)) {
        std::size_t was = largest.load(std::memory_order_relaxed);
        while (n > was && !largest.compare_exchange_weak(was, n, std::memory_order_relaxed)) {
        }
        total.fetch_add(n, std::memory_order_relaxed);
        if (n >= kRefused)
            return nullptr;
    }
    if (n == 0)
        n = 1;
    if (align <= alignof(std::max_align_t))
        return std::malloc(n);
    return std::aligned_alloc(align, (n + align - 1) / align * align);
}

// Out of line: the compiler must not pair a free() it can see with the
// operator new the caller called.
[[gnu::noinline]] void Give(void* p) noexcept
{
    std::free(p);
}

void* TakeOrThrow(std::size_t n, std::size_t align)
{
    if (void* p = Take(n, align))
        return p;
    throw std::bad_alloc();
}

}  // namespace alloc_count

}  // namespace

void* operator new(std::size_t n) { return alloc_count::TakeOrThrow(n, 0); }
void* operator new[](std::size_t n) { return alloc_count::TakeOrThrow(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return alloc_count::TakeOrThrow(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return alloc_count::TakeOrThrow(n, std::size_t(a)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return alloc_count::Take(n, 0); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return alloc_count::Take(n, 0); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return alloc_count::Take(n, std::size_t(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return alloc_count::Take(n, std::size_t(a));
}
void operator delete(void* p) noexcept { alloc_count::Give(p); }
void operator delete[](void* p) noexcept { alloc_count::Give(p); }
void operator delete(void* p, std::size_t) noexcept { alloc_count::Give(p); }
void operator delete[](void* p, std::size_t) noexcept { alloc_count::Give(p); }
void operator delete(void* p, std::align_val_t) noexcept { alloc_count::Give(p); }
void operator delete[](void* p, std::align_val_t) noexcept { alloc_count::Give(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { alloc_count::Give(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { alloc_count::Give(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { alloc_count::Give(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { alloc_count::Give(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { alloc_count::Give(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { alloc_count::Give(p); }

namespace {

constexpr long kLimiteKiB = 64 * 1024;
constexpr std::size_t kLimiteByte = std::size_t(kLimiteKiB) * 1024;

const std::string kData = RILIEVO_TEST_DATA_DIR;

enum class Esito { Rifiutato, Letto };

struct Misura {
    bool ok = false;       // the child ran to the end
    bool rifiutato = false;
    long crescitaKiB = 0;  // growth of the peak resident memory
    std::size_t richiestaMassima = 0;   // the largest single request to operator new
    std::size_t richiesteTotali = 0;    // all the requests together
};

// Runs `read` in a child process whose requests for memory are counted, and
// whose peak memory is measured, from the moment before the read.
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
        alloc_count::armed = true;
        Esito e = Esito::Rifiutato;
        try {
            e = read();
        } catch (const std::bad_alloc&) {
            // Refused by the allocator: the request it made is what counts.
        } catch (...) {
            ::_exit(3);   // the reader let something else escape: it did not come back
        }
        alloc_count::armed = false;
        ::getrusage(RUSAGE_SELF, &after);
        const unsigned long long out[4] = {e == Esito::Rifiutato ? 1ULL : 0ULL,
                                           static_cast<unsigned long long>(after.ru_maxrss - before.ru_maxrss),
                                           alloc_count::largest.load(), alloc_count::total.load()};
        (void)!::write(fds[1], out, sizeof out);
        ::_exit(0);
    }
    ::close(fds[1]);
    unsigned long long in[4] = {0, 0, 0, 0};
    const bool letto = ::read(fds[0], in, sizeof in) == static_cast<ssize_t>(sizeof in);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    Misura m;
    m.ok = letto && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    m.rifiutato = in[0] == 1;
    m.crescitaKiB = static_cast<long>(in[1]);
    m.richiestaMassima = static_cast<std::size_t>(in[2]);
    m.richiesteTotali = static_cast<std::size_t>(in[3]);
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
        EXPECT_LT(m.richiestaMassima, kLimiteByte) << c.file << ": asked for memory for the records claimed";
        EXPECT_LT(m.richiesteTotali, kLimiteByte) << c.file;
        EXPECT_GT(m.richiesteTotali, 0u) << c.file << ": the reader's requests were not seen";
        EXPECT_LT(m.crescitaKiB, kLimiteKiB) << c.file;
        if (c.deveRifiutare) {
            EXPECT_TRUE(m.rifiutato) << c.file << ": read as if it held what it claims";
        }
    }
}

// The measures themselves. A reservation of what a count claims is seen even
// when nothing is written into it (the resident memory alone would not show
// it), and whether the system would grant it or not.
TEST(HostileCounts, TheMeasureSeesAnUntouchedReservation)
{
    struct Record {
        double x, y, z;
        int32_t code;
    };
    const std::size_t claimed = 0x7fffffff;
    const Misura rifiutata = MisuraPicco([&] {
        std::vector<Record> v;
        try {
            v.reserve(claimed);
        } catch (const std::bad_alloc&) {
            return Esito::Rifiutato;
        }
        return Esito::Letto;
    });
    ASSERT_TRUE(rifiutata.ok);
    EXPECT_GE(rifiutata.richiestaMassima, claimed * sizeof(Record));
    const Misura concessa = MisuraPicco([] {
        std::vector<char> v;
        v.reserve(std::size_t(256) << 20);
        return v.capacity() > 0 ? Esito::Letto : Esito::Rifiutato;
    });
    ASSERT_TRUE(concessa.ok);
    EXPECT_GE(concessa.richiestaMassima, std::size_t(256) << 20);
    EXPECT_GE(concessa.richiesteTotali, std::size_t(256) << 20);
    EXPECT_LT(concessa.crescitaKiB, kLimiteKiB);   // untouched: not resident
}

TEST(HostileCounts, TheMeasureSeesTouchedMemory)
{
    const Misura m = MisuraPicco([] {
        std::string big(std::size_t(128) << 20, 'x');
        return big.back() == 'x' ? Esito::Letto : Esito::Rifiutato;
    });
    ASSERT_TRUE(m.ok);
    EXPECT_GE(m.crescitaKiB, 100 * 1024);
    EXPECT_GE(m.richiestaMassima, std::size_t(128) << 20);
}

}  // namespace
