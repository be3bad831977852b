// zor5view — the host's views of the project: the view of a project-tree node
// (CStellView) and the grid view that holds a property sheet of grid pages
// (CStellViewGrid).
#pragma once

#include <hostmfc.h>

class CStellView : public CView {
    HOSTMFC_DECLARE_DYNCREATE(CStellView)
};

class CStellViewGrid : public CStellView {
    HOSTMFC_DECLARE_DYNCREATE(CStellViewGrid)
};
