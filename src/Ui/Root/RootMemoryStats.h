// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include "Ui/Kit/MemoryStatsOverlay.h"

class QWidget;

// The memory statistics badge over the history list, while "showMemoryStatsOverlay" is on:
// centred over the list column, 8 from its sides at most and 4 above the footer, placed again
// whenever the column, the footer or the badge itself changes size or place.
class RootMemoryStats : public QObject {
  Q_OBJECT
 public:
  static constexpr int kInset = 8;
  static constexpr int kBottomGap = 4;

  RootMemoryStats(QWidget* listColumn, QWidget* footer);

  // Shows or removes the badge as the setting says.
  void apply();
  MemoryStatsOverlay* overlay() const { return m_overlay; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void place();

  QWidget* m_column;
  QWidget* m_footer;
  QPointer<MemoryStatsOverlay> m_overlay;
};
