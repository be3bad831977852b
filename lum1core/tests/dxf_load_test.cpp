#include "DxfSupport.h"
