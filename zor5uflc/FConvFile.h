// SPDX-License-Identifier: MIT
// The import commands of the host: pick an instrument file and its format,
// run the matching converter on the field book. A failed import, or one in
// which no record was recognised, leaves the book as it was.
#pragma once

#include "ConvGen.h"
#include "zor5uflc_export.h"

#include <memory>
#include <string>
#include <vector>

class CLibCmp;
class CConvGen;
struct TFormato;

// Asks for a file (dialog library); the last three characters of its name,
// in any case, choose the converter ("GT7" and "DAT": GTS-7). False when the
// dialog is cancelled, the name is empty or unknown, or the conversion fails.
ZOR5UFLC_API bool FConvFileDaStrum(CLibCmp& lib, int kind);
// Asks for a file and a format number 1 to 16 and runs that format's converter.
ZOR5UFLC_API bool FConvFileNoTopcon(CLibCmp& lib);

// Number of formats of FConvFileNoTopcon and their names (for the host's lists).
inline constexpr int NU_FORMATI_NO_TOPCON = 16;
ZOR5UFLC_API std::string NomeFormatoNoTopcon(int format);

// The converter of format 1 to 16 on the book and the file; null for a
// format out of range.
ZOR5UFLC_API std::unique_ptr<CConvGen> CreaConvNoTopcon(int format, CLibCmp& lib, std::string* nomeFile);
// The converter a file-name ending chooses ("GT7" or "DAT", "MM2", "MMT", "SCR", in
// any case); null for any other ending.
ZOR5UFLC_API std::unique_ptr<CConvGen> CreaConvDaEstensione(std::string est, CLibCmp& lib, std::string* nomeFile);

// What an import did.
struct TEsitoImport {
    bool ok = false;
    std::string errore;   // why it failed, in Italian
    long long righe = 0, record = 0, noti = 0, scartate = 0;
    std::vector<TRigaScartata> primeScartate;
};

// Imports a file in format `f` into the book. A file that cannot be read to
// its end, or in which no record is recognised ("nessun dato riconosciuto"),
// leaves the book exactly as it was and gives false. `diceScartate`: the
// skipped lines are also told through the messages at the end.
ZOR5UFLC_API bool FImportaFile(CLibCmp& lib, const std::string& file, const TFormato& f, TEsitoImport& esito,
                               bool diceScartate = true);
