// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/HelpCenterPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "Base/BuildInfo.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "History/HistoryFeed.h"
#include "Items/ThumbnailCache.h"
#include "Sync/SyncDebugHelper.h"
#include "Ui/DebugTools/ClickDebugWindow.h"
#include "Ui/DebugTools/DebugLogWindow.h"
#include "Ui/Kit/ShortcutRecorder.h"
#include "Ui/Settings/LayoutControls.h"
#include "Ui/Settings/SettingsComponents.h"
#include "Ui/Settings/SettingsSearch.h"
#include "Ui/Settings/SyncDiagnosticsSheet.h"
#include "Ui/StatusBar/WindowPositionManager.h"

// The community, social, phone and legal addresses are set when the program is built (cmake
// -DZELKORA_..._URL=...); a row whose address is not set is not shown.
#ifndef ZELKORA_COMMUNITY_FORUM_URL
#define ZELKORA_COMMUNITY_FORUM_URL ""
#endif
#ifndef ZELKORA_CHAT_INVITE_URL
// The empty default keeps every use of the macro valid in a build that sets no address. Both
// `showsRow` and the group builders test for an empty string, so the two agree on which rows
// exist.
#define ZELKORA_CHAT_INVITE_URL ""
#endif
#ifndef ZELKORA_X_PROFILE_URL
// One of the two profile addresses is enough for the social row: the row is built when either is
// set, and an empty one leaves out only its own button.
#define ZELKORA_X_PROFILE_URL ""
#endif
#ifndef ZELKORA_FACEBOOK_PROFILE_URL
#define ZELKORA_FACEBOOK_PROFILE_URL ""
#endif
#ifndef ZELKORA_ROADMAP_URL
#define ZELKORA_ROADMAP_URL ""
#endif
#ifndef ZELKORA_PHONE_PAGE_URL
// The phone group holds a single row, so an empty value here removes the whole group, title
// included.
#define ZELKORA_PHONE_PAGE_URL ""
#endif
#ifndef ZELKORA_TERMS_URL
#define ZELKORA_TERMS_URL ""
#endif
#ifndef ZELKORA_PRIVACY_URL
// The terms and privacy addresses are independent. The legal group is built with either one, and
// the divider appears only when both rows do.
#define ZELKORA_PRIVACY_URL ""
#endif

namespace {

using LayoutControls::localized;

// Looks up strings stored under a dotted key. Strings written out in full in this file go through
// `tr` instead.
QString text(const char* key) { return localized(key); }

// Makes small, dimmed, wrapping text. The size is relative to the label's own font, so it follows
// the application font: at 10 points the caption gets 8.5. The colour comes from a palette role
// and so follows the theme.
QLabel* caption(const QString& value, QWidget* parent = nullptr) {
  auto* label = new QLabel(value, parent);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * 0.85);
  label->setFont(font);
  label->setForegroundRole(QPalette::PlaceholderText);
  return label;
}

// Makes the title text that `labelled` puts over a caption. Only the weight changes, so the size
// stays that of the surrounding text.
QLabel* strong(const QString& value, QWidget* parent = nullptr) {
  auto* label = new QLabel(value, parent);
  label->setWordWrap(true);
  QFont font = label->font();
  font.setWeight(QFont::Medium);
  label->setFont(font);
  return label;
}

// The button has no parent yet; the layout it is added to later takes care of ownership. An empty
// or unknown icon name gives a button with text only.
QPushButton* padded(const QString& icon, const QString& label) {
  auto* button = new QPushButton(QIcon::fromTheme(icon), label);
  button->setIconSize(QSize(12, 12));
  button->setStyleSheet(QStringLiteral("QPushButton { padding: 4px 8px; }"));
  return button;
}

// A row of a title over a caption on the leading side and `control` on the trailing side.
QWidget* labelled(const QString& title, const QString& description, QWidget* control) {
  auto* widget = new QWidget;
  auto* row = new QHBoxLayout(widget);
  row->setContentsMargins(0, 0, 0, 0);
  auto* labels = new QVBoxLayout;
  labels->setSpacing(4);
  labels->addWidget(strong(title));
  labels->addWidget(caption(description));
  row->addLayout(labels, 1);
  // `control` may be null, which leaves just the two labels. The layout makes a given control a
  // child of the row, so the caller must not delete it afterwards.
  if (control) {
    // A switch without words of its own carries the row's for a screen reader.
    auto* button = qobject_cast<QAbstractButton*>(control);
    // Only a button with neither text nor an accessible name is named here; one that already says
    // what it does, such as "Copy" or "Open", keeps its own words.
    if (button && button->text().isEmpty() && button->accessibleName().isEmpty()) {
      button->setAccessibleName(title);
      button->setAccessibleDescription(description);
    }
    row->addWidget(control, 0, Qt::AlignVCenter);
  }
  return widget;
}

