// Turning the window's controls into the options of one build. Deriving is more than copying:
// several options are forced by others (a tree always lists folders and never quotes, the DOS code
// page never applies to an HTML page, a nested form (JSON, the ncdu export) lists every folder,
// shows the start folder and is in UTF-8), the mask texts are split into lists, the info slots become
// column kinds, separator flags and header texts, and the selected items of the lists become
// typed options. Two values are written back into the window: the corrected depth and the "*.*"
// of an empty mask.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "form/form_main.h"
#include "tree/report_settings.h"

namespace kesh {

// The depth field's text parsed and corrected (1..255, else 255), written back into the field.
int32_t DeriveMaxLevel(form::FormMain& form);

// The result form whose radio button is on.
ResultKind ResultKindOf(const form::FormMain& form);

// Every field but MaxLevel, from the controls.
void DeriveSettings(form::FormMain& form, ReportSettings& settings);

// The pieces of a mask text split at ";": a trailing ";" adds nothing, a leading ";" or two in a
// row add an empty piece; pieces are not trimmed.
std::vector<std::string> SplitMasks(std::string_view mask_text);

}  // namespace kesh
