// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/GeneralPage.h"

#include "Base/Settings.h"
#include "Ui/About/AboutWindow.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QProgressDialog>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

#include "Actions/KeystrokePermission.h"
#include "Base/CountText.h"
#include "Base/LocalizedStrings.h"
#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "Items/AppNotifications.h"
#include "Language/LanguageModelServer.h"
#include "Platform/KeystrokeSender.h"
#include "Platform/SoundPlayer.h"
#include "Store/SettingsSyncManager.h"
#include "Ui/Settings/AppearanceSection.h"
#include "Ui/Settings/LayoutControls.h"
#include "Ui/Settings/SettingsComponents.h"
#include "Ui/Settings/SettingsGuards.h"
#include "Ui/Settings/StatusIconOptions.h"
#include "Ui/Settings/StoreLocation.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/WindowPin.h"
#include "Ui/StatusBar/StatusIcon.h"

using LayoutControls::showWhile;

namespace {

// Builds the general settings page as a column of titled groups, made by the build methods the
// constructor calls, and binds their controls to Settings. Plain switches, pickers and numbers
// need nothing more; some paths go further. The history limit goes through ClipboardManager and
// asks before it deletes items, a remote language-model address is stored only once confirmed,
// protection settings pass through passwordGuard, and a reset asks twice. Rows that depend on
// other settings are shown and hidden by showWhile. kUnlimited is the item limit that stands for
// no limit.
constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();

UserDefaults& defaults() { return UserDefaults::standard(); }
// For titles looked up by a key such as "settings.section.sound"; tr, used for the rest, takes the
// English text itself as its source.
QString text(const char* key) { return LocalizedStrings::localized(QLatin1String(key)); }

// The question before a lower limit deletes older items. Its delete button (`addRemoveButton`)
// runs `onRemove`, and the question stays, "Deleting…" with nothing pressable, until the erase is
// on disk; then it closes. One the store did not take keeps it open with the reason (the items
// are back in the history then, and the button tries again).
class LimitQuestion : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  // The owner sets this before the box opens; while it is empty, the delete button does nothing.
  // The function must see to it that trimmed gets called, because that answer alone makes the
  // buttons pressable again.
  std::function<void(ClipboardManager::EraseDone trimmed)> onRemove;

  // Passing nullptr as the slot cuts all links from this button's click to the button box. The
  // other buttons keep theirs, so Cancel closes the question in the ordinary way.
  void addRemoveButton(const QString& title) {
    QPushButton* remove = addButton(title, QMessageBox::DestructiveRole);
    // Not the box's own close on a click: it closes once the erase is answered.
    if (auto* buttonBox = findChild<QDialogButtonBox*>())
      QObject::disconnect(remove, &QAbstractButton::clicked, buttonBox, nullptr);
    QObject::connect(remove, &QAbstractButton::clicked, this, [this] { startRemove(); });
  }
  // Swallows each attempt to close while an erase runs. For the same reason the flag has to be
  // cleared before startRemove's answer calls done, or a successful erase would leave the box
  // open.
  void done(int result) override {
    if (!m_deleting) QMessageBox::done(result);
  }
  // QDialog turns a closed window into a reject, so this way out needs the same guard as done.
  void reject() override {
    if (!m_deleting) QMessageBox::reject();
  }

 private:
  // Locks the box, hands the erase to onRemove and returns. The rest happens in the callback,
  // which may come much later or, if the erase is answered at once, before onRemove returns; the
  // lock and the text are therefore set first.
  void startRemove() {
    if (m_deleting || !onRemove) return;
    setDeleting(true);
    setInformativeText(QCoreApplication::translate("GeneralPage", "Deleting…"));
    // The box can be destroyed, for example together with its parent window, before the store
    // answers; the callback then finds a null pointer and does nothing.
    QPointer<LimitQuestion> self(this);
    onRemove([self](ClipboardManager::EraseResult result) {
      if (!self) return;
      // Must come before the switch: done is ignored while m_deleting is set, and after the other
      // answers the user needs pressable buttons to try again or to leave.
      self->setDeleting(false);
      using Result = ClipboardManager::EraseResult;
      switch (result) {
        case Result::stored:
          return self->done(QDialog::Accepted);
        // The question stays open and its button still works, so a second click starts the same
        // erase again.
        case Result::kept:
          return self->setInformativeText(QCoreApplication::translate(
              "GeneralPage",
              "Not deleted: the store could not take the deletion; the items are kept"));
        case Result::waiting:
          return self->setInformativeText(QCoreApplication::translate(
              "GeneralPage",
              "Not deleted from the store yet: it is not open; the items are gone from the "
              "history and are erased from the store once it opens"));
        // Leaves the switch for the message below it; the other three cases return from inside.
        case Result::traces:
          break;
      }
      self->setInformativeText(QCoreApplication::translate(
          "GeneralPage",
          "Not fully deleted: the items are gone from the history, but the store still holds "
          "traces of them (a copy in its log or their link previews)"));
    });
  }
  // Disables Cancel as well as the delete button, since an erase that has begun cannot be called
  // back from here.
  void setDeleting(bool deleting) {
    m_deleting = deleting;
    for (QAbstractButton* button : buttons()) button->setEnabled(!deleting);
  }
  // True from the click on the delete button until the erase is answered. startRemove, done and
  // reject each check it.
  bool m_deleting = false;
};

using SettingsControls::makeNumber;
using SettingsControls::makePicker;
using SettingsControls::makeSwitch;

// What the password prompt of a protection's control says it is asked for ("Type your password
// to ..."): each names what it protects, the whole history or only the concealed passwords.
struct GuardReasons {
  // Used when the new value turns a gate on.
  QString turnOn;
  // Used for other changes that need the password, such as turning a gate off.
  QString change;
};

// The guard of the controls that lower the history's protection.
SettingsControls::Guard passwordGuard(const QString& key, GuardReasons reasons, QWidget* parent) {
  // Decides what happens before a new value is taken. The setting changes only if apply runs: at
  // once when no password is needed, or after the password request handed apply. On a path that
  // does not call it, the old value stands.
  return [key, reasons, parent](const QVariant& newValue, std::function<void()> apply) {
    // Checked first, because there is no point in asking for a password the system has no way to
    // check. The message box is the whole answer: apply is not called.
    if (SettingsGuards::cannotTurnOnGate(key, newValue)) {
      auto* box =
          new QMessageBox(QMessageBox::Warning,
                          QCoreApplication::translate("GeneralPage", "Password Not Available"),
                          SettingsGuards::gateUnavailableMessage(), QMessageBox::Ok, parent);
      box->setAttribute(Qt::WA_DeleteOnClose);
      box->open();
      return;
    }
    // A gate is turned on only once the password was checked: a gate the system cannot open
    // would keep the user out.
    if (SettingsGuards::turnsGateOn(key, newValue))
      return SettingsGuards::requestGateTurnOn(reasons.turnOn, parent, apply);
    // This test comes after the gate tests, so it sees only changes that do not turn a gate on. It
    // gets the stored defaults as well as the new value, since whether a change lowers the
    // protection depends on both.
    if (!SettingsGuards::needsPassword(defaults(), key, newValue)) return apply();
    SettingsGuards::requestProtectedChange(reasons.change, parent, apply);
  };
}

// The first part of each pair is the value that is stored, the second the text that is shown. The
// stored names must stay untranslated, or the choice would be lost with a change of language;
// playPreview also compares with "Custom".
QList<QPair<QString, QString>> copySoundOptions() {
  const QList<QPair<QString, QString>> options = {
      {QStringLiteral("Purr"), QCoreApplication::translate("GeneralPage", "Purr")},
      {QStringLiteral("Tink"), QCoreApplication::translate("GeneralPage", "Tink")},
      {QStringLiteral("Pop"), QCoreApplication::translate("GeneralPage", "Pop")},
      {QStringLiteral("Glass"), QCoreApplication::translate("GeneralPage", "Glass")},
      {QStringLiteral("Blow"), QCoreApplication::translate("GeneralPage", "Blow")},
      {QStringLiteral("Bottle"), QCoreApplication::translate("GeneralPage", "Bottle")},
      {QStringLiteral("Frog"), QCoreApplication::translate("GeneralPage", "Frog")},
      {QStringLiteral("Hero"), QCoreApplication::translate("GeneralPage", "Hero")},
      {QStringLiteral("Morse"), QCoreApplication::translate("GeneralPage", "Morse")},
      {QStringLiteral("Ping"), QCoreApplication::translate("GeneralPage", "Ping")},
      {QStringLiteral("Sosumi"), QCoreApplication::translate("GeneralPage", "Sosumi")},
      {QStringLiteral("Submarine"), QCoreApplication::translate("GeneralPage", "Submarine")},
      {QStringLiteral("Custom"), QCoreApplication::translate("GeneralPage", "Custom File")},
  };
  return options;
}

// The history-limit field: a number typed below its least value is not taken, and the field
// says why instead of going back to its value without a word.
class LimitSpinBox : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;
  // May stay empty; fixup then behaves like the base class. It is called from a const method, so
  // it must not count on changing the field.
  std::function<void()> onBelowMinimum;

 protected:
  // Qt calls this when editing ends with text that the validator does not accept as final. If the
  // minimum were 10, a typed 5 would call onBelowMinimum, while an empty field or mere letters
  // would go to the base class without a message.
  void fixup(QString& input) const override {
    bool number = false;
    // Read with the field's own locale, so the digits and separators that the field displays are
    // understood here too.
    const int typed = locale().toInt(input.trimmed(), &number);
    if (number && typed < minimum() && onBelowMinimum) onBelowMinimum();
    QSpinBox::fixup(input);
  }
};