// Shows `done` for two seconds, then the normal label again.
void confirmFor2s(QPushButton* button, const QString& icon, const QString& label,
                  const QString& doneLabel) {
  // The normal icon and label come in as arguments and are not read back from the button: on a
  // second click within the two seconds the button still carries `doneLabel`, which would then be
  // restored as its normal text.
  button->setIcon(QIcon::fromTheme(QStringLiteral("object-select")));
  button->setText(doneLabel);
  // The button is the timer's context object, so the timer never fires on a button destroyed in
  // the meantime, for example when Settings is closed within the two seconds.
  QTimer::singleShot(2000, button, [button, icon, label] {
    button->setIcon(QIcon::fromTheme(icon));
    button->setText(label);
  });
}

}  // namespace

namespace {

// The name the Settings window gives a stored key: the title of the row whose control writes
// it; a hotkey's keys go by the row of the switch that turns the hotkey on.
QString settingNameFor(const QString& key) {
  // Built once, on the first call, and kept for the life of the program, so the titles stay as
  // they were at that moment.
  static const QHash<QString, QString> names = [] {
    QHash<QString, QString> result;
    for (const SearchableSetting& setting : SearchableSetting::allSettings()) {
      // Several settings can share one stored key; the first in the order of `allSettings()` gives
      // the name. A setting without a key is still found by its id.
      if (!setting.controlType.key.isEmpty() && !result.contains(setting.controlType.key))
        result.insert(setting.controlType.key, setting.title);
      // An id is added only where no entry exists yet, so it cannot replace a title already stored
      // under the same string as a key.
      if (!result.contains(setting.id)) result.insert(setting.id, setting.title);
    }
    return result;
  }();
  if (const auto found = names.constFind(key); found != names.constEnd()) return *found;
  // Reached only when the key has no row of its own. A hotkey is stored under two keys with a
  // common stem: "openListKeyCode" is cut to "openList", becomes "OpenList", and is looked up as
  // "enableOpenList". If that switch is titled "Open list", the result is "Open list, hotkey"; the
  // "Modifiers" key gives "Open list, modifier keys".
  for (const QLatin1String part : {QLatin1String("Modifiers"), QLatin1String("KeyCode")}) {
    if (!key.endsWith(part)) continue;
    QString hotkey = key.chopped(part.size());
    // A key that is nothing but the suffix leaves an empty stem, and `hotkey[0]` on the next line
    // needs at least one character.
    if (hotkey.isEmpty()) continue;
    hotkey[0] = hotkey[0].toUpper();
    const QString title = names.value(QStringLiteral("enable") + hotkey);
    if (!title.isEmpty())
      return (part == QLatin1String("KeyCode")
                  ? QCoreApplication::translate("HelpCenterPage", "%1, hotkey")
                  : QCoreApplication::translate("HelpCenterPage", "%1, modifier keys"))
          .arg(title);
  }
  // A null string tells the caller that the Settings window has no name for this key.
  return QString();
}

}  // namespace

// Completes the services before any group is built, since the builders and their buttons use
// `m_services`. Version, build and build date are always overwritten with this program's own; the
// function members get a default only when the caller left them empty, so a caller can put in its
// own.
HelpCenterPage::HelpCenterPage(Services services, QWidget* parent)
    : SettingsPage(parent), m_services(std::move(services)) {
  setObjectName(QStringLiteral("helpCenterPage"));
  BugReportBuilder::Sources& report = m_services.report;
  report.version = version();
  report.build = build();
  report.buildDate = buildDate();
  if (!report.settingName) report.settingName = &settingNameFor;
  if (!report.hotkeyText) report.hotkeyText = &ShortcutRecorder::hotkeyDisplayString;
  if (!report.syncDiagnostics)
    report.syncDiagnostics = [](std::function<void(const QString&)> done) {
      SyncDebugHelper::shared().generateDiagnosticReport(
          [done = std::move(done)](QString text) { done(text); });
    };
  // With this default and the next one in place, `open` and `revealBugReport` can call the two
  // functions without checking them first.
  if (!m_services.openUrl) m_services.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  if (!m_services.revealFile) m_services.revealFile = &BugReportViewerWindow::revealInFileManager;

  // The builders stand in a braced list, which C++ evaluates from left to right, so the groups are
  // both built and added in the order written. A builder without an address to offer returns null
  // and is skipped.
  auto* column = new QVBoxLayout(this);
  column->setSpacing(20);
  // The community, phone and legal groups are there only with an address to open.
  for (QWidget* group : {buildCommunityGroup(), buildHelpGroup(), buildSyncGroup(),
                         buildTroubleshootingGroup(), buildPhoneGroup(), buildGuideGroup(),
                         buildVersionGroup(), buildLegalGroup(), buildClickDebugGroup()})
    if (group) column->addWidget(group);
  column->addStretch();
  // Must come after the groups are built, because it uses the buttons and the error line that
  // `buildHelpGroup` creates. It hides the parts that need a report, as there is none yet.
  updateBugReportRow();
}

// A report still being built can call back after the page has gone. `generateBugReport` gives its
// callback a weak pointer to `m_alive`, which expires along with the page.
HelpCenterPage::~HelpCenterPage() {
  *m_alive = false;
  if (m_viewer) m_viewer->deleteLater();
}

