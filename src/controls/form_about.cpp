/*
 * Lays out the About window at fixed pixel positions and runs it modally. The constructor makes
 * the labels and the button once; ShowModal can then be called repeatedly, since closing only
 * hides the dialog. The button through accept(), and minimising through a reject() queued by
 * changeEvent, both end the event loop in which ShowModal waits.
 */
#include "controls/form_about.h"

#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <algorithm>

#include "controls/fonts.h"
#include "controls/glyphs.h"
#include "controls/kesh_buttons.h"
#include "controls/kesh_labels.h"
#include "controls/window_placement.h"

namespace kesh {

namespace {

constexpr int kClientWidth = 248;
constexpr int kClientHeight = 255;
constexpr const char* kAuthorName = "Команда KeshArborix";
constexpr const char* kAuthorPage = "http://kesharborix.example.org";
// Has no colon, so TKeshLinkLabel::Address puts the mailto: prefix in front of it; the page above
// carries its own scheme and is used as it stands.
constexpr const char* kAuthorAddress = "team@kesharborix.example.org";

void SetTextColour(QWidget& widget, const QColor& colour) {
  QPalette colours = widget.palette();
  colours.setColor(QPalette::WindowText, colour);
  widget.setPalette(colours);
}

// A label that keeps its box and centres its text in it.
template <class Label>
Label* FixedLabel(QWidget* parent, const char* name, const QString& text, const QRect& box) {
  auto* label = new Label(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setGeometry(box);
  return label;
}

// A label that takes the width of its text, centred under the given point of the window, and the
// height of the layout's box (that of its design text, the full height of the font's glyphs).
template <class Label>
Label* SizedLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                  int centre_x, int top, int height) {
  auto* label = new Label(text, parent);
  label->setObjectName(name);
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  // Must follow setFont, as the width has to be that of the text in this font.
  label->adjustSize();
  // A text 100 pixels wide centred at 124 starts at 124 - 50 = 74. The height grows past the
  // layout's box when the label needs more.
  label->setGeometry(centre_x - label->width() / 2, top, label->width(),
                     std::max(height, label->height()));
  return label;
}

}  // namespace

TFormAbout::TFormAbout(UrlOpener opener, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
  // Comes before the first WindowFont call, which asks the font database whether the family is
  // there and what it can draw.
  LoadWindowFonts();
  setObjectName("FormAbout");
  setWindowTitle("О программе");
  setFixedSize(kClientWidth, kClientHeight);
  setFont(WindowFont("MS Sans Serif", 11));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Button));
  setPalette(colours);
  setAutoFillBackground(true);

  auto* icon = new QLabel(this);
  icon->setObjectName("ImageProgIcon");
  icon->setGeometry(107, 8, 32, 32);
  icon->setPixmap(ProgramIcon().pixmap(32, 32));

  auto* name = FixedLabel<QLabel>(this, "LabelProgName", "KeshArborix", {8, 48, 233, 23});
  name->setFont(WindowFont("Times New Roman", 21, QFont::Serif));
  SetTextColour(*name, QColor(255, 0, 0));
  FixedLabel<QLabel>(this, "LabelProgVer", QString("Версия ") + KESH_VERSION, {8, 72, 233, 13});
  FixedLabel<TKeshLabel>(this, "LabelAuthor", "Написал сию программу:", {8, 96, 233, 13});
  auto* author = FixedLabel<TKeshLabel>(this, "LabelAuthorName", kAuthorName, {8, 112, 233, 16});
  author->setFont(WindowFont("MS Sans Serif", 15));
  SetTextColour(*author, QColor(0, 128, 0));

  const QFont link_font = WindowFont("MS Sans Serif", 13);
  FixedLabel<TKeshLabel>(this, "LabelAuthorPage", "Домашняя страничка автора:", {8, 136, 233, 13});
  auto* page = SizedLabel<TKeshUrlLabel>(this, "UrlLabelAuthorPage", kAuthorPage, link_font,
                                         kClientWidth / 2, 152, 16);
  page->SetGoToUrlOnClick(true);
  // Copied here because the mail label below still needs the opener; it is moved only at its last
  // use.
  page->SetOpener(opener);
  FixedLabel<TKeshLabel>(this, "LabelAuthorAddr", "E-Mail автора:", {8, 176, 233, 13});
  auto* mail = SizedLabel<TKeshMailLabel>(this, "MailLabelAuthorAddr", kAuthorAddress, link_font,
                                          kClientWidth / 2, 192, 16);
  mail->SetMailOnClick(true);
  mail->SetOpener(std::move(opener));

  auto* ok = new TKeshHiLightButton("OK", this);
  ok->setObjectName("ButtonOk");
  ok->setGeometry(86, 224, 75, 25);
  // TKeshHiLightButton turns this font bold under the pointer, so the face has to be chosen with
  // bold in mind.
  ok->setFont(WindowFont("MS Sans Serif", 11, QFont::SansSerif, FontWeights::kRegularAndBold));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TFormAbout::ButtonOkClick);
  ok->setFocus();
}

void TFormAbout::ShowModal() {
  if (const QWidget* owner = parentWidget()) CentreOn(*this, owner->window()->geometry());
  // A window closed by minimising can keep its minimised flag; without clearing it the next
  // showing would start minimised.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  exec();
}

void TFormAbout::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // The reject is queued so that the dialog closes after Qt has finished with this state change.
  // The visibility test leaves out changes that come while the window is hidden.
  if (event->type() == QEvent::WindowStateChange && isMinimized() && isVisible())
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void TFormAbout::ButtonOkClick() { accept(); }

}  // namespace kesh
