#pragma once

#include <QString>
#include <functional>
#include <memory>

class ClipboardManager;

// The program's icon in the system tray with its menu. Made by the launch sequence; the
// application shell hands it the history and the actions of its menu (an empty action leaves
// its entry disabled). A left click posts "ToggleClipboardHistoryWindow".
class StatusItem {
 public:
  struct Actions {
    ClipboardManager* history = nullptr;
    std::function<void()> quit;
    std::function<void()> showWelcome;
    std::function<void()> showWhatsNew;
  };

  virtual ~StatusItem() = default;
  // The copy animation: "spin", "flyUp", "blink" or "pulse" (anything else spins).
  virtual void animateCopy(const QString& style) = 0;
  // Removes the icon and its menu.
  virtual void cleanup() = 0;
};

// The tray icon of the desktop (XEmbed or StatusNotifierItem host). Null, with `error` set, when
// the desktop offers no tray.
std::unique_ptr<StatusItem> makeTrayStatusItem(StatusItem::Actions actions, QString* error);
