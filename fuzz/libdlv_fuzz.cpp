// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the levelling book reader. A refused file must
// leave the book as it was; a book read must write a text that reads back to
// the same text, and its heights and searches must compute without trouble.
#include <hostui.h>
#include <zor7utdl.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static hostui::RecordingSink sink;
    static const bool once = [] {
        hostui::SetSink(&sink);
        return true;
    }();
    (void)once;
    sink.messages.clear();

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CLibDlv lib;
    lib.AddLiv()->SetLabels("prima", "", "", "");
    std::string err;
    if (!lib.LeggeDaTesto(bytes, err)) {
        if (err.empty() || lib.GetLivArSize() != 1 || lib.GetLivAt(0)->GetNome() != "prima")
            std::abort();   // a refusal without a reason, or one that changed the book
        return 0;
    }
    const std::string text = lib.TestoDelLibro();
    CLibDlv back;
    if (!back.LeggeDaTesto(text, err) || back.TestoDelLibro() != text)
        std::abort();   // what the writer wrote does not read back the same

    for (TCompensazioneDlv c : {TCompensazioneDlv::Distanze, TCompensazioneDlv::Stazioni}) {
        CCalcSimpleDlv calc(lib);
        calc.SetCompensazione(c);
        calc.Calcola();
    }
    CFindInLibDlv find(lib);
    int g = 0, m = 0, hits = 0;
    for (int r = find.TrovaMisGlobal("1", 0, g, m); r == 0 && hits < 1000; r = find.TrovaSuccessivo("1", 0, g, m))
        ++hits;
    return 0;
}
