#pragma once

#include <QString>
#include <functional>
#include <memory>

// The program's icon in the system tray with its menu. Made by the launch sequence; the
// application shell hands it the actions of its menu.
class StatusItem {
 public:
  struct Actions {
    std::function<void()> toggleHistory;
    std::function<void()> quit;
  };

  virtual ~StatusItem() = default;
  // The copy animation: "spin", "flyUp", "blink" or "pulse".
  virtual void animateCopy(const QString& style) = 0;
  // Removes the icon and its menu.
  virtual void cleanup() = 0;
};

// The tray icon of the desktop (XEmbed or StatusNotifierItem host). Null, with `error` set, when
// the desktop offers no tray.
std::unique_ptr<StatusItem> makeTrayStatusItem(StatusItem::Actions actions, QString* error);
