// placeholder, filled below
#include <zor9vgdl.h>
#include <gtest/gtest.h>
TEST(NodiDlv, Builds) { SUCCEED(); }
