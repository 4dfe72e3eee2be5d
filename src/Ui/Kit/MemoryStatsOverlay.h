// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

// A small badge of the process's memory, refreshed every second while it is shown: the resident
// size ("rss:"), the footprint ("fp:", the private dirty and swapped-out memory; the resident size
// when that cannot be read) and the thumbnail cache's count and byte cost ("thumbs:"), each byte
// figure in 1024-based units. A troubleshooting aid behind the setting Settings::showMemoryStatsOverlay.
class MemoryStatsOverlay : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kRefreshMs = 1000;

  // Where the figures come from (every source is read at each refresh).
  struct Sources {
    std::function<std::optional<qint64>()> residentBytes;   // nullopt: could not be read
    std::function<std::optional<qint64>()> footprintBytes;  // nullopt: could not be read
    std::function<qint64()> thumbnailCount;
    std::function<qint64()> thumbnailCostBytes;
  };
  // This process (/proc/self/statm and /proc/self/smaps_rollup) and the shared thumbnail cache.
  static Sources processSources();

  explicit MemoryStatsOverlay(QWidget* parent = nullptr, Sources sources = processSources());

  // The resident size in /proc/<pid>/statm text (its second field, in pages).
  static std::optional<qint64> residentBytesFromStatm(const QByteArray& statm, qint64 pageSize);
  // Private_Dirty plus Swap of /proc/<pid>/smaps_rollup text.
  static std::optional<qint64> footprintBytesFromSmapsRollup(const QByteArray& rollup);

  QString residentText() const;
  QString footprintText() const;
  QString thumbnailsText() const;
  // When the figures were last read.
  QDateTime tick() const { return m_tick; }

  // Reads every figure again.
  void refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void scheduleRefresh();

  Sources m_sources;
  QDateTime m_tick;
  bool m_refreshing = false;
  quint64 m_generation = 0;
  QLabel* m_resident = nullptr;
  QLabel* m_footprint = nullptr;
  QLabel* m_thumbnails = nullptr;
};
