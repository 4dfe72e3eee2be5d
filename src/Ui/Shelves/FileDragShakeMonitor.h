// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"

class PointerWatcher;

// The shake of a left-button drag: three horizontal strokes (two reversals, each stroke at
// least 4 points) reaching 10 points from where the drag began, within 0.7 s of the press.
// Times are seconds of a monotonic clock. Only drags that begin in the file manager count.
class ShakeDetector {
 public:
  static constexpr double shakeTimeWindow = 0.7;
  static constexpr int minDirectionChanges = 2;
  static constexpr double minDirectionDelta = 4.0;
  static constexpr double minPeakAmplitude = 10.0;

  void mouseDown(bool inFileManager, QPointF at, double now);
  // True when this move completes a shake; tracking then ends until the next press.
  bool mouseDragged(bool inFileManager, QPointF at, double now);
  void mouseUp() { reset(); }

  bool isTracking() const { return m_isTracking; }
  int directionChanges() const { return m_directionChanges; }

 private:
  void reset();

  bool m_isTracking = false;
  double m_startTime = 0;
  QPointF m_startPoint;
  QPointF m_lastPoint;
  double m_lastDirection = 0;
  int m_directionChanges = 0;
  double m_maxDelta = 0;
};

// Shaking a drag of files out of the file manager opens the cut-out copy preview pinned, holding the
// dragged files as one file item. The files are read from the drag itself (on X11 the
// "XdndSelection" as text/uri-list), not from the file manager's window. The copy preview is reached
// through `Target`, so that the monitor lives below the copy preview's folder.
class FileDragShakeMonitor : public QObject {
  Q_OBJECT
 public:
  static constexpr double triggerCooldown = 1.0;

  // The copy preview controller as the monitor uses it; `isAvailable` false: the controller is
  // gone and a shake does nothing.
  struct Target {
    std::function<bool()> isAvailable;
    std::function<bool()> isPinned;
    std::function<void()> setPendingPinOnOpen;
    // Opens the copy preview with `items` (none, or the one file item) and the files as fallback,
    // also when there is nothing to show, and keeps no earlier shelf preview.
    std::function<void(const QList<ClipboardItemPtr>& items, const QList<QUrl>& fallbackURLs)>
        showCopyPreviewWindow;
  };

  struct Services {
    // The pointer across the desktop (not owned); null: nothing is watched.
    PointerWatcher* pointer = nullptr;
    // The identifier of the application in front when it is a file manager, else none.
    std::function<std::optional<QString>()> frontmostFileManager;
    // Reads the files being dragged; `done` runs later on the main thread (not after
    // `context` is gone) with the files, or none.
    std::function<void(QObject* context, std::function<void(QList<QUrl>)> done)> readDraggedFiles;
    // Seconds of a monotonic clock; empty: the system's.
    std::function<double()> uptime;
  };

  FileDragShakeMonitor(Target target, Services services, QObject* parent = nullptr);
  ~FileDragShakeMonitor() override;

  // Starts watching left-button drags outside this program; again while watching does nothing.
  void start();
  void stop();

  // The pointer events (public for tests).
  void handleMouseDown(QPointF at);
  void handleMouseDragged(QPointF at);
  void handleMouseUp();

  const ShakeDetector& detector() const { return m_detector; }

  // The URLs of a text/uri-list (lines separated by CR LF or LF; "#" lines are comments).
  static QList<QUrl> parseUriList(const QString& text);

  // The item handed to the copy preview for the dragged files.
  static ClipboardItemPtr fileItem(const QList<QUrl>& urls, const QString& sourceApplication);

 private:
  double now() const;
  bool inFileManager() const;
  void handleShake();
  void showShelf(const QList<QUrl>& urls, const QString& sourceApplication);

  Target m_target;
  Services m_services;
  ShakeDetector m_detector;
  bool m_started = false;
  bool m_leftDown = false;
  double m_lastTriggerTime = -1e9;
  QList<QMetaObject::Connection> m_connections;
};