// Plays the stored choice at the stored volume, so a caller must have written its settings before
// calling. Without a player nothing happens, and a custom file that no longer passes its check is
// passed over in silence.
void playPreview() {
  SoundPlayer* player = SoundPlayer::shared();
  if (!player) return;
  const float volume = float(Settings::copySoundVolume.get());
  const QString name = Settings::copySound.get();
  if (name == QLatin1String("Custom")) {
    const QString path = Settings::customCopySoundPath.get();
    // checkSoundFile returns the text of a problem, so an empty result means that the file can be
    // played.
    if (SoundPlayer::checkSoundFile(path).isEmpty()) player->playFile(path, volume);
    return;
  }
  // The stored name is one of the list above and has to be mapped to a name of the desktop's sound
  // theme first.
  player->playNamed(SoundPlayer::themeSoundName(name), volume);
}

}  // namespace

// history may be null: the page is then built in full, the limit controls show the unlimited
// state, and the methods that would change the history return early. buildProgram and
// checkForUpdates may be empty too, which leaves out the lines that need them.
GeneralPage::GeneralPage(ClipboardManager* history, QWidget* parent,
                         const QString& buildProgram, std::function<void()> checkForUpdates)
    : SettingsPage(parent),
      m_history(history),
      m_buildProgram(buildProgram),
      m_checkForUpdates(std::move(checkForUpdates)) {
  setObjectName(QStringLiteral("settingsGeneralPage"));
  m_column = new QVBoxLayout(this);
  m_column->setContentsMargins(16, 16, 16, 16);
  m_column->setSpacing(20);
  // The order of these calls is the order of the groups on the page. buildBehavior also creates
  // m_loginFailure, which the observer registered below uses without a check, so it has to run
  // before that registration.
  buildBehavior();
  buildAppearance();
  buildPrivacy();
  buildWindowPosition();
  buildHotEdges();
  buildSound();
  buildStatusIcon();
  buildAdvanced();
  buildReset();
  m_column->addStretch(1);
  // The start at login reports a failure of the desktop's autostart record here.
  NotificationCenter::defaultCenter().addObserver(
      QStringLiteral("startAtLoginFailed"), this, [this](const Notification& notification) {
        // The label was made empty and hidden; the first failure fills and shows it, and a later
        // one replaces the text.
        m_loginFailure->setText(
            tr("Start at login could not be changed: %1")
                .arg(notification.userInfo.value(QStringLiteral("error")).toString()));
        m_loginFailure->show();
      });
}

// Lists the titles in page order, leaving out groups that are hidden on purpose. The test is
// isHidden and not isVisible, because isVisible is false for every group as long as the page
// itself is not on screen.
QStringList GeneralPage::groupTitles() const {
  QStringList titles;
  for (SettingsGroupBox* group : m_groups)
    if (!group->isHidden()) titles.append(group->title());
  return titles;
}

// Passes the anchor on to the appearance section; the rest of the page has no rows to unfold here.
void GeneralPage::revealRow(const QString& anchorId) {
  if (m_appearance) m_appearance->revealRow(anchorId);
}

// ---- Appearance --------------------------------------------------------------------------------

void GeneralPage::buildAppearance() {
  auto* group = new SettingsGroupBox(text("settings.section.appearance"), this);
  m_groups.append(group);
  m_column->addWidget(group);
  // The section makes its own rows; registering them below lets the page find them by anchor like
  // the rows it builds itself.
  m_appearance = new AppearanceSection(group);
  group->addRow(m_appearance);
  for (auto it = m_appearance->rows().begin(); it != m_appearance->rows().end(); ++it)
    registerRow(it.key(), it.value());
}

// ---- Behavior ----------------------------------------------------------------------------------

void GeneralPage::buildBehavior() {
  auto* group = new SettingsGroupBox(text("settings.section.behavior"), this);
  m_groups.append(group);
  m_column->addWidget(group);

  // Each pair holds the stored word and its translated text, here and in the other pickers. Code
  // elsewhere on the page compares with the stored word, so renaming one changes behaviour and
  // strands values already stored.
  auto* single = makePicker(Settings::singleClickAction,
                            {{QStringLiteral("select"), tr("Select")},
                             {QStringLiteral("copy"), tr("Copy")},
                             {QStringLiteral("paste"), tr("Paste")}},
                            tr("Single-Click Action"), group);
  addRow(group, Settings::singleClickAction.key(), tr("Single-Click Action"),
         tr("What happens when you click a clipboard item"), single);
  group->addDivider();
  auto* dbl = makePicker(Settings::doubleClickAction,
                         {{QStringLiteral("disabled"), tr("Disabled")},
                          {QStringLiteral("copy"), tr("Copy")},
                          {QStringLiteral("paste"), tr("Paste")}},
                         tr("Double-Click Action"), group);
  addRow(group, Settings::doubleClickAction.key(), tr("Double-Click Action"),
         tr("Configure what double-clicking a clipboard item does"), dbl);
  // Pasting types Ctrl+V into the other program: say so when this display cannot do that.
  for (QComboBox* picker : {single, dbl})
    connect(picker, &QComboBox::activated, this, [this, picker](int index) {
      // Runs on a pick by the user, not when the box is refreshed from the setting, and only
      // "paste" needs key presses. The choice is kept in any case; the box just explains what will
      // happen.
      if (picker->itemData(index).toString() != QLatin1String("paste")) return;
      // With no shared sender there is nothing to ask, and a trusted one needs no message; both
      // end here.
      if (!KeystrokeSender::hasShared() ||
          KeystrokePermission::isTrusted(KeystrokeSender::shared(), false, QStringLiteral("settings")))
        return;
      auto* box = new QMessageBox(QMessageBox::Information, KeystrokePermission::kAlertMessage,
                                  tr("Zelkora cannot send key presses on this display "
                                     "(the X server lacks the XTest extension): a "
                                     "click will copy the item, and you paste it "
                                     "yourself."),
                                  QMessageBox::Ok, window());
      box->setAttribute(Qt::WA_DeleteOnClose);
      box->open();
    });
  group->addDivider();
  buildHistoryLimit(group);
  group->addDivider();

  // The wrapper widget exists so that the switch can be aligned to the right inside the space of
  // its row.
  auto* login = new QWidget(group);
  auto* loginColumn = new QVBoxLayout(login);
  loginColumn->setContentsMargins(0, 0, 0, 0);
  loginColumn->addWidget(makeSwitch(Settings::startAtLogin, tr("Start at Login"), login), 0,
                         Qt::AlignRight);
  addRow(group, Settings::startAtLogin.key(), tr("Start at Login"),
         tr("Open Zelkora when you log in to the desktop"), login);
  if (!m_buildProgram.isEmpty())
    group->addHelpText(
        tr("Zelkora runs from a build folder: at login it starts %1.").arg(m_buildProgram));
  // An empty help line, kept as a member so that the constructor's observer can put the reason of
  // a failure right below the switch.
  m_loginFailure = group->addHelpText(QString());
  m_loginFailure->setForegroundRole(QPalette::Text);
  m_loginFailure->hide();
  group->addDivider();
  // Packaged copies are updated by the system, so they get one explaining line; the switches for
  // update checks and beta versions and the button exist only in the other branch.
  if (AboutWindow::isInstalledFromPackage(QCoreApplication::applicationFilePath())) {
    addRow(group, QString(), tr("Software Updates"),
           tr("Installed from a package: updates come with your system's packages."), nullptr);
  } else {
    addRow(
        group, QString(), tr("Automatically Check for Updates"),
        tr("Zelkora will check for new versions in the background."),
        makeSwitch(Settings::automaticUpdateChecks, tr("Automatically Check for Updates"), group));
    // The callback is optional. Without it the button and its row are left out, which is why the
    // click handler can call it unchecked.
    if (m_checkForUpdates) {
      auto* checkNow = new QPushButton(tr("Check Now"), group);
      checkNow->setIcon(QIcon(SymbolIcon::pixmap(QStringLiteral("arrow.triangle.2.circlepath"), 16,
                                                 checkNow->palette().buttonText().color())));
      connect(checkNow, &QPushButton::clicked, this, [this] { m_checkForUpdates(); });
      addRow(group, QString(), tr("Check for Updates"),
             tr("Look for a new direct-download version now."), checkNow);
    }
    addRow(group, QString(), tr("Receive Beta Updates"),
           tr("Get early access to new features before they're released to "
              "everyone."),
           makeSwitch(Settings::receiveBetaUpdates, tr("Receive Beta Updates"), group));
  }
  group->addDivider();
  addRow(group, Settings::playCopySound.key(), tr("Play Sound on Copy"),
         tr("Play the copy sound chosen below when something is copied"),
         makeSwitch(Settings::playCopySound, tr("Play Sound on Copy"), group));
  group->addDivider();
  buildIntelligence(group);
}

