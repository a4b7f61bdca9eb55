// Text labels that report the pointer entering and leaving them (see hover_aware.h), and two
// that look and act like links: a web address and a mail address.
#pragma once

#include <QLabel>
#include <QMouseEvent>
#include <string>
#include <utility>

#include "controls/hover_aware.h"
#include "controls/notify_event.h"

namespace kesh {

// A label with the two pointer events and a click event (a left button pressed and released
// over the label); it changes nothing on its own.
class TKeshLabel : public THoverAware<QLabel> {
  Q_OBJECT

 public:
  explicit TKeshLabel(const QString& caption, QWidget* parent = nullptr);

  const NotifyEvent& OnClick() const { return FOnClick; }
  void SetOnClick(NotifyEvent handler) { FOnClick = std::move(handler); }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  NotifyEvent FOnClick;
  bool FPressed = false;  // the left button went down over the label
};

// A blue label that underlines itself and shows the hand cursor while the pointer is over it,
// and opens its caption as an address when clicked: the caption as it is when it holds a colon
// anywhere, else the scheme prefix followed by the caption.
class TKeshLinkLabel : public TKeshLabel {
  Q_OBJECT

 public:
  TKeshLinkLabel(const QString& caption, std::string prefix, QWidget* parent);

  // Where clicked addresses go; without one a click opens nothing.
  void SetOpener(UrlOpener opener) { FOpener = std::move(opener); }
  // The address a click opens.
  std::string Address() const;

 protected:
  void BeforeFirstPaint() override;
  // Whether a click opens the address; the subclasses publish it under their own names.
  bool OpenOnClick() const { return FOpenOnClick; }
  void SetOpenOnClick(bool value) { FOpenOnClick = value; }

 private:
  void MouseEnter(QWidget* sender);
  void MouseLeave(QWidget* sender);
  void Click(QWidget* sender);

  std::string FPrefix;
  bool FOpenOnClick = true;
  UrlOpener FOpener;
  NotifyEvent FPrevOnClick;
  NotifyEvent FPrevOnMouseEnter;
  NotifyEvent FPrevOnMouseLeave;
};

// A link to a web page: a caption without a colon gets "http://" in front.
class TKeshUrlLabel : public TKeshLinkLabel {
  Q_OBJECT

 public:
  explicit TKeshUrlLabel(const QString& caption, QWidget* parent = nullptr);

  bool GoToUrlOnClick() const { return OpenOnClick(); }
  void SetGoToUrlOnClick(bool value) { SetOpenOnClick(value); }
};

// A link to a mail address: a caption without a colon gets "mailto:" in front.
class TKeshMailLabel : public TKeshLinkLabel {
  Q_OBJECT

 public:
  explicit TKeshMailLabel(const QString& caption, QWidget* parent = nullptr);

  bool MailOnClick() const { return OpenOnClick(); }
  void SetMailOnClick(bool value) { SetOpenOnClick(value); }
};

}  // namespace kesh
