// The commands' DXF save through the one safe save of the host utilities.
#include "dxf_save.h"

#include "lum/core/DxfOSaver.h"
#include "lum/core/File.h"
#include "lum/core/Functions.h"

#include <zor0util.h>

#include <cstring>

namespace cli {

namespace {

// The drawing core's file interface over a safe save: what the writer hands
// it goes to the save's temporary file.
class CFileSalvataggio : public lum::core::IFile {
public:
    CFileSalvataggio(CSalvaFile& save, const std::string& path) : IFile(fnd::String(path.c_str()), kWrite), save_(save) {}
    void Open() override {}
    void Close() override {}
    bool IsOpened() override { return save_.EstAperto(); }
    long Read(char*, long) override { throw IFileIOError(); }
    void ReadLn(char*, long) override { throw IFileIOError(); }
    long Write(const char* buffer, long size) override
    {
        if (size < 0 || !save_.Scrive(buffer, static_cast<std::size_t>(size)))
            throw IFileDiskFull();
        return size;
    }
    void WriteLn(const char* text) override
    {
        if (!save_.Scrive(text, std::strlen(text)))
            throw IFileDiskFull();
    }

private:
    CSalvaFile& save_;
};

}  // namespace

bool SaveDrawingDxf(const lum::core::CData* data, const lum::core::CACADSystemVars* vars, const std::string& path,
                    lum::core::CDxfWriteStats& stats, std::string& message, unsigned flags)
{
    CSalvaFile save;
    if (!save.Apre(path)) {
        message = save.Errore();
        return false;
    }
    try {
        CFileSalvataggio file(save, path);
        lum::core::SaveDXF(data, vars, lum::core::GetMainEntCollection(data), file, flags, &stats);
    } catch (const lum::core::IFile::IFileException&) {
        message = save.Errore().empty() ? "scrittura non riuscita: " + path : save.Errore();
        return false;
    }
    if (!save.Conferma()) {
        message = save.Errore();
        return false;
    }
    return true;
}

}  // namespace cli
