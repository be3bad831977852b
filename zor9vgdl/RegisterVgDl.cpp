// SPDX-License-Identifier: MIT
// Registration of the levelling book's document templates.
#include "RisorseVgDl.h"
#include "zor9vgdl.h"

#include <zor7vdoc.h>

#include <memory>

bool FRegisterTemplatesVgDl(const CRuntimeClass* frameClass, const CRuntimeClass* docClass)
{
    static const struct {
        int id;
        const CRuntimeClass* view;
    } kTemplates[] = {
        {kIdTemplateLibro, RUNTIME_CLASS(CStellViewGridDlv_Book)},
        {kIdTemplateGruppo, RUNTIME_CLASS(CStellViewGridDlv_Liv)},
        {kIdTemplateCapisaldi, RUNTIME_CLASS(CStellViewGridDlv_CapSld)},
    };
    if (!docClass)
        docClass = RUNTIME_CLASS(CStellDoc);
    // The templates find their menus and dialogs under this library's name.
    AfxRegisterResources(&VgDlRisorse());
    for (const auto& t : kTemplates) {
        if (!docClass->IsDerivedFrom(RUNTIME_CLASS(CStellDoc)) || !frameClass ||
            !frameClass->IsDerivedFrom(RUNTIME_CLASS(CMDIChildWnd)))
            return false;
        AfxGetApp()->AddDocTemplate(std::make_unique<ZORMDITemplate>(t.id, docClass, frameClass, t.view, kRisorseVgDl));
    }
    return true;
}
