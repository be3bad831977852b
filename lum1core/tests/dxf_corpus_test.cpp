// SPDX-License-Identifier: MIT
// Smoke test over the shared corpus of public DXF files: in the recovering reading every
// file loads; the strict reading refuses exactly the damaged and binary ones, each with a
// known code (never "unknown error"); nothing crashes or leaks.
#include "DxfSupport.h"

#include <filesystem>
#include <set>

namespace lumtest {
namespace {

class DxfCorpus : public DxfTest {};

TEST_F(DxfCorpus, EveryFileLoadsWhenRecoveringAndTheStrictReadingRefusesTheDamagedOnes)
{
    const std::filesystem::path dir = std::filesystem::path(RILIEVO_CORPUS_DIR) / "dxf";
    if (!std::filesystem::is_directory(dir))
        GTEST_SKIP() << "no DXF corpus at " << dir.string();
    const std::vector<std::filesystem::path> files = CorpusDxfFiles(dir);
    ASSERT_FALSE(files.empty());
    // Binary files, and files with damage the format does not allow: repeated or empty
    // handles, ellipse ratios above 1, a block without a name, a LINE without a layer, a
    // table without its head.
    const std::set<std::string> damaged = {
        "bin_dxf_r12.dxf",       "bin_dxf_r2000.dxf",      "ixmilia_diamond-bin.dxf",
        "duplicate_handles.dxf", "dxfparser_ellipse.dxf",  "empty_handles.dxf",
        "ixmilia_bare.dxf",      "r12_blocks_with_no_names.dxf", "recover02.dxf"};
    std::set<std::string> refused;
    for (const auto& path : files) {
        const std::string name = path.filename().string();
        for (const DxfReading r : {DxfReading::kStrict, DxfReading::kRecover}) {
            auto fresh = RefPtr<CData>::Adopt(CDataFactory().CreateData("corpus"));
            CFileStdLib file(path.string().c_str(), IFile::kRead);
            CACADSystemVars v;
            CDxfReadStats st;
            try {
                LoadDXF(fresh.get(), &v, file, &st, r);
                if (r == DxfReading::kStrict) {
                    EXPECT_TRUE(st.repairs.empty()) << name;
                }
            } catch (const CFileDXFIParser::FileDXFException& e) {
                EXPECT_EQ(r, DxfReading::kStrict) << name << " line " << e.GetLine() << " code " << e.GetErrorCode();
                EXPECT_NE(e.GetErrorCode(), 1) << name << " line " << e.GetLine();
                refused.insert(name);
            }
            if (r == DxfReading::kRecover && damaged.count(name) && !st.binary) {
                EXPECT_FALSE(st.repairs.empty()) << name << ": loaded with no repair counted";
            }
        }
    }
    EXPECT_EQ(refused, damaged);
}

}  // namespace
}  // namespace lumtest
