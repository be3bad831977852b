// Dialogs of fields answered through the sink.
#include "dialog_form.h"

#include "hostui.h"

namespace hostui {

bool AskFields(std::string_view key, std::string_view prompt, std::map<std::string, std::string>& fields,
               std::string_view invalid)
{
    fields.clear();
    const std::optional<std::string> risposta = Ask(key, prompt);
    if (!risposta)
        return false;
    const std::string_view r = *risposta;
    size_t i = 0;
    while (i < r.size()) {
        while (i < r.size() && (r[i] == ' ' || r[i] == '\t' || r[i] == '\r' || r[i] == '\n'))
            ++i;
        size_t j = i;
        while (j < r.size() && r[j] != ' ' && r[j] != '\t' && r[j] != '\r' && r[j] != '\n')
            ++j;
        if (j == i)
            break;
        const std::string_view coppia = r.substr(i, j - i);
        i = j;
        const size_t uguale = coppia.find('=');
        if (uguale == std::string_view::npos || uguale == 0) {
            MessageBox(Level::Warning, std::string(invalid) + ": " + std::string(coppia), key);
            fields.clear();
            return false;
        }
        fields[std::string(coppia.substr(0, uguale))] = std::string(coppia.substr(uguale + 1));
    }
    return true;
}

}  // namespace hostui
