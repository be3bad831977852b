// SPDX-License-Identifier: MIT
// The one table of the instrument formats: for each its `--format` value (a
// number 1 to 16 or a name), its usual file extensions, a line of what it is,
// its converter and a signature of its content. Detection, the choice by
// value, the list of formats and the help all read it.
#pragma once

#include "ConvGen.h"
#include "zor5uflc_export.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CLibCmp;

// How much of a file detection reads.
inline constexpr std::size_t kTestaRiconoscimento = 64 * 1024;

// The start of a file as detection sees it: its bytes and lines (the last
// line cut by the limit left out).
struct ZOR5UFLC_API TTestaFile {
    std::string_view testo;
    std::vector<std::string_view> righe;   // without line ends; empty lines kept
    bool binario = false;                  // NUL or other control bytes in the text
    std::string estensione;                // upper case, without the dot
};

struct TFormato {
    const char* valore;        // the value of `--format`: "1" to "16" or a name
    const char* estensioni;    // usual extensions, upper case, blank-separated
    const char* descrizione;   // one line, Italian
    // The converter on the book and the file; null for the cadastral
    // survey file (PREGEO), which has an import of its own.
    std::unique_ptr<CConvGen> (*crea)(CLibCmp&, std::string*);
    // How strongly the content looks like the format: 0 not at all.
    int (*firma)(const TTestaFile&);
};

// The formats, in the order the list shows them.
ZOR5UFLC_API const std::vector<TFormato>& Formati();
// The format of a `--format` value (any case); null when none.
ZOR5UFLC_API const TFormato* TrovaFormato(std::string_view valore);

// The formats whose signature the start of the text matches, best first: the
// content decides, the extension only orders formats the content leaves
// equal. Empty when none matches, with the reason in `perche`.
ZOR5UFLC_API std::vector<const TFormato*> RiconosciTesto(std::string_view testo, std::string_view estensione,
                                                         std::string* perche = nullptr);
// The same for a file: reads at most kTestaRiconoscimento bytes of it.
ZOR5UFLC_API std::vector<const TFormato*> RiconosciFormato(const std::string& path, std::string* perche = nullptr);
