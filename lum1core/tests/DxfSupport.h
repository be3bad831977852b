// SPDX-License-Identifier: MIT
// What the DXF reader tests share: a drawing with a default font registered, and loads of
// DXF text held in memory that report the error's code, line, kind and mask.
#pragma once

#include "TestFiles.h"
#include "TestSupport.h"
#include "lum/core/AcadSystemVars.h"
#include "lum/core/DxfLoad.h"
#include "lum/core/DxfParser.h"
#include "lum/core/FileMemory.h"
#include "lum/core/FileStdLib.h"
#include "lum/core/FixedPitchFont.h"
#include "lum/core/FontTable.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace lumtest {

struct DxfResult {
    long code = 0, line = 0, kind = 0, mask = 0;
    std::string message, detail;
};

inline std::ostream& operator<<(std::ostream& o, const DxfResult& r)
{
    return o << "code " << r.code << " line " << r.line << " kind " << r.kind << " mask " << r.mask;
}

// The files of the shared DXF corpus, sorted; empty when the corpus is absent.
inline std::vector<std::filesystem::path> CorpusDxfFiles(const std::filesystem::path& dir)
{
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(dir))
        return files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A drawing made fresh for each test, with the default font "txt" registered.
class DxfTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        CFixedPitchFont::RegisterDefault();
    }

    // Loads (or imports) the text; code 0 when it succeeded.
    DxfResult Read(const std::string& dxf, bool import = false)
    {
        CFileMemory file("mem.dxf", IFile::kRead, dxf);
        DxfResult r;
        try {
            if (import)
                ImportDXF(data.get(), file, &stats, reading);
            else
                LoadDXF(data.get(), &vars, file, &stats, reading);
        } catch (const CFileDXFIParser::FileDXFException& e) {
            r.code = e.GetErrorCode();
            r.line = e.GetLine();
            r.kind = e.GetExtra1();
            r.mask = e.GetExtra2();
            r.message = e.GetErrorMessage().str();
            r.detail = e.GetDetail().str();
        }
        return r;
    }
    DxfResult Load(const std::string& dxf) { return Read(dxf, false); }
    DxfResult Import(const std::string& dxf) { return Read(dxf, true); }

    // The DXF text of groups given as "code value" pairs separated by "|" (one group each).
    // With padCodes, each code is right-aligned in three characters, as the writer puts it.
    static std::string Groups(const std::string& groups, bool padCodes = false)
    {
        std::string out;
        std::size_t start = 0;
        while (start <= groups.size()) {
            std::size_t bar = groups.find('|', start);
            if (bar == std::string::npos)
                bar = groups.size();
            const std::string g = groups.substr(start, bar - start);
            const std::size_t sp = g.find(' ');
            const std::string code = g.substr(0, sp);
            if (padCodes && code.size() < 3)
                out.append(3 - code.size(), ' ');
            out += code + "\n" + (sp == std::string::npos ? std::string() : g.substr(sp + 1)) + "\n";
            start = bar + 1;
        }
        return out;
    }
    // An ENTITIES section around the groups (as Groups), ending the file.
    static std::string Entities(const std::string& groups)
    {
        return Groups("0 SECTION|2 ENTITIES|" + groups + "|0 ENDSEC|0 EOF");
    }

    CACADSystemVars vars;
    CDxfReadStats stats;
    DxfReading reading = DxfReading::kStrict;
};

}  // namespace lumtest
