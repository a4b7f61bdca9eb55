// The one table of the values a preset holds (and of the four options the command line may set
// but no preset holds): each value's name, type, the control of the window it belongs to, its
// default, the older name read in its place when it is missing, and how the command line's help
// describes it. Loading, saving, the command line's --set and its --help all read this table.
//
// The table is in the order in which a preset is loaded. That order matters, because setting a
// control by code raises its event: the start folder comes first (its change event fills in the
// result file), the result file after it, and the result file's freeze mark after the result
// file, so that a missing result file is derived with the freeze mark from before the load. A
// save writes the values in the order of their save_rank.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "form/form_main.h"

namespace kesh {

enum class ValueType : uint8_t { kString, kInteger, kBoolean, kColumn };

// The control a value belongs to.
struct EditText {
  form::Edit form::FormMain::*edit;
};
struct SpinText {
  form::SpinEdit form::FormMain::*spin;
};
struct BoxText {  // the text of a combo box, not its list
  form::ComboBox form::FormMain::*box;
};
struct ItemIndex {  // the index of a combo box's chosen item
  form::ComboBox form::FormMain::*box;
};
struct Tick {
  form::CheckBox form::FormMain::*check_box;
};
struct RadioGroup {  // the number of the button that is on
  std::array<form::RadioButton form::FormMain::*, 5> buttons;
  int count;
};
struct InfoColumn {  // one item of the info list: its position and check mark
  int column;        // 0..kInfoColumnCount-1; 0 is the name column, which is always checked
  const char* caption;
};
inline constexpr int kInfoColumnCount = 5;
using PresetControl =
    std::variant<EditText, SpinText, BoxText, ItemIndex, Tick, RadioGroup, InfoColumn>;

// What loading does beyond setting the value's control; most rules say what an empty text
// becomes.
enum class LoadRule : uint8_t {
  kPlain,
  // Skipped while the start folder is frozen; an empty text gives the process's current folder;
  // the folder is left behind for start-up.
  kStartFolder,
  // Parsed as a depth (1..255, else 255) and shown in decimal; left behind for start-up.
  kDepth,
  // An empty text is derived from the start folder, with the freeze mark from before this load.
  kResultFile,
  kAllFiles,           // an empty text gives "*.*"
  kQuestionMark,       // an empty text gives "?"
  kDateTimeDefault,    // an empty text gives the locale's short date, a blank and the long time
  kProgramStyleSheet,  // an empty text gives KeshArborix.css in the program's data folder
};

// An older flag that stands for one of two numbers.
struct FlagNumbers {
  int32_t when_false;
  int32_t when_true;
};

struct PresetValue {
  std::string_view name;
  ValueType type;
  PresetControl control;
  int save_rank = 0;                        // the position of the value in a save
  std::optional<int32_t> default_number{};  // a missing number or flag; none: the control stays
  std::string_view older_name{};            // read when the value is missing; deleted on save
  std::optional<FlagNumbers> older_flag{};  // the older value is a flag standing for these numbers
  std::string_view removed_name{};          // a value that is only deleted on save
  LoadRule load_rule = LoadRule::kPlain;
  bool stored = true;              // false: only the command line sets it
  std::string_view values_help{};  // the numbers and their meanings, for --help
};

// Every value, in the order of loading.
std::span<const PresetValue> PresetValues();

// The value of that name, compared without regard to case; null when there is none.
const PresetValue* FindPresetValue(std::string_view name);

}  // namespace kesh
