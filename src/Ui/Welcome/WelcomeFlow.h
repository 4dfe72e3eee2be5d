// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include "Base/Settings.h"

// Where the user is in the first-run welcome, whether it is wanted, and the one fact that
// outlives it: whether the user has been through it ("hasSeenWelcomeScreen"). One instance for
// the process. Main thread.
class WelcomeFlow : public QObject {
  Q_OBJECT
 public:
  // The pages in their order.
  enum class Step { welcome, openWindowDemo, quickPaste, listStyle, startAtLogin, cloudSync, ready };
  static constexpr int kStepCount = 7;
  // A first-launch welcome left on its first page this long is taken as seen.
  static constexpr int kFollowUpMs = 30000;
  static inline const QString kCloseNotification =
      QStringLiteral("com.brellow.Zelkora.closeWelcomeScreen");

  explicit WelcomeFlow(QObject* parent = nullptr);

  static WelcomeFlow& shared();

  Step currentStep() const { return m_step; }
  bool shouldShowWelcome() const { return m_shouldShow; }

  // One page on; nothing on the last. Each step on asks the status item to close its popover.
  void nextStep();
  // One page back; nothing on the first.
  void previousStep();
  // Ends the flow: stores the seen flag and asks for the window to be closed.
  void markWelcomeAsShown();
  // (Re)starts the flow on its first page. A start that is not the user's own request ends by
  // itself after kFollowUpMs when it is still on its first page.
  void showWelcomeScreen(bool fromHelpCenter);

 signals:
  void stepChanged(WelcomeFlow::Step step);

 private:
  void setStep(Step step);

  Step m_step = Step::welcome;
  bool m_shouldShow = false;
  bool m_fromHelpCenter = false;
};
