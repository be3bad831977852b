// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the linetype file loader as a file; whatever loads is saved and
// loaded again, and must come back whole: the same number of linetypes, names and dashes.
#include "fuzz_support.h"

#include <lum/core/Data.h>
#include <lum/core/DataFactory.h>
#include <lum/core/File.h>
#include <lum/core/Functions.h>
#include <lum/core/LtypeLoader.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace lum::core;
    static const bool once = [] {
        initCore();
        return true;
    }();
    (void)once;
    fuzzsupport::MemFile file(data, size);
    fuzzsupport::MemFile saved(nullptr, 0);
    if (!file.ok() || !saved.ok())
        return 0;
    auto d = fnd::RefPtr<CData>::Adopt(CDataFactory().CreateData("fuzz"));
    CLtypeLoader first(GetMainStyleTable(d.get()), d->GetLtypeFactory());
    CLtypeLoader again(GetMainStyleTable(d.get()), d->GetLtypeFactory());
    try {
        first.Load(file.name().c_str());
        if (!first.Save(saved.name().c_str()))
            return 0;
        again.Load(saved.name().c_str());
    } catch (const IFile::IFileException&) {
        return 0;
    }
    if (again.GetNoLtypes() != first.GetNoLtypes())
        __builtin_trap();
    for (unsigned i = 0; i < first.GetNoLtypes(); ++i) {
        const CLtype* a = first.GetLtypeNo(i);
        const CLtype* b = again.GetLtypeNo(i);
        if (a->GetName() != b->GetName() || a->GetDesc() != b->GetDesc() || a->GetNoDashes() != b->GetNoDashes())
            __builtin_trap();
        for (unsigned k = 0; k < a->GetNoDashes(); ++k)
            if (!a->GetDash(k)->GetText() && a->GetDash(k)->GetValue() != b->GetDash(k)->GetValue())
                __builtin_trap();
    }
    return 0;
}