// Adds one switch and, below it, an address, a model name and a status line that are shown while
// the switch is on. Typed text is taken when editing ends; changes from elsewhere come back
// through the defaults' valueChanged signal.
void GeneralPage::buildIntelligence(SettingsGroupBox* group) {
  addRow(group, QStringLiteral("languageModel"), tr("On-Device Intelligence"),
         tr("Analysis and Writing Tools of items through a language-model server"),
         makeSwitch(Settings::enableLanguageModel, tr("On-Device Intelligence"), group));
  auto* server = new QWidget(group);
  auto* serverColumn = new QVBoxLayout(server);
  serverColumn->setContentsMargins(0, 0, 0, 0);
  m_serverField = new QLineEdit(server);
  m_serverField->setObjectName(Settings::languageModelServerURL.key());
  m_serverField->setAccessibleName(tr("Language Model Server"));
  m_serverField->setPlaceholderText(QStringLiteral("http://127.0.0.1:8080"));
  m_serverField->setMinimumWidth(220);
  // Filled before the signals are connected, and setText does not raise editingFinished in any
  // case, so loading the stored address cannot start the confirmation.
  m_serverField->setText(Settings::languageModelServerURL.get());
  serverColumn->addWidget(m_serverField);
  auto* serverRow =
      addRow(group, Settings::languageModelServerURL.key(), tr("Language Model Server"),
             tr("A server on this machine that speaks the OpenAI "
                "chat-completions API (llama.cpp, Ollama, LocalAI); "
                "empty: no analysis"),
             server, 1);
  auto* model = new QLineEdit(group);
  model->setObjectName(Settings::languageModelName.key());
  model->setAccessibleName(tr("Model"));
  model->setPlaceholderText(tr("the server's default"));
  model->setMinimumWidth(220);
  model->setText(Settings::languageModelName.get());
  auto* modelRow = addRow(group, Settings::languageModelName.key(), tr("Model"),
                          tr("The model the server should use, if it serves several"), model, 1);
  m_serverStatus = group->addHelpText(QString());
  m_serverStatus->setObjectName(QStringLiteral("languageModelServerStatus"));
  // The line can contain an address the user typed; as plain text it is shown letter by letter
  // instead of being read as markup.
  m_serverStatus->setTextFormat(Qt::PlainText);
  // editingFinished comes with Return and again when the field loses focus.
  // commitLanguageModelServer is written to be called twice with the same text.
  connect(m_serverField, &QLineEdit::editingFinished, this,
          [this] { commitLanguageModelServer(m_serverField->text()); });
  // The name needs no check or question, so it is stored at once, without surrounding blanks. An
  // emptied field stores an empty name, for which the placeholder shows the server's default.
  connect(model, &QLineEdit::editingFinished, this,
          [model] { Settings::languageModelName.set(model->text().trimmed()); });
  const QStringList keys = {Settings::enableLanguageModel.key()};
  const auto on = [] { return Settings::enableLanguageModel.get(); };
  showWhile(serverRow, keys, on);
  showWhile(modelRow, keys, on);
  showWhile(m_serverStatus, keys, on);
  // Keeps the fields right when a setting changes by another route, such as a reset. The confirmed
  // server counts as well as the address, because the status depends on both.
  connect(&defaults(), &UserDefaults::valueChanged, this, [this, model](const QString& key) {
    if (key == Settings::languageModelServerURL.key() ||
        key == Settings::languageModelConfirmedRemoteServer.key()) {
      // A field with the focus is left alone, as replacing its text would destroy what is being
      // typed. The status is refreshed regardless.
      if (!m_serverField->hasFocus())
        m_serverField->setText(Settings::languageModelServerURL.get());
      refreshLanguageModelStatus();
    } else if (key == Settings::languageModelName.key() && !model->hasFocus()) {
      // The condition above has already made sure that the user is not typing in this field.
      model->setText(Settings::languageModelName.get());
    }
  });
  // No setting has changed yet, so the first status text is written by hand.
  refreshLanguageModelStatus();
}

// Puts the state of the stored address into words, not that of text still being typed. It can be
// called at any time: before the status line exists it returns.
void GeneralPage::refreshLanguageModelStatus() {
  if (!m_serverStatus) return;
  const LanguageModelServer::Resolved server = LanguageModelServer::resolve(defaults());
  switch (server.status) {
    case LanguageModelServer::Status::none:
      m_serverStatus->setText(
          tr("No server is set: analysis and Writing Tools say "
             "so when asked."));
      break;
    case LanguageModelServer::Status::invalid:
      m_serverStatus->setText(tr("The address is not an http or https address."));
      break;
    case LanguageModelServer::Status::remoteUnconfirmed:
      m_serverStatus->setText(
          tr("The server is on another machine and has not been "
             "confirmed: nothing is sent to it."));
      break;
    case LanguageModelServer::Status::usable:
      // A loopback host gets the full endpoint. For another host the sentence says that text
      // leaves the machine and names only the host, the part that tells the user where it goes.
      m_serverStatus->setText(
          LanguageModelServer::isLoopbackHost(server.endpoint.host())
              ? tr("Requests go to %1").arg(server.endpoint.toString())
              : tr("Item text you analyze or rewrite leaves this machine for %1")
                    .arg(server.endpoint.host()));
      break;
  }
}

// Takes what was typed in one of three ways: the same address as stored only refreshes the status,
// one that needs no confirmation is stored at once, and a remote one is stored only if the user
// accepts the question. Blanks around the text are removed first, so they do not count as a
// change.
void GeneralPage::commitLanguageModelServer(const QString& typed) {
  const QString address = typed.trimmed();
  const QString stored = Settings::languageModelServerURL.get();
  if (address == stored) return refreshLanguageModelStatus();
  if (address.isEmpty() || !LanguageModelServer::needsConfirmation(address)) {
    // Empty, this machine, or not an address at all (its status says so).
    Settings::languageModelServerURL.set(address);
    return refreshLanguageModelStatus();
  }
  // The question takes the focus from the field, which raises editingFinished a second time with
  // the same text. Without this check a second box would open on top of the first.
  if (address == m_confirmingServer) return;
  m_confirmingServer = address;
  // The result is dereferenced unchecked; this relies on needsConfirmation having returned true
  // for the same address above.
  const QString host = LanguageModelServer::endpointFor(address)->host();
  auto* box =
      new QMessageBox(QMessageBox::Warning, tr("Send Item Text to Another Machine?"),
                      tr("The text of the items you analyze or rewrite will leave this machine and "
                         "go to %1. Use it only if you trust that server and the network to it.")
                          .arg(host),
                      QMessageBox::NoButton, window());
  box->setObjectName(QStringLiteral("confirmRemoteLanguageModelServer"));
  // The host comes from typed text, so the message is shown as plain text too.
  box->setTextFormat(Qt::PlainText);
  QPushButton* use = box->addButton(tr("Use This Server"), QMessageBox::AcceptRole);
  box->addButton(QMessageBox::Cancel);
  // Cancel is the default, so a Return pressed once too often in the address field does not accept
  // the server.
  box->setDefaultButton(QMessageBox::Cancel);
  box->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<GeneralPage> self(this);
  connect(box, &QMessageBox::finished, this, [self, box, use, address] {
    if (!self) return;
    // Cleared whatever the answer was, so that the same address can be asked about again after a
    // Cancel.
    self->m_confirmingServer.clear();
    if (box->clickedButton() == use) {
      // The confirmation is stored before the address. Each write can refresh the status through
      // valueChanged, and in the other order the new address would for a moment stand there
      // without its confirmation.
      Settings::languageModelConfirmedRemoteServer.set(address);
      Settings::languageModelServerURL.set(address);
    } else {
      // Declined: the stored address was not touched, so the field goes back to it.
      self->m_serverField->setText(Settings::languageModelServerURL.get());
    }
    self->refreshLanguageModelStatus();
  });
  // open returns at once and the answer arrives in finished. The box deletes itself on closing.
  box->open();
}

