#include "lum/core/DxfLoad.h"

#include "fnd/ContextEvent.h"
#include "lum/core/CoreExceptions.h"
#include "lum/core/Data.h"
#include "lum/core/DxfDataSemantor.h"
#include "lum/core/DxfParser.h"
#include "lum/core/LoadingFileEvent.h"

namespace lum::core {

namespace {
void Read(CData* data, IFileDXFIDataSemantor& semantor, IFile& file, CDxfReadStats* stats)
{
    // The bracket closes on failure too.
    fnd::CModifyBracket bracket(data->GetContextEvent());
    FileIsBeingLoaded(data->GetContextEvent());
    CFileDXFIParser parser(file, semantor, data->GetEntFactory());
    parser.SetStats(stats);
    parser.Load();
    try {
        semantor.AddEntities();
    } catch (const CHandleAlreadyUsedException&) {
        throw CFileDXFIParser::FileDXFException(file.GetName(), 10, parser.GetLine(), 0, 0);
    }
}
}  // namespace

void LoadDXF(CData* data, CACADSystemVars* vars, IFile& file, CDxfReadStats* stats)
{
    CFileDXFILoadDataSemantor semantor(data, vars);
    Read(data, semantor, file, stats);
}

void ImportDXF(CData* data, IFile& file, CDxfReadStats* stats)
{
    CFileDXFIImportDataSemantor semantor(data);
    Read(data, semantor, file, stats);
}

}  // namespace lum::core
