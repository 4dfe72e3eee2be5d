// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <optional>

#include "Base/ToastPresenter.h"

// The one toast of the program: what is shown, whether it is visible, and its automatic hide.
// Services post through the ToastPresenter interface; ToastContainer draws it. A newer toast
// replaces the one on screen; a loading toast stays until it is hidden or replaced. Timing goes
// through the shared Clock. Main thread only.
class ToastManager : public QObject, public ToastPresenter {
  Q_OBJECT
 public:
  // How long the hidden toast stays set for its slide-out.
  static constexpr int kClearDelayMs = 400;

  explicit ToastManager(QObject* parent = nullptr);

  void show(const ToastMessage& toast) override;
  void hide() override;

  const std::optional<ToastMessage>& currentToast() const { return m_currentToast; }
  bool isVisible() const { return m_isVisible; }

 signals:
  // After every change of the current toast or of its visibility.
  void changed();

 private:
  std::optional<ToastMessage> m_currentToast;
  bool m_isVisible = false;
  bool m_hideTimerArmed = false;
  // Moves with every show and every hide: a pending hide timer or clearing of an earlier
  // generation does nothing.
  quint64 m_generation = 0;
};