// Builds the keep-forever switch and, under it, a count limit and an age limit that are hidden
// while the switch is on. The user's changes go to the history, and its signals come back into
// refreshHistoryLimit, which shows the state that really holds.
void GeneralPage::buildHistoryLimit(SettingsGroupBox* group) {
  m_keepForever = new QCheckBox(group);
  m_keepForever->setAccessibleName(tr("Keep list items forever"));
  addRow(group, QStringLiteral("keepForever"), tr("Keep list items forever"),
         tr("Never remove items because of their number or age"), m_keepForever);
  connect(m_keepForever, &QCheckBox::toggled, this, [this](bool on) { setKeepForever(on); });

  // Both limit rows share this container, so hiding it hides them together.
  m_limitRows = new QWidget(group);
  auto* rows = new QVBoxLayout(m_limitRows);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);
  group->addRow(m_limitRows);

  auto* limitControls = new QWidget(m_limitRows);
  auto* line = new QHBoxLayout(limitControls);
  line->setContentsMargins(0, 0, 0, 0);
  auto* limitField = new LimitSpinBox(limitControls);
  m_limitField = limitField;
  m_limitField->setObjectName(Settings::maxClipboardItems.key());
  m_limitField->setAccessibleName(tr("Maximum items"));
  // With this range a number that is too small does not reach commitHistoryLimit; it ends in
  // LimitSpinBox::fixup and brings up the note instead.
  m_limitField->setRange(kMinimumHistoryLimit, kMaximumHistoryLimit);
  // The limit is taken when the user confirms it (Return, leaving the field, a step of the
  // arrows), never while a number is half typed.
  m_limitField->setKeyboardTracking(false);
  m_limitField->setMinimumWidth(100);
  m_limiting = new QCheckBox(limitControls);
  m_limiting->setAccessibleName(tr("Limit history"));
  m_limitNote =
      new QLabel(tr("At least %1 items are kept").arg(kMinimumHistoryLimit), limitControls);
  m_limitNote->setObjectName(QStringLiteral("historyLimitNote"));
  m_limitNote->setAccessibleName(m_limitNote->text());
  m_limitNote->setForegroundRole(QPalette::PlaceholderText);
  m_limitNote->hide();
  // The text appears without a change of focus, so an alert is sent for screen readers, which
  // would otherwise not mention it.
  limitField->onBelowMinimum = [this] {
    m_limitNote->show();
    QAccessibleEvent shown(m_limitNote, QAccessible::Alert);
    QAccessible::updateAccessibility(&shown);
  };
  line->addWidget(m_limitNote);
  line->addWidget(m_limitField);
  line->addWidget(m_limiting);
  // Pinned items are never trimmed but take their places in the limit.
  auto* limitRow = new SettingsRow(QStringLiteral("historyLimit"), tr("History limit"),
                                   tr("Keep at most this many items, pinned ones "
                                      "included; pinned items are never deleted"),
                                   limitControls, m_limitRows);
  limitRow->setIndentLevel(1);
  rows->addWidget(limitRow);
  registerRow(limitRow->anchorId(), limitRow);
  connect(m_limiting, &QCheckBox::toggled, this, [this](bool on) { setLimiting(on); });
  // A value that is accepted makes the note out of date, so it is hidden before the new limit is
  // looked at.
  connect(m_limitField, &QSpinBox::valueChanged, this, [this](int count) {
    m_limitNote->hide();
    commitHistoryLimit(count);
  });

  auto* timeControls = new QWidget(m_limitRows);
  auto* timeLine = new QHBoxLayout(timeControls);
  timeLine->setContentsMargins(0, 0, 0, 0);
  auto* period = new QComboBox(timeControls);
  period->setAccessibleName(tr("Keep items for"));
  // Tries the raw values 0 to 4 and skips those that give no period. The raw value becomes the
  // item's data and is turned back into a period when the user picks it.
  for (int raw = 0; raw <= 4; ++raw) {
    const auto value = HistoryModes::historyTimePeriodFromRawValue(raw);
    if (value)
      period->addItem(
          QCoreApplication::translate("HistoryModes", HistoryModes::label(*value).toUtf8().constData()),
          raw);
  }
  m_timeLimit = new QCheckBox(timeControls);
  m_timeLimit->setAccessibleName(tr("Limit by age"));
  timeLine->addWidget(period);
  timeLine->addWidget(m_timeLimit);
  auto* timeRow =
      new SettingsRow(QStringLiteral("timeLimit"), tr("Time limit"),
                      tr("Remove unpinned items older than this"), timeControls, m_limitRows);
  timeRow->setIndentLevel(1);
  rows->addWidget(timeRow);
  registerRow(timeRow->anchorId(), timeRow);
  // The switch chooses whether age limits the history; the period itself is a separate value of
  // the history and keeps its choice while the switch is off.
  connect(m_timeLimit, &QCheckBox::toggled, this, [this, period](bool on) {
    period->setEnabled(on);
    if (m_history) m_history->setUseTimeLimitInsteadOfCount(on);
  });
  connect(period, &QComboBox::activated, this, [this, period](int index) {
    const auto value = HistoryModes::historyTimePeriodFromRawValue(period->itemData(index).toLongLong());
    if (m_history && value) m_history->setHistoryTimePeriod(*value);
  });
  if (m_history) {
    connect(m_history, &ClipboardManager::maxItemsChanged, this, [this] { refreshHistoryLimit(); });
    connect(m_history, &ClipboardManager::useTimeLimitInsteadOfCountChanged, this,
            [this] { refreshHistoryLimit(); });
    const auto showPeriod = [this, period] {
      // Stops the combo box from announcing a change that only repeats what the history already
      // holds.
      const QSignalBlocker block(period);
      // findData returns -1 for a period that is not in the list; qMax turns that into 0, so the
      // first entry is shown instead of an empty box.
      period->setCurrentIndex(qMax(0, period->findData(qint64(m_history->historyTimePeriod()))));
    };
    showPeriod();
    connect(m_history, &ClipboardManager::historyTimePeriodChanged, period, showPeriod);
  }
  // The page is being made, so the keep-forever switch is set from the history as well.
  refreshHistoryLimit(true);
  // The refresh above sets m_timeLimit with its signals blocked, so the handler that enables the
  // period has not run; its first state is set here.
  period->setEnabled(m_timeLimit->isChecked());
}

// Copies the state of the history into the controls, in that direction only. Without a history the
// limit counts as unlimited and the time limit as off, which on the first call turns the
// keep-forever switch on and hides the rows.
void GeneralPage::refreshHistoryLimit(bool includingKeepForever) {
  const qint64 max = m_history ? m_history->maxItems() : kUnlimited;
  const bool timeLimit = m_history && m_history->useTimeLimitInsteadOfCount();
  // Each of these controls acts on the history when it changes. Without the blockers, showing a
  // limit would try to set it again and could even open the question about deleting items.
  const QSignalBlocker a(m_keepForever), b(m_limiting), c(m_limitField), d(m_timeLimit);
  // The switch follows the history when the page is made and after a reset; in between it is
  // the user's: turned off, it stays off while no limit is chosen yet.
  if (includingKeepForever) m_keepForever->setChecked(max == kUnlimited && !timeLimit);
  m_limiting->setChecked(max != kUnlimited);
  m_limitField->setEnabled(max != kUnlimited);
  // An unlimited history has no number to show, so the disabled field offers 100 as a start.
  // Otherwise the value is cut to the field's maximum while still 64 bits wide, because the cast
  // to int could overflow.
  m_limitField->setValue(max == kUnlimited ? 100 : int(qMin<qint64>(max, kMaximumHistoryLimit)));
  m_timeLimit->setChecked(timeLimit);
  // Comes last because it reads the keep-forever switch, which may just have been set above.
  m_limitRows->setVisible(!m_keepForever->isChecked());
}

// Counts afresh on each call, so the result fits the history at that moment. Without a history
// both numbers are 0, and null entries are not counted.
GeneralPage::ItemCounts GeneralPage::itemCounts() const {
  ItemCounts counts;
  if (!m_history) return counts;
  for (const ClipboardItemPtr& item : m_history->clipboardItems()) {
    if (!item) continue;
    ++counts.total;
    if (item->isPinned()) ++counts.pinned;
  }
  return counts;
}

// Works out how many items a new limit would delete, sets it directly if there are none, and asks
// otherwise. It does nothing while the count limit is switched off or when the limit is the one
// already in force.
void GeneralPage::commitHistoryLimit(int count) {
  if (!m_history || !m_limiting->isChecked()) return;
  if (count == m_history->maxItems()) return;
  // The trim keeps the pinned items and as many unpinned ones as the limit leaves room for.
  const ItemCounts counts = itemCounts();
  const int unpinned = counts.total - counts.pinned;
  // With 120 items, 20 of them pinned, and a limit of 100, there are 100 unpinned items and room
  // for 80, so 20 go. With 130 pinned items the room would be negative; qMax makes it 0, and all
  // the unpinned ones go.
  const int deleted = unpinned - qMax(0, count - counts.pinned);
  if (deleted <= 0) {
    m_history->updateMaxItems(count);
    return;
  }
  // The older items would go, so ask first.
  const QString items = CountText::count(counts.total, tr("item"), tr("items"));
  const QString holds = counts.pinned == 0 ? tr("The history holds %1.").arg(items)
                                           : tr("The history holds %1, %2 of them pinned.")
                                                 .arg(items, QLocale().toString(counts.pinned));
  const QString deletes =
      deleted == 1
          ? tr("Keeping only %1 deletes the oldest unpinned item.").arg(QLocale().toString(count))
          : tr("Keeping only %1 deletes the %2 oldest unpinned items.")
                .arg(QLocale().toString(count), QLocale().toString(deleted));
  // Opened on the window and not on the page, and the controls already show the new number while
  // the history still has the old limit. The finished handler below settles that difference.
  auto* box = new LimitQuestion(QMessageBox::Warning, tr("Delete Older Items?"),
                                holds + QLatin1Char(' ') + deletes, QMessageBox::NoButton, window());
  box->addRemoveButton(tr("Delete Older Items"));
  box->addButton(QMessageBox::Cancel);
  // With Cancel as the default, the Return that confirmed the number cannot also confirm the
  // deletion.
  box->setDefaultButton(QMessageBox::Cancel);
  box->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<GeneralPage> self(this);
  // Runs when the delete button is pressed and again for each new try. The question's callback is
  // passed on to the history, which answers it when the trim is done.
  box->onRemove = [self, count](ClipboardManager::EraseDone trimmed) {
    // With the page or the history gone nothing can be trimmed. The callback is still called, with
    // kept, because the question would otherwise stay locked on "Deleting…".
    if (!self || !self->m_history) return trimmed(ClipboardManager::EraseResult::kept);
    self->m_history->updateMaxItems(count, std::move(trimmed));
  };
  // Reached by Cancel as well as by a finished deletion. After a Cancel the field returns to the
  // limit in force, or the limit switch turns off again if there was none.
  connect(box, &QMessageBox::finished, this, [self] {
    if (self) self->refreshHistoryLimit();
  });
  box->open();
}

// Turning it on lifts both limits at once. Turning it off changes nothing in the history: it only
// brings up the rows, and a limit exists once the user sets one there.
void GeneralPage::setKeepForever(bool on) {
  if (on && m_history) {
    m_history->updateMaxItems(kUnlimited);
    m_history->setUseTimeLimitInsteadOfCount(false);
  }
  m_limitRows->setVisible(!on);
}

// Switching the limit on offers the number in the field to commitHistoryLimit, which may ask
// first; if the user cancels there, the refresh that follows turns the switch off again.
void GeneralPage::setLimiting(bool on) {
  m_limitField->setEnabled(on);
  if (!m_history) return;
  if (!on) {
    // The number is only reset to the starting value of 100 for display; with its signals blocked
    // the field does not start a commit.
    const QSignalBlocker block(m_limitField);
    m_limitField->setValue(100);
    m_history->updateMaxItems(kUnlimited);
    return;
  }
  commitHistoryLimit(m_limitField->value());
}

