// The project's document class.
#include "zor7vdoc.h"

HOSTMFC_IMPLEMENT_DYNCREATE(CStellDoc, CDocument)
