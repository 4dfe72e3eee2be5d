// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QMouseEvent;
class QWidget;

// Turns the mouse events of one view into what the view acts on: a single click (at once, or
// held back until the double-click interval has passed when double clicks mean something and
// the single click must give way to them), a double click, a click on a title-bar button, and the start of a drag once the pointer moved
// far enough with the button down. Delays go through the shared Clock.
class ClickRouter : public QObject {
  Q_OBJECT
 public:
  struct Settings {
    // Whether a double click has an action of its own; then single clicks wait for the
    // double-click interval.
    bool doubleClickEnabled = true;
    int doubleClickIntervalMs = 400;
    int dragDistance = 10;
    // With double clicks on: whether a single click waits for the interval (and is dropped
    // when a second click follows). When false the first click is reported at once and a
    // second click within the interval is reported as a double click beside it.
    bool singleWaitsForDouble = true;
  };
  // The title-bar button under a point (a view's own numbering), or -1.
  using ButtonHitTest = std::function<int(const QPoint&)>;

  ClickRouter(QWidget* view, Settings settings, QObject* parent = nullptr);

  void setSettings(const Settings& settings) { m_settings = settings; }
  void setButtonHitTest(ButtonHitTest hitTest) { m_hitTest = std::move(hitTest); }
  // How far the pointer had moved from the press when the last drag started.
  double dragStartDistance() const { return m_dragStartDistance; }
  // A drag that started within a short distance and that nothing took counts as the click it
  // nearly was, with the single- and double-click rules of a release at `position`.
  void clickAfterShortDrag(const QPoint& position, Qt::KeyboardModifiers modifiers);

 signals:
  void singleClicked(const QPoint& position, Qt::KeyboardModifiers modifiers);
  void doubleClicked(const QPoint& position, Qt::KeyboardModifiers modifiers);
  void titleBarButtonClicked(int button);
  void dragStarted(const QPoint& pressPosition);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void press(QMouseEvent* event);
  void move(QMouseEvent* event);
  void release(QMouseEvent* event);
  // `source` names what decided the click in the click trace ("mouseUp", "dragEndedNoDrop").
  void click(const QPoint& position, Qt::KeyboardModifiers modifiers, const char* source);

  QWidget* m_view;
  Settings m_settings;
  ButtonHitTest m_hitTest;
  bool m_pressed = false;
  bool m_dragging = false;
  int m_pressedButton = -1;
  QPoint m_pressPosition;
  bool m_pendingSingle = false;
  // A first click was reported at once and a second one would make it a double click.
  bool m_awaitingSecond = false;
  qint64 m_lastReleaseMs = -1;
  QPoint m_lastReleasePosition;
  quint64 m_generation = 0;
  double m_dragStartDistance = 0;
};
