// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

#include "Base/ProcessWideInstance.h"

// What the item actions show or hand to the desktop: the status item's popover and the history
// window, alerts, the save panel, desktop notifications and opening links and files with their
// default applications. The windowed program installs an implementation backed by its views;
// tests use MemoryItemActionPrompts. Main thread.
// shared(): the process-wide one (not owned; set at start-up or by a test).
class ItemActionPrompts : public ProcessWideInstance<ItemActionPrompts> {
 public:
  struct Alert {
    enum class Style { informational, warning, critical };
    Style style = Style::warning;
    QString message;
    QString informativeText;
    QStringList buttons;  // the first one is the default
    // The button that Escape and the window's close button answer with; -1: the last one.
    int escapeButton = -1;
  };

  struct SavePanel {
    QString suggestedName;
    // Type identifiers the chosen name may carry ("public.plain-text", "public.png", ...); any
    // type when empty.
    QStringList allowedTypes;
    bool allowsOtherFileTypes = false;
    bool canCreateDirectories = true;
    bool showsTagField = true;
  };
  // The chosen path, or nothing when the user cancelled.
  using SavePanelCompletion = std::function<void(const std::optional<QString>& path)>;

  virtual ~ItemActionPrompts() = default;

  virtual void closePopover() = 0;
  virtual int visibleHistoryWindowCount() = 0;
  // Hides the docked history window when one is visible; the popover is not affected.
  virtual void hideVisibleHistoryWindow() = 0;
  // Brings the program forward and shows the alert modally; returns the index of the chosen
  // button, or -1 when it was closed otherwise.
  virtual int showAlert(const Alert& alert) = 0;
  // A desktop notification with the default sound.
  virtual void deliverNotification(const QString& title, const QString& body) = 0;
  // Shows a free-standing save panel; `completion` runs on the main thread when it closes.
  virtual void showSavePanel(const SavePanel& panel, SavePanelCompletion completion) = 0;
  // Opens a link or a file with its default application; false when that failed.
  virtual bool openUrl(const QUrl& url) = 0;
};
