// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class HistoryFeed;

// The program's icon in the system tray with its menu. Made by the launch sequence; the
// application shell hands it the history and the actions of its menu (an empty action leaves
// its entry disabled). A left click posts "ToggleClipboardHistoryWindow".
class StatusItem {
 public:
  struct Actions {
    HistoryFeed* history = nullptr;
    std::function<void()> quit;
    std::function<void()> showWelcome;
    std::function<void()> showWhatsNew;
    std::function<void()> showAbout;
    std::function<void()> checkForUpdates;
    std::function<void()> rateApp;
    // The Settings window, given where the tray icon is (if the tray says).
    std::function<void(std::optional<QRect> statusIconFrame)> openSettings;
    // The view modes of the history window.
    std::function<void()> switchToListView;
    std::function<void()> switchToStudioView;
    std::function<void()> openCollectionView;
    // Starts a screen text capture.
    std::function<void()> showScreenTextCapture;
    // The paste stack panel: opens it (or brings it to the front), and whether it is shown.
    std::function<void()> showPasteStackWindow;
    std::function<bool()> isPasteStackWindowVisible;
  };

  virtual ~StatusItem() = default;
  // The copy animation: "spin", "flyUp", "blink" or "pulse" (anything else spins).
  virtual void animateCopy(const QString& style) = 0;
  // Removes the icon and its menu.
  virtual void cleanup() = 0;
  // Where the icon is on screen (Qt's global coordinates), none when the tray does not say.
  virtual std::optional<QRect> buttonFrame() const { return std::nullopt; }
};

// The tray icon of the desktop (XEmbed or StatusNotifierItem host). Null, with `error` set, when
// the desktop offers no tray.
std::unique_ptr<StatusItem> makeTrayStatusItem(StatusItem::Actions actions, QString* error);
