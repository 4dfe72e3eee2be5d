// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

// The handshake between the close and the copy preview view: the close asks for a collapse and hands
// over what to do once the copy preview has shrunk back into the cut-out; the view runs the collapse
// and reports back. One per controller; every copy preview container of it watches the same object.
class CopyPreviewCollapseState : public QObject {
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
  // Before a new copy preview is built: no collapse asked, no completion.
  void reset();

 signals:
  void shouldCollapseChanged(bool shouldCollapse);

 private:
  void setShouldCollapse(bool value);

  bool m_shouldCollapse = false;
  std::function<void()> m_onCollapseComplete;
};
