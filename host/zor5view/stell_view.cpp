// The project's view classes.
#include "zor5view.h"

HOSTMFC_IMPLEMENT_DYNCREATE(CStellView, CView)
HOSTMFC_IMPLEMENT_DYNCREATE(CStellViewGrid, CStellView)