// Copies from the Settings window's services just what this page needs. Members not set here stay
// at their defaults, and the constructor later fills the functions it has a default for.
HelpCenterPage::Services HelpCenterPage::servicesFrom(const SettingsPageServices& settings,
                                                      HistoryFeed* history) {
  Services services;
  services.showWhatsNew = settings.showWhatsNew;
  services.showWelcome = settings.showWelcome;
  services.sync = settings.sync;
  services.resetHistoryWindow = settings.resetHistoryWindow;
  services.report.windowManagerName = settings.windowManagerName;
  services.report.trayHost = settings.trayHost;
  // Without a history `itemTexts` stays unset, which differs from a function that returns an empty
  // list.
  if (history) {
    // The function is kept and runs later, when a report is built, and the feed may be destroyed
    // before that. The guarded pointer is then null and the function returns no texts.
    QPointer<HistoryFeed> guarded(history);
    services.report.itemTexts = [guarded] {
      QStringList texts;
      if (!guarded) return texts;
      // The texts are read at the time of the call, so a report works on the items present then.
      // Null items and items without content are left out.
      for (const ClipboardItemPtr& item : guarded->clipboardItems())
        if (item && item->content()) texts << *item->content();
      return texts;
    };
  }
  return services;
}

// Says whether a row exists in this build. An id missing from the table belongs to a row that
// needs no address, so the answer is true. An id in the table needs at least one address that is
// not empty: "socialProfiles" with one of its two addresses set gives true, with none false. A new
// row that depends on an address needs an entry here as well as a check in its builder.
bool HelpCenterPage::showsRow(const QString& anchorId) {
  static const QHash<QString, QStringList> addresses = {
      {QStringLiteral("supportContact"), {SupportMail::supportAddress()}},
      {QStringLiteral("communityForum"), {QStringLiteral(ZELKORA_COMMUNITY_FORUM_URL)}},
      {QStringLiteral("communityChat"), {QStringLiteral(ZELKORA_CHAT_INVITE_URL)}},
      {QStringLiteral("socialProfiles"),
       {QStringLiteral(ZELKORA_X_PROFILE_URL), QStringLiteral(ZELKORA_FACEBOOK_PROFILE_URL)}},
      {QStringLiteral("featureRequests"), {QStringLiteral(ZELKORA_ROADMAP_URL)}},
      {QStringLiteral("phoneCompanion"), {QStringLiteral(ZELKORA_PHONE_PAGE_URL)}},
      {QStringLiteral("termsOfUse"), {QStringLiteral(ZELKORA_TERMS_URL)}},
      {QStringLiteral("privacyPolicy"), {QStringLiteral(ZELKORA_PRIVACY_URL)}},
  };
  const auto found = addresses.constFind(anchorId);
  if (found == addresses.constEnd()) return true;
  for (const QString& address : *found)
    if (!address.isEmpty()) return true;
  return false;
}

// The version given to the application at run time comes first; the one compiled in is used only
// when that is empty.
QString HelpCenterPage::version() {
  const QString version = QCoreApplication::applicationVersion();
  return version.isEmpty() ? QStringLiteral(ZELKORA_VERSION) : version;
}

QString HelpCenterPage::build() { return BuildInfo::id(); }

// The date is the modification time of the program file, so it changes when the file is written
// anew, not only when it is built. It has no value when that time cannot be read, and
// `buildVersionGroup` then leaves the row out.
std::optional<QString> HelpCenterPage::buildDate() {
  const QFileInfo program(QCoreApplication::applicationFilePath());
  const QDateTime modified = program.lastModified();
  if (!modified.isValid()) return std::nullopt;
  // Formatted in the short form of the default locale, so the same day can read differently on two
  // machines. It is meant for display, not for parsing.
  return QLocale().toString(modified.date(), QLocale::ShortFormat);
}

// The link buttons and the legal links end here. Strict parsing refuses a malformed address
// instead of repairing it, and a refused address makes the click do nothing.
void HelpCenterPage::open(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  // A text such as "help/page" is a valid relative URL, so validity alone is not enough; without a
  // scheme nothing says which program should open it.
  if (!url.isValid() || url.scheme().isEmpty()) return;
  m_services.openUrl(url);
}

// Wraps a row's content and registers it under its id. The ids used here must match those in
// `showsRow`, which treats an unknown id as a row that is always there.
QWidget* HelpCenterPage::anchored(const QString& anchorId, QWidget* content) {
  auto* row = new SettingsRow(anchorId, content);
  registerRow(anchorId, row);
  return row;
}

// The address is captured by value, since the string passed in is often a local of the builder and
// is gone by the time of the click.
QPushButton* HelpCenterPage::linkButton(const QString& icon, const QString& label,
                                        const QString& address) {
  QPushButton* button = padded(icon, label);
  connect(button, &QPushButton::clicked, this, [this, address] { open(address); });
  return button;
}

