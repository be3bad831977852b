// The DXF subcommands that write: convert, import and render; and the reading of a DXF
// file into a new drawing they share.
#pragma once

#include "fnd/RefPtr.h"

#include <string>
#include <vector>

namespace lum::core {
class CACADSystemVars;
class CData;
}  // namespace lum::core

namespace cli {

int DxfConvert(const std::vector<std::string>& args);
int DxfImport(const std::vector<std::string>& args);
int DxfRender(const std::vector<std::string>& args);

// A new empty drawing named name, the core started.
fnd::RefPtr<lum::core::CData> NewDrawing(const std::string& name);
// Reads path into the drawing (a load, or an import into what it holds); false, with the
// reader's line and message on standard error, when the file is refused.
bool ReadDrawingDxf(lum::core::CData* data, lum::core::CACADSystemVars* vars, const std::string& path, bool import);

}  // namespace cli
