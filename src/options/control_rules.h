// The rules that enable and disable the option controls from the current options. They set only
// enabled states, never a value, and keep no state: running them twice changes nothing.
#pragma once

#include "form/form_main.h"

namespace kesh {

// Whether the info item "Размер" is ticked, wherever it stands.
bool CheckShowSizes(const form::FormMain& form);

void EnableDisableControls(form::FormMain& form);

}  // namespace kesh
