// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <memory>

#include "Platform/Linux/Wayland/WaylandSession.h"
#include "Platform/PrimarySelection.h"

// The primary selection of a Wayland session through the compositor's clipboard-manager
// protocol: the text selected in any window, Wayland or X11, read on the session's thread
// (an owner that does not answer within WaylandSession::kAnswerTimeoutMs gives nothing, a text
// beyond kMaxPrimaryBytes too). Main thread.
class WaylandPrimarySelection : public PrimarySelection {
 public:
  // `session` offers the primary selection.
  explicit WaylandPrimarySelection(std::shared_ptr<WaylandSession> session);

  void readText(QObject* context, Done done) override;
  quint64 changeCount() override;

 private:
  std::shared_ptr<WaylandSession> m_session;
};
