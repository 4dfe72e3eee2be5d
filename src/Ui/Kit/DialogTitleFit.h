// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QWidget;

// Keeps the titles of the program's dialogs whole: a message box or dialog about to show that is
// narrower than its title (with the frame's buttons beside it) is widened to fit, so that the
// window manager does not cut the title ("Include C… ed Items?"). Installed once on the
// application by the interface's services; applies to every dialog.
class DialogTitleFit : public QObject {
  Q_OBJECT
 public:
  explicit DialogTitleFit(QObject* parent = nullptr);
  ~DialogTitleFit() override;

  // The width a window needs for its title in a frame's title bar (buttons included).
  static int widthForTitle(const QString& title);
  // Widens `dialog` to widthForTitle of its title when it is narrower.
  static void fit(QWidget* dialog);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
