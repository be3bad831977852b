#include "casi_fixture.h"
TEST(X, Y) { imptest::VerificaCasi(); }
