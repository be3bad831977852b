// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the reader of the levelling interface's scripts; a
// script read is replayed (its first actions, each whatever became of the one
// before) on a small book, with every file dialog cancelled, and the tree must
// stay bound to the book's groups.
#include <levelling_ui.h>
#include <zor9vgdl.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool once = FRegisterTemplatesVgDl(RUNTIME_CLASS(CMDIChildWnd), nullptr);
    if (!once)
        std::abort();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<cli::TAzioneDlv> azioni;
    std::string err;
    if (!cli::LeggeScriptDlv(bytes, azioni, err)) {
        if (err.rfind("riga ", 0) != 0 && err != "script troppo lungo")
            std::abort();   // a refusal must name its line
        return 0;
    }
    if (azioni.size() > 200)
        azioni.resize(200);
    CLibDlv libro;
    if (!libro.LeggeDaTesto("LIVELLAZIONE|1\nCAPOSALDO|A|100\nCAPOSALDO|B|101\nGRUPPO|L1\n"
                            "MISURA|A|INDIETRO|1.5|20\nMISURA|X|INTERMEDIO|1.2\nMISURA|T1|AVANTI|0.5|20\n"
                            "MISURA|T1|INDIETRO|1.1|30\nMISURA|B|AVANTI|1.11|30\nGRUPPO|L2\nMISURA|B|INDIETRO|1\n",
                            err))
        std::abort();
    cli::SinkScriptDlv sink(false);
    {
        cli::SessioneDlv s(libro);
        // One action at a time: a failed one does not stop the rest.
        for (const cli::TAzioneDlv& a : azioni)
            s.Esegui({a}, sink, err);
        const CNodoLibDlv* n = s.NodoLibro();
        for (int g = 0; g < libro.GetLivArSize(); ++g)
            if (!n->GetNodoGruppo(g) || n->GetNodoGruppo(g)->GetLivDlv() != libro.GetLivAt(g))
                std::abort();   // a group without its node, or a node on another group
    }
    return 0;
}
