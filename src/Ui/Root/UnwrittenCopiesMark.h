// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class HistorySavePipeline;
class QLabel;

// The history window's mark while copies wait in memory because the store cannot be written
// (a full disk): a warning line along the window's bottom, named for a screen reader, gone once
// the copies are written.
class UnwrittenCopiesMark : public QWidget {
  Q_OBJECT
 public:
  // Shows what `saves` holds now (null: nothing waits); its owner passes on every later change
  // (the history's unwrittenCopiesChanged) to update.
  explicit UnwrittenCopiesMark(const HistorySavePipeline* saves, QWidget* parent = nullptr);

  // What the mark and the notification say for the store's reason.
  static QString text(const QString& reason);

  void update(bool waiting, const QString& reason);

 private:
  QLabel* m_icon;
  QLabel* m_text;
};
