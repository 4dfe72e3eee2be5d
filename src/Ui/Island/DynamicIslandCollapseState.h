// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

// The handshake between the close and the island view: the close asks for a collapse and hands
// over what to do once the island has shrunk back into the notch; the view runs the collapse
// and reports back. One per controller; every island container of it watches the same object.
class DynamicIslandCollapseState : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  static constexpr double closeAnimationResponse = 0.35;
  static constexpr double closeAnimationDamping = 0.9;

  bool shouldCollapse() const { return m_shouldCollapse; }

  // Stores `completion` (replacing an earlier one) and asks for the collapse.
  void triggerCollapse(std::function<void()> completion);
  // Runs and drops the stored completion; shouldCollapse stays true.
  void completeCollapse();
  // Before a new island is built: no collapse asked, no completion.
  void reset();

 signals:
  void shouldCollapseChanged(bool shouldCollapse);

 private:
  void setShouldCollapse(bool value);

  bool m_shouldCollapse = false;
  std::function<void()> m_onCollapseComplete;
};
