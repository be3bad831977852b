// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to LoadDXF as an in-memory file, into a fresh drawing each time, in
// the strict and in the recovering reading (which reads binary DXF too). A drawing that
// loads is written with SaveDXF (as AC1009, and as AC1015 after the recovering reading), and
// what is written must load again.
// Run with the dictionary of group codes and section names: -dict=fuzz/dxf_fuzz.dict.
#include <hostui.h>

#include "lum/core/AcadSystemVars.h"
#include "lum/core/Data.h"
#include "lum/core/DataFactory.h"
#include "lum/core/DxfLoad.h"
#include "lum/core/DxfOSaver.h"
#include "lum/core/DxfParser.h"
#include "lum/core/FileMemory.h"
#include "lum/core/FixedPitchFont.h"
#include "lum/core/Functions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
// Once: the core started, a default font, and a sink that drops the generator's messages.
void Setup()
{
    static hostui::RecordingSink sink;
    static const bool once = [] {
        lum::core::initCore();
        lum::core::CFixedPitchFont::RegisterDefault();
        hostui::SetSink(&sink);
        return true;
    }();
    (void)once;
    sink.messages.clear();
}
}  // namespace

namespace {
// One reading of the bytes; a drawing that loads is written, and what is written must load
// again in the strict reading.
void ReadAndWrite(const std::string& bytes, lum::core::DxfReading reading, unsigned flags)
{
    using namespace lum::core;
    auto drawing = fnd::RefPtr<CData>::Adopt(CDataFactory().CreateData("fuzz"));
    CFileMemory file("fuzz.dxf", IFile::kRead, bytes);
    CACADSystemVars vars;
    CDxfReadStats stats;
    try {
        LoadDXF(drawing.get(), &vars, file, &stats, reading);
    } catch (const CFileDXFIParser::FileDXFException&) {
        // A refused file is a result, not a fault.
        return;
    }
    if (reading == DxfReading::kStrict && !stats.repairs.empty())
        std::abort();
    CFileMemory out("out.dxf", IFile::kWrite);
    SaveDXF(drawing.get(), &vars, GetMainEntCollection(drawing.get()), out, flags);
    auto again = fnd::RefPtr<CData>::Adopt(CDataFactory().CreateData("again"));
    CFileMemory back("out.dxf", IFile::kRead, out.GetBytes());
    CACADSystemVars vars2;
    try {
        LoadDXF(again.get(), &vars2, back);
    } catch (const CFileDXFIParser::FileDXFException&) {
        // What the writer writes must load again.
        std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ReadAndWrite(bytes, lum::core::DxfReading::kStrict, 0);
    ReadAndWrite(bytes, lum::core::DxfReading::kRecover, 0);
    ReadAndWrite(bytes, lum::core::DxfReading::kRecover, lum::core::kDxfSaveR2000);
    return 0;
}
