// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/WidgetPrompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Runs `box` modally above other windows; the index of the pressed button. Escape and the
// window's close button press `escapeButton` (the last button when it is out of range).
int runModal(QMessageBox& box, const QStringList& buttons, int escapeButton) {
  // Runs parallel to `buttons`, so a position here is the index that is returned. With three
  // buttons, an escapeButton of 1 picks the second, while -1 or 5 picks the third.
  QList<QAbstractButton*> made;
  for (int i = 0; i < buttons.size(); ++i) {
    // All buttons share one role, so the answer is found by the button object, not by its role.
    QPushButton* button = box.addButton(buttons.at(i), QMessageBox::AcceptRole);
    made.append(button);
    if (i == 0) box.setDefaultButton(button);
  }
  // Without any labels the box still gets an Ok button to close it with. That button is not in
  // `made`, so the result is then -1.
  if (made.isEmpty())
    box.setEscapeButton(box.addButton(QMessageBox::Ok));
  else
    box.setEscapeButton(made.at(escapeButton >= 0 && escapeButton < made.size()
                                    ? escapeButton
                                    : made.size() - 1));
  // Changing a window flag hides a widget that is already shown, so this comes before show.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.show();
  // Raising and activating must come before exec, which returns only when the box is closed.
  box.raise();
  box.activateWindow();
  box.exec();
  return int(made.indexOf(box.clickedButton()));
}

}  // namespace

CrashReportPrompts::Answer WidgetAlerts::showAlert(const Alert& alert) {
  QMessageBox box;
  box.setWindowTitle(QStringLiteral("Zelkora"));
  // Markup in the message is shown as typed instead of being rendered.
  box.setTextFormat(Qt::PlainText);
  box.setText(alert.message);
  box.setInformativeText(alert.informativeText);
  QCheckBox* checkbox = nullptr;
  if (!alert.checkboxTitle.isEmpty()) {
    checkbox = new QCheckBox(alert.checkboxTitle, &box);
    box.setCheckBox(checkbox);
    if (!alert.checkboxNote.isEmpty()) checkbox->setToolTip(alert.checkboxNote);
  }
  Answer answer;
  answer.buttonIndex = runModal(box, alert.buttons, alert.escapeButton);
  // Read while the box, which owns the checkbox, still exists. Without a checkbox the answer is
  // false.
  answer.checkboxChecked = checkbox && checkbox->isChecked();
  return answer;
}

WidgetItemActionPrompts::WidgetItemActionPrompts(std::function<QWidget*()> historyWindow)
    : m_historyWindow(std::move(historyWindow)) {}

int WidgetItemActionPrompts::visibleHistoryWindowCount() {
  // The window is asked for on each call and not kept, so it may be created or replaced in
  // between. With no function or no window the count is 0.
  QWidget* window = m_historyWindow ? m_historyWindow() : nullptr;
  return window && window->isVisible() ? 1 : 0;
}

void WidgetItemActionPrompts::hideVisibleHistoryWindow() {
  if (QWidget* window = m_historyWindow ? m_historyWindow() : nullptr) window->hide();
}

int WidgetItemActionPrompts::showAlert(const Alert& alert) {
  QMessageBox box;
  box.setWindowTitle(QStringLiteral("Zelkora"));
  box.setTextFormat(Qt::PlainText);
  box.setText(alert.message);
  box.setInformativeText(alert.informativeText);
  switch (alert.style) {
    case Alert::Style::informational:
      box.setIcon(QMessageBox::Information);
      break;
    case Alert::Style::warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case Alert::Style::critical:
      box.setIcon(QMessageBox::Critical);
      break;
  }
  return runModal(box, alert.buttons, alert.escapeButton);
}

void WidgetItemActionPrompts::deliverNotification(const QString& title, const QString& body) {
  // With an empty callback a failed delivery goes unreported.
  deliverNotification(title, body, {});
}

void WidgetItemActionPrompts::deliverNotification(const QString& title, const QString& body,
                                                  std::function<void()> undelivered) {
  QDBusMessage message = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  // The program's icon and desktop entry: the desktop shows whose notification it is and files it
  // under the program's notification settings.
  QVariantMap hints;
  hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
  hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("com.brellow.Zelkora"));
  // D-Bus derives the signature from the C++ types, so the order and the explicit uint and int
  // matter. The 0 means that no earlier notification is replaced; -1 leaves the display time to
  // the desktop.
  message << QStringLiteral("Zelkora") << uint(0) << QStringLiteral("zelkora") << title << body
          << QStringList() << hints << int(-1);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    // Without a session bus the callback runs at once, before this method returns; after a failed
    // call it runs later, from the event loop.
    if (undelivered) undelivered();
    return;
  }
  const QDBusPendingCall call = bus.asyncCall(message, 5000);
  // The message has been sent by now; the watcher is needed only when somebody wants to hear of a
  // failure.
  if (!undelivered) return;
  // Has no parent and does not refer to this object, so it can outlive it. It deletes itself once
  // the reply, an error or the 5000 ms timeout has arrived.
  auto* watcher = new QDBusPendingCallWatcher(call);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [undelivered = std::move(undelivered)](QDBusPendingCallWatcher* done) {
                     if (done->isError()) undelivered();
                     done->deleteLater();
                   });
}

void WidgetItemActionPrompts::showMessageWindow(const QString& title, const QString& body) {
  auto* box = new QMessageBox(QMessageBox::Information, title, body, QMessageBox::Ok);
  // The method returns while the box is still open, so the box frees itself when it is closed.
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowTitle(title);
  box->setWindowModality(Qt::NonModal);
  box->setTextInteractionFlags(Qt::TextSelectableByMouse);
  box->show();
  box->raise();
  box->activateWindow();
}

void WidgetItemActionPrompts::showSavePanel(const SavePanel& panel,
                                            SavePanelCompletion completion) {
  auto* dialog =
      new QFileDialog(nullptr, QCoreApplication::translate("WidgetItemActionPrompts", "Save"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->selectFile(panel.suggestedName);
  // finished comes after both saving and cancelling, so the completion also hears of a cancel, as
  // an empty optional. The chosen path is read here, while the dialog still exists.
  QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, completion](int result) {
    std::optional<QString> path;
    if (result == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
      path = dialog->selectedFiles().first();
    if (completion) completion(path);
  });
  // Does not wait: the caller goes on before the completion has run.
  dialog->open();
}

bool WidgetItemActionPrompts::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }
