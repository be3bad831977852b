// A dialog of fields asked through the sink: the question shows the fields as
// "name=value"; the answer gives "name=value" pairs separated by blanks for
// the fields it changes (an empty answer confirms what was shown). No answer
// is a cancelled dialog.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace hostui {

// Asks the dialog `key`; `fields` gets the pairs the answer gave. False when
// cancelled, or when a pair is not "name=value": then `invalid` followed by
// the pair goes to the sink as a warning with the dialog's name as caption.
bool AskFields(std::string_view key, std::string_view prompt, std::map<std::string, std::string>& fields,
               std::string_view invalid = "Valore non valido nella risposta");

}  // namespace hostui