// Each row depends on its own address, so any combination can occur. The check at the top comes
// before the group is created, so that no empty group with only a title is left.
QWidget* HelpCenterPage::buildCommunityGroup() {
  const QString forumAddress = QStringLiteral(ZELKORA_COMMUNITY_FORUM_URL);
  const QString chatAddress = QStringLiteral(ZELKORA_CHAT_INVITE_URL);
  const QString xAddress = QStringLiteral(ZELKORA_X_PROFILE_URL);
  const QString facebookAddress = QStringLiteral(ZELKORA_FACEBOOK_PROFILE_URL);
  const QString roadmapAddress = QStringLiteral(ZELKORA_ROADMAP_URL);
  if (forumAddress.isEmpty() && chatAddress.isEmpty() && xAddress.isEmpty() &&
      facebookAddress.isEmpty() && roadmapAddress.isEmpty())
    return nullptr;
  auto* group = new SettingsGroupBox(text("help.community.title"));
  bool first = true;
  // Puts a divider before every row but the first. With only the chat and roadmap addresses set,
  // the result is chat, divider, roadmap, with no line at the top or bottom.
  const auto add = [&](const QString& anchorId, QWidget* content) {
    if (!first) group->addDivider();
    first = false;
    group->addRow(anchored(anchorId, content));
  };
  if (!forumAddress.isEmpty()) {
    auto* forum = new QWidget;
    auto* forumColumn = new QVBoxLayout(forum);
    forumColumn->setContentsMargins(0, 0, 0, 0);
    forumColumn->setSpacing(12);
    forumColumn->addWidget(new QLabel(text("help.community.description")));
    QPushButton* forumButton = linkButton(QStringLiteral("insert-link"),
                                          text("help.community.reddit.button"), forumAddress);
    forumButton->setToolTip(text("help.community.reddit.tooltip"));
    forumColumn->addWidget(labelled(text("help.community.reddit.label"),
                                    text("help.community.reddit.description"), forumButton));
    add(QStringLiteral("communityForum"), forum);
  }
  if (!chatAddress.isEmpty()) {
    QPushButton* chat = linkButton(QStringLiteral("insert-link"), tr("Join"), chatAddress);
    chat->setToolTip(tr("Join the Zelkora chat"));
    add(QStringLiteral("communityChat"),
        labelled(tr("Chat"), tr("Chat with other users, get help, and share feedback"), chat));
  }
  if (!xAddress.isEmpty() || !facebookAddress.isEmpty()) {
    auto* social = new QWidget;
    auto* socialColumn = new QVBoxLayout(social);
    socialColumn->setContentsMargins(0, 0, 0, 0);
    socialColumn->setSpacing(12);
    socialColumn->addWidget(new QLabel(text("help.social.label")));
    auto* socialRow = new QHBoxLayout;
    socialRow->setSpacing(16);
    // Collected first so that both buttons, or the single one there is, get the same size and flat
    // look in one place.
    QList<QPushButton*> buttons;
    if (!xAddress.isEmpty()) {
      QPushButton* x = linkButton(QString(), QStringLiteral("𝕏"), xAddress);
      x->setToolTip(text("help.social.x.tooltip"));
      buttons << x;
    }
    if (!facebookAddress.isEmpty()) {
      QPushButton* facebook = linkButton(QString(), QStringLiteral("f"), facebookAddress);
      facebook->setToolTip(text("help.social.facebook.tooltip"));
      buttons << facebook;
    }
    for (QPushButton* button : buttons) {
      button->setFixedSize(28, 28);
      button->setFlat(true);
      socialRow->addWidget(button);
    }
    socialRow->addStretch();
    socialColumn->addLayout(socialRow);
    add(QStringLiteral("socialProfiles"), social);
  }
  if (!roadmapAddress.isEmpty()) {
    QPushButton* roadmap = linkButton(QStringLiteral("dialog-information"), tr("Open"), roadmapAddress);
    roadmap->setToolTip(tr("Open the feature request and roadmap board"));
    add(QStringLiteral("featureRequests"),
        labelled(tr("Feature Requests & Roadmap"), tr("Vote on features and submit ideas"), roadmap));
  }
  return group;
}

