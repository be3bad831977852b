// SPDX-License-Identifier: MIT
// What the import tests share: a private settings file, a sink that records
// the messages, no code conversion.
#pragma once

#include "book_dump.h"

#include <hostui.h>
#include <zor3mgen.h>

#include <gtest/gtest.h>

namespace imptest {

class ProvaImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        CConvCod::SetFileTabellaPredefinita(std::string());
        CConvCod::SetCancCodAlfPredefinito(false);
    }
    ScopedIni ini;
    hostui::RecordingSink sink;
    hostui::ScopedSink scoped{sink};
};

}  // namespace imptest
