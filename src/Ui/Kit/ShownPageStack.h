// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStackedWidget>

// A stack of pages whose accessible tree holds the page on show alone. (A plain stack lists
// every page to a screen reader, the hidden ones with the places they had when they last
// showed: a hidden list's rows would be read, and found, where nothing is.)
class ShownPageStack : public QStackedWidget {
  Q_OBJECT
 public:
  explicit ShownPageStack(QWidget* parent = nullptr);
};
