// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions/KeystrokePermission.h"

#include "Actions/ItemActionPrompts.h"
#include "Actions/ItemActionTrace.h"
#include "Base/Clock.h"
#include "Diagnostics/DebugLogger.h"
#include "Platform/KeystrokeSender.h"

#include <QCoreApplication>

namespace {
std::optional<QDateTime> g_lastAlertDate;
}

bool KeystrokePermission::isTrusted(KeystrokeSender& sender, bool promptIfNeeded,
                                    const QString& source) {
  const bool trusted = sender.isAvailable();
  const QString values = QStringLiteral("source=") + source + QStringLiteral(" prompt=") +
                         ItemActionTrace::boolText(promptIfNeeded) + QStringLiteral(" trusted=") +
                         ItemActionTrace::boolText(trusted);
  DebugLogger::logPaste(QStringLiteral("Accessibility trust check ") + values,
                        trusted ? DebugLogger::LogLevel::info : DebugLogger::LogLevel::warning);
  ItemActionTrace::trace("AX", [&] { return QStringLiteral("trustCheck ") + values; });
  return trusted;
}

void KeystrokePermission::showRequiredAlert(ItemActionPrompts& prompts, const QString& source) {
  const QDateTime now = Clock::shared().now();
  if (g_lastAlertDate && double(g_lastAlertDate->msecsTo(now)) / 1000.0 < kAlertThrottleSeconds) {
    DebugLogger::logPaste(
        QStringLiteral("Accessibility permission alert throttled source=") + source,
        DebugLogger::LogLevel::debug);
    return;
  }
  g_lastAlertDate = now;
  DebugLogger::logPaste(QStringLiteral("Showing Accessibility permission alert source=") + source,
                        DebugLogger::LogLevel::warning);
  ItemActionPrompts::Alert alert;
  alert.style = ItemActionPrompts::Alert::Style::warning;
  alert.message =
      QCoreApplication::translate("KeystrokePermission", kAlertMessage.toUtf8().constData());
  alert.informativeText = QCoreApplication::translate("KeystrokePermission",
                                                      kAlertInformativeText.toUtf8().constData());
  alert.buttons = {
      QCoreApplication::translate("KeystrokePermission", kAlertButton.toUtf8().constData())};
  prompts.showAlert(alert);
}

void KeystrokePermission::resetAlertThrottle() { g_lastAlertDate.reset(); }
