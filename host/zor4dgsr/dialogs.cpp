// The road dialogs on the host's message sink.
#include "zor4dgsr.h"

#include <hostui.h>

bool DgsrMessageQuestionYes(const std::string& text, int titleId)
{
    // Only AnswerYes gives true; No and any other answer give false.
    return hostui::MessageBox(hostui::Level::Question, text, DgsrGetString(titleId), hostui::Buttons::YesNo) ==
           hostui::AnswerYes;
}

void DgsrMessageBoxWarning(const std::string& text, int titleId)
{
    hostui::MessageBox(hostui::Level::Warning, text, DgsrGetString(titleId));
}

bool FDlgStraOpzCalcSez(COpzCalcSez& opz)
{
    const std::string prompt = DgsrGetString(11896) + ": sagoma \"" + opz.nomeSagoma + "\", intervallo " +
                               TestoDaDouble(opz.intervallo);
    // Only whether an answer exists is used; its content is not read, so opz keeps the values it
    // proposed.
    return hostui::Ask(DGSR_ASK_OPZ_SEZ, prompt).has_value();
}
