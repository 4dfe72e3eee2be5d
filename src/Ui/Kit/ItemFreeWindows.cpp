// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/ItemFreeWindows.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

namespace {

constexpr const char* kItemFree = "zelkoraItemFreeWindow";

}  // namespace

namespace ItemFreeWindows {

void declare(QWidget* window) {
  if (window) window->setProperty(kItemFree, true);
}

bool isDeclared(const QWidget* window) {
  return window && window->property(kItemFree).toBool();
}

void closeUndeclared() {
  QToolTip::hideText();
  QList<QPointer<QWidget>> closing;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || isDeclared(window)) continue;
    // Tooltips went above; the desktop is no window of the program's.
    const Qt::WindowType type = window->windowType();
    if (type == Qt::ToolTip || type == Qt::Desktop) continue;
    closing.append(window);
  }
  // A window's close may close or delete another of the list: each is looked at as it comes.
  for (const QPointer<QWidget>& window : closing) {
    if (!window || !window->isVisible()) continue;
    window->close();
    if (window && window->isVisible()) window->hide();
  }
}

}  // namespace ItemFreeWindows