// Builds the support address, the crash prompt switch and the bug report row. The buttons whose
// state changes later are kept in fields, and `updateBugReportRow` alone decides whether they
// show.
QWidget* HelpCenterPage::buildHelpGroup() {
  auto* group = new SettingsGroupBox(text("help.title"));
  // The support address is set when the program is built; without one there is no address to
  // show, and no report is mailed.
  const bool hasSupportAddress = !SupportMail::supportAddress().isEmpty();
  auto* support = new QWidget;
  auto* supportColumn = new QVBoxLayout(support);
  supportColumn->setContentsMargins(0, 0, 0, 0);
  supportColumn->setSpacing(12);
  supportColumn->addWidget(new QLabel(text("help.support.question")));
  auto* instruction = new QLabel(text("help.support.instruction"));
  instruction->setWordWrap(true);
  supportColumn->addWidget(instruction);
  auto* addressRow = new QHBoxLayout;
  addressRow->addWidget(strong(SupportMail::supportAddress()));
  addressRow->addStretch();
  auto* copy = new QPushButton(QIcon::fromTheme(QStringLiteral("edit-copy")), tr("Copy"));
  copy->setObjectName(QStringLiteral("copySupportAddress"));
  copy->setFlat(true);
  copy->setToolTip(text("help.support.copy.tooltip"));
  connect(copy, &QPushButton::clicked, this,
          [] { QApplication::clipboard()->setText(SupportMail::supportAddress()); });
  addressRow->addWidget(copy);
  supportColumn->addLayout(addressRow);
  supportColumn->addWidget(caption(text("help.support.response.time")));
  if (hasSupportAddress) {
    group->addRow(anchored(QStringLiteral("supportContact"), support));
    group->addDivider();
  } else {
    // The widget was built but never put in the group, so it has no parent to delete it. Its
    // labels and the copy button are its children and go with it.
    delete support;
  }

  group->addRow(anchored(
      QStringLiteral("crashReportPrompts"),
      labelled(
          tr("Crash Report Prompts"),
          tr("Show a prompt to send crash reports when the app detects an unexpected quit"),
          SettingsControls::makeSwitch(Settings::enableCrashReportPrompt, QString(), nullptr))));
  group->addDivider();

  auto* report = new QWidget;
  auto* reportColumn = new QVBoxLayout(report);
  reportColumn->setContentsMargins(0, 0, 0, 0);
  reportColumn->setSpacing(12);
  reportColumn->addWidget(strong(text("help.bugreport.title")));
  reportColumn->addWidget(caption(text("help.bugreport.description")));
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(8);
  auto* generateRow = new QHBoxLayout;
  m_generate = padded(QStringLiteral("tools-report-bug"), text("help.bugreport.generate"));
  m_generate->setObjectName(QStringLiteral("generateBugReport"));
  connect(m_generate, &QPushButton::clicked, this, &HelpCenterPage::generateBugReport);
  generateRow->addWidget(m_generate);
  generateRow->addStretch();
  buttons->addLayout(generateRow);
  // The four report buttons sit in one container, so they can be hidden together while there is no
  // report. The two that need a saved file are also hidden one by one.
  m_reportButtons = new QWidget;
  auto* reportRow = new QHBoxLayout(m_reportButtons);
  reportRow->setContentsMargins(0, 0, 0, 0);
  reportRow->setSpacing(8);
  QPushButton* view = padded(QStringLiteral("text-x-generic"), text("help.bugreport.view"));
  view->setObjectName(QStringLiteral("viewBugReport"));
  connect(view, &QPushButton::clicked, this, &HelpCenterPage::showViewer);
  m_openFolder = padded(QStringLiteral("folder"), text("help.bugreport.openfolder"));
  m_openFolder->setObjectName(QStringLiteral("openBugReportFolder"));
  m_openFolder->setToolTip(text("help.bugreport.openfolder.tooltip"));
  connect(m_openFolder, &QPushButton::clicked, this, &HelpCenterPage::revealBugReport);
  m_delete = padded(QStringLiteral("edit-delete"), text("help.bugreport.delete"));
  m_delete->setObjectName(QStringLiteral("deleteBugReport"));
  m_delete->setToolTip(text("help.bugreport.delete.tooltip"));
  connect(m_delete, &QPushButton::clicked, this, &HelpCenterPage::deleteBugReport);
  QPushButton* email = padded(QStringLiteral("mail-message-new"), text("help.bugreport.email"));
  email->setObjectName(QStringLiteral("emailBugReport"));
  email->setToolTip(text("help.bugreport.email.tooltip").arg(m_services.mail.address));
  connect(email, &QPushButton::clicked, this, [this] { emailBugReport(); });
  // Without a support address the report is saved, opened and shown, not mailed.
  email->setVisible(!m_services.mail.address.isEmpty());
  for (QPushButton* button : {view, m_openFolder, m_delete, email}) reportRow->addWidget(button);
  reportRow->addStretch();
  buttons->addWidget(m_reportButtons);
  reportColumn->addLayout(buttons);
  // Starts empty; the text comes from `m_error` through `updateBugReportRow`. The style sheet's
  // red takes the place of the dim colour that `caption` sets.
  m_errorLine = caption(QString());
  m_errorLine->setObjectName(QStringLiteral("bugReportError"));
  m_errorLine->setStyleSheet(QStringLiteral("color: red;"));
  reportColumn->addWidget(m_errorLine);
  group->addRow(anchored(QStringLiteral("bugReport"), report));
  return group;
}

// The two buttons have different reach: the diagnostics open as a sheet owned by this page, while
// the debug log is opened through a static call that needs nothing from the page.
QWidget* HelpCenterPage::buildSyncGroup() {
  auto* group = new SettingsGroupBox(tr("Sync Troubleshooting"));
  auto* diagnose = padded(QStringLiteral("system-search"), tr("Diagnose Sync Issues"));
  diagnose->setObjectName(QStringLiteral("diagnoseSync"));
  connect(diagnose, &QPushButton::clicked, this, &HelpCenterPage::showSyncDiagnostics);
  auto* debugLog = padded(QStringLiteral("text-x-generic"), tr("Open Sync Debug Log"));
  debugLog->setObjectName(QStringLiteral("openDebugLog"));
  connect(debugLog, &QPushButton::clicked, this, [] { DebugLogWindow::openSyncTrace(); });
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(strong(tr("Having sync issues?")));
  column->addWidget(caption(tr("Use the diagnostics tool to identify and fix common sync problems")));
  auto* row = new QHBoxLayout;
  row->addWidget(diagnose);
  row->addWidget(debugLog);
  row->addStretch();
  column->addLayout(row);
  group->addRow(anchored(QStringLiteral("syncTroubleshooting"), content));
  return group;
}

