// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <functional>
#include <optional>

class QAbstractItemView;
class QWheelEvent;
class QWidget;
class QWindow;

// Which items of a list are on screen, and the bookkeeping of the list's scroll-to-item
// requests: a request for an item already on screen does not move the list.
class ScrollVisibilityTracker : public QObject {
  Q_OBJECT
 public:
  // An item counts as on screen when at least this share of its row is.
  static constexpr double kVisibleThreshold = 0.95;

  explicit ScrollVisibilityTracker(QObject* parent = nullptr);

  // Keeps `visibleIds` in step with `view` (scrolling, resizing, rows coming and going); the
  // ids are read from `idRole` of the view's model.
  void follow(QAbstractItemView* view, int idRole);
  // Recomputes the set now.
  void refresh();

  QSet<QUuid> visibleIds;
  std::optional<QUuid> lastScrolledToId;
  QDateTime lastScrollTime;  // invalid: never
  // A short tag telling trackers apart in logs.
  const QString instanceId;

  // A pending scroll, run after `delayMs` unless cancelled or replaced first.
  void scheduleScrollTask(int delayMs, std::function<void()> task);
  void cancelScrollTask();
  bool hasScrollTask() const { return m_hasScrollTask; }

 private:
  QPointer<QAbstractItemView> m_view;
  int m_idRole = 0;
  bool m_hasScrollTask = false;
  quint64 m_scrollTaskGeneration = 0;
};

// Scrolls `view` so that the item with `id` sits at `anchor` (a unit point: (0, 0) the item at
// the top left, (0.5, 0.5) centred, (1, 1) at the bottom right). False when the id is not listed.
bool scrollTo(QAbstractItemView* view, int idRole, const QUuid& id, const QPointF& anchor);

// A scroll phase change: `isScrolling` is true in every phase but the idle one. True when the
// flag changed.
bool updateIsScrolling(Qt::ScrollPhase oldPhase, Qt::ScrollPhase newPhase, bool& isScrolling);

// Reports scrolling by wheel or touchpad in the application: true at every wheel event, false
// once none came for a while (0.15 s after touchpad or other precise scrolling, 0.35 s after a
// mouse wheel). X11 delivers no scroll phases, so the end is a settle timer. With a target
// window set only that window's wheel events count. Events always pass on unchanged.
class ScrollWheelDetector : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPreciseEndMs = 150;
  static constexpr int kWheelEndMs = 350;

  explicit ScrollWheelDetector(QObject* parent = nullptr);
  ~ScrollWheelDetector() override;

  void setTargetWindow(QWidget* window) { m_targetWindow = window; }
  void setOnScrollStateChanged(std::function<void(bool)> callback) {
    m_onScrollStateChanged = std::move(callback);
  }
  // Starts watching (a second start does nothing).
  void startMonitoring();
  // Stops watching and drops a pending end; the target and the callback stay.
  void stopMonitoring();
  bool isMonitoring() const { return m_monitoring; }

  // Touchpads (and devices that report pixel deltas) scroll precisely.
  static bool hasPreciseDeltas(const QWheelEvent& event);
  // One wheel event for `window` (null when it has none).
  void handleScrollWheel(const QWheelEvent& event, QWindow* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void handleScrollEnd(quint64 generation);

  QPointer<QWidget> m_targetWindow;
  std::function<void(bool)> m_onScrollStateChanged;
  bool m_monitoring = false;
  quint64 m_endGeneration = 0;
};
