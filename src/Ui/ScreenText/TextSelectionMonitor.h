// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class PointerWatcher;
class PrimarySelection;

// Watches the left mouse button across the desktop and decides when the user has just finished
// selecting text in another application: after a drag of at least three motion events or after a
// double click, unless the application in front is excluded. It confirms the selection by
// reading the text the application offers as the desktop's selection (X11 PRIMARY) — no copy
// shortcut is sent to it — and only when an application took that selection since the previous
// press ended, so that a drag that selects nothing (moving a window, a rubber band over icons)
// does not bring back an older selection. Then it reports the pointer's position and the text.
// Presses in this program's own windows are not seen (the pointer watcher filters them).
// Main thread.
class TextSelectionMonitor : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDragEventThreshold = 3;
  // From the qualifying release to the look at the selection.
  static constexpr int kTriggerDelayMs = 50;
  // Two presses this close in space (pixels, each way) and time count as one double click.
  static constexpr int kDoubleClickDistance = 4;

  struct Services {
    // Not owned; both must outlive the monitor or be null (then nothing is watched).
    PointerWatcher* pointer = nullptr;
    PrimarySelection* selection = nullptr;
    // The bundle identifier of the application in front; empty: none known.
    std::function<std::optional<QString>()> frontmostBundleIdentifier;
    // The longest time between the two presses of a double click; empty: the desktop's.
    std::function<int()> doubleClickIntervalMs;
  };

  explicit TextSelectionMonitor(Services services, QObject* parent = nullptr);
  ~TextSelectionMonitor() override;

  // Called with the pointer's position (Qt's global coordinates) when a selection was confirmed,
  // and the selected text, trimmed.
  std::function<void(QPointF point, QString text)> onTextSelectionComplete;

  // Starts following the pointer; nothing when it already does. False when there is no pointer
  // watcher or it reports nothing.
  bool startMonitoring();
  void stopMonitoring();
  bool isMonitoring() const { return m_monitoring; }

  // Applications in front of which presses are ignored: this program itself.
  QSet<QString> excludedBundleIdentifiers;

  // The press being followed, for tests.
  bool isTracking() const { return m_isTracking; }

 private:
  void handleMouseDown(QPointF position);
  void handleMouseDragged(int motions);
  void handleMouseUp();
  void handleSelectionTrigger(quint64 changesBefore);
  bool frontmostIsExcluded() const;
  void resetPressState();
  quint64 selectionChanges() const;

  Services m_services;
  bool m_monitoring = false;
  QList<QMetaObject::Connection> m_connections;
  bool m_isTracking = false;
  qint64 m_dragEventCount = 0;
  bool m_isDoubleClick = false;
  // The last press, for the click count.
  qint64 m_lastPressMs = 0;
  QPointF m_lastPressPosition;
  int m_clickCount = 0;
  // Counts presses, so that a look scheduled at a release knows whether a new press began.
  quint64 m_pressSerial = 0;
  // The selection's change count when the previous press ended (settled a moment after it).
  quint64 m_changesAtLastRelease = 0;
};
