// Reading a DXF file into a drawing: LoadDXF makes the file the drawing's content (header
// variables, handles, layer 0 and STANDARD taken from the file); ImportDXF merges it into a
// drawing, keeping what the drawing already defines. Both raise
// CFileDXFIParser::FileDXFException on failure.
#pragma once

#include "lum1core_export.h"

#include "fnd/String.h"

#include <map>
#include <string>

namespace lum::core {

class CACADSystemVars;
class CData;
class IFile;

// What a read tells besides the drawing: the version as written, and the records read but
// not kept (kinds the model has no place for, meshes, paper-space entities), by DXF name.
struct LUM1CORE_API CDxfReadStats {
    fnd::String version;
    std::map<std::string, unsigned long> skipped;
};

LUM1CORE_API void LoadDXF(CData* data, CACADSystemVars* vars, IFile& file, CDxfReadStats* stats = nullptr);
// A failed import leaves the drawing as it was: the table items and blocks it added are
// taken out again.
LUM1CORE_API void ImportDXF(CData* data, IFile& file, CDxfReadStats* stats = nullptr);

}  // namespace lum::core
