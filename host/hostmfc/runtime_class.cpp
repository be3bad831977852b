// Runtime classes, the framework's base classes and the application.
#include "hostmfc.h"

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    if (!base)
        return false;
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base)
            return true;
    return false;
}

std::unique_ptr<CObject> CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

const CRuntimeClass CObject::classCObject{"CObject", nullptr, nullptr};
HOSTMFC_IMPLEMENT_DYNCREATE(CDocument, CObject)
HOSTMFC_IMPLEMENT_DYNCREATE(CView, CObject)
HOSTMFC_IMPLEMENT_DYNCREATE(CFrameWnd, CObject)
HOSTMFC_IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

CDocTemplate* CWinApp::GetTemplateAt(int i) const
{
    return i >= 0 && i < GetTemplateCount() ? templates_[static_cast<std::size_t>(i)].get() : nullptr;
}

CWinApp* AfxGetApp()
{
    static CWinApp app;
    return &app;
}
