// zor4dgsr — the road dialogs library: its questions, messages, the section
// options dialog and its numbered Italian strings (11877–11911).
//
// Nothing here shows a window: questions and messages go to the host's
// message sink (hostui); a dialog is a question whose answer the command line
// sets and tests script. A dialog without an answer is cancelled; any answer
// confirms the values proposed.
#pragma once

#include <zor3dtpf.h>

#include <string>

// Keys of the dialogs (hostui::Question::key).
inline constexpr const char* DGSR_ASK_OPZ_SEZ = "dgsr.opzioni-sezioni";

// The text of a numbered string; "" for a number the table does not hold.
std::string DgsrGetString(int id);
// A Yes/No question (default Yes); true for Yes.
bool DgsrMessageQuestionYes(const std::string& text, int titleId);
// A message with an OK button.
void DgsrMessageBoxWarning(const std::string& text, int titleId);
// The options of the sections: true unless cancelled.
bool FDlgStraOpzCalcSez(COpzCalcSez& opz);
