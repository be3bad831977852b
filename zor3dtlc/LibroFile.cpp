// SPDX-License-Identifier: MIT
// Field-book files: header, tag and version around the field-book block.
#include "LibroFile.h"

#include "LibCmp.h"

#include <file_lock.h>
#include <fpstream.h>


namespace {
// Puts the message in the result when one was given and always gives false, so each failure below
// is a single return.
bool Errore(TEsitoLibro* esito, const std::string& msg)
{
    if (esito)
        esito->Errore = msg;
    return false;
}
}  // namespace

bool BloccaLibro(const std::string& path, std::string& errore)
{
    // Hands the lock to the shared file-lock helper; the result and any text left in errore come
    // from it.
    return BloccaFile(path, errore, "libretto");
}

void SbloccaLibro(const std::string& path)
{
    SbloccaFile(path);
}

bool SalvaLibroInFile(const CLibCmp& lib, const std::string& path, TEsitoLibro* esito)
{
    // The stream writes a temporary file and puts it in place only when complete.
    ofpstream out(path, VERSIONE_CORRENTE, TAG_LIBRO);
    if (!out.good())
        return Errore(esito, "impossibile scrivere il libretto '" + path + "': " + out.GetErrore());
    // Header, tag and version come first, so a reader can check the tag and version before
    // touching the block, which is written at the same version.
    out.WriteTagAndVersion();
    // The block's own result is not checked here; only the outcome of close decides whether the
    // save succeeded.
    lib.SalvaBlocco(out, VERSIONE_CORRENTE);
    if (!out.close())
        return Errore(esito, "scrittura del libretto '" + path + "' non riuscita" +
                                 (out.GetErrore().empty() ? std::string() : ": " + out.GetErrore()));
    // The version is reported only after a successful close.
    if (esito)
        esito->Versione = VERSIONE_CORRENTE;
    return true;
}

bool LeggeLibroDaFile(CLibCmp& lib, const std::string& path, TEsitoLibro* esito)
{
    ifpstream in(path);
    if (in.fail())
        return Errore(esito, "impossibile aprire il file '" + path + "'");
    if (!in.ReadTagAndVersion())
        return Errore(esito, "file troppo corto: manca l'intestazione del libretto");
    if (in.GetTag() != TAG_LIBRO)
        return Errore(esito, "il file non è un libretto delle misure (tipo '" + in.GetTag() + "')");
    const short v = in.GetVersion();
    // Stored before the range check, so a caller also learns the version of a file that is
    // refused.
    if (esito)
        esito->Versione = v;
    // Zero, negative and newer versions are refused before any byte of the block is read.
    if (v <= 0 || v > VERSIONE_CORRENTE)
        return Errore(esito, "versione del libretto non gestita: " + std::to_string(v));
    // The book commits only after the whole block was read, so this failure leaves lib as it was.
    if (!lib.LeggeDaFile(in, true, true, v))
        return Errore(esito, "libretto troncato o danneggiato");
    // Leftover bytes are not an error here; they are only reported.
    if (esito)
        esito->ByteAvanzati = in.Remaining();
    return true;
}
