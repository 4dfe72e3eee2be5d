// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Welcome/WelcomeFlow.h"

#include <cstdio>

#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

WelcomeFlow::WelcomeFlow(QObject* parent)
    : QObject(parent), m_shouldShow(!Settings::hasSeenWelcomeScreen.get()) {}

WelcomeFlow& WelcomeFlow::shared() {
  static WelcomeFlow* flow = new WelcomeFlow;
  return *flow;
}

void WelcomeFlow::setStep(Step step) {
  if (m_step == step) return;
  m_step = step;
  emit stepChanged(step);
}

void WelcomeFlow::nextStep() {
  const int at = static_cast<int>(m_step);
  if (at + 1 >= kStepCount) return;
  NotificationCenter::defaultCenter().post(QStringLiteral("com.brellow.Zelkora.closeStatusBarPopover"));
  setStep(static_cast<Step>(at + 1));
}

void WelcomeFlow::previousStep() {
  const int at = static_cast<int>(m_step);
  if (at == 0) return;
  setStep(static_cast<Step>(at - 1));
}

void WelcomeFlow::markWelcomeAsShown() {
  Log::debug(LogType::ui, "[WelcomeViewModel] markWelcomeAsShown() called");
  Settings::hasSeenWelcomeScreen.set(true);
  m_shouldShow = false;
  m_fromHelpCenter = false;
  Log::debug(LogType::ui, "[WelcomeViewModel] Posting closeWelcomeScreen notification");
  NotificationCenter::defaultCenter().post(kCloseNotification);
  Log::debug(LogType::ui, "[WelcomeViewModel] closeWelcomeScreen notification posted");
}

void WelcomeFlow::showWelcomeScreen(bool fromHelpCenter) {
  DebugLog::console(
      QString::asprintf("[welcome][WelcomeViewModel] showWelcomeScreen called (fromHelpCenter: %s)",
                        fromHelpCenter ? "true" : "false"));
  m_fromHelpCenter = fromHelpCenter;
  setStep(Step::welcome);
  m_shouldShow = true;
  if (fromHelpCenter) return;
  QPointer<WelcomeFlow> self(this);
  Dispatch::mainAsyncAfter(kFollowUpMs, this, [self] {
    if (self && self->m_step == Step::welcome && self->m_shouldShow) self->markWelcomeAsShown();
  });
}