// The two switches are bound directly to their settings and need no code here. The two buttons are
// kept in fields because their handlers change the label for a moment.
QWidget* HelpCenterPage::buildTroubleshootingGroup() {
  auto* group = new SettingsGroupBox(tr("Troubleshooting"));
  group->addRow(
      anchored(QStringLiteral("dumpClipboardMenu"),
               labelled(tr("Dump Clipboard Data Menu Option"),
                        tr("Show a 'Dump Clipboard Data' option in the tray icon's "
                           "right-click menu for debugging clipboard issues"),
                        SettingsControls::makeSwitch(Settings::enableDumpClipboardMenuOption,
                                                     QString(), nullptr))));
  group->addDivider();
  group->addRow(anchored(QStringLiteral("memoryStatsOverlay"),
                         labelled(tr("Memory Stats Overlay"),
                                  tr("Show live memory stats (app memory, cache counts) in both "
                                     "horizontal and vertical clipboard views"),
                                  SettingsControls::makeSwitch(Settings::showMemoryStatsOverlay,
                                                               QString(), nullptr))));
  group->addDivider();
  m_clearCache = padded(QStringLiteral("view-refresh"), tr("Clear Thumbnail Cache"));
  m_clearCache->setObjectName(QStringLiteral("clearThumbnailCache"));
  connect(m_clearCache, &QPushButton::clicked, this, &HelpCenterPage::clearThumbnailCache);
  group->addRow(anchored(QStringLiteral("clearThumbnailCache"),
                         labelled(tr("Clear Thumbnail Cache"),
                                  tr("If you're experiencing crashes when viewing clipboard "
                                     "history, clearing the thumbnail cache may help. This won't "
                                     "delete your clipboard items."),
                                  m_clearCache)));
  group->addDivider();
  // The doubled "&&" shows as one "&" on a button, where a single one would mark a keyboard
  // shortcut. The same string is passed to `confirmFor2s`, which must restore it exactly.
  m_resetWindow = padded(QStringLiteral("view-refresh"), tr("Reset Size && Position"));
  m_resetWindow->setObjectName(QStringLiteral("resetWindow"));
  connect(m_resetWindow, &QPushButton::clicked, this, &HelpCenterPage::resetWindowSizeAndPosition);
  group->addRow(anchored(QStringLiteral("resetWindowPosition"),
                         labelled(tr("Reset Window Size & Position"),
                                  tr("If windows are appearing off-screen or have incorrect sizes, "
                                     "use this to reset all window positions to their defaults."),
                                  m_resetWindow)));
  return group;
}

QWidget* HelpCenterPage::buildPhoneGroup() {
  const QString address = QStringLiteral(ZELKORA_PHONE_PAGE_URL);
  if (address.isEmpty()) return nullptr;
  auto* group = new SettingsGroupBox(text("help.ios.title"));
  QPushButton* phone = linkButton(QStringLiteral("phone"), text("help.ios.button"), address);
  group->addRow(anchored(QStringLiteral("phoneCompanion"),
                         labelled(text("help.ios.label"), text("help.ios.description"), phone)));
  return group;
}

// The two guides are opened by callbacks from the caller. They are checked at each click, and a
// callback that was not given makes the click do nothing.
QWidget* HelpCenterPage::buildGuideGroup() {
  auto* group = new SettingsGroupBox(text("help.guide.title"));
  auto* whatsNew = new QPushButton(QIcon::fromTheme(QStringLiteral("starred")),
                                   text("help.guide.whatsnew.button"));
  whatsNew->setObjectName(QStringLiteral("showWhatsNew"));
  connect(whatsNew, &QPushButton::clicked, this, [this] {
    if (m_services.showWhatsNew) m_services.showWhatsNew();
  });
  group->addRow(anchored(QStringLiteral("whatsNewGuide"),
                         labelled(text("help.guide.whatsnew.label"), QString(), whatsNew)));
  group->addDivider();
  auto* welcome = new QPushButton(QIcon::fromTheme(QStringLiteral("help-about")),
                                  text("help.guide.welcome.button"));
  welcome->setObjectName(QStringLiteral("showWelcome"));
  connect(welcome, &QPushButton::clicked, this, [this] {
    if (m_services.showWelcome) m_services.showWelcome();
  });
  group->addRow(anchored(QStringLiteral("welcomeGuide"),
                         labelled(text("help.guide.welcome.label"), QString(), welcome)));
  group->addDivider();
  group->addRow(caption(text("help.guide.description")));
  return group;
}

