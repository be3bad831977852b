// SPDX-License-Identifier: MIT
// CNotifyDataGPS: two integers sent with a notification about the GPS book.
#pragma once

#include "zor3dtgp_export.h"

#include <zor0ntfy.h>

class ZOR3DTGP_API CNotifyDataGPS : public ZORNotifyObject::CNotifyData {
public:
    CNotifyDataGPS(int v0, int v1) : Val{v0, v1} {}
    int GetVal(int i) const { return (i == 0 || i == 1) ? Val[i] : 0; }

private:
    int Val[2];
};
