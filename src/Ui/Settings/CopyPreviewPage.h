// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QUrl>

#include "Ui/Settings/SettingsPage.h"

class QPushButton;
class SteppedSlider;

// The Copy Preview page of the Settings window: whether a preview shows after each copy, opening
// it by hovering over the top edge, the shelf on shake, the text preview, its size and hiding it
// by itself. A button shows a test preview of the program's icon without touching the clipboard.
// It talks to the preview only through the settings and the default notification centre.
// Main thread.
class CopyPreviewPage : public SettingsPage {
  Q_OBJECT
 public:
  explicit CopyPreviewPage(QWidget* parent = nullptr);

  // The five places the preview window can take ("topRight", ...); anything else is repaired to
  // "topRight" when the page is shown.
  static const QStringList& windowPositions();
  // The file the test preview shows: the program's icon, written once to the cache folder.
  // Empty when it cannot be written.
  static QUrl testFileUrl();

  // Shows the test preview (after closing the tray's popover).
  void runTestPreview();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void prepareOnAppear();
  void closeAllPreviewWindows();
  void handleStackSizeChange(double size);

  bool m_isPreviewVisible = false;
  QPushButton* m_testButton = nullptr;
  SteppedSlider* m_sizeSlider = nullptr;
};
