// SPDX-License-Identifier: MIT
// zor9vgdl — the levelling book's user interface in the host's document
// framework: its document templates, views and resources.
#pragma once

#include "NodiDlv.h"
#include "PagineDlv.h"
#include "RisorseVgDl.h"
#include "ViewGridDlv.h"
#include "zor9vgdl_export.h"

struct CRuntimeClass;

// Registers the templates 392 (book), 393 (group) and 394 (benchmarks), in
// that order, with the application. A null docClass stands for CStellDoc; a
// docClass not derived from CStellDoc or a frameClass not derived from the MDI
// child frame is refused at the first template, so that nothing is
// registered. True when all three were registered.
ZOR9VGDL_API bool FRegisterTemplatesVgDl(const CRuntimeClass* frameClass, const CRuntimeClass* docClass);
