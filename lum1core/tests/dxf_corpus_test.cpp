// Smoke test over the shared corpus of public DXF files: each file loads, or is refused with
// a known code (never "unknown error"); nothing crashes or leaks.
#include "DxfSupport.h"

#include <filesystem>

namespace lumtest {
namespace {

class DxfCorpus : public DxfTest {};

TEST_F(DxfCorpus, EveryFileLoadsOrIsRefusedWithAKnownCode)
{
    const std::filesystem::path dir = std::filesystem::path(RILIEVO_CORPUS_DIR) / "dxf";
    if (!std::filesystem::is_directory(dir))
        GTEST_SKIP() << "no DXF corpus at " << dir.string();
    const std::vector<std::filesystem::path> files = CorpusDxfFiles(dir);
    ASSERT_FALSE(files.empty());
    unsigned loaded = 0;
    for (const auto& path : files) {
        auto fresh = RefPtr<CData>::Adopt(CDataFactory().CreateData("corpus"));
        CFileStdLib file(path.string().c_str(), IFile::kRead);
        CACADSystemVars v;
        try {
            LoadDXF(fresh.get(), &v, file);
            ++loaded;
        } catch (const CFileDXFIParser::FileDXFException& e) {
            EXPECT_NE(e.GetErrorCode(), 1) << path.filename().string() << " line " << e.GetLine();
            std::printf("%s: riga %ld: %s (errore %ld)\n", path.filename().string().c_str(), e.GetLine(),
                        e.GetErrorMessage().c_str(), e.GetErrorCode());
        }
    }
    EXPECT_GT(loaded, files.size() / 2);
}

}  // namespace
}  // namespace lumtest
