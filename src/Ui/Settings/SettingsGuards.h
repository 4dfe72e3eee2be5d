// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class ClipboardManager;
class QWidget;
class UserDefaults;

// Changes of the settings window that lower the protection of the history while a password gate
// (Settings::requireAuthOnOpen, Settings::requireAuthToRevealPasswords) is on: they need the user's
// password first, asked through the installed AuthenticationManager. While none is installed, such
// a change is refused with a message that says why. Main thread.
namespace SettingsGuards {

bool isPasswordGateOn(const UserDefaults& defaults);
// Whether writing `value` under `key` needs the password: turning a gate off, or showing
// password-manager content as plain items.
bool needsPassword(const UserDefaults& defaults, const QString& key, const QVariant& value);
// Whether writing `value` under `key` turns a gate on while nothing can ask for the password
// (the gate would then keep the user out for good), and the text of that refusal.
bool cannotTurnOnGate(const QString& key, const QVariant& value);
QString gateUnavailableMessage();
// Whether writing `value` under `key` turns a gate on.
bool turnsGateOn(const QString& key, const QVariant& value);
// Turning a gate on: the user types their password first, which proves that the system can
// check it; `proceed` runs after the right one. When the system cannot check it (no "zelkora"
// PAM service, an account without a password, ...) a message box on `parent` says so with the
// system's reason and the setting stays off; a cancelled prompt changes nothing.
void requestGateTurnOn(const QString& reason, QWidget* parent, std::function<void()> proceed);
QString gateCannotCheckMessage(const QString& reason);
// The text of the refusal while the program cannot ask for the password.
QString unavailableMessage();
// Runs `proceed` at once when no gate is on; otherwise after a successful authentication with
// `reason`. A refusal (no authentication manager, or a failed authentication) runs nothing;
// without a manager a message box on `parent` says why.
void requestProtectedChange(const QString& reason, QWidget* parent, std::function<void()> proceed);

// "Reset all": every setting of the settings table, the global hotkeys and the saved title bar,
// header and footer orders go back to what a first start has, except the user's sync choices,
// the storage folder and the ignored applications. The history takes its first start's limits
// back (30 items), which deletes its oldest unpinned items beyond them.
QStringList keysKeptByReset();
// The number of items the history keeps after a reset.
qint64 historyLimitAfterReset();
void resetAllSettings(UserDefaults& defaults, ClipboardManager* history);

}  // namespace SettingsGuards
