// The three grid views of the levelling book: the whole book, one group and
// the benchmarks, on their common base.
#pragma once

#include "zor9vgdl_export.h"

#include <zor5view.h>

class ZOR9VGDL_API CStellViewGridDlv : public CStellViewGrid {
    HOSTMFC_DECLARE_DYNCREATE(CStellViewGridDlv)
};

class ZOR9VGDL_API CStellViewGridDlv_Book : public CStellViewGridDlv {
    HOSTMFC_DECLARE_DYNCREATE(CStellViewGridDlv_Book)
};

class ZOR9VGDL_API CStellViewGridDlv_Liv : public CStellViewGridDlv {
    HOSTMFC_DECLARE_DYNCREATE(CStellViewGridDlv_Liv)
};

class ZOR9VGDL_API CStellViewGridDlv_CapSld : public CStellViewGridDlv {
    HOSTMFC_DECLARE_DYNCREATE(CStellViewGridDlv_CapSld)
};
