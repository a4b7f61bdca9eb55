// The event handlers of the own controls: a handler is told which control raised the event.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace kesh {

// Empty when no handler is assigned.
using NotifyEvent = std::function<void(QWidget* sender)>;

// Calls the handler with the sender when one is assigned.
inline void CallHandler(const NotifyEvent& handler, QWidget* sender) {
  if (handler) handler(sender);
}

// Opens a web or mail address with the desktop's browser or mail program.
using UrlOpener = std::function<void(const std::string& address)>;

}  // namespace kesh
