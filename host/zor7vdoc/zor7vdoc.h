// zor7vdoc — the host's document classes of the project: the document of a
// project-tree node (CStellDoc) and the MDI document template with its
// resource id (ZORMDITemplate).
#pragma once

#include <hostmfc.h>

class CStellDoc : public CDocument {
    HOSTMFC_DECLARE_DYNCREATE(CStellDoc)
};

// A template on a resource id; `resources` names the library whose menus and
// strings the template uses.
class ZORMDITemplate : public CDocTemplate {
public:
    ZORMDITemplate(int id, const CRuntimeClass* doc, const CRuntimeClass* frame, const CRuntimeClass* view,
                   const char* resources)
        : CDocTemplate(id, doc, frame, view), resources_(resources ? resources : "") {}
    int GetID() const { return GetResourceID(); }
    const std::string& GetResources() const { return resources_; }

private:
    std::string resources_;
};
