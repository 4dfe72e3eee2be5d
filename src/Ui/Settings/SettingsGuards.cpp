// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/SettingsGuards.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <cstdio>

#include "Base/Settings.h"
#include "Base/SettingsDefaults.h"
#include "Base/UserDefaults.h"
#include "Categories/CategoryManager.h"
#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManager.h"
#include "Ui/Kit/TitleBarItemId.h"
#include "Ui/Root/ChromeItemOrder.h"
#include "Vault/AuthenticationManager.h"

namespace {

// Decides whether a settings change touches the password protection and holds such a change back
// until the password has been given. The predicates judge a key and the value about to be written;
// the two request functions take the write as a callback, `proceed`, and either run it or drop it,
// so they store nothing themselves. requestGateTurnOn stays silent when no authentication manager
// is installed, so cannotTurnOnGate has to be asked first if the user is to see a text.
// resetAllSettings asks for no password: its caller has to do that.
void print(const char* line) { DebugLog::console(QString::fromUtf8(line)); }

}  // namespace

namespace SettingsGuards {

bool isPasswordGateOn(const UserDefaults& defaults) {
  return Settings::requireAuthOnOpen.get(defaults) ||
         Settings::requireAuthToRevealPasswords.get(defaults);
}

// With both gates off nothing is protected and the answer is no. With either one on, writing false
// under a gate's key needs the password, whatever that key holds now: with only requireAuthOnOpen
// on, false under the other gate's key still asks.
bool needsPassword(const UserDefaults& defaults, const QString& key, const QVariant& value) {
  if (!isPasswordGateOn(defaults)) return false;
  if (key == Settings::requireAuthOnOpen.key() ||
      key == Settings::requireAuthToRevealPasswords.key())
    return !value.toBool();
  // Just the text "show" lowers the protection here; other values of this key pass without a
  // password.
  if (key == Settings::concealedClipboardBehavior.key())
    return value.toString() == QLatin1String("show");
  return false;
}

// The same test as turnsGateOn, plus the condition that no authentication manager is installed.
bool cannotTurnOnGate(const QString& key, const QVariant& value) {
  return (key == Settings::requireAuthOnOpen.key() ||
          key == Settings::requireAuthToRevealPasswords.key()) &&
         value.toBool() && !AuthenticationManager::hasShared();
}

QString gateUnavailableMessage() {
  return QCoreApplication::translate(
      "SettingsGuards",
      "Zelkora cannot ask for your password on this system yet, so this protection cannot be "
      "turned on: it would lock you out. The setting stays off.");
}

bool turnsGateOn(const QString& key, const QVariant& value) {
  return (key == Settings::requireAuthOnOpen.key() ||
          key == Settings::requireAuthToRevealPasswords.key()) &&
         value.toBool();
}

QString gateCannotCheckMessage(const QString& reason) {
  return QCoreApplication::translate(
             "SettingsGuards",
             "Zelkora could not check your password on this system, so this protection cannot "
             "be turned on: it would lock you out. The setting stays off.\n\nThe system said: "
             "%1.")
      .arg(reason);
}

void requestGateTurnOn(const QString& reason, QWidget* parent, std::function<void()> proceed) {
  if (!AuthenticationManager::hasShared()) return;
  // The answer may come after the window has closed. The QPointer is then null and the box opens
  // without a parent instead of using a deleted one.
  QPointer<QWidget> owner(parent);
  AuthenticationManager::shared().proveCanAuthenticate(
      reason, [owner, proceed](bool proven, const QString& reason) {
        if (proven) return proceed();
        // This `reason` is the callback's own parameter, the system's explanation, and not the
        // prompt text passed in above. Empty means the prompt was cancelled, so no box appears.
        if (reason.isEmpty()) return;
        print("[SettingsView] Password protection refused: the password cannot be checked");
        auto* box =
            new QMessageBox(QMessageBox::Warning,
                            QCoreApplication::translate("SettingsGuards", "Password Not Available"),
                            gateCannotCheckMessage(reason), QMessageBox::Ok, owner);
        box->setObjectName(QStringLiteral("gateRefusal"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
      });
}

QString unavailableMessage() {
  return QCoreApplication::translate(
      "SettingsGuards",
      "This change needs your password, and Zelkora cannot ask for it on this system yet. "
      "The setting stays as it is.");
}

void requestProtectedChange(const QString& reason, QWidget* parent, std::function<void()> proceed) {
  if (!isPasswordGateOn(UserDefaults::standard())) return proceed();
  if (!AuthenticationManager::hasShared()) {
    print("[SettingsView] Protected change refused: no authentication available");
    // The box is built within this call, so `parent` can be used directly. open() does not wait
    // for the user; WA_DeleteOnClose frees the box later, as nobody keeps a pointer to it.
    auto* box = new QMessageBox(QMessageBox::Warning,
                                QCoreApplication::translate("SettingsGuards", "Password Required"),
                                unavailableMessage(), QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return;
  }
  AuthenticationManager::shared().authenticate(reason, [proceed](bool authenticated) {
    if (authenticated) proceed();
  });
}

QStringList keysKeptByReset() {
  QStringList keys;
  // A flagged key for which find() has no entry is left out of the list.
  for (const QString& key : SettingsDefaults::keysWith(SettingsDefaults::kKeepOnReset))
    if (SettingsDefaults::find(key)) keys.append(key);
  return keys;
}

qint64 historyLimitAfterReset() {
  // Reads the default and not the stored value: a user limit of 500 does not change the result.
  return Settings::maxClipboardItems.defaultValue();
}

void resetAllSettings(UserDefaults& defaults, ClipboardManager* history) {
  print("[SettingsView] Resetting ALL settings to defaults");
  // Each setting of the table goes back to the default a first start has: its stored value goes
  // (the global hotkeys' switches and combinations, the numbered paste hotkeys' own ones included).
  for (const QString& key : SettingsDefaults::keysResetByResetAll())
    if (defaults.hasStoredValue(key)) defaults.remove(key);
  // The history takes its limits back as a first start gives them (it stores them, as it does
  // then); the confirmation said how many of the oldest unpinned items that deletes.
  if (history) {
    history->setUseTimeLimitInsteadOfCount(false);
    const auto period = HistoryModes::historyTimePeriodFromRawValue(
        Settings::historyTimePeriod.defaultValue());
    // A default that names no known period leaves the history's present period alone.
    if (period) history->setHistoryTimePeriod(*period);
    history->updateMaxItems(historyLimitAfterReset());
  }
  // The categories' marks were taken back above; the category manager, which holds them,
  // reads them again (and stores them as a first start does).
  (history ? history->categoryManager() : CategoryManager::shared()).readDisplaySettings();
  // These three saved orders are put back through their own types, apart from the key loop above.
  TitleBarItemIds::resetOrder(defaults);
  HeaderItems::resetOrder(defaults);
  FooterItems::resetOrder(defaults);
  print("[SettingsView] All settings reset to defaults");
}

}  // namespace SettingsGuards