// ---- Privacy & Security ------------------------------------------------------------------------

void GeneralPage::buildPrivacy() {
  // The controls that can lower the protection get a passwordGuard with the wording for the
  // password prompt; the others in this group are stored without one.
  auto* group = new SettingsGroupBox(tr("Privacy & Security"), this);
  m_groups.append(group);
  m_column->addWidget(group);
  addRow(group, QStringLiteral("requireAuth"), tr("Require Password to Open"),
         tr("Ask for your password before the history is shown"),
         makeSwitch(Settings::requireAuthOnOpen, tr("Require Password to Open"), group,
                    passwordGuard(Settings::requireAuthOnOpen.key(),
                                  {tr("turn on the password protection of your "
                                      "clipboard history"),
                                   tr("change the password protection of your "
                                      "clipboard history")},
                                  this)));
  group->addDivider();
  auto* clearing = new QWidget(group);
  auto* clearColumn = new QVBoxLayout(clearing);
  clearColumn->setContentsMargins(0, 0, 0, 0);
  // The box shows a short label, since the row's title gives the context. A screen reader may read
  // the box alone, so it gets the whole phrase as its name.
  struct ClearChoice {
    const Settings::Setting<bool>* setting;
    QString label;
    QString accessibleName;
  };
  // The settings are held by pointer so that the list can be copied freely while makeSwitch still
  // gets the setting itself.
  for (const auto& [setting, label, accessibleName] : QList<ClearChoice>{
           {&Settings::clearHistoryOnQuit, tr("On quit"), tr("Clear history on quit")},
           {&Settings::clearHistoryOnScreenLock, tr("When the screen locks"),
            tr("Clear history when the screen locks")},
           {&Settings::clearHistoryOnSleep, tr("When the computer sleeps"),
            tr("Clear history when the computer sleeps")}}) {
    auto* box = makeSwitch(*setting, accessibleName, clearing);
    box->setText(label);
    clearColumn->addWidget(box);
  }
  addRow(group, QStringLiteral("autoClearHistory"), tr("Clear History Automatically"),
         tr("Pinned items are kept"), clearing);
  group->addDivider();
  buildDataLocation(group);
  group->addDivider();
  // The turn-on reason is left empty here: it is read only when a gate is being turned on, and
  // this picker chooses how passwords are kept.
  addRow(group, QStringLiteral("passwordManagerPrivacy"), tr("Password Manager Clipboard Privacy"),
         tr("How to handle passwords that password managers copy"),
         makePicker(Settings::concealedClipboardBehavior,
                    {{QStringLiteral("skip"), tr("Skip")},
                     {QStringLiteral("mask"), tr("Mask")},
                     {QStringLiteral("show"), tr("Show")}},
                    tr("Password Manager Clipboard Privacy"), group,
                    passwordGuard(Settings::concealedClipboardBehavior.key(),
                                  {QString(), tr("change how the passwords that "
                                                 "password managers copy are kept")},
                                  this)));
  SettingsRow* reveal =
      addRow(group, QStringLiteral("requireAuthToReveal"), tr("Require Authentication to Reveal"),
             tr("Ask for your password before a concealed password is shown"),
             makeSwitch(Settings::requireAuthToRevealPasswords,
                        tr("Require Authentication to Reveal"), group,
                        passwordGuard(Settings::requireAuthToRevealPasswords.key(),
                                      {tr("ask for your password before a concealed "
                                          "password is shown"),
                                       tr("stop asking for your password before a "
                                          "concealed password is shown")},
                                      this)),
             1);
  // The row is shown for "mask" alone; with "skip" or "show" it is hidden, and its stored value
  // stays as it is.
  showWhile(reveal, {Settings::concealedClipboardBehavior.key()},
            [] { return Settings::concealedClipboardBehavior.get() == QLatin1String("mask"); });
  group->addDivider();
  addRow(group, Settings::keepClipboardWhenOwnerQuits.key(),
         tr("Keep the Clipboard When Its Program Quits"),
         tr("What you copied stays pasteable after the program you copied it from "
            "quits"),
         makeSwitch(Settings::keepClipboardWhenOwnerQuits,
                    tr("Keep the Clipboard When Its Program Quits"), group));
  group->addDivider();
  addRow(group, QStringLiteral("autoStripTracking"), tr("Remove Tracking from Links"),
         tr("Copied links lose their tracking parameters"),
         makeSwitch(Settings::autoStripTrackingFromLinks, tr("Remove Tracking from Links"), group));
  // Passes an empty anchor, so other code has to reach this row through the tracking row above it.
  // The last argument indents it by one level.
  SettingsRow* mode = addRow(group, QString(), tr("Cleaning mode"),
                             tr("Aggressive also removes parameters some sites need"),
                             makePicker(Settings::trackingCleaningMode,
                                        {{QStringLiteral("safe"), tr("Safe")},
                                         {QStringLiteral("aggressive"), tr("Aggressive")}},
                                        tr("Cleaning mode"), group),
                             1);
  showWhile(mode, {Settings::autoStripTrackingFromLinks.key()},
            [] { return Settings::autoStripTrackingFromLinks.get(); });
}

