// zor4dgsr — the road dialogs library: its numbered Italian strings
// (11877–11911).
#pragma once

#include <string>

// The text of a numbered string; "" for a number the table does not hold.
std::string DgsrGetString(int id);
