// SPDX-License-Identifier: MIT
// `rilievo linetype`: loads a linetype definition file against a new drawing's text styles,
// lists what it holds and reports every refused definition; --save writes it again.
#include "args.h"
#include "command.h"

#include <lum/core/Data.h>
#include <lum/core/DataFactory.h>
#include <lum/core/File.h>
#include <lum/core/Functions.h>
#include <lum/core/LtypeLoader.h>

#include <charconv>
#include <cstdio>
#include <string>

namespace {

using namespace lum::core;

constexpr const char* kName = "linetype";

// Prints "FILE:LINE: errore CODE" for each refused definition; no substitute styles.
class Reporter : public CLtypeLoader::IErrorNotifier {
public:
    void ReportError(const char* file, long line, const CLtypeLoaderLoadError& e) override
    {
        std::fprintf(stderr, "%s:%ld: errore %ld\n", file, line, e.GetCode());
        ++errors;
    }
    CStyle* GetSubstituteStyle(const fnd::String&) override { return nullptr; }
    int errors = 0;
};

std::string Fixed(double v)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    return std::string(buf, r.ptr);
}

int Run(const std::vector<std::string>& args)
{
    cli::Args a;
    if (!a.Parse(kName, {{"--save"}}, args))
        return a.Exit();
    if (a.Positional().empty())
        return cli::UsageError(kName, "serve il file dei tipi di linea");
    if (a.Positional().size() > 1)
        return cli::UsageError(kName, "un solo file di tipi di linea");
    const std::string file = a.Positional()[0];
    const std::string save = a.Value("--save");

    initCore();
    auto data = fnd::RefPtr<CData>::Adopt(CDataFactory().CreateData("linetype"));
    CLtypeLoader loader(GetMainStyleTable(data.get()), data->GetLtypeFactory());
    Reporter reporter;
    loader.SetNotifier(&reporter);
    try {
        if (loader.Load(file.c_str()) != 0) {
            std::fprintf(stderr, "rilievo linetype: impossibile leggere '%s'\n", file.c_str());
            return cli::ExitFailed;
        }
    } catch (const IFile::IFileException&) {
        std::fprintf(stderr, "rilievo linetype: errore di lettura di '%s'\n", file.c_str());
        return cli::ExitFailed;
    }
    for (unsigned i = 0; i < loader.GetNoLtypes(); ++i) {
        const CLtype* lt = loader.GetLtypeNo(i);
        std::printf("%s\t%s\t%u\t%s\n", lt->GetName().c_str(), lt->GetDesc().c_str(), lt->GetNoDashes(),
                    Fixed(lt->GetPatternLen()).c_str());
    }
    bool ok = reporter.errors == 0;
    if (!save.empty() && !loader.Save(save.c_str())) {
        std::fprintf(stderr, "rilievo linetype: '%s' non scritto per intero\n", save.c_str());
        ok = false;
    }
    return ok ? cli::ExitOk : cli::ExitFailed;
}

cli::Register reg({kName, "legge un file di tipi di linea e li elenca",
                   "uso: rilievo linetype FILE [--save OUT]\n"
                   "  stampa per ogni tipo di linea: nome, descrizione, trattini, lunghezza del motivo;\n"
                   "  ogni definizione rifiutata va sullo standard error come FILE:RIGA: errore CODICE.\n"
                   "  --save riscrive i tipi di linea letti in OUT.",
                   Run});
}  // namespace
