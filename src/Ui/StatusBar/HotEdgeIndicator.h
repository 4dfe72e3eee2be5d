// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <memory>
#include <optional>

#include "Ui/StatusBar/HistoryWindowHost.h"
#include "Ui/StatusBar/HotEdgeGeometry.h"

class PointerWatcher;
class QWidget;
class UserDefaults;
class HotEdgeIndicatorPanel;

// The hot-edge indicator: a small pill marking the edge the docked window reveals from. While
// the window is hidden it sits on the screen edge, while it is shown beside the window's inner
// edge; a click on it or near it toggles the window and hovering near it brightens it. Shown only
// with both the indicator and hot-edge reveal on and the window docked to an edge. Main thread.
class HotEdgeIndicator : public QObject {
  Q_OBJECT
 public:
  // The pill's look: fill (white) and border (black) opacity, and how long the change to it
  // takes.
  struct Look {
    double fillAlpha;
    double borderAlpha;
    int durationMs;
  };
  static Look look(bool hovered);

  HotEdgeIndicator(HistoryWindowHost& host, EdgeRevealState& state, PointerWatcher& watcher,
                   UserDefaults& defaults, QObject* parent = nullptr);
  ~HotEdgeIndicator() override;

  // Shows, places or removes the pill for the current settings; `treatAsHidden` places it on the
  // screen edge even while the window still counts as visible (a hide that is ending).
  void update(bool treatAsHidden);
  // Places the pill beside the visible window.
  void positionBesideWindow();
  // Orders the pill out and ends its click and hover watch.
  void hide();
  // A click at `point` (the geometry kernel's coordinates): toggles the window when it is on or
  // near the pill.
  void clicked(const QPointF& point);

  // The pill's window (null before the first placement), whether it is on screen, its frame in
  // the geometry kernel's coordinates, and whether it shows the hovered look.
  QWidget* panel() const;
  bool isShown() const;
  std::optional<QRectF> frame() const;
  bool isHovered() const { return m_hovered; }
  // Where a click or hover counts (see HotEdgeGeometry::indicatorHitArea).
  std::optional<QRectF> hitArea() const;

  // Called when a click starts hiding a window (a revealed window's exit watch ends).
  std::function<void()> onHideStarted;

 private:
  void installMonitors();
  void removeMonitors();
  void setFrame(const QRectF& frame);
  void hoverTest();
  void setHovered(bool hovered);
  QPointF pointer() const;

  HistoryWindowHost& m_host;
  EdgeRevealState& m_state;
  PointerWatcher& m_watcher;
  UserDefaults& m_defaults;
  std::unique_ptr<HotEdgeIndicatorPanel> m_panel;
  std::optional<QRectF> m_frame;
  std::optional<HotEdgeGeometry::DockEdge> m_edge;
  bool m_monitorsInstalled = false;
  bool m_hovered = false;
};