// The values can be selected with the mouse, so a user can copy them into a message. The build
// date row is the only one that can be missing, and its divider is added along with it.
QWidget* HelpCenterPage::buildVersionGroup() {
  auto* group = new SettingsGroupBox(text("help.version.title"));
  const auto pair = [](const QString& label, const QString& value) {
    auto* widget = new QWidget;
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(label));
    row->addStretch();
    auto* valueLabel = new QLabel(value);
    valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(valueLabel);
    return widget;
  };
  const QString buildText = build();
  group->addRow(anchored(QStringLiteral("appVersion"), pair(text("help.version.label"), version())));
  group->addDivider();
  group->addRow(anchored(QStringLiteral("appBuild"),
                         pair(text("help.build.label"),
                              buildText)));
  if (const std::optional<QString> date = buildDate()) {
    group->addDivider();
    group->addRow(pair(text("help.builddate.label"), *date));
  }
  return group;
}

// Returns null without either address, before anything is created. The buttons are flat so that
// they look like links, and they open their address the same way as `linkButton`.
QWidget* HelpCenterPage::buildLegalGroup() {
  const QString terms = QStringLiteral(ZELKORA_TERMS_URL);
  const QString privacy = QStringLiteral(ZELKORA_PRIVACY_URL);
  if (terms.isEmpty() && privacy.isEmpty()) return nullptr;
  auto* group = new SettingsGroupBox(text("legal.title"));
  const auto row = [this](const QString& label, const QString& link, const QString& address) {
    auto* button = new QPushButton(link);
    button->setFlat(true);
    connect(button, &QPushButton::clicked, this, [this, address] { open(address); });
    return labelled(label, QString(), button);
  };
  if (!terms.isEmpty())
    group->addRow(anchored(QStringLiteral("termsOfUse"),
                           row(text("legal.terms.label"), text("legal.terms.link"), terms)));
  if (!terms.isEmpty() && !privacy.isEmpty()) group->addDivider();
  if (!privacy.isEmpty())
    group->addRow(anchored(QStringLiteral("privacyPolicy"),
                           row(text("legal.privacy.label"), text("legal.privacy.link"), privacy)));
  return group;
}

// The debug window is opened by a static call and is not tied to this page.
QWidget* HelpCenterPage::buildClickDebugGroup() {
  auto* group = new SettingsGroupBox(tr("Click Behavior Debugger"));
  auto* open = padded(QStringLiteral("input-mouse"), tr("Open Debug Window"));
  open->setObjectName(QStringLiteral("openClickDebug"));
  connect(open, &QPushButton::clicked, this, [] { ClickDebugWindow::show(); });
  group->addRow(anchored(QStringLiteral("clickDebugger"),
                         labelled(tr("Click Behavior Debugger"),
                                  tr("Trace what single and double clicks on history items do"),
                                  open)));
  return group;
}

// Starts a report and returns at once; the path is this method, then `BugReportBuilder::build`,
// then `finishBugReport`. Old results are cleared first, which hides the report buttons and the
// error line until the new report is there.
void HelpCenterPage::generateBugReport() {
  // A second request during a build is ignored. `finishBugReport` clears the flag.
  if (m_generating) return;
  m_generating = true;
  m_generated = false;
  m_error.reset();
  // The buttons act on the report being built, never on an older file.
  m_savedPath.reset();
  updateBugReportRow();
  // Each build gets its own number, and its result counts only while that number is the latest:
  // once build 5 has started, a late result of build 4 is dropped.
  const quint64 serial = ++m_buildSerial;
  // Copied, so the build works with the sources as they were at the click and does not depend on
  // the page for them.
  BugReportBuilder::Sources sources = m_services.report;
  std::weak_ptr<bool> alive = m_alive;
  // One turn of the event loop first, so the busy button is drawn.
  QTimer::singleShot(0, this, [this, sources, serial, alive] {
    BugReportBuilder::build(sources, [this, serial, alive](const QString& report) {
      // The callback is not tied to the page's lifetime as the timers are, so it checks this
      // itself. `alive` must be tested first: `m_buildSerial` is a member and may be read only
      // while the page exists.
      if (alive.expired() || serial != m_buildSerial) return;
      // Finishing waits for the next turn of the event loop, so the viewer is not opened from
      // inside the builder's callback. With the page as context, the call is dropped if the page
      // is destroyed in between.
      QTimer::singleShot(0, this, [this, report] { finishBugReport(report); });
    });
  });
}

// The text is kept in `m_content` whether or not it could be saved. Without a reports folder
// nothing is written and that is no error; a failed save sets the error line. In both cases the
// report can still be viewed and mailed, while the folder and delete buttons stay hidden.
void HelpCenterPage::finishBugReport(const QString& report) {
  m_content = report;
  const QDateTime now = QDateTime::currentDateTime();
  const QString folder = m_services.reportsFolder ? m_services.reportsFolder() : QString();
  if (!folder.isEmpty()) {
    QString error;
    if (const std::optional<QString> path = BugReportBuilder::save(report, folder, now, &error))
      m_savedPath = *path;
    else
      m_error = tr("Failed to save report: %1").arg(error);
  }
  m_generating = false;
  m_generated = true;
  // Runs before the viewer opens, so the row behind it already shows the finished state.
  updateBugReportRow();
  showViewer();
}

