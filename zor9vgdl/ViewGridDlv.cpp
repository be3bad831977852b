// The runtime classes of the levelling book's views.
#include "ViewGridDlv.h"

HOSTMFC_IMPLEMENT_DYNCREATE(CStellViewGridDlv, CStellViewGrid)
HOSTMFC_IMPLEMENT_DYNCREATE(CStellViewGridDlv_Book, CStellViewGridDlv)
HOSTMFC_IMPLEMENT_DYNCREATE(CStellViewGridDlv_Liv, CStellViewGridDlv)
HOSTMFC_IMPLEMENT_DYNCREATE(CStellViewGridDlv_CapSld, CStellViewGridDlv)
