// The main window's layout: the four pages and the bottom row, every control at its place with
// its caption, hint and tab order, bound to its control of the model's form.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <initializer_list>

#include "controls/fonts.h"
#include "controls/glyphs.h"
#include "ui/browse_edit.h"
#include "ui/check_list_widget.h"
#include "ui/edit_combo_box.h"
#include "ui/main_window.h"
#include "ui/qt_text.h"
#include "ui/spin_edit_widget.h"

namespace kesh {

namespace {

constexpr int kHintMilliseconds = 5000;  // how long a hint stays visible
constexpr int kSheetBorder = 2;          // the inner border of each page
// The tallest use of this room is the style file field of the HTML page: it starts at 280, is 21
// high and so ends exactly at 301. The title group there takes the full width of 372.
constexpr int kSheetWidth = 372;         // the room inside that border
constexpr int kSheetHeight = 301;
constexpr int kWarningFontPixelHeight = 11;

// A null hint leaves the widget untouched, so the Maker methods can pass on their optional
// argument unchecked.
void SetHint(QWidget& widget, const char* hint) {
  if (hint == nullptr) return;
  widget.setToolTip(ScreenText(hint));
  widget.setToolTipDuration(kHintMilliseconds);
}

// Hands the widget back with its own type, so that making and placing fit in one expression. The
// box is relative to the parent, which the widget must already have been given.
template <class W>
W* Place(W* widget, const char* name, const QRect& box) {
  widget->setObjectName(name);
  widget->setGeometry(box);
  return widget;
}

// A page with the area inside its inner border, in which its controls are placed. It is made
// inside the page control, so that it has the window's font from the start.
QWidget* NewSheet(QWidget* pages, const char* name) {
  // The outer page is what the tab widget resizes; the inner area keeps its fixed geometry, so the
  // coordinates of the controls do not depend on the size the page gets.
  auto* page = new QWidget(pages);
  page->setObjectName(name);
  auto* sheet = new QWidget(page);
  sheet->setObjectName(QString(name) + "Area");
  sheet->setGeometry(kSheetBorder, kSheetBorder, kSheetWidth, kSheetHeight);
  return page;
}

// The area of a page made by NewSheet.
QWidget* SheetOf(QWidget* page) {
  // Looking at direct children only keeps the search from returning a control inside the area. The
  // area therefore has to stay the page's one direct child widget.
  return page->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

// Enters the binding in both tables: bindings_ owns it and sets the order in which Refresh shows
// the controls, while bound_ lets BindingOf find it from a focused widget.
void TFormMain::Keep(std::unique_ptr<Binding> binding) {
  // This must come before the move, which leaves the pointer null. The raw pointer stays good when
  // the vector grows, since only the owning pointers move and not the bindings.
  bound_[&binding->widget()] = binding.get();
  bindings_.push_back(std::move(binding));
}

// Makes one control, places it and binds it.
struct TFormMain::Maker {
  // A Maker lives on the stack of one Build method and owns nothing: widgets belong to their Qt
  // parents, bindings to the window.
  TFormMain& window;

  void keep(std::unique_ptr<Binding> binding) { window.Keep(std::move(binding)); }
  // Calling it runs an action on the model and then refreshes the whole window, so a binding need
  // not update other widgets itself.
  const Forward& forward() const { return window.forward_; }

  // Takes a plain Binding without forward, as a label has no user action to report. The width may
  // grow but the height may not: a box of 65 whose text asks for 70 becomes 70 wide and keeps its
  // 13 pixels of height.
  QLabel* Label(QWidget* parent, form::Widget& control, const char* name, const QRect& box,
                const char* text) {
    auto* label = Place(new QLabel(ScreenText(text), parent), name, box);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A label sizes itself to its text; the layout gives the size of the design's text.
    label->resize(std::max(box.width(), label->sizeHint().width()), box.height());
    keep(std::make_unique<Binding>(control, *label));
    return label;
  }

  // The group becomes the parent of the controls inside it, so their boxes count from its corner:
  // a radio button at {8, 16} in a group at {0, 39} stands at (8, 55) on the page.
  QGroupBox* Group(QWidget* parent, form::Widget& control, const char* name, const QRect& box,
                   const char* title) {
    auto* group = Place(new QGroupBox(ToQt(title), parent), name, box);
    keep(std::make_unique<Binding>(control, *group));
    return group;
  }

  QCheckBox* CheckBox(QWidget* parent, form::CheckBox& control, const char* name, const QRect& box,
                      const char* text, const char* hint = nullptr) {
    auto* check = Place(new QCheckBox(ToQt(text), parent), name, box);
    SetHint(*check, hint);
    keep(std::make_unique<CheckBoxBinding>(control, *check, forward()));
    return check;
  }

  // Qt makes radio buttons with the same parent exclude each other. The parent passed here
  // therefore decides which buttons form one choice, and each set needs a group box of its own.
  QRadioButton* Radio(QWidget* parent, form::RadioButton& control, const char* name,
                      const QRect& box, const char* text) {
    auto* radio = Place(new QRadioButton(ToQt(text), parent), name, box);
    keep(std::make_unique<RadioBinding>(control, *radio, forward()));
    return radio;
  }

  // The binding takes the widget as a whole and the line edit in it; for a plain edit these are
  // the same object, for a browse field they differ.
  QLineEdit* Edit(QWidget* parent, form::Edit& control, const char* name, const QRect& box) {
    auto* edit = Place(new QLineEdit(parent), name, box);
    keep(std::make_unique<EditBinding>(control, *edit, *edit, forward()));
    return edit;
  }

  BrowseEdit* Browse(QWidget* parent, form::Edit& control, const char* name, const QRect& box,
                     BrowseEdit::Chooser chooser, QStyle::StandardPixmap icon) {
    auto* field = Place(new BrowseEdit(std::move(chooser), parent), name, box);
    // The icon is taken from the style that the window has while the layout is being built;
    // nothing here renews it later.
    field->button()->setIcon(window.style()->standardIcon(icon));
    // The whole field is bound, not just its line. The focus lands on the inner line, and
    // BindingOf climbs from there through the parents until it meets a bound widget.
    auto binding = std::make_unique<EditBinding>(control, *field, *field->line(), forward());
    // Fetched before the move empties the unique_ptr. The callback below may hold this pointer
    // because the window keeps the binding in its table and takes none out.
    EditBinding* edit = binding.get();
    field->on_edited = [edit](const QString& text) { edit->Edited(text); };
    keep(std::move(binding));
    return field;
  }

  // No entries are added here; the combo box starts empty and is tied to its control by the
  // binding.
  EditComboBox* Combo(QWidget* parent, form::ComboBox& control, const char* name, const QRect& box,
                      const char* hint = nullptr) {
    auto* combo = Place(new EditComboBox(parent), name, box);
    SetHint(*combo, hint);
    keep(std::make_unique<ComboBinding>(control, *combo, forward()));
    return combo;
  }

  SpinEditWidget* Spin(QWidget* parent, form::SpinEdit& control, const char* name,
                       const QRect& box) {
    auto* spin = Place(new SpinEditWidget(parent), name, box);
    keep(std::make_unique<SpinBinding>(control, *spin, forward()));
    return spin;
  }

  // A push button; a fixed glyph is given by name, the build button's follows the control.
  QPushButton* Button(QWidget* parent, form::Button& control, const char* name, const QRect& box,
                      int shows, const char* glyph = nullptr, const char* hint = nullptr) {
    // Made without a caption. The flags in shows tell the binding which parts to take from the
    // control, and kNothing leaves the button as it is built here.
    auto* button = Place(new QPushButton(parent), name, box);
    if (glyph != nullptr) button->setIcon(Glyph(glyph));
    // Set even when no glyph is named, so that an icon put on the button later is drawn at the
    // same size.
    button->setIconSize(QSize(16, 16));
    SetHint(*button, hint);
    keep(std::make_unique<ButtonBinding>(control, *button, shows, forward()));
    return button;
  }

  // A speed button: it never takes the keyboard focus.
  QToolButton* SpeedButton(QWidget* parent, form::Button& control, const char* name,
                           const QRect& box, const char* glyph, const QSize& glyph_size, bool flat,
                           const char* hint = nullptr) {
    auto* button = Place(new QToolButton(parent), name, box);
    // A click leaves the focus where it was, so FocusChanged does not run and the model still sees
    // the field or list in which the user was working. For the same reason these buttons are
    // missing from the tab order.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(flat);
    button->setIcon(Glyph(glyph));
    button->setIconSize(glyph_size);
    SetHint(*button, hint);
    // With kNothing the binding takes neither caption nor glyph from the control; the icon set
    // above is final.
    keep(std::make_unique<ButtonBinding>(control, *button, ButtonBinding::kNothing, forward()));
    return button;
  }
};

// Runs once, from the constructor, when the model and its form already exist but FormCreate has
// not run yet. The widgets get their first state from the Refresh at the end of the constructor.
// Each Build method appends its controls to tab_order, so the order of the calls is the order of
// the Tab key.
void TFormMain::BuildWindow() {
  form::FormMain& f = model_.form();
  // The client area is 392 wide: 4 + 384 leaves a margin of 4 at the right. The pages end at 337,
  // the bottom row runs from 344 to 369, and 4 pixels remain below it.
  auto* pages = Place(new QTabWidget(this), "PageControlMain", QRect(4, 4, 384, 333));
  TabOrder tab_order;
  // The tabs get no scroll arrows, so the four titles have to fit in the width.
  pages->setUsesScrollButtons(false);
  pages->addTab(BuildBasicPage(pages, tab_order), QStringLiteral("Главные"));
  pages->addTab(BuildExtraPage(pages, tab_order), QStringLiteral("Дополнительно"));
  pages->addTab(BuildHtmlPage(pages, tab_order), QStringLiteral("HTML"));
  pages->addTab(BuildExplorerPage(pages, tab_order), QStringLiteral("Проводник"));
  // Bound after the pages are in: adding the first page already changes the current tab, and that
  // change comes too early to reach the binding as a user's choice.
  Keep(std::make_unique<PageBinding>(f.PageControlMain, f.active_page, *pages));
  BuildBottomRow(tab_order);
  // One chain: the page control, the controls of each page (Tab skips the hidden pages), the
  // bottom row.
  QWidget* previous = pages;
  for (QWidget* widget : tab_order) {
    // Each pair starts with the widget that ended the one before. setTabOrder puts the second
    // widget right after the first, so linking the pairs in another order would tear the chain.
    QWidget::setTabOrder(previous, widget);
    previous = widget;
  }
}

// Fills the first page in two columns, the groups at x 0 to 137 and the fields from 144 on, with
// full-width fields above and below. Widgets that the tab order needs are kept in variables;
// labels and the speed button are made and dropped, as parent and binding table hold them.
QWidget* TFormMain::BuildBasicPage(QWidget* pages, TabOrder& tab_order) {
  form::FormMain& f = model_.form();
  QWidget* page = NewSheet(pages, "TabSheetBasic");
  QWidget* s = SheetOf(page);
  Maker make{*this};

  make.Label(s, f.LabelStartDir, "LabelStartDir", {0, 2, 92, 13}, "Стартовая папка:");
  auto* freeze_start = make.CheckBox(s, f.CheckBoxFreezeStartDir, "CheckBoxFreezeStartDir",
                                     {130, 1, 241, 17}, "Не менять при загрузке другой настройки");
  // The field ends at 18 + 21 = 39, exactly where the first group begins; moving one means moving
  // the other.
  auto* start_dir = make.Browse(s, f.EditStartDir, "EditStartDir", {0, 18, 371, 21},
                                FolderChooser("Выберите папку, с которой начинать строить дерево"),
                                QStyle::SP_DirIcon);

  // JSON stands beside the tree, and the ncdu export takes a row of its own; the two groups below
  // are a little lower for it.
  auto* type = make.Group(s, f.GroupBoxResultType, "GroupBoxResultType", {0, 39, 137, 86},
                          " Вид результата ");
  // The rows of this group are 16 apart, at 16, 32, 48 and 64, and the last one ends at 81 of 86.
  // On the first row this button ends at 74 and JSON starts at 76, so a longer caption has no
  // room.
  auto* tree =
      make.Radio(type, f.RadioButtonResultTree, "RadioButtonResultTree", {8, 16, 66, 16}, "Дерево");
  auto* json =
      make.Radio(type, f.RadioButtonResultJson, "RadioButtonResultJson", {76, 16, 56, 16}, "JSON");
  auto* flat = make.Radio(type, f.RadioButtonResultFlat, "RadioButtonResultFlat", {8, 32, 113, 16},
                          "Плоский список");
  auto* html = make.Radio(type, f.RadioButtonResultHtml, "RadioButtonResultHtml", {8, 48, 113, 17},
                          "HTML-страница");
  auto* ncdu = make.Radio(type, f.RadioButtonResultNcdu, "RadioButtonResultNcdu", {8, 64, 125, 17},
                          "Экспорт для ncdu");

  // The groups in this column touch: 39 + 86 = 125, 125 + 68 = 193, 193 + 68 = 261. The label of
  // the result file follows at 263, so a taller group pushes everything below it.
  auto* content =
      make.Group(s, f.GroupBoxContent, "GroupBoxContent", {0, 125, 137, 68}, " Содержимое ");
  auto* files_only = make.Radio(content, f.RadioButtonFilesOnly, "RadioButtonFilesOnly",
                                {8, 16, 113, 17}, "Только файлы");
  auto* files_dirs = make.Radio(content, f.RadioButtonFilesAndDirs, "RadioButtonFilesAndDirs",
                                {8, 32, 113, 17}, "Файлы и папки");
  auto* dirs_only = make.Radio(content, f.RadioButtonDirsOnly, "RadioButtonDirsOnly",
                               {8, 48, 113, 17}, "Только папки");

  auto* code_page =
      make.Group(s, f.GroupBoxCodePage, "GroupBoxCodePage", {0, 193, 137, 68}, " Кодировка ");
  // UTF-8 stands beside Win 1251, so the group keeps its height.
  auto* win =
      make.Radio(code_page, f.RadioButtonWin, "RadioButtonWin", {8, 16, 66, 16}, "Win 1251");
  auto* utf8 =
      make.Radio(code_page, f.RadioButtonUtf8, "RadioButtonUtf8", {76, 16, 56, 16}, "UTF-8");
  auto* dos =
      make.Radio(code_page, f.RadioButtonDos, "RadioButtonDos", {8, 32, 105, 16}, "DOS 866");
  // A check box takes no part in the exclusion of the three radio buttons around it, so it can be
  // set with each of the encodings.
  auto* pseudo = make.CheckBox(code_page, f.CheckBoxPseudoGraph, "CheckBoxPseudoGraph",
                               {8, 48, 113, 17}, "Псевдографика");

  make.Label(s, f.LabelFileMask, "LabelFileMask", {144, 45, 76, 13}, "Маска файлов:");
  // The control is a combo box in spite of its name, hence Combo and not Edit.
  auto* mask = make.Combo(s, f.EditFileMask, "EditFileMask", {224, 42, 147, 21},
                          "Можно указать несколько масок через точку с запятой\r\n"
                          "Например: \"*.rar;*.zip;*.exe\". Для всех файлов укажите \"*.*\"");
  make.Label(s, f.LabelFilePref, "LabelFilePref", {144, 68, 161, 13},
             "Префикс, обозначающий файл:");
  auto* prefix = make.Edit(s, f.EditFilePref, "EditFilePref", {312, 66, 59, 21});
  make.Label(s, f.LabelMaxLevel, "LabelMaxLevel", {144, 92, 160, 13},
             "Уровень погружения в дерево:");
  auto* depth = make.Spin(s, f.EditMaxLevel, "EditMaxLevel", {312, 90, 59, 21});
  auto* dirs_upper = make.CheckBox(s, f.CheckBoxDirsUpper, "CheckBoxDirsUpper", {144, 116, 217, 17},
                                   "Названия папок заглавными буквами");
  auto* files_lower = make.CheckBox(s, f.CheckBoxFilesLower, "CheckBoxFilesLower",
                                    {144, 132, 217, 17}, "Названия файлов строчными буквами");
  auto* skip_hidden = make.CheckBox(s, f.CheckBoxSkipHidden, "CheckBoxSkipHidden",
                                    {144, 148, 217, 17}, "Не выводить скрытые папки и файлы");
  auto* skip_empty = make.CheckBox(s, f.CheckBoxSkipEmptyDirs, "CheckBoxSkipEmptyDirs",
                                   {144, 164, 217, 17}, "Не выводить папки, если они пустые");
  make.Label(s, f.LabelExcludeMask, "LabelExcludeMask", {144, 191, 76, 13}, "Исключить:");
  auto* exclude = make.Edit(s, f.EditExcludeMask, "EditExcludeMask", {224, 188, 147, 21});
  // Edit has no hint parameter, so the hint is added afterwards.
  SetHint(*exclude,
          "Маски файлов и папок, которых не должно быть в отчёте, через точку с запятой\r\n"
          "Например: \".git;node_modules;*.tmp\". Папка не просматривается и не учитывается в "
          "размерах");

  make.Label(s, f.LabelSettings, "LabelSettings", {144, 214, 58, 13}, "Настройка:");
  // The box ends at 349 and the save button beside it fills 350 to 371, which lines up with the
  // right edge of the other fields.
  auto* presets = make.Combo(s, f.ComboBoxSettings, "ComboBoxSettings", {144, 230, 205, 21});
  make.SpeedButton(s, f.ButtonSaveSettings, "ButtonSaveSettings", {350, 230, 21, 21}, "Save",
                   QSize(16, 16), true, "Сохранить настройку с указанным именем");

  // Needs the combo box to be editable, since the menu is attached to its inner line edit as well;
  // the constructor of EditComboBox sees to that.
  AttachPresetMenu(*presets);

  make.Label(s, f.LabelResultFile, "LabelResultFile", {0, 263, 87, 13}, "Файл-результат:");
  auto* freeze_result = make.CheckBox(
      s, f.CheckBoxFreezeResultFile, "CheckBoxFreezeResultFile", {130, 262, 241, 17},
      "Не менять при изменении стартовой папки",
      "Не менять расположение и название файла-\r\nрезультата при изменении стартовой папки");
  auto* result = make.Browse(
      s, f.EditResultFile, "EditResultFile", {0, 279, 371, 21},
      FileChooser("Выберите файл, в который поместить результат", "Все файлы (*.*)|*.*"),
      QStyle::SP_DialogOpenButton);

  // This order differs from the order of creation: the start folder and the result file each come
  // before their check box, although the check boxes are made first. Composite fields are entered
  // by their inner line, the widget that takes the keyboard focus.
  tab_order.insert(tab_order.end(), {start_dir->line(),
                                     freeze_start,
                                     tree,
                                     json,
                                     flat,
                                     html,
                                     ncdu,
                                     files_only,
                                     files_dirs,
                                     dirs_only,
                                     win,
                                     utf8,
                                     dos,
                                     pseudo,
                                     mask,
                                     prefix,
                                     depth->line(),
                                     dirs_upper,
                                     files_lower,
                                     skip_hidden,
                                     skip_empty,
                                     exclude,
                                     presets,
                                     result->line(),
                                     freeze_result});
  return page;
}

// The preset box's popup menu, opened by a right click in the box. Its shortcuts act through the
// window's keys while the box has the focus; the menu only shows them.
void TFormMain::AttachPresetMenu(EditComboBox& presets) {
  settings_menu_ = new QMenu(this);
  settings_menu_->setObjectName("PopupMenuSettings");
  // A menu is a window of its own: it takes no font from this one.
  settings_menu_->setFont(font());
  QAction* save = settings_menu_->addAction(QStringLiteral("Записать настройку"));
  save->setObjectName("MenuSaveSettings");
  save->setShortcut(QKeySequence(Qt::Key_F2));
  // This context ties the shortcut to the focus of the widget that holds the action, here the
  // menu. F2 pressed in the window is thus not swallowed by the action and reaches the model
  // through eventFilter.
  save->setShortcutContext(Qt::WidgetShortcut);
  QAction* remove = settings_menu_->addAction(QStringLiteral("Удалить настройку"));
  remove->setObjectName("MenuDeleteSettings");
  remove->setShortcut(QKeySequence(Qt::Key_F8));
  remove->setShortcutContext(Qt::WidgetShortcut);
  // The menu goes through ForwardAction like the controls do; without it the model would change
  // and the widgets would still show the old state.
  connect(save, &QAction::triggered, this,
          [this] { ForwardAction([this] { model_.MenuSaveSettingsClick(); }); });
  connect(remove, &QAction::triggered, this,
          [this] { ForwardAction([this] { model_.MenuDeleteSettingsClick(); }); });
  // The box and its inner line edit receive right clicks separately. Left out, the line edit would
  // open its own standard editing menu. The casts give the list one element type.
  for (QWidget* target :
       {static_cast<QWidget*>(&presets), static_cast<QWidget*>(presets.lineEdit())}) {
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point arrives in the coordinates of the widget that was clicked, so that same widget has
    // to map it to the screen. exec returns when the menu has closed.
    connect(target, &QWidget::customContextMenuRequested, this,
            [this, target](const QPoint& at) { settings_menu_->exec(target->mapToGlobal(at)); });
  }
}

// Lays out the left column of fields first, then the two groups at the right. The left column ends
// with the date field at 279 + 21 = 300, one pixel inside the area.
QWidget* TFormMain::BuildExtraPage(QWidget* pages, TabOrder& tab_order) {
  form::FormMain& f = model_.form();
  QWidget* page = NewSheet(pages, "TabSheetExtra");
  QWidget* s = SheetOf(page);
  Maker make{*this};

  make.Label(s, f.LabelSort, "LabelSort", {0, 0, 65, 13}, "Сортировка:");
  auto* sort = make.Combo(s, f.ComboBoxSort, "ComboBoxSort", {0, 16, 185, 21});
  auto* reverse = make.CheckBox(s, f.CheckBoxReverseSort, "CheckBoxReverseSort", {0, 38, 185, 17},
                                "Обратный порядок сортировки");
  make.Label(s, f.LabelPaths, "LabelPaths", {0, 59, 119, 13}, "Путь перед названием:");
  auto* paths = make.Combo(s, f.ComboBoxPaths, "ComboBoxPaths", {0, 75, 185, 21});
  make.Label(s, f.LabelQuotes, "LabelQuotes", {0, 102, 49, 13}, "Кавычки:");
  auto* quotes = make.Combo(s, f.ComboBoxQuotes, "ComboBoxQuotes", {56, 99, 129, 21});
  make.Label(s, f.LabelSizes, "LabelSizes", {0, 125, 47, 13}, "Размеры:");
  auto* sizes = make.Combo(s, f.ComboBoxSizes, "ComboBoxSizes", {56, 123, 129, 21});
  make.Label(s, f.LabelSizePrecision, "LabelSizePrecision", {0, 150, 116, 13},
             "Знаков после запятой:");
  auto* precision = make.Spin(s, f.EditSizePrecision, "EditSizePrecision", {128, 147, 57, 21});
  auto* hide_start = make.CheckBox(s, f.CheckBoxHideStartDir, "CheckBoxHideStartDir",
                                   {0, 172, 185, 17}, "Не выводить стартовую папку");
  auto* links_once = make.CheckBox(s, f.CheckBoxLinksOnce, "CheckBoxLinksOnce", {0, 188, 185, 17},
                                   "Жёсткие ссылки - один раз",
                                   "Файл с несколькими жёсткими ссылками входит в "
                                   "размеры папок один раз,\r\nгде встречен первым");
  auto* disk_usage = make.CheckBox(s, f.CheckBoxDiskUsage, "CheckBoxDiskUsage", {0, 204, 185, 17},
                                   "Размеры - место на диске",
                                   "Размер - занятое на диске место, а не длина данных\r\n"
                                   "(разреженные и сжатые файлы)");
  make.Label(s, f.LabelDirSizeSubstitute, "LabelDirSizeSubstitute", {0, 223, 138, 13},
             "Заменять размер папки на:");
  auto* substitute =
      make.Edit(s, f.EditDirSizeSubstitute, "EditDirSizeSubstitute", {0, 239, 185, 21});
  make.Label(s, f.LabelDateTimeFormat, "LabelDateTimeFormat", {0, 263, 140, 13},
             "Формат для даты/времени:");
  auto* date_time = make.Edit(s, f.EditDateTimeFormat, "EditDateTimeFormat", {0, 279, 185, 21});

  auto* info =
      make.Group(s, f.GroupBoxInfo, "GroupBoxInfo", {192, 0, 177, 109}, " Выводить информацию ");
  // The one control without a Maker method of its own, so it is placed and bound by hand. Its 70
  // pixels have room for five lines of 13, which take 65.
  auto* list = Place(new CheckListWidget(info), "CheckListBoxInfo", QRect(6, 16, 135, 70));
  make.keep(std::make_unique<CheckListBinding>(f.CheckListBoxInfo, *list, forward_));
  // The two arrow buttons line up with the list: this one starts at its top, 16, and the other
  // ends at 64 + 22 = 86, the list's lower edge. As they take no focus, the list keeps it while
  // lines are being moved.
  make.SpeedButton(info, f.SpeedButtonUp, "SpeedButtonUp", {146, 16, 23, 22}, "Up", QSize(14, 13),
                   false);
  make.SpeedButton(info, f.SpeedButtonDown, "SpeedButtonDown", {146, 64, 23, 22}, "Down",
                   QSize(14, 13), false);
  auto* headers = make.CheckBox(info, f.CheckBoxShowHeaders, "CheckBoxShowHeaders",
                                {9, 88, 160, 17}, "Строка с заголовками");

  auto* delimiter =
      make.Group(s, f.GroupBoxDelimiter, "GroupBoxDelimiter", {192, 109, 177, 59}, " Разделитель ");
  auto* semicolon = make.Radio(delimiter, f.RadioButtonSemicolon, "RadioButtonSemicolon",
                               {8, 16, 33, 17}, "\";\"");
  auto* comma =
      make.Radio(delimiter, f.RadioButtonComma, "RadioButtonComma", {8, 32, 33, 17}, "\",\"");
  auto* tab = make.Radio(delimiter, f.RadioButtonTabulation, "RadioButtonTabulation",
                         {48, 16, 97, 16}, "табуляция (#9)");
  auto* user = make.Radio(delimiter, f.RadioButtonUserDelimiter, "RadioButtonUserDelimiter",
                          {48, 32, 97, 16}, "произвольный:");
  auto* user_char =
      make.Edit(delimiter, f.EditUserDelimiter, "EditUserDelimiter", {150, 31, 19, 21});
  // The limit holds for typed, pasted and program-set text alike: QLineEdit cuts a longer text
  // down to its first character.
  user_char->setMaxLength(1);

  // Tab leaves the left column after the precision field, goes through both groups at the right
  // and then comes back for the check boxes and the last two edits. It is a chosen order, not the
  // order of creation.
  tab_order.insert(tab_order.end(), {sort, reverse, paths, quotes, sizes, precision->line(), list,
                                     headers, semicolon, comma, tab, user, user_char, hide_start,
                                     links_once, disk_usage, substitute, date_time});
  return page;
}

QWidget* TFormMain::BuildHtmlPage(QWidget* pages, TabOrder& tab_order) {
  form::FormMain& f = model_.form();
  QWidget* page = NewSheet(pages, "TabSheetHtml");
  QWidget* s = SheetOf(page);
  Maker make{*this};

  auto* title =
      make.Group(s, f.GroupBoxTitle, "GroupBoxTitle", {0, 0, 372, 65}, " Заголовок над таблицей ");
  auto* title_on = make.CheckBox(title, f.CheckBoxTitleText, "CheckBoxTitleText", {8, 18, 115, 17},
                                 "Текстовая строка:");
  auto* title_text = make.Edit(title, f.EditTitleText, "EditTitleText", {128, 16, 237, 21});
  auto* title_dir = make.CheckBox(title, f.CheckBoxTitleStartDir, "CheckBoxTitleStartDir",
                                  {8, 38, 115, 17}, "Стартовая папка");
  // Its x of 8 lines it up with the check boxes in the group above, which stand at 8 inside a
  // group that starts at 0.
  auto* catalog = make.CheckBox(s, f.CheckBoxHtmlCatalog, "CheckBoxHtmlCatalog", {8, 75, 364, 17},
                                "Каталог: свёрнутое дерево с поиском");
  make.Label(s, f.LabelStylesFile, "LabelStylesFile", {0, 263, 88, 13}, "Файл со стилями:");
  // The filter holds two pairs, and the CSS pair is selected at first because it stands first. The
  // pattern in brackets is just part of the description; the one after the bar does the filtering.
  auto* styles = make.Browse(
      s, f.EditStylesFile, "EditStylesFile", {0, 280, 372, 21},
      FileChooser("Выберите файл CSS для HTML", "CSS-файлы (*.css)|*.css|Все файлы (*.*)|*.*"),
      QStyle::SP_DialogOpenButton);

  tab_order.insert(tab_order.end(), {title_on, title_text, title_dir, catalog, styles->line()});
  return page;
}

QWidget* TFormMain::BuildExplorerPage(QWidget* pages, TabOrder& tab_order) {
  form::FormMain& f = model_.form();
  QWidget* page = NewSheet(pages, "TabSheetExplorer");
  QWidget* s = SheetOf(page);
  Maker make{*this};

  // No caption is given here: kCaption makes the binding take it from the control. At 85 with a
  // width of 201 the button leaves 86 at the right of the 372 wide area, so it stands in the
  // middle.
  auto* integrate = make.Button(s, f.ButtonIntegrate, "ButtonIntegrate", {85, 70, 201, 25},
                                ButtonBinding::kCaption);
  auto* remove =
      make.Button(s, f.ButtonRemove, "ButtonRemove", {85, 102, 201, 25}, ButtonBinding::kCaption);
  auto* warning = make.Label(s, f.LabelWarning, "LabelWarning", {9, 142, 353, 59},
                             "Внимание!\r\nДля интеграции с Проводником на Windows NT\r\n"
                             "необходимы администраторские права!");
  // Label may have widened the box to fit the text, which would put centred lines off the middle
  // of the page; this restores the size and has to follow the call to Label.
  warning->resize(353, 59);  // of fixed size
  warning->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  warning->setWordWrap(true);
  // A font set on the label itself takes precedence over the one inherited from the window.
  warning->setFont(WindowFont("MS Sans Serif", kWarningFontPixelHeight));
  QPalette red = warning->palette();
  // Set without a colour group, the colour applies to all of them, so the text stays red when the
  // label is disabled. The other colours are kept, as the palette is a copy of the label's own.
  red.setColor(QPalette::WindowText, Qt::red);
  warning->setPalette(red);

  tab_order.insert(tab_order.end(), {integrate, remove});
  return page;
}

// These buttons are children of the window, not of a page, so they stay visible on each tab and
// their boxes are in client coordinates. Gaps of 4 separate them: 4 + 133 = 137, next at 141, then
// 278 and 307, ending at 388 of 392.
void TFormMain::BuildBottomRow(TabOrder& tab_order) {
  form::FormMain& f = model_.form();
  Maker make{*this};
  // No glyph name is passed although kGlyph is set: the binding takes both icon and caption from
  // the control, so they can change while the program runs.
  auto* start = make.Button(this, f.ButtonStart, "ButtonStart", {4, 344, 133, 25},
                            ButtonBinding::kCaption | ButtonBinding::kGlyph);
  auto* open = make.Button(this, f.ButtonOpenResult, "ButtonOpenResult", {141, 344, 133, 25},
                           ButtonBinding::kCaption, "OpenResult",
                           "Открывает файл результата программой,\r\n"
                           "ассоциированной с расширением файла");
  // Shows its icon alone: kNothing keeps the binding from adding a caption, for which 25 pixels
  // would be too narrow.
  auto* help = make.Button(this, f.ButtonHelp, "ButtonHelp", {278, 344, 25, 25},
                           ButtonBinding::kNothing, "Help");
  // The null glyph only fills its place so that the hint can follow; the button has a caption and
  // no icon.
  auto* about =
      make.Button(this, f.ButtonAbout, "ButtonAbout", {307, 344, 81, 25}, ButtonBinding::kCaption,
                  nullptr, "Можно узнать информацию о программе и авторе");
  // Appended after all pages, so Tab reaches the start button from the last control of whichever
  // page is showing.
  tab_order.insert(tab_order.end(), {start, open, help, about});
}

}  // namespace kesh
