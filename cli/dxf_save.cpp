// The commands' DXF save through a temporary file and a rename.
#include "dxf_save.h"

#include "lum/core/DxfOSaver.h"
#include "lum/core/File.h"
#include "lum/core/FileStdLib.h"
#include "lum/core/Functions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace cli {

namespace {

// Flushes the file (or folder) at path to the disk; false when it cannot.
bool SyncPath(const std::string& path, bool folder)
{
    const int fd = ::open(path.c_str(), folder ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool SaveDrawingDxf(const lum::core::CData* data, const lum::core::CACADSystemVars* vars, const std::string& path,
                    lum::core::CDxfWriteStats& stats, std::string& message)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string tmp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        message = "impossibile creare un file temporaneo in " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    try {
        lum::core::CFileStdLib file(tmp.c_str(), lum::core::IFile::kWrite);
        lum::core::SaveDXF(data, vars, lum::core::GetMainEntCollection(data), file, 0, &stats);
    } catch (const lum::core::IFile::IFileException&) {
        std::remove(tmp.c_str());
        message = "scrittura non riuscita (disco pieno o file non scrivibile): " + path;
        return false;
    }
    std::error_code ec;
    if (!SyncPath(tmp, false)) {
        std::remove(tmp.c_str());
        message = "scrittura non riuscita: " + path;
        return false;
    }
    // mkstemp makes the file readable by its owner only; a drawing is an ordinary file.
    fs::permissions(tmp, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace, ec);
    fs::rename(tmp, target, ec);
    if (ec) {
        std::remove(tmp.c_str());
        message = "impossibile sostituire " + path + ": " + ec.message();
        return false;
    }
    SyncPath(folder.string(), true);
    return true;
}

}  // namespace cli
