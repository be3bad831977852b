// SPDX-License-Identifier: MIT
// GPS book files: header, tag and version around the book record.
#include "LibGpsFile.h"

#include "LibGps.h"
#include "LimitiGps.h"

#include <fpstream.h>


// The tag and version are written first, then the record. Success is decided by close() alone.
bool SalvaLibGpsInFile(CLibGps& lib, const std::string& path, std::string& errore)
{
    // The stream writes a temporary file and puts it in place only when complete.
    ofpstream out(path, VERSIONE_CORRENTE, TAG_LIBRO_GPS);
    // The stream's own message is appended after the path.
    if (!out.good()) {
        errore = "impossibile scrivere il libretto GPS '" + path + "': " + out.GetErrore();
        return false;
    }
    out.WriteTagAndVersion();
    lib.SalvaInFile(out, VERSIONE_CORRENTE);
    if (!out.close()) {
        // The colon and the stream's detail are added only when the stream has a message.
        errore = "scrittura del libretto GPS '" + path + "' non riuscita" +
                 (out.GetErrore().empty() ? std::string() : ": " + out.GetErrore());
        return false;
    }
    return true;
}

bool LeggeLibGpsDaFile(CLibGps& lib, const std::string& path, std::string& errore)
{
    ifpstream in(path);
    if (in.fail()) {
        errore = "impossibile aprire il file '" + path + "'";
        return false;
    }
    // A file without the header gets the "too short" message before the tag is compared.
    if (!in.ReadTagAndVersion()) {
        errore = "file troppo corto: manca l'intestazione del libretto GPS";
        return false;
    }
    if (in.GetTag() != TAG_LIBRO_GPS) {
        errore = "il file non è un libretto GPS (tipo '" + in.GetTag() + "')";
        return false;
    }
    const short v = in.GetVersion();
    // Zero, negative values and anything above VERSIONE_GPS_MAX are refused here, before any
    // record is read. For example, 744 is refused.
    if (v <= 0 || v > VERSIONE_GPS_MAX) {
        errore = "versione del libretto GPS non gestita: " + std::to_string(v);
        return false;
    }
    // Both flags are true, so options, archive and groups are all taken from the file.
    if (!lib.LeggeDaFile(in, true, true, v)) {
        errore = "libretto GPS troncato o danneggiato";
        return false;
    }
    return true;
}
