/*
 * Finds, replaces, inserts and removes one action element in the text of Thunar's file by plain
 * searches, without parsing the XML. FindOurAction locates the element by its id, and both editing
 * functions work on the span it returns. Removing an element that was inserted here gives back the
 * earlier text byte for byte, which lets the caller compare the remainder with the defaults.
 */
#include "settings/linux/thunar_actions.h"

namespace kesh {
namespace {

constexpr std::string_view kActionOpen = "<action>";
constexpr std::string_view kActionClose = "</action>";
constexpr std::string_view kListClose = "</actions>";

struct Span {
  size_t begin;
  size_t end;
};

// Where our element lies, from "<action>" to the end of its "</action>".
std::optional<Span> FindOurAction(std::string_view uca) {
  const std::string id_element = "<unique-id>" + std::string(kThunarActionId) + "</unique-id>";
  const size_t id = uca.find(id_element);
  if (id == std::string_view::npos) return std::nullopt;
  // The nearest opening tag before the id and the nearest closing tag after it bound the element.
  const size_t begin = uca.rfind(kActionOpen, id);
  const size_t close = uca.find(kActionClose, id);
  if (begin == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
  // The id must lie inside that element, not after the end of an earlier one.
  const size_t earlier_close = uca.rfind(kActionClose, id);
  if (earlier_close != std::string_view::npos && earlier_close > begin) return std::nullopt;
  return Span{begin, close + kActionClose.size()};
}

}  // namespace

std::optional<std::string> WithThunarAction(std::string_view uca, std::string_view action) {
  std::string text(uca);
  if (const std::optional<Span> ours = FindOurAction(uca)) {
    // Replacing in place keeps the action's position in the list, and the line break after it is
    // still there.
    text.replace(ours->begin, ours->end - ours->begin, action);
    return text;
  }
  if (!HoldsThunarActionList(uca)) return std::nullopt;
  text.insert(uca.rfind(kListClose), std::string(action) + "\n");
  return text;
}

std::string WithoutThunarAction(std::string_view uca) {
  std::string text(uca);
  const std::optional<Span> ours = FindOurAction(uca);
  if (!ours) return text;
  // Takes the line break that the insertion added; the length check covers an element that ends
  // the text.
  const size_t end = ours->end < uca.size() && uca[ours->end] == '\n' ? ours->end + 1 : ours->end;
  text.erase(ours->begin, end - ours->begin);
  return text;
}

bool HoldsThunarActionList(std::string_view uca) {
  return uca.rfind(kListClose) != std::string_view::npos;
}

std::string EmptyThunarActions() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n</actions>\n";
}

}  // namespace kesh