// Shows the text in memory, not the saved file, so it also works when saving failed. A viewer from
// before is discarded first, so an older report does not stay open beside the new one.
void HelpCenterPage::showViewer() {
  if (m_viewer) m_viewer->deleteLater();
  m_viewer = new BugReportViewerWindow(m_content, this, m_services.viewer);
  m_viewer->setAttribute(Qt::WA_DeleteOnClose);
  m_viewer->open();
}

void HelpCenterPage::revealBugReport() {
  if (m_savedPath) m_services.revealFile(*m_savedPath);
}

// On failure the path is kept, so the delete button stays and the user can try again. On success
// the text is dropped along with the file, which hides the view and e-mail buttons too.
void HelpCenterPage::deleteBugReport() {
  if (!m_savedPath) return;
  QFile file(*m_savedPath);
  if (!file.remove()) {
    m_error = tr("Failed to delete report: %1").arg(file.errorString());
    updateBugReportRow();
    return;
  }
  m_savedPath.reset();
  m_generated = false;
  m_content.clear();
  m_error.reset();
  updateBugReportRow();
}

// Returns true only when the mail service reports that it composed the message. Each failure after
// the address check leaves a message in `m_error`.
bool HelpCenterPage::emailBugReport() {
  if (m_services.mail.address.isEmpty()) return false;  // no button offers it then
  QString attachment;
  // The saved file is attached if it is still on disk. If it was never saved, or was removed
  // outside the program, the text in memory is written to a new file for the mail.
  if (m_savedPath && QFileInfo::exists(*m_savedPath)) {
    attachment = *m_savedPath;
  } else {
    QString error;
    const std::optional<QString> path = SupportMail::writeAttachment(
        BugReportBuilder::fileName(QDateTime::currentDateTime()), m_content, &error);
    if (!path) {
      m_error = tr("Failed to create email: %1").arg(error);
      updateBugReportRow();
      return false;
    }
    // This file is not stored in `m_savedPath`, so the folder and delete buttons keep referring
    // only to the report saved in the reports folder.
    attachment = *path;
  }
  const bool composed = m_services.mail.compose(
      QStringLiteral("Zelkora Bug Report - ") +
          QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")),
      attachment);
  if (!composed) {
    // Nothing was sent: the user is told where the report is, to send it another way.
    m_error = tr("No e-mail program is set up. Send %1 to %2 another way.")
                  .arg(attachment, m_services.mail.address);
    updateBugReportRow();
  }
  return composed;
}

// Derives the whole row from the state fields, so each method that changes one of them calls this
// afterwards. During a build the generate button is disabled and the others are hidden. After a
// build whose save failed, view and e-mail show, folder and delete do not, and the error line
// gives the reason. An empty report shows no buttons.
void HelpCenterPage::updateBugReportRow() {
  m_generate->setEnabled(!m_generating);
  m_generate->setIcon(QIcon::fromTheme(m_generating ? QStringLiteral("process-working")
                                                    : QStringLiteral("tools-report-bug")));
  m_generate->setText(m_generating ? text("help.bugreport.generating")
                                   : text("help.bugreport.generate"));
  m_reportButtons->setVisible(m_generated && !m_content.isEmpty());
  m_openFolder->setVisible(m_savedPath.has_value());
  m_delete->setVisible(m_savedPath.has_value());
  m_errorLine->setVisible(m_error.has_value());
  m_errorLine->setText(m_error.value_or(QString()));
}

// The cache is emptied before the notification goes out, so an observer that reads it in response
// does not get the old thumbnails back.
void HelpCenterPage::clearThumbnailCache() {
  ThumbnailCache::shared().removeAll();
  NotificationCenter::defaultCenter().post(QStringLiteral("ThumbnailCacheCleared"));
  confirmFor2s(m_clearCache, QStringLiteral("view-refresh"), tr("Clear Thumbnail Cache"),
               tr("Cache Cleared!"));
}

// The stored sizes and positions are reset first and the callback runs last, so a history window
// that lays itself out again in the callback already finds the defaults, a width of 360 and a
// height of 500.
void HelpCenterPage::resetWindowSizeAndPosition() {
  Settings::statusBarMenuWidth.set(360.0);
  Settings::popoverHeight.set(500.0);
  WindowPositionManager::shared().resetAllPositionData();
  if (m_services.resetHistoryWindow) m_services.resetHistoryWindow();
  confirmFor2s(m_resetWindow, QStringLiteral("view-refresh"), tr("Reset Size && Position"),
               tr("Position Reset!"));
}

// Keeps to one sheet at a time: while one is open, a further click brings it to the front, and its
// results are not lost.
void HelpCenterPage::showSyncDiagnostics() {
  if (m_sheet) {
    m_sheet->raise();
    m_sheet->activateWindow();
    return;
  }
  // The parent is the top-level window, not this page, so the sheet blocks the Settings window it
  // belongs to and leaves the program's other windows usable.
  m_sheet = new SyncDiagnosticsSheet(m_services.sync, version(), window());
  m_sheet->setAttribute(Qt::WA_DeleteOnClose);
  m_sheet->setWindowModality(Qt::WindowModal);
  m_sheet->open();
}