// Both buttons run the same sequence: a progress window, the move with a question if the target
// already holds data, then the messages and a refresh of the paths. The steps are small lambdas so
// that the two handlers cannot drift apart.
void GeneralPage::buildDataLocation(SettingsGroupBox* group) {
  auto* controls = new QWidget(group);
  auto* line = new QHBoxLayout(controls);
  line->setContentsMargins(0, 0, 0, 0);
  auto* move = new QPushButton(tr("Move…"), controls);
  move->setAccessibleName(tr("Move Clipboard Data"));
  auto* reset = new QPushButton(tr("Use Default"), controls);
  reset->setAccessibleName(tr("Move Clipboard Data to the Default Folder"));
  line->addWidget(move);
  line->addWidget(reset);
  SettingsRow* row = addRow(group, QStringLiteral("clipboardDataLocation"),
                            tr("Clipboard Data Location"), QString(), controls);
  auto* where = group->addHelpText(QString());
  // Called once now and again after each attempt, successful or not, as the folder is read anew
  // each time.
  const auto show = [where, reset] {
    const QString folder = StoreLocation::currentFolder();
    where->setText(tr("Now: %1\nDefault: %2").arg(folder, StoreLocation::defaultFolder()));
    // The button is enabled only when the folder is not the default one already. Absolute paths
    // are compared, so a relative spelling of the same path counts as equal, but symbolic links
    // are not resolved.
    reset->setEnabled(QFileInfo(folder).absoluteFilePath() !=
                      QFileInfo(StoreLocation::defaultFolder()).absoluteFilePath());
  };
  show();
  const auto report = [this](bool moved, const QString& error) {
    if (moved) return;
    auto* box = new QMessageBox(QMessageBox::Warning, tr("Clipboard Data Not Moved"), error,
                                QMessageBox::Ok, window());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
  };
  // Unlike the other questions of this page, this one waits in exec, because the caller needs the
  // answer as a return value. Closing the box without choosing either data button counts as
  // cancel.
  const auto choose = [this] {
    QMessageBox box(QMessageBox::Warning, tr("Clipboard Data Already Exists There"),
                    tr("Choose whether to use the existing database in that folder "
                       "or replace it with your current clipboard data. Existing "
                       "files are backed up before replacement."),
                    QMessageBox::NoButton, window());
    QPushButton* replace = box.addButton(tr("Replace With Current Data"), QMessageBox::AcceptRole);
    QPushButton* useExisting = box.addButton(tr("Use Existing Data"), QMessageBox::ActionRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(replace);
    box.exec();
    if (box.clickedButton() == replace) return StoreLocation::ExistingData::replace;
    if (box.clickedButton() == useExisting) return StoreLocation::ExistingData::useExisting;
    return StoreLocation::ExistingData::cancel;
  };
  // Using the data already in the chosen folder takes effect only at the next start, so that
  // outcome alone gets a message.
  const auto restartNote = [this](StoreLocation::Outcome outcome) {
    if (outcome != StoreLocation::Outcome::usingExisting) return;
    auto* box =
        new QMessageBox(QMessageBox::Information, tr("Restart Required"),
                        tr("Zelkora will use the selected clipboard data location the next time it "
                           "launches."),
                        QMessageBox::Ok, window());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
  };
  // A large history takes a while to copy: a window says what goes on meanwhile.
  const auto moving = [this] {
    // The range from 0 to 0 makes a busy bar without a percentage, and there is no cancel button
    // because the move offers no way to stop it. A move that ends within the 300 milliseconds
    // shows no window.
    auto* progress =
        new QProgressDialog(tr("Moving the clipboard data…"), QString(), 0, 0, window());
    progress->setWindowTitle(tr("Clipboard Data Location"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setCancelButton(nullptr);
    progress->setMinimumDuration(300);
    progress->setValue(0);  // shows it once the minimum duration has passed
    // The caller owns the dialog although it has a parent: deleting it through the pointer also
    // takes it out of the parent's children.
    return std::unique_ptr<QProgressDialog>(progress);
  };
  // The question about a folder holding a database already stands alone: the progress window
  // goes while it is asked, and comes back for the move.
  const auto asking = [choose, moving](std::unique_ptr<QProgressDialog>& progress) {
    // The function refers to the handler's own progress pointer, so it may be called only while
    // that handler is still running, as it is during moveTo and moveToDefault.
    return [choose, moving, &progress] {
      // Deletes the dialog before the question opens; otherwise its window-modal state could stand
      // in the way of the answer.
      progress.reset();
      const StoreLocation::ExistingData choice = choose();
      progress = moving();
      return choice;
    };
  };
  connect(move, &QPushButton::clicked, row, [this, show, report, asking, restartNote, moving] {
    // Starts in the current folder. An empty result means that the user cancelled, and nothing is
    // touched.
    const QString folder = QFileDialog::getExistingDirectory(
        window(), tr("Choose a Folder for the Clipboard Data"), StoreLocation::currentFolder());
    if (folder.isEmpty()) return;
    QString error;
    StoreLocation::Outcome outcome;
    {
      // The inner block ends the progress window before any message about the result opens. The
      // error text and the outcome are declared outside because they are still needed then.
      std::unique_ptr<QProgressDialog> progress = moving();
      outcome = StoreLocation::moveTo(folder, asking(progress), &error);
    }
    restartNote(outcome);
    // Only failed brings up the warning; an outcome such as a cancelled question passes without
    // one.
    report(outcome != StoreLocation::Outcome::failed, error);
    show();
  });
  connect(reset, &QPushButton::clicked, row, [show, report, asking, restartNote, moving] {
    QString error;
    StoreLocation::Outcome outcome;
    {
      std::unique_ptr<QProgressDialog> progress = moving();
      // The same steps as for a chosen folder, without the folder dialog because the target is
      // known.
      outcome = StoreLocation::moveToDefault(asking(progress), &error);
    }
    restartNote(outcome);
    report(outcome != StoreLocation::Outcome::failed, error);
    show();
  });
}

// ---- Window position and visibility ------------------------------------------------------------

void GeneralPage::buildWindowPosition() {
  auto* group = new SettingsGroupBox(text("settings.section.window.position"), this);
  m_groups.append(group);
  m_column->addWidget(group);
  addRow(group, QStringLiteral("dockPosition"), tr("Window Position"),
         tr("Where the history window opens"),
         makePicker(Settings::copyHistoryDockPosition,
                    {{QStringLiteral("popover"), tr("Under the Status Icon")},
                     {QStringLiteral("none"), tr("Floating Window")},
                     {QStringLiteral("left"), tr("Left Edge")},
                     {QStringLiteral("right"), tr("Right Edge")},
                     {QStringLiteral("top"), tr("Top Edge")},
                     {QStringLiteral("bottom"), tr("Bottom Edge")}},
                    tr("Window Position"), group));
  group->addDivider();
  auto* pin = makeSwitch(Settings::dockedWindowAlwaysOnTop, tr("Always on Top"), group);
  // Besides being stored, the new state goes to WindowPin and is announced with its value, so
  // windows that are already open can follow at once.
  connect(pin, &QCheckBox::toggled, this, [](bool on) {
    WindowPin::setPinned(on);
    NotificationCenter::defaultCenter().post(QStringLiteral("dockedWindowAlwaysOnTopChanged"),
                                             nullptr, {{QStringLiteral("alwaysOnTop"), on}});
  });
  addRow(group, QStringLiteral("alwaysOnTop"), tr("Always on Top"),
         tr("Keep the history window above other windows"), pin);
  group->addDivider();
  addRow(group, QStringLiteral("showWindowOnCopy"), tr("Show Window on Copy"),
         tr("Open the history window each time something is copied"),
         makeSwitch(Settings::showHistoryWindowOnCopy, tr("Show Window on Copy"), group));
  group->addDivider();
  addRow(group, Settings::closeWindowOnCopyFromList.key(), tr("Close After Copying"),
         tr("Close the window when an item of the list is copied"),
         makeSwitch(Settings::closeWindowOnCopyFromList, tr("Close After Copying"), group));
  group->addDivider();
  addRow(group, Settings::unifiedPinButton.key(), tr("One Pin Button"),
         tr("One button pins the window and keeps it on top"),
         makeSwitch(Settings::unifiedPinButton, tr("One Pin Button"), group));
  group->addDivider();
  addRow(group, Settings::windowAppearAnimation.key(), tr("Appear Animation"),
         tr("How the window comes into view"),
         makePicker(Settings::windowAppearAnimation,
                    {{QStringLiteral("fade"), tr("Fade")},
                     {QStringLiteral("slide"), tr("Slide")},
                     {QStringLiteral("instant"), tr("Instant")}},
                    tr("Appear Animation"), group));

  // What hides the window: a click outside it (docked or floating), and for a window a copy
  // opened, the pointer not coming to it. Each row shows where it acts.
  const auto docked = [] {
    // These four values and the two in floating are together the six choices of the picker above.
    const QString position = Settings::copyHistoryDockPosition.getUnchecked();
    return position == QLatin1String("left") || position == QLatin1String("right") ||
           position == QLatin1String("top") || position == QLatin1String("bottom");
  };
  const auto floating = [] {
    const QString position = Settings::copyHistoryDockPosition.getUnchecked();
    return position == QLatin1String("none") || position == QLatin1String("popover");
  };
  // Panels can be covered by a window at the bottom edge (it takes the whole screen's width)
  // and by a floating one (it may lie above them; the one under the status icon is floating).
  const auto coversPanels = [] {
    const QString position = Settings::copyHistoryDockPosition.getUnchecked();
    return position == QLatin1String("bottom") || position == QLatin1String("none") ||
           position == QLatin1String("popover");
  };
  auto* visibility = new SettingsGroupBox(tr("Copy History Window Visibility"), this);
  m_groups.append(visibility);
  m_column->addWidget(visibility);
  // Shown for the six known positions. A stored position that is none of them hides the whole
  // group, and with it the rows below, whatever their own conditions say.
  showWhile(visibility, {Settings::copyHistoryDockPosition.key()},
            [docked, floating] { return docked() || floating(); });
  SettingsRow* edge =
      addRow(visibility, Settings::dockedWindowEdgeOffset.key(), tr("Distance from Edge"),
             tr("Space between the docked window and the screen edge"),
             makeNumber(Settings::dockedWindowEdgeOffset, 0, 200, 1, 0, tr(" px"),
                        tr("Distance from Edge"), visibility));
  // The distance is measured from a screen edge, so the row is there for the four docked positions
  // only.
  showWhile(edge, {Settings::copyHistoryDockPosition.key()}, docked);
  SettingsRow* autoHide = addRow(
      visibility, QStringLiteral("autoHide"), tr("Hide on a Click Elsewhere"),
      tr("The window hides when you click outside it"),
      makeSwitch(Settings::dockedWindowAutoHide, tr("Hide on a Click Elsewhere"), visibility));
  SettingsRow* delay = addRow(visibility, QString(), tr("Hide after"), QString(),
                              makeNumber(Settings::dockedWindowAutoHideDelay, 0, 10, 0.5, 1,
                                         tr(" s"), tr("Hide after"), visibility),
                              1);
  // Looks at the switch alone, since a hidden group hides this row anyway.
  showWhile(delay, {Settings::dockedWindowAutoHide.key()},
            [] { return Settings::dockedWindowAutoHide.get(); });
  Q_UNUSED(autoHide);
  // A window above the panels is above the other windows too: covering them pins it (the
  // windows are told, as by the Always on Top switch).
  auto* coverSwitch = makeSwitch(Settings::allowCoverPanels, tr("Cover Panels"), visibility);
  connect(coverSwitch, &QCheckBox::toggled, this, [](bool on) {
    // Turning the switch off ends here, as does a coverPanels call that returns false. Switching
    // off therefore does not take the window down from the top; the Always on Top switch does
    // that.
    if (!on || !WindowPin::coverPanels(defaults())) return;
    NotificationCenter::defaultCenter().post(QStringLiteral("dockedWindowAlwaysOnTopChanged"),
                                             nullptr, {{QStringLiteral("alwaysOnTop"), true}});
  });
  SettingsRow* cover =
      addRow(visibility, Settings::allowCoverPanels.key(), tr("Cover Panels"),
             tr("Let the window lie over the desktop's panels (at the bottom edge or "
                "floating)"),
             coverSwitch);
  showWhile(cover, {Settings::copyHistoryDockPosition.key()}, coversPanels);
  SettingsRow* dismiss = addRow(
      visibility, QStringLiteral("autoDismiss"), tr("Close When Unused"),
      tr("A window that a copy opened closes when the pointer does not come to it"),
      makeSwitch(Settings::enableHistoryWindowAutoDismiss, tr("Close When Unused"), visibility));
  // Closing an unused window concerns windows opened by a copy, so this row needs the setting that
  // opens them.
  showWhile(dismiss, {Settings::showHistoryWindowOnCopy.key()},
            [] { return Settings::showHistoryWindowOnCopy.get(); });
  SettingsRow* dismissDelay = addRow(visibility, QString(), tr("Close after"), QString(),
                                     makeNumber(Settings::historyWindowAutoDismissDelay, 1, 30, 1,
                                                0, tr(" s"), tr("Close after"), visibility),
                                     1);
  // Needs both settings, because the row of its own switch can be hidden while that switch is
  // still on. Both keys are listed so that a change of either one is noticed.
  showWhile(
      dismissDelay,
      {Settings::showHistoryWindowOnCopy.key(), Settings::enableHistoryWindowAutoDismiss.key()},
      [] {
        return Settings::showHistoryWindowOnCopy.get() &&
               Settings::enableHistoryWindowAutoDismiss.get();
      });
}

// ---- Hot edges and corners ---------------------------------------------------------------------

void GeneralPage::buildHotEdges() {
  auto* group = new SettingsGroupBox(text("settings.section.hotedges"), this);
  m_groups.append(group);
  m_column->addWidget(group);
  addRow(group, QStringLiteral("hotEdgeReveal"), tr("Hot Edge"),
         tr("Push the pointer against the docked window's screen edge to show it"),
         makeSwitch(Settings::enableHotEdgeReveal, tr("Hot Edge"), group));
  const auto edgeOn = [] { return Settings::enableHotEdgeReveal.get(); };
  // Closing at once when the pointer leaves and closing after a wait exclude each other: turning
  // one on turns the other off.
  QCheckBox* closeOnLeave =
      makeSwitch(Settings::autoCloseHotEdgeWindow, tr("Close when the pointer leaves"), group);
  QCheckBox* closeDwellSwitch =
      makeSwitch(Settings::enableHotEdgeCloseDwell, tr("Wait before closing"), group);
  // The other switch is cleared only if it is on. That change arrives in the handler below with on
  // false, so the two handlers cannot call each other without end.
  connect(closeOnLeave, &QCheckBox::toggled, this, [](bool on) {
    if (on && Settings::enableHotEdgeCloseDwell.get()) Settings::enableHotEdgeCloseDwell.set(false);
  });
  connect(closeDwellSwitch, &QCheckBox::toggled, this, [](bool on) {
    if (on && Settings::autoCloseHotEdgeWindow.get()) Settings::autoCloseHotEdgeWindow.set(false);
  });
  // The elements of a braced list are evaluated from left to right, so the rows appear on the page
  // in the order written here.
  const QList<SettingsRow*> edgeRows = {
      addRow(group, QString(), tr("Show a marker at the edge"), QString(),
             makeSwitch(Settings::enableHotEdgeIndicator, tr("Show a marker at the edge"), group),
             1),
      addRow(group, QString(), tr("Wait before showing"), QString(),
             makeNumber(Settings::hotEdgeDwellTime, 0, 5, 0.05, 2, tr(" s"),
                        tr("Wait before showing"), group),
             1),
      addRow(group, QString(), tr("Reach from the edge"), QString(),
             makeNumber(Settings::hotEdgeRevealDistance, 1, 100, 1, 0, tr(" px"),
                        tr("Reach from the edge"), group),
             1),
      addRow(group, QString(), tr("Close when the pointer leaves"), QString(), closeOnLeave, 1),
      addRow(group, QString(), tr("Wait before closing"), QString(), closeDwellSwitch, 1),
  };
  for (SettingsRow* row : edgeRows) showWhile(row, {Settings::enableHotEdgeReveal.key()}, edgeOn);
  // Depends on the switch in the row above it, hence the deeper indent and the second condition.
  SettingsRow* closeDwell = addRow(group, QString(), tr("Closing wait"), QString(),
                                   makeNumber(Settings::hotEdgeCloseDwellTime, 0, 5, 0.05, 2,
                                              tr(" s"), tr("Closing wait"), group),
                                   2);
  showWhile(closeDwell,
            {Settings::enableHotEdgeReveal.key(), Settings::enableHotEdgeCloseDwell.key()},
            [edgeOn] { return edgeOn() && Settings::enableHotEdgeCloseDwell.get(); });
  group->addDivider();

  addRow(group, QStringLiteral("hotCorners"), tr("Hot Corners"),
         tr("Rest the pointer in a chosen screen corner to show the history"),
         makeSwitch(Settings::enableHotCorners, tr("Hot Corners"), group));
  auto* corners = new QWidget(group);
  auto* cornerGrid = new QHBoxLayout(corners);
  cornerGrid->setContentsMargins(0, 0, 0, 0);
  // As with the clearing choices, the visible label is short and the accessible name is complete.
  struct CornerChoice {
    const Settings::Setting<bool>* setting;
    QString label;
    QString accessibleName;
  };
  for (const auto& [setting, label, accessibleName] : QList<CornerChoice>{
           {&Settings::hotCornerTopLeft, tr("Top left"), tr("Top left corner")},
           {&Settings::hotCornerTopRight, tr("Top right"), tr("Top right corner")},
           {&Settings::hotCornerBottomLeft, tr("Bottom left"), tr("Bottom left corner")},
           {&Settings::hotCornerBottomRight, tr("Bottom right"), tr("Bottom right corner")}}) {
    auto* box = makeSwitch(*setting, accessibleName, corners);
    box->setText(label);
    cornerGrid->addWidget(box);
  }
  const auto cornersOn = [] { return Settings::enableHotCorners.get(); };
  // The rows are created by the list itself, again from left to right, and the loop then gives
  // each the same condition.
  for (SettingsRow* row :
       {addRow(group, QString(), tr("Corners"), QString(), corners, 1),
        addRow(group, QString(), tr("Close in a corner too"), QString(),
               makeSwitch(Settings::enableHotCornerClose, tr("Close in a corner too"), group), 1),
        addRow(group, QString(), tr("Corner wait"), QString(),
               makeNumber(Settings::hotCornerDwellTime, 0, 5, 0.05, 2, tr(" s"), tr("Corner wait"),
                          group),
               1)})
    showWhile(row, {Settings::enableHotCorners.key()}, cornersOn);
}

// ---- Sound -------------------------------------------------------------------------------------

void GeneralPage::buildSound() {
  auto* group = new SettingsGroupBox(text("settings.section.sound"), this);
  m_groups.append(group);
  m_column->addWidget(group);
  // The picker stores the choice; the handler connected below plays it. activated also comes when
  // the user picks the entry that is already chosen, so a sound can be heard again.
  auto* picker = makePicker(Settings::copySound, copySoundOptions(), tr("Copy Sound"), group);
  // A choice is heard at once.
  connect(picker, &QComboBox::activated, this, [] { playPreview(); });
  addRow(group, Settings::copySound.key(), tr("Copy Sound"),
         tr("The sound of the desktop's sound theme played on each copy"), picker);
  group->addDivider();
  auto* volume = new QSlider(Qt::Horizontal, group);
  volume->setAccessibleName(tr("Volume"));
  volume->setRange(0, 100);
  volume->setMinimumWidth(160);
  // Turns the stored fraction into whole percent, for instance 0.35 into 35. With the signals
  // blocked, a stored 0.333 is shown as 33 and stays 0.333 instead of being written back as 0.33.
  const auto showVolume = [volume] {
    const QSignalBlocker block(volume);
    volume->setValue(qRound(Settings::copySoundVolume.get() * 100));
  };
  showVolume();
  // Follows changes from elsewhere. The slider's own writes come back this way too and then find
  // it at the right value.
  connect(&defaults(), &UserDefaults::valueChanged, volume, [showVolume](const QString& key) {
    if (key == Settings::copySoundVolume.key()) showVolume();
  });
  // Stored at each step of a drag, so the setting is already current when the preview plays on
  // release.
  connect(volume, &QSlider::valueChanged, this,
          [](int percent) { Settings::copySoundVolume.set(percent / 100.0); });
  // Tied to the release and not to each value, so dragging from 20 to 80 plays one sound. Steps
  // made with the keyboard do not raise this signal.
  connect(volume, &QSlider::sliderReleased, this, [] { playPreview(); });
  addRow(group, Settings::copySoundVolume.key(), tr("Volume"), QString(), volume);
  group->addDivider();

  auto* fileControls = new QWidget(group);
  auto* fileLine = new QHBoxLayout(fileControls);
  fileLine->setContentsMargins(0, 0, 0, 0);
  auto* fileName = new QLabel(fileControls);
  fileName->setTextFormat(Qt::PlainText);
  auto* choose = new QPushButton(tr("Choose File…"), fileControls);
  choose->setAccessibleName(tr("Choose Sound File"));
  fileLine->addWidget(fileName);
  fileLine->addWidget(choose);
  // Shows only the file's name, not its folder, or a fixed text when no file is chosen.
  const auto showFile = [fileName] {
    const QString path = Settings::customCopySoundPath.get();
    fileName->setText(path.isEmpty() ? tr("No file") : QFileInfo(path).fileName());
  };
  showFile();
  connect(&defaults(), &UserDefaults::valueChanged, fileName, [showFile](const QString& key) {
    if (key == Settings::customCopySoundPath.key()) showFile();
  });
  addRow(group, Settings::customCopySoundPath.key(), tr("Custom Sound File"),
         tr("A sound file of your own (WAV, OGG, FLAC, MP3)"), fileControls);
  // Stays hidden until a chosen file is refused, then says why.
  m_soundFileProblem = group->addHelpText(QString());
  m_soundFileProblem->hide();
  connect(choose, &QPushButton::clicked, this, [this] {
    const QString path = QFileDialog::getOpenFileName(
        window(), tr("Choose a Sound File"), QString(),
        tr("Sounds (*.wav *.ogg *.oga *.flac *.mp3 *.m4a *.aiff *.aif)"));
    if (path.isEmpty()) return;
    // Checked before anything is stored, so a refused file leaves the earlier file and the chosen
    // sound as they were.
    const QString problem = SoundPlayer::checkSoundFile(path);
    if (!problem.isEmpty()) {
      m_soundFileProblem->setText(problem);
      m_soundFileProblem->show();
      return;
    }
    m_soundFileProblem->hide();
    // The path is stored before the sound is switched to "Custom"; in the other order code
    // reacting to the switch would still read the old path. The preview is called by hand because
    // a change from code does not raise the picker's activated signal.
    Settings::customCopySoundPath.set(path);
    Settings::copySound.set(QStringLiteral("Custom"));
    playPreview();
  });
}

// ---- Status icon -------------------------------------------------------------------------------

void GeneralPage::buildStatusIcon() {
  auto* group = new SettingsGroupBox(text("settings.section.statusbar.icon"), this);
  m_groups.append(group);
  m_column->addWidget(group);
  auto* picker = makePicker(Settings::customStatusBarIcon, StatusIconOptions::options(),
                            tr("Status Icon"), group);
  // The options carry only names and texts, so each entry gets its picture here, drawn from the
  // name that would be stored.
  for (int i = 0; i < picker->count(); ++i)
    picker->setItemIcon(i, StatusIcon::iconForName(picker->itemData(i).toString()));
  // The setting alone does not redraw the tray icon here; the notification asks for that after a
  // pick.
  connect(picker, &QComboBox::activated, this, [] {
    NotificationCenter::defaultCenter().post(AppNotifications::statusBarIconChanged());
  });
  addRow(group, QStringLiteral("statusBarIcon"), tr("Status Icon"),
         tr("The icon of Zelkora in the system tray"), picker);
}

// ---- Advanced ----------------------------------------------------------------------------------

void GeneralPage::buildAdvanced() {
  auto* group = new SettingsGroupBox(text("settings.section.advanced"), this);
  m_groups.append(group);
  m_column->addWidget(group);
  addRow(group, Settings::copyAnimationStyle.key(), tr("Copy Animation"),
         tr("How the status icon moves when something is copied"),
         makePicker(Settings::copyAnimationStyle,
                    {{QStringLiteral("spin"), tr("Spin")},
                     {QStringLiteral("flyUp"), tr("Fly Up")},
                     {QStringLiteral("blink"), tr("Blink")},
                     {QStringLiteral("pulse"), tr("Pulse")},
                     {QStringLiteral("none"), tr("None")}},
                    tr("Copy Animation"), group));
  group->addDivider();
  auto* lastCopied =
      makeSwitch(Settings::showLastCopiedInMenuBar, tr("Show Last Copied Item"), group);
  // The tooltip belongs to the status icon, so this switch and the preview length below post the
  // same notification as a new icon does.
  connect(lastCopied, &QCheckBox::toggled, this, [] {
    NotificationCenter::defaultCenter().post(AppNotifications::statusBarIconChanged());
  });
  addRow(group, Settings::showLastCopiedInMenuBar.key(), tr("Show Last Copied Item"),
         tr("The status icon's tooltip shows the newest item"), lastCopied);
  auto* chars = makeNumber(Settings::menuBarPreviewMaxChars, 10, 100, 1, 0, tr(" characters"),
                           tr("Preview length"), group);
  connect(chars, &QDoubleSpinBox::valueChanged, this, [] {
    NotificationCenter::defaultCenter().post(AppNotifications::statusBarIconChanged());
  });
  SettingsRow* charsRow = addRow(group, QString(), tr("Preview length"), QString(), chars, 1);
  showWhile(charsRow, {Settings::showLastCopiedInMenuBar.key()},
            [] { return Settings::showLastCopiedInMenuBar.get(); });
  // One line of the table below: which setting a switch belongs to and how its row reads.
  struct SwitchRow {
    const char* anchor;  // null: the setting's key
    // A reference, so the table works on the settings themselves and not on copies.
    const Settings::Setting<bool>& setting;
    const char* title;
    const char* help;
  };
  // The table is static and therefore filled once. It holds the source texts, merely marked for
  // translation; tr is called in the loop, so each page gets them in the language then in use.
  static const SwitchRow kSwitches[] = {
      {"imageTextSearch", Settings::enableImageTextSearch,
       QT_TRANSLATE_NOOP("GeneralPage", "Search Text in Images"),
       QT_TRANSLATE_NOOP("GeneralPage",
                         "Recognise the text of copied images so that search finds it")},
      {"objectCopyPaste", Settings::enableObjectCopyPaste,
       QT_TRANSLATE_NOOP("GeneralPage", "Object Copy & Paste"),
       QT_TRANSLATE_NOOP("GeneralPage",
                         "Keep the private formats applications copy (shapes, "
                         "cells, layers) and paste them back")},
      {"middleMouseQuickPaste", Settings::enableMiddleMouseButtonQuickPaste,
       QT_TRANSLATE_NOOP("GeneralPage", "Middle Button Opens Quick Paste"),
       QT_TRANSLATE_NOOP("GeneralPage", "A click of the middle mouse button opens Quick Paste")},
      {"textSelectionPopup", Settings::enableTextSelectionPopup,
       QT_TRANSLATE_NOOP("GeneralPage", "Actions for Selected Text"),
       QT_TRANSLATE_NOOP("GeneralPage", "Offer copy and paste actions next to text you select")},
      {"autoSelectMostRecent", Settings::autoSelectMostRecentItem,
       QT_TRANSLATE_NOOP("GeneralPage", "Select the Newest Item"),
       QT_TRANSLATE_NOOP("GeneralPage", "The history opens with its newest item selected")},
      {"smartSearchFilters", Settings::enableSmartSearchFilters,
       QT_TRANSLATE_NOOP("GeneralPage", "Smart Search Filters"),
       QT_TRANSLATE_NOOP("GeneralPage", "Suggest filters such as type: and app: while you search")},
      {nullptr, Settings::pinnedItemsToTop, QT_TRANSLATE_NOOP("GeneralPage", "Pinned Items First"),
       QT_TRANSLATE_NOOP("GeneralPage", "Show pinned items at the top of the history")},
  };
  for (const SwitchRow& row : kSwitches) {
    group->addDivider();
    // Rows with a name of their own use it as the anchor, and a null falls back to the key:
    // "Pinned Items First" is found under the key of pinnedItemsToTop.
    addRow(group, row.anchor ? QLatin1String(row.anchor) : row.setting.key(), tr(row.title),
           tr(row.help), makeSwitch(row.setting, tr(row.title), group));
  }
  group->addDivider();
  addRow(group, Settings::clipboardPollingInterval.key(), tr("Clipboard Check Interval"),
         tr("How often the clipboard is looked at when the desktop does not say it "
            "changed"),
         makeNumber(Settings::clipboardPollingInterval, 0.1, 5, 0.1, 1, tr(" s"),
                    tr("Clipboard Check Interval"), group));
  group->addDivider();
  auto* backup =
      makeSwitch(Settings::useKeyringForSettings, tr("Back Up Settings to the Keyring"), group);
  // Storing the switch is not enough: the sync manager is told about the consent as well, both
  // when it is given and when it is withdrawn.
  connect(backup, &QCheckBox::toggled, this,
          [](bool on) { SettingsSyncManager::shared().applyBackupConsent(on); });
  addRow(group, Settings::useKeyringForSettings.key(), tr("Back Up Settings to the Keyring"),
         tr("Keep a copy of your settings in the desktop's keyring and restore it "
            "after a reinstall"),
         backup);
}

// ---- Reset -------------------------------------------------------------------------------------

void GeneralPage::buildReset() {
  auto* group = new SettingsGroupBox(text("settings.section.reset"), this);
  m_groups.append(group);
  m_column->addWidget(group);
  auto* button = new QPushButton(tr("Reset All Settings…"), group);
  button->setAccessibleName(tr("Reset All Settings"));
  addRow(group, QStringLiteral("resetAllSettings"), tr("Reset All Settings"),
         tr("Every setting goes back to the one a first start has; your sync "
            "choice, storage folder and ignored applications stay"),
         button);
  // A chain of steps, each starting only after the one before: count what would go, ask, request
  // the password, reset, refresh. Leaving at either question changes nothing.
  connect(button, &QPushButton::clicked, this, [this] {
    // The history goes back to its first start's limit: the items beyond it are named first.
    const qint64 limit = SettingsGuards::historyLimitAfterReset();
    const ItemCounts counts = itemCounts();
    // The same sum as in commitHistoryLimit, kept in 64 bits because the limit is. With 250 items,
    // 10 of them pinned, and a limit of 200, there is room for 190 of 240 unpinned ones, so 50 go.
    // Zero or less means that nothing is deleted.
    const qint64 deleted = (counts.total - counts.pinned) - qMax<qint64>(0, limit - counts.pinned);
    QString text =
        tr("Every setting goes back to the one a first start has. Your sync choice, your storage "
           "folder and your ignored applications stay as they are.\n\nThe history keeps at most %1 "
           "again")
            .arg(CountText::count(limit, tr("item"), tr("items")));
    // Continues the sentence begun above, so both endings bring their own punctuation.
    text += deleted > 0 ? tr(", which deletes its %1.")
                              .arg(CountText::count(deleted, tr("oldest unpinned item"),
                                                    tr("oldest unpinned items")))
                        : tr("; none of its items is deleted.");
    auto* box = new QMessageBox(QMessageBox::Warning, tr("Reset All Settings?"), text,
                                QMessageBox::NoButton, window());
    QPushButton* reset = box->addButton(tr("Reset Settings"), QMessageBox::DestructiveRole);
    box->addButton(QMessageBox::Cancel);
    // Return and Escape both lead to Cancel, so the reset takes a deliberate click.
    box->setDefaultButton(QMessageBox::Cancel);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<GeneralPage> self(this);
    connect(box, &QMessageBox::finished, this, [self, box, reset] {
      // Closing the box in any way other than the reset button ends here.
      if (!self || box->clickedButton() != reset) return;
      SettingsGuards::requestProtectedChange(tr("reset all settings"), self, [self] {
        // Checked once more, because the page may have been closed while the password was being
        // asked for.
        if (!self) return;
        SettingsGuards::resetAllSettings(defaults(), self->m_history);
        // Passing true lets the keep-forever switch follow the history again, which ordinary
        // refreshes leave to the user.
        self->refreshHistoryLimit(true);
      });
    });
    box->open();
  });
}
