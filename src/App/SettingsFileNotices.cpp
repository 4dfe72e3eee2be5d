// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/SettingsFileNotices.h"

#include <QCoreApplication>

#include "Base/UserDefaults.h"

namespace {

// Turns failures of the settings store into messages handed to the caller's callback. The
// constructor first reports what has already gone wrong, then listens for later changes in saving.
// One flag links the two steps, so that a stretch of failing saves gives one message.
void tellUnreadable(const UserDefaults& defaults, const SettingsFileNotices::Notify& notify) {
  const QString kept = defaults.keptAsideName();
  notify(QCoreApplication::translate("SettingsFileNotices", "Settings Could Not Be Read"),
         kept.isEmpty()
             ? QCoreApplication::translate(
                   "SettingsFileNotices",
                   "Zelkora could not read its settings file and started with the default "
                   "settings. The file was left in place: no settings are saved over it until it "
                   "can be read or is removed.")
             : QCoreApplication::translate(
                   "SettingsFileNotices",
                   "Zelkora could not read its settings file and started with the default "
                   "settings. The file was kept in the settings folder as %1.")
                   .arg(kept));
}

void tellNotSaved(const SettingsFileNotices::Notify& notify) {
  notify(QCoreApplication::translate("SettingsFileNotices", "Settings Are Not Being Saved"),
         QCoreApplication::translate(
             "SettingsFileNotices",
             "Zelkora could not write its settings file. Your changes stay in use while Zelkora "
             "runs and are written with the next change once the file can be written."));
}

}  // namespace

SettingsFileNotices::SettingsFileNotices(UserDefaults& defaults, Notify notify, QObject* parent)
    : QObject(parent) {
  // Runs `notify` before the constructor returns, so the callback must already be usable by then.
  if (defaults.firstReadFailed()) tellUnreadable(defaults, notify);
  // A file that could not be kept aside refuses every write: its notice says so already.
  bool told = defaults.firstReadFailed() && defaults.keptAsideName().isEmpty();
  if (defaults.savingFails() && !told) {
    tellNotSaved(notify);
    told = true;
  }
  // `notify` is moved only here, after its last direct use above. The lambda is mutable because it
  // keeps its own copy of `told` between signals; with `this` as context the connection ends with
  // this object.
  connect(&defaults, &UserDefaults::savingFailsChanged, this,
          [notify = std::move(notify), told](bool failing) mutable {
            // A success arms the notice again: failing, failing, working, failing gives two
            // notices when `told` starts false.
            if (!failing) {
              told = false;
              return;
            }
            if (told) return;
            told = true;
            tellNotSaved(notify);
          });
}
