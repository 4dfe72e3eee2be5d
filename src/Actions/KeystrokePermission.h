// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <optional>

class ItemActionPrompts;
class KeystrokeSender;

// Whether the program may send key presses to other applications (here: the X server offers
// the XTest extension), and the alert that explains a paste that could not be sent, shown at
// most once every 8 seconds for the whole process. Main thread.
class KeystrokePermission {
 public:
  KeystrokePermission() = delete;

  static constexpr double kAlertThrottleSeconds = 8.0;
  static inline const QString kAlertMessage =
      QString::fromUtf8(QT_TRANSLATE_NOOP("KeystrokePermission", "Accessibility Access Required"));
  static inline const QString kAlertInformativeText = QString::fromUtf8(QT_TRANSLATE_NOOP(
      "KeystrokePermission",
      "Zelkora needs to send key presses (the XTest extension of the X server) to paste into "
      "other apps automatically. The item was copied to your clipboard, but the Ctrl+V key "
      "press could not be sent."));
  static inline const QString kAlertButton =
      QString::fromUtf8(QT_TRANSLATE_NOOP("KeystrokePermission", "OK"));

  // True when key presses can be sent. `promptIfNeeded` is carried into the log only: there is
  // no system prompt to show. `source` names the caller ("main-list", "main-list-fallback",
  // "quick-paste").
  static bool isTrusted(KeystrokeSender& sender, bool promptIfNeeded, const QString& source);
  // Shows the alert unless one was shown less than 8 seconds ago.
  static void showRequiredAlert(ItemActionPrompts& prompts, const QString& source);

  // Tests: forget the last alert.
  static void resetAlertThrottle();
};
