// Our one action inside Thunar's custom actions file (uca.xml), which holds the user's own actions
// too. It is edited as text, so that every byte outside our element stays as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kesh {

// The <unique-id> by which our element is found again.
inline constexpr std::string_view kThunarActionId = "kesharborix-folder-action";

// The file's text with the element put in: in place of our earlier element, else followed by a
// line break just before the closing "</actions>". Nothing when the text holds no action list.
std::optional<std::string> WithThunarAction(std::string_view uca, std::string_view action);

// The file's text without our element and the line break after it; the text itself when it holds
// no element of ours.
std::string WithoutThunarAction(std::string_view uca);

// Whether the text has an action list that an element can be put in.
bool HoldsThunarActionList(std::string_view uca);

// An action list without actions, for a file that is new.
std::string EmptyThunarActions();

}  // namespace kesh
