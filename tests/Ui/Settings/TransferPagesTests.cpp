// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "Support/Fakes/InMemorySnippetLibrary.h"
#include "Base/Settings.h"
#include "Base/SettingsDefaults.h"
#include "Base/Translations.h"
#include "Base/UserDefaults.h"
#include "Export/AutoExporter.h"
#include "Export/HistoryDocument.h"
#include "Snippets/SnippetRecords.h"
#include "Export/SettingsDocument.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryCloudDatabase.h"
#include "Support/Fakes/MemoryRevealGate.h"
#include "Support/Fakes/MemorySecretStore.h"
#include "Sync/CloudDatabase/CloudDatabase.h"
#include "Sync/CloudDatabase/PostgresCloudDatabase.h"
#include "Sync/SyncDebugHelper.h"
#include "Ui/Settings/ImportExportPage.h"
#include "Ui/Settings/SettingsPages.h"
#include "Ui/Settings/SettingsView.h"
#include "Ui/Settings/SyncDiagnosticsSheet.h"
#include "Ui/Settings/SyncPage.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Ui/DebugTools/DebugLogWindow.h"
#include "Ui/Kit/TitleBarItemId.h"
#include "Support/Fakes/MemoryPasswordPrompt.h"
#include "Support/Fakes/MemoryPasswordVerifier.h"
#include "Vault/AuthenticationManager.h"
#include "Vault/PasswordAuthenticationManager.h"

namespace {

// One prompt the page asked, and the answer the test scripted.
struct Prompt {
  QString title;
  QString text;
  QStringList buttons;
};

class TransferPagesTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    SettingsDefaults::registerDefaults(*defaults);
    makeManager();
    manager->addClipboardItem(text(QStringLiteral("first copy"), 30));
    manager->addClipboardItem(text(QStringLiteral("second copy"), 20));
    settle();
    RevealGate::setShared(&gate);
    helper = std::make_unique<SyncDebugHelper>();
    helper->setDatabaseProvider([db = QPointer<CloudDatabase>(&cloud)]() -> CloudDatabase* { return db.data(); });
    helper->setHistoryStore(stack.get());
  }
  void TearDown() override {
    view.reset();
    RevealGate::setShared(nullptr);
    AutoExporter::resetShared();
    helper.reset();
    TestEnvironment::processEvents();
    HistoryTest::TearDown();
  }

  // The services as the program hands them to the window, with scripted file choices and
  // prompts in place of the desktop's dialogs.
  SettingsPageServices services() {
    SettingsPageServices s;
    s.history = manager.get();
    s.transfer.store = stack.get();
    s.transfer.snippets = &library;
    s.transfer.appVersion = QStringLiteral("9.8");
    s.transfer.chooseSaveFile = [this](const QString& title, const QString& suggested) {
      saveTitles.append(title);
      suggestedNames.append(suggested);
      return nextPath;
    };
    s.transfer.chooseOpenFile = [this](const QString&) { return nextPath; };
    s.transfer.ask = [this](const QString& title, const QString& text, const QStringList& buttons) {
      prompts.append({title, text, buttons});
      if (onPrompt) onPrompt();
      return answers.isEmpty() ? 0 : answers.takeFirst();
    };
    s.sync.secrets = &secrets;
    s.sync.diagnostics = helper.get();
    s.sync.copyText = [this](const QString& text) { copied.append(text); };
    return s;
  }
  template <class Page>
  Page& open(SettingsSection section) {
    view = std::make_unique<SettingsView>(services(), section);
    view->resize(900, 700);
    view->show();
    TestEnvironment::processEvents();
    auto* page = qobject_cast<Page*>(view->page(section));
    EXPECT_NE(page, nullptr);
    return *page;
  }
  template <class Widget>
  Widget* control(const QString& name) {
    for (Widget* widget : view->findChildren<Widget*>())
      if (widget->accessibleName() == name) return widget;
    ADD_FAILURE() << "no control " << name.toStdString();
    return nullptr;
  }
  QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  InMemorySnippetLibrary library;
  MemoryRevealGate gate;
  MemorySecretStore secrets;
  MemoryCloudDatabase cloud;
  std::unique_ptr<SyncDebugHelper> helper;
  std::unique_ptr<SettingsView> view;
  QString nextPath;
  QStringList saveTitles, suggestedNames, copied;
  QList<Prompt> prompts;
  QList<int> answers;
  // Runs as each prompt is asked, before its answer.
  std::function<void()> onPrompt;
};

}  // namespace

TEST_F(TransferPagesTest, BothPagesAreInTheWindowsTable) {
  EXPECT_TRUE(SettingsPages::has(SettingsSection::importExport));
  EXPECT_TRUE(SettingsPages::has(SettingsSection::sync));
  open<ImportExportPage>(SettingsSection::importExport);
  view->setSelectedSection(SettingsSection::sync);
  TestEnvironment::processEvents();
  EXPECT_NE(qobject_cast<SyncPage*>(view->page(SettingsSection::sync)), nullptr);
}

// The history export button: a concealed item stays out unless the user includes it and the
// reveal gate agrees; the file goes where the user chose.
TEST_F(TransferPagesTest, TheHistoryExportAsksBeforeConcealedItemsLeaveTheMachine) {
  ClipboardItem::Basics secret;
  secret.isConcealed = true;
  manager->addClipboardItem(ClipboardItem::initWithText(secret, QStringLiteral("hunter2")));
  settle();
  ImportExportPage& page = open<ImportExportPage>(SettingsSection::importExport);
  nextPath = QDir::homePath() + QStringLiteral("/out.json");

  answers = {0, 0};  // leave out; OK
  control<QPushButton>(QStringLiteral("Export Clipboard History"))->click();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return prompts.size() == 2; }));
  EXPECT_TRUE(suggestedNames.first().startsWith(QStringLiteral("clipboard_history_")));
  EXPECT_EQ(prompts[0].title, QStringLiteral("Include Concealed Items?"));
  // One item is counted in the singular.
  EXPECT_TRUE(prompts[0].text.startsWith(QStringLiteral("1 item of your history is concealed")))
      << prompts[0].text.toStdString();
  EXPECT_EQ(prompts[1].title, QStringLiteral("Export Successful"));
  EXPECT_TRUE(prompts[1].text.contains(QStringLiteral("1 concealed item was left out.")))
      << prompts[1].text.toStdString();
  EXPECT_FALSE(fileBytes(nextPath).contains("hunter2"));
  EXPECT_TRUE(gate.requests.isEmpty());

  // Included, but the gate refuses: still left out.
  prompts.clear();
  gate.grants = false;
  answers = {1, 0};
  page.exportClipboardHistory();
  EXPECT_EQ(gate.requests.size(), 1);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return prompts.size() == 2; }));
  EXPECT_FALSE(fileBytes(nextPath).contains("hunter2"));
  // The gate agrees: the item is written.
  gate.grants = true;
  answers = {1, 0};
  page.exportClipboardHistory();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return prompts.size() == 4; }));
  EXPECT_EQ(prompts.last().title, QStringLiteral("Export Successful"));
  EXPECT_TRUE(fileBytes(nextPath).contains("hunter2"));
  const auto doc = HistoryDocument::decode(fileBytes(nextPath), nullptr);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->items.size(), 3);

  // A cancelled save panel writes nothing and says nothing.
  prompts.clear();
  nextPath.clear();
  page.exportClipboardHistory();
  EXPECT_TRUE(prompts.isEmpty());
}

// The history export runs on a worker: the call returns at once with a progress window whose
// Cancel leaves no file at all, texts the history keeps in the store are written whole, and a
// failure says why.
TEST_F(TransferPagesTest, TheHistoryExportRunsOnAWorkerAndCanBeCancelled) {
  const QString longText = QString(3000, QLatin1Char('L')) + QStringLiteral(" the end");
  std::vector<StoredClipboardItem> rows{row(longText, 5)};
  for (int i = 0; i < 400; ++i) rows.push_back(row(QStringLiteral("row %1").arg(i), 100 + i));
  insertRows(rows);
  makeManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return manager->clipboardItems().size() == 403; }));
  const qsizetype stored = manager->indexOfItem(*rows.front().id);
  ASSERT_GE(stored, 0);
  ASSERT_TRUE(manager->clipboardItems().at(stored)->isContentInStore());
  ImportExportPage& page = open<ImportExportPage>(SettingsSection::importExport);
  const QDir home(QDir::homePath());
  nextPath = home.filePath(QStringLiteral("worker.json"));
  const auto leftInHome = [&] {
    return home.entryList({QStringLiteral("*worker.json*")}, QDir::Files | QDir::Hidden);
  };

  page.exportClipboardHistory();
  EXPECT_TRUE(prompts.isEmpty()) << "the export goes on after the call";
  QProgressDialog* progress = view->findChild<QProgressDialog*>();
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->windowTitle(), QStringLiteral("Export Clipboard History"));
  EXPECT_EQ(progress->maximum(), 403);
  QPushButton* cancel = progress->findChild<QPushButton*>();
  ASSERT_NE(cancel, nullptr);
  cancel->click();
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return view->findChildren<QProgressDialog*>().isEmpty(); }));
  EXPECT_TRUE(prompts.isEmpty()) << "a cancel says nothing";
  EXPECT_TRUE(leftInHome().isEmpty()) << leftInHome().join(' ').toStdString();

  page.exportClipboardHistory();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return prompts.size() == 1; }));
  EXPECT_EQ(prompts[0].title, QStringLiteral("Export Successful"));
  EXPECT_EQ(leftInHome(), QStringList{QStringLiteral("worker.json")});
  const auto doc = HistoryDocument::decode(fileBytes(nextPath), nullptr);
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->items.size(), 403);
  const auto written = std::find_if(doc->items.cbegin(), doc->items.cend(),
                                    [&](const HistoryDocument::Item& item) {
                                      return item.id == *rows.front().id;
                                    });
  ASSERT_NE(written, doc->items.cend());
  EXPECT_EQ(written->content, std::optional<QString>(longText));

  nextPath = home.filePath(QStringLiteral("no such folder/worker.json"));
  page.exportClipboardHistory();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return prompts.size() == 2; }));
  EXPECT_EQ(prompts[1].title, QStringLiteral("Export Failed"));
  EXPECT_EQ(prompts[1].text,
            QStringLiteral("Failed to export clipboard history: No such file or directory"));
}

// The history export hands out the whole history: while it is locked the password comes first,
// and nothing is chosen or written before the right one.
TEST_F(TransferPagesTest, ALockedHistoryIsExportedOnlyAfterThePassword) {
  manager->addClipboardItem(ClipboardItem::initWithText({}, QStringLiteral("locked words")));
  settle();
  defaults->set(QStringLiteral("requireAuthOnOpen"), true);
  MemoryPasswordPrompt prompt;
  PasswordAuthenticationManager authentication(std::make_shared<MemoryPasswordVerifier>("pw"),
                                               prompt, *defaults);
  AuthenticationManager::setShared(&authentication);
  open<ImportExportPage>(SettingsSection::importExport);
  nextPath = QDir::homePath() + QStringLiteral("/locked.json");
  answers = {0};
  control<QPushButton>(QStringLiteral("Export Clipboard History"))->click();
  TestEnvironment::processEvents();
  EXPECT_TRUE(prompt.shown);
  EXPECT_TRUE(saveTitles.isEmpty());
  prompt.cancel();
  TestEnvironment::processEvents();
  EXPECT_TRUE(saveTitles.isEmpty());
  EXPECT_FALSE(QFile::exists(nextPath));

  control<QPushButton>(QStringLiteral("Export Clipboard History"))->click();
  TestEnvironment::processEvents();
  prompt.type(QStringLiteral("pw"));
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !prompts.isEmpty(); }));
  AuthenticationManager::setShared(nullptr);
  EXPECT_EQ(saveTitles.size(), 1);
  ASSERT_FALSE(prompts.isEmpty());
  EXPECT_EQ(prompts.last().title, QStringLiteral("Export Successful"));
  EXPECT_TRUE(fileBytes(nextPath).contains("locked words"));
}

TEST_F(TransferPagesTest, TheHistoryImportButtonMergesAFileAndReportsAFailure) {
  ImportExportPage& page = open<ImportExportPage>(SettingsSection::importExport);
  HistoryDocument::Document doc;
  doc.exportDate = QDateTime::currentDateTimeUtc();
  HistoryDocument::Item item;
  item.id = QUuid::createUuid();
  item.content = QStringLiteral("imported text");
  item.date = QDateTime::currentDateTimeUtc().addSecs(-5);
  doc.items = {item};
  // A library of its own, added a few snippets at a time before the outcome is told.
  SnippetFolder work, home;
  work.id = QUuid::createUuid();
  work.name = QStringLiteral("Work");
  home.id = QUuid::createUuid();
  home.name = QStringLiteral("Home");
  doc.snippetFolders = QList<SnippetFolder>{work, home};
  QList<Snippet> snippets;
  for (int i = 0; i < 120; ++i) {
    Snippet snippet = SnippetRecords::makeSnippet(QStringLiteral("Snippet %1").arg(i));
    snippet.folderId = i % 2 ? work.id : home.id;
    snippets.append(snippet);
  }
  doc.snippets = snippets;
  nextPath = QDir::homePath() + QStringLiteral("/in.json");
  QFile file(nextPath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(HistoryDocument::encode(doc));
  file.close();
  control<QPushButton>(QStringLiteral("Import Clipboard History"))->click();
  // The file is read and merged off the main thread; the outcome comes back to the window.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return prompts.size() == 1; }));
  settle();
  EXPECT_EQ(prompts[0].title, QStringLiteral("Import Successful"));
  EXPECT_EQ(prompts[0].text,
            QStringLiteral("Imported 1 clipboard item, 120 snippets, and 2 folders from in.json"));
  EXPECT_GE(manager->indexOfItem(item.id), 0);
  EXPECT_EQ(library.snippets().size(), 120);
  EXPECT_EQ(library.snippets().last(), snippets.last());
  EXPECT_EQ(library.folders().size(), 2);

  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write("{\"version\":\"2.0\",\"exportDate\":\"yesterday\",\"items\":[]}");
  file.close();
  const qsizetype before = manager->clipboardItems().size();
  page.showHistoryImportPanel();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return prompts.size() == 2; }));
  EXPECT_EQ(prompts[1].title, QStringLiteral("Import Failed"));
  EXPECT_TRUE(prompts[1].text.startsWith(QStringLiteral("Failed to import clipboard history: ")));
  EXPECT_EQ(manager->clipboardItems().size(), before);
}

// The imported rows join the history as it stands, without reading it again: the items held
// stay the same objects, an updated one is replaced, the new ones stand where their dates put
// them, and a long imported text stays in the store as a loaded one does.
TEST_F(TransferPagesTest, AnImportJoinsTheHistoryWithoutReloadingIt) {
  ImportExportPage& page = open<ImportExportPage>(SettingsSection::importExport);
  const ClipboardItemList before = manager->clipboardItems();  // "second copy", "first copy"
  ASSERT_EQ(before.size(), 2);
  const QDateTime now = QDateTime::currentDateTimeUtc();
  HistoryDocument::Document doc;
  doc.exportDate = now;
  HistoryDocument::Item newest, between, replacing;
  newest.id = QUuid::createUuid();
  newest.content = QString(4000, QLatin1Char('n')) + QStringLiteral(" newest");
  newest.date = now.addSecs(-1);
  between.id = QUuid::createUuid();
  between.content = QStringLiteral("between the two");
  between.date = before.at(1)->date().addSecs(5);
  replacing.id = before.at(1)->id();
  replacing.content = QStringLiteral("first copy, edited elsewhere");
  replacing.date = before.at(1)->date().addSecs(1);
  doc.items = {between, newest, replacing};
  nextPath = QDir::homePath() + QStringLiteral("/join.json");
  QFile file(nextPath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(HistoryDocument::encode(doc));
  file.close();

  page.importClipboardHistory(nextPath);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return prompts.size() == 1; }));
  EXPECT_EQ(prompts[0].text,
            QStringLiteral("Imported 2 clipboard items and updated 1 clipboard item from join.json"));
  const ClipboardItemList after = manager->clipboardItems();
  ASSERT_EQ(after.size(), 4);
  EXPECT_EQ(after.at(0)->id(), newest.id);
  EXPECT_EQ(after.at(1), before.at(0)) << "an item the file does not name is the same object";
  EXPECT_EQ(after.at(2)->id(), between.id);
  EXPECT_EQ(after.at(3)->id(), replacing.id);
  EXPECT_EQ(after.at(3)->content(), replacing.content);
  EXPECT_TRUE(after.at(0)->isContentInStore());
  EXPECT_EQ(after.at(0)->content(), newest.content);
  EXPECT_EQ(manager->displayItems().size(), 4);
  // What the next start reads is what the history shows.
  settle();
  makeManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return manager->clipboardItems().size() == 4; }));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(manager->clipboardItems().at(i)->id(), after.at(i)->id());
}

// Settings travel through a file: what is stored is exported, the import asks first, and a
// cancelled or failing import changes nothing.
TEST_F(TransferPagesTest, SettingsGoOutAndComeBackThroughTheButtons) {
  ImportExportPage& page = open<ImportExportPage>(SettingsSection::importExport);
  defaults->set(QStringLiteral("selectedTheme"), QStringLiteral("Campfire"));
  defaults->set(QStringLiteral("ignoredApps"), QByteArray("[{\"name\":\"KeePassXC\"}]"));
  defaults->set(QStringLiteral("autoExportEnabled"), true);  // not part of a settings export
  nextPath = QDir::homePath() + QStringLiteral("/settings.json");
  page.exportSettings();
  ASSERT_EQ(prompts.size(), 1);
  EXPECT_EQ(prompts[0].title, QStringLiteral("Export Successful"));
  EXPECT_TRUE(prompts[0].text.endsWith(QStringLiteral("2 settings saved."))) << prompts[0].text.toStdString();
  EXPECT_TRUE(suggestedNames.first().startsWith(QStringLiteral("zelkora_settings_")));

  defaults->set(QStringLiteral("selectedTheme"), QStringLiteral("Glass"));
  defaults->remove(QStringLiteral("ignoredApps"));
  answers = {1};  // Cancel
  control<QPushButton>(QStringLiteral("Import Settings"))->click();
  ASSERT_EQ(prompts.size(), 2);
  EXPECT_EQ(prompts[1].title, QStringLiteral("Import Settings?"));
  EXPECT_TRUE(prompts[1].text.contains(QStringLiteral("\nApp version: 9.8")));
  EXPECT_TRUE(prompts[1].text.contains(QStringLiteral("Settings count: 2")));
  EXPECT_EQ(defaults->stringForKey(QStringLiteral("selectedTheme")), QStringLiteral("Glass"));

  answers = {0, 0};
  page.importSettings(nextPath);
  ASSERT_EQ(prompts.size(), 4);
  EXPECT_EQ(prompts[3].title, QStringLiteral("Import Successful"));
  EXPECT_EQ(defaults->stringForKey(QStringLiteral("selectedTheme")), QStringLiteral("Campfire"));
  // The bytes of the ignored list come back as bytes, not as their Base64 text.
  EXPECT_EQ(defaults->storedValue(QStringLiteral("ignoredApps")),
            QVariant(QByteArray("[{\"name\":\"KeePassXC\"}]")));

  QFile file(nextPath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(R"({"version":"1.0","exportDate":"2026-03-05T13:07:09Z","settings":{"selectedTheme":"Glass","playCopySound":[true]}})");
  file.close();
  page.importSettings(nextPath);
  ASSERT_EQ(prompts.size(), 5);
  EXPECT_EQ(prompts[4].title, QStringLiteral("Import Failed"));
  EXPECT_TRUE(prompts[4].text.contains(QStringLiteral("Unsupported type")));
  EXPECT_EQ(defaults->stringForKey(QStringLiteral("selectedTheme")), QStringLiteral("Campfire"));
}

namespace {

class ScriptedAuthentication : public AuthenticationManager {
 public:
  bool answer = true;
  int asked = 0;
  void authenticate(const QString&, Completion completion) override {
    ++asked;
    completion(answer);
  }
  bool isHistoryUnlocked() const override { return false; }
  void unlockHistory(const QString& reason, Completion completion) override {
    authenticate(reason, std::move(completion));
  }
  void lockHistory() override {}
};

}  // namespace

// A history file naming private or endless files: none of their bytes come in, the alert names
// the refused items, and the next export holds none of them (file items travel as locations).
TEST_F(TransferPagesTest, AHostileHistoryFileImportsNoBytesOfTheFilesItNames) {
  ImportExportPage& page = open<ImportExportPage>(SettingsSection::importExport);
  const QString home = QDir::homePath();
  ASSERT_TRUE(QDir(home).mkpath(QStringLiteral(".ssh")));
  const QString key = home + QStringLiteral("/.ssh/id_ed25519");
  QFile keyFile(key);
  ASSERT_TRUE(keyFile.open(QIODevice::WriteOnly));
  keyFile.write("PRIVATE-KEY-MARKER");
  keyFile.close();
  const QString link = home + QStringLiteral("/innocent.txt");
  QFile::remove(link);
  ASSERT_TRUE(QFile::link(key, link));
  const QString fifo = home + QStringLiteral("/pipe");
  QFile::remove(fifo);
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString huge = home + QStringLiteral("/huge.iso");
  {
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(1024LL * 1024 * 1024));  // sparse: 1 GB without the disk
  }
  HistoryDocument::Document doc;
  doc.exportDate = QDateTime::currentDateTimeUtc();
  int n = 0;
  for (const QString& path : {key, QStringLiteral("/proc/self/environ"), fifo,
                              QStringLiteral("/dev/zero"), link, huge}) {
    HistoryDocument::Item item;
    item.id = QUuid::createUuid();
    item.date = QDateTime::currentDateTimeUtc().addSecs(-100 + ++n);
    item.fileURL = QUrl::fromLocalFile(path);
    doc.items.append(item);
  }
  nextPath = home + QStringLiteral("/hostile-history.json");
  {
    QFile file(nextPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(HistoryDocument::encode(doc));
  }
  page.importClipboardHistory(nextPath);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return prompts.size() == 1; }));
  settle();
  const QString text = prompts[0].text;
  EXPECT_EQ(prompts[0].title, QStringLiteral("Import Successful"));
  EXPECT_TRUE(text.startsWith(QStringLiteral("Imported 1 clipboard item "))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("5 items were not imported"))) << text.toStdString();
  for (const QString& named : {key, QStringLiteral("/proc/self/environ"), fifo,
                               QStringLiteral("/dev/zero"), link})
    EXPECT_TRUE(text.contains(named)) << named.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("a FIFO (named pipe)")));
  EXPECT_TRUE(text.contains(QStringLiteral("in a hidden folder")));
  EXPECT_LT(manager->indexOfItem(doc.items[0].id), 0);
  ASSERT_GE(manager->indexOfItem(doc.items[5].id), 0);  // the large file: its location only

  // A file item of the history naming the key (capture refused its bytes) and the large file:
  // the export holds their locations, not their bytes.
  manager->addClipboardItem(ClipboardItem::initWithFile({}, QUrl::fromLocalFile(key)));
  settle();
  nextPath = home + QStringLiteral("/after.json");
  page.exportClipboardHistory();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return prompts.size() == 2; }));
  EXPECT_EQ(prompts[1].title, QStringLiteral("Export Successful"));
  const QByteArray exported = fileBytes(nextPath);
  EXPECT_FALSE(exported.contains("PRIVATE-KEY-MARKER"));
  EXPECT_FALSE(exported.contains(QByteArray("PRIVATE-KEY-MARKER").toBase64()));
  EXPECT_LT(exported.size(), 1024 * 1024);
  const auto decoded = HistoryDocument::decode(exported, nullptr);
  ASSERT_TRUE(decoded);
  for (const HistoryDocument::Item& item : decoded->items)
    if (item.fileURL) {
      EXPECT_FALSE(item.imageData) << item.fileURL->toString().toStdString();
    }
  QFile::remove(fifo);
  QFile::remove(huge);
}

// An import past the history's limit asks first: cancel, the newest that fit, or a raised limit;
// nothing already there is trimmed by it.
TEST_F(TransferPagesTest, AnImportAboveTheHistoryLimitAsksFirst) {
  ImportExportPage& page = open<ImportExportPage>(SettingsSection::importExport);
  manager->updateMaxItems(5);  // 2 items in the history
  HistoryDocument::Document doc;
  doc.exportDate = QDateTime::currentDateTimeUtc();
  for (int i = 0; i < 10; ++i) {
    HistoryDocument::Item item;
    item.id = QUuid::createUuid();
    item.content = QStringLiteral("imported %1").arg(i);
    item.date = QDateTime::currentDateTimeUtc().addSecs(-1000 + i);  // 9 is the newest
    doc.items.append(item);
  }
  nextPath = QDir::homePath() + QStringLiteral("/many.json");
  {
    QFile file(nextPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(HistoryDocument::encode(doc));
  }
  const auto imported = [&] {
    int n = 0;
    for (const HistoryDocument::Item& item : doc.items) n += manager->indexOfItem(item.id) >= 0;
    return n;
  };
  answers = {2};  // Cancel
  page.importClipboardHistory(nextPath);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return prompts.size() == 1; }));
  settle();
  EXPECT_EQ(prompts[0].title, QStringLiteral("Import More Items Than Your History Keeps?"));
  EXPECT_EQ(prompts[0].buttons, (QStringList{QStringLiteral("Raise the Limit to 12"),
                                             QStringLiteral("Import the Newest 3"),
                                             QStringLiteral("Cancel")}));
  EXPECT_EQ(imported(), 0);

  answers = {1, 0};  // the newest that fit
  page.importClipboardHistory(nextPath);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return prompts.size() == 3; }));
  settle();
  EXPECT_TRUE(prompts[2].text.startsWith(QStringLiteral("Imported 3 clipboard items")));
  EXPECT_EQ(imported(), 3);
  for (int i = 7; i < 10; ++i) EXPECT_GE(manager->indexOfItem(doc.items[i].id), 0) << i;
  EXPECT_EQ(manager->clipboardItems().size(), 5);
  EXPECT_EQ(manager->maxItems(), 5);

  answers = {0, 0};  // raise the limit: all of them stay
  page.importClipboardHistory(nextPath);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return prompts.size() == 5; }));
  settle();
  EXPECT_EQ(prompts[3].buttons.first(), QStringLiteral("Raise the Limit to 12"));
  EXPECT_EQ(manager->maxItems(), 12);
  EXPECT_EQ(imported(), 10);
  EXPECT_GE(manager->indexOfItem(doc.items[0].id), 0);
}

// Cancel in the import's progress window (pressed here while the page asks about the history's
// limit, between the reading and the storing) stores nothing and tells nothing.
TEST_F(TransferPagesTest, ACancelledImportStoresNothingAndSaysNothing) {
  ImportExportPage& page = open<ImportExportPage>(SettingsSection::importExport);
  manager->updateMaxItems(5);
  HistoryDocument::Document doc;
  doc.exportDate = QDateTime::currentDateTimeUtc();
  for (int i = 0; i < 10; ++i) {
    HistoryDocument::Item item;
    item.id = QUuid::createUuid();
    item.content = QStringLiteral("cancelled %1").arg(i);
    item.date = QDateTime::currentDateTimeUtc().addSecs(-1000 + i);
    doc.items.append(item);
  }
  nextPath = QDir::homePath() + QStringLiteral("/cancelled.json");
  {
    QFile file(nextPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(HistoryDocument::encode(doc));
  }
  const size_t before = storedRows().size();
  onPrompt = [&] {
    const QList<QProgressDialog*> windows = view->findChildren<QProgressDialog*>();
    EXPECT_EQ(windows.size(), 1);
    for (QProgressDialog* progress : windows)
      if (auto* cancel = progress->findChild<QPushButton*>()) cancel->click();
  };
  answers = {0};  // raise the limit, after the cancel
  page.importClipboardHistory(nextPath);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    return !prompts.isEmpty() && view->findChildren<QProgressDialog*>().isEmpty();
  }));
  settle();
  EXPECT_EQ(prompts.size(), 1);
  EXPECT_EQ(storedRows().size(), before);
  for (const HistoryDocument::Item& item : doc.items) EXPECT_LT(manager->indexOfItem(item.id), 0);
  onPrompt = nullptr;
}

// An import of a FIFO or a device says what it is, without opening it.
TEST_F(TransferPagesTest, ImportingAFifoOrADeviceSaysWhatItIs) {
  ImportExportPage& page = open<ImportExportPage>(SettingsSection::importExport);
  const QString fifo = QDir::homePath() + QStringLiteral("/import-pipe");
  QFile::remove(fifo);
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  page.importClipboardHistory(fifo);
  page.importClipboardHistory(QStringLiteral("/dev/zero"));
  page.importSettings(fifo);
  ASSERT_EQ(prompts.size(), 3);
  EXPECT_EQ(prompts[0].text, QStringLiteral("Failed to import clipboard history: The file is a FIFO (named pipe)."));
  EXPECT_EQ(prompts[1].text, QStringLiteral("Failed to import clipboard history: The file is a device."));
  EXPECT_EQ(prompts[2].text, QStringLiteral("Failed to import settings: The file is a FIFO (named pipe)."));
  QFile::remove(fifo);
}

// A well-typed file with hostile values: what would break a window is clamped or refused, the
// alert names what was refused and counts only what went in.
TEST_F(TransferPagesTest, AHostileSettingsFileIsClampedOrRefusedAndTheAlertSaysWhat) {
  ImportExportPage& page = open<ImportExportPage>(SettingsSection::importExport);
  nextPath = QDir::homePath() + QStringLiteral("/hostile.json");
  QFile file(nextPath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(R"({"version":"1.0","exportDate":"2026-03-05T13:07:09Z","settings":{
    "windowTransparency":0, "cellBorderWidth":1000000, "enableHotkeyPaste":"true",
    "historyWindowHotkeyModifiers":-1, "historyWindowHotkeyKeyCode":999999,
    "selectedTheme":"Neon", "cellBorderColor":"#123456", "playCopySound":true,
    "autoExportEnabled":true}})");
  file.close();
  answers = {0, 0};
  page.importSettings(nextPath);
  ASSERT_EQ(prompts.size(), 2);
  const QString text = prompts[1].text;
  EXPECT_EQ(prompts[1].title, QStringLiteral("Import Successful"));
  EXPECT_TRUE(text.startsWith(QStringLiteral("4 settings have been imported."))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("4 not imported"))) << text.toStdString();
  for (const char* key : {"enableHotkeyPaste", "historyWindowHotkeyModifiers",
                          "historyWindowHotkeyKeyCode", "selectedTheme"}) {
    EXPECT_TRUE(text.contains(QLatin1String(key))) << key;
    EXPECT_FALSE(defaults->hasStoredValue(QLatin1String(key))) << key;
  }
  EXPECT_TRUE(text.contains(QStringLiteral("Brought into their range: cellBorderWidth, windowTransparency")))
      << text.toStdString();
  EXPECT_EQ(defaults->storedValue(QStringLiteral("windowTransparency")), QVariant(20.0));
  EXPECT_EQ(defaults->storedValue(QStringLiteral("cellBorderWidth")), QVariant(10.0));
  EXPECT_EQ(defaults->storedValue(QStringLiteral("cellBorderColor")), QVariant(QStringLiteral("#123456")));
  EXPECT_FALSE(defaults->hasStoredValue(QStringLiteral("autoExportEnabled")));
}

// The title bar's order is bytes; it leaves as Base64 and comes back as the same bytes.
TEST_F(TransferPagesTest, TheTitleBarOrderSurvivesASettingsRoundTrip) {
  ImportExportPage& page = open<ImportExportPage>(SettingsSection::importExport);
  const QList<TitleBarItemId> order = {TitleBarItemId::pin, TitleBarItemId::copyTime,
                                       TitleBarItemId::trash};
  TitleBarItemIds::saveOrder(*defaults, order);
  const QVariant saved = defaults->storedValue(Settings::titleBarIconOrder.key());
  nextPath = QDir::homePath() + QStringLiteral("/order.json");
  page.exportSettings();
  TitleBarItemIds::resetOrder(*defaults);
  answers = {0, 0};
  page.importSettings(nextPath);
  ASSERT_EQ(prompts.size(), 3);
  EXPECT_EQ(prompts[2].title, QStringLiteral("Import Successful"));
  EXPECT_EQ(defaults->storedValue(Settings::titleBarIconOrder.key()), saved);
  EXPECT_EQ(TitleBarItemIds::loadOrder(*defaults).mid(0, 3), order);
  TitleBarItemIds::forgetSharedOrder();
}

// While "Require Authentication to Reveal" is on, an imported "show" for password-manager copies
// asks the password as the settings page does; refused, it is listed and not applied.
TEST_F(TransferPagesTest, AnImportThatLowersPrivacyAsksThePasswordFirst) {
  ImportExportPage& page = open<ImportExportPage>(SettingsSection::importExport);
  defaults->set(QStringLiteral("requireAuthToRevealPasswords"), true);
  nextPath = QDir::homePath() + QStringLiteral("/privacy.json");
  QFile file(nextPath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(R"({"version":"1.0","exportDate":"2026-03-05T13:07:09Z","settings":{
    "concealedClipboardBehavior":"show", "playCopySound":false}})");
  file.close();
  const auto concealed = [this] {
    return defaults->stringForKey(QStringLiteral("concealedClipboardBehavior"));
  };

  // No way to ask: refused, the rest goes in.
  answers = {0, 0};
  page.importSettings(nextPath);
  ASSERT_EQ(prompts.size(), 2);
  EXPECT_TRUE(prompts[1].text.startsWith(QStringLiteral("1 setting has been imported.")));
  EXPECT_TRUE(prompts[1].text.contains(QStringLiteral("\"concealedClipboardBehavior\" needs your password")))
      << prompts[1].text.toStdString();
  EXPECT_EQ(concealed(), QStringLiteral("mask"));

  ScriptedAuthentication authentication;
  AuthenticationManager::setShared(&authentication);
  authentication.answer = false;
  answers = {0, 0};
  page.importSettings(nextPath);
  EXPECT_EQ(authentication.asked, 1);
  EXPECT_EQ(concealed(), QStringLiteral("mask"));
  authentication.answer = true;
  answers = {0, 0};
  page.importSettings(nextPath);
  EXPECT_EQ(authentication.asked, 2);
  AuthenticationManager::setShared(nullptr);
  ASSERT_EQ(prompts.size(), 6);
  EXPECT_TRUE(prompts[5].text.startsWith(QStringLiteral("2 settings have been imported.")));
  EXPECT_EQ(concealed(), QStringLiteral("show"));
}

TEST_F(TransferPagesTest, TheAutomaticExportRowsFollowTheSwitchAndTheLimitCommitsWhenConfirmed) {
  bool panelShown = false;
  AutoExporter::setFolderPanelPresenter(
      [&](const AutoExporter::FolderPanel&, std::function<void(std::optional<QString>)> done) {
        panelShown = true;
        done(QDir::homePath());
      });
  open<ImportExportPage>(SettingsSection::importExport);
  QLineEdit* limit = control<QLineEdit>(QStringLiteral("Maximum Number of Files"));
  EXPECT_FALSE(limit->isVisibleTo(view.get()));
  control<QCheckBox>(QStringLiteral("Export Automatically"))->click();
  EXPECT_TRUE(panelShown);  // no folder yet
  EXPECT_EQ(defaults->stringForKey(Settings::autoExportFolderPath.key()), QDir::homePath());
  QCheckBox* limiting = control<QCheckBox>(QStringLiteral("Limit Number of Files"));
  ASSERT_TRUE(limiting->isVisibleTo(view.get()));
  limiting->click();
  EXPECT_EQ(defaults->integerForKey(Settings::autoExportMaxFiles.key()), 100);
  struct Case {
    const char* typed;
    const char* shown;
  };
  for (const Case& c : {Case{"abc12", "12"}, Case{"0042", "42"}, Case{"50000", "50000"}}) {
    limit->clear();
    QTest::keyClicks(limit, QString::fromLatin1(c.typed));
    EXPECT_EQ(limit->text(), QString::fromLatin1(c.shown)) << c.typed;
    QTest::keyClick(limit, Qt::Key_Return);
    EXPECT_EQ(defaults->integerForKey(Settings::autoExportMaxFiles.key()),
              QString::fromLatin1(c.shown).toLongLong())
        << c.typed;
  }
  // More files than the setting keeps: nothing is written, the field shows the stored limit.
  limit->clear();
  QTest::keyClicks(limit, QStringLiteral("250000"));
  QTest::keyClick(limit, Qt::Key_Return);
  EXPECT_EQ(defaults->integerForKey(Settings::autoExportMaxFiles.key()), 50000);
  EXPECT_EQ(limit->text(), QStringLiteral("50000"));
  // An empty field, once the half second passed, goes back to 100.
  limit->clear();
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return limit->text() == QLatin1String("100"); }, 3000));
  EXPECT_EQ(defaults->integerForKey(Settings::autoExportMaxFiles.key()), 100);
  control<QToolButton>(QStringLiteral("More Files"))->click();
  EXPECT_EQ(limit->text(), QStringLiteral("101"));
  limiting->click();
  EXPECT_EQ(defaults->integerForKey(Settings::autoExportMaxFiles.key()), 0);
  EXPECT_EQ(limit->text(), QStringLiteral("100"));
  EXPECT_EQ(ImportExportPage::filterLimitText(QStringLiteral("0")), QStringLiteral("0"));
}

// The connection string is kept without a password; the password goes to the keyring.
TEST_F(TransferPagesTest, TheSyncPageKeepsTheConnectionStringAndPutsThePasswordInTheKeyring) {
  SyncPage& page = open<SyncPage>(SettingsSection::sync);
  EXPECT_FALSE(page.setConnectionString(QStringLiteral("postgresql://me:secret@db.example.org/z")));
  EXPECT_FALSE(defaults->hasStoredValue(Settings::cloudDatabaseURL.key()));
  for (QLabel* label : view->findChildren<QLabel*>())
    EXPECT_FALSE(label->text().contains(QStringLiteral("secret"))) << label->text().toStdString();
  ASSERT_TRUE(page.setConnectionString(QStringLiteral("postgresql://me@db.example.org/z")));
  EXPECT_EQ(defaults->stringForKey(Settings::cloudDatabaseURL.key()),
            QStringLiteral("postgresql://me@db.example.org/z"));
  EXPECT_EQ(settingsDisk->values().value(Settings::cloudDatabaseURL.key()).toString(),
            QStringLiteral("postgresql://me@db.example.org/z"))
      << "\"Saved\" once the file has it";
  QLabel* problem = nullptr;
  for (QLabel* label : view->findChildren<QLabel*>())
    if (label->text().startsWith(QStringLiteral("Saved."))) problem = label;
  ASSERT_NE(problem, nullptr);
  // A file that cannot be written is told, not claimed saved.
  settingsDisk->setSaveError(QStringLiteral("No space left on device"));
  EXPECT_FALSE(page.setConnectionString(QStringLiteral("postgresql://you@db.example.org/z")));
  EXPECT_EQ(problem->text(), QStringLiteral("Not saved: the settings file could not be written."));
  settingsDisk->setSaveError(QString());

  QLineEdit* password = control<QLineEdit>(QStringLiteral("Server Password"));
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  password->setText(QStringLiteral("s3cret"));
  QTest::keyClick(password, Qt::Key_Return);
  EXPECT_TRUE(password->text().isEmpty());
  const SecretStore::Result stored = secrets.read(PostgresCloudDatabase::passwordService(),
                                                  PostgresCloudDatabase::passwordAccount());
  ASSERT_TRUE(stored.ok());
  EXPECT_EQ(stored.data, QByteArray("s3cret"));
  EXPECT_FALSE(defaults->storedValues().values().contains(QVariant(QStringLiteral("s3cret"))));
  control<QPushButton>(QStringLiteral("Remove Password"))->click();
  EXPECT_FALSE(secrets.contains(PostgresCloudDatabase::passwordService(),
                                PostgresCloudDatabase::passwordAccount()));
  secrets.setAvailable(false);
  EXPECT_FALSE(page.storePassword(QStringLiteral("again")));

  // Choosing this machine's container forgets the server.
  for (QRadioButton* radio : view->findChildren<QRadioButton*>())
    if (radio->text().startsWith(QStringLiteral("This machine"))) radio->click();
  EXPECT_FALSE(defaults->hasStoredValue(Settings::cloudDatabaseURL.key()));
}

TEST_F(TransferPagesTest, TheSyncPageShowsTheManualSyncsOutcomeAndHidesItsBoxesWhileSyncIsOff) {
  SyncPage& page = open<SyncPage>(SettingsSection::sync);
  QPushButton* sync = control<QPushButton>(QStringLiteral("Sync Now"));
  ASSERT_TRUE(sync->isVisibleTo(view.get()));
  EXPECT_EQ(sync->text(), QStringLiteral("Sync Now"));
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), false);
  EXPECT_FALSE(sync->isVisibleTo(view.get()));
  manager->performManualSync();
  EXPECT_EQ(page.syncButtonTitle(), QStringLiteral("Sync is disabled"));
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), true);
  EXPECT_EQ(page.syncButtonTitle(), QStringLiteral("Sync Now"));
  {
    // In German the history's answer is German too, and still read as sync having been off.
    const QLocale before;
    QObject catalogs;
    ASSERT_EQ(Translations::install(QLocale(QLocale::German, QLocale::Germany),
                                    QStringLiteral(ZELKORA_TRANSLATION_DIR), &catalogs),
              QStringLiteral("de"));
    defaults->set(QStringLiteral("isCloudKitSyncEnabled"), false);
    manager->performManualSync();
    EXPECT_NE(page.syncButtonTitle(), QStringLiteral("Sync is disabled"));
    defaults->set(QStringLiteral("isCloudKitSyncEnabled"), true);
    EXPECT_EQ(page.syncButtonTitle(), QStringLiteral("Jetzt synchronisieren"));
    QLocale::setDefault(before);
  }

  const QDateTime now = QDateTime::currentDateTimeUtc();
  struct Case {
    qint64 secondsAgo;
    const char* text;
  };
  for (const Case& c : {Case{-5, "Just now"}, Case{59, "Just now"}, Case{60, "1m ago"},
                        Case{3599, "59m ago"}, Case{3600, "1h ago"}, Case{86399, "23h ago"}})
    EXPECT_EQ(SyncPage::formatLastSyncTime(now.addSecs(-c.secondsAgo), now),
              QString::fromLatin1(c.text))
        << c.secondsAgo;
  EXPECT_FALSE(SyncPage::formatLastSyncTime(now.addSecs(-86400), now).contains(QStringLiteral("ago")));
}

// "Sync is on" is legible on the window's light and dark looks: its green keeps a contrast of at
// least 4.5 to 1 with the ground (the bright green on a light window has 2.2).
TEST_F(TransferPagesTest, TheSyncIsOnLineIsLegibleInLightAndDark) {
  const auto luminance = [](QColor c) {
    const auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  for (const QString& mode : {QStringLiteral("light"), QStringLiteral("dark")}) {
    defaults->set(QStringLiteral("settingsAppearanceMode"), mode);
    open<SyncPage>(SettingsSection::sync);
    auto* status = view->findChild<QLabel*>(QStringLiteral("syncOnStatus"));
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(status->isVisible());
    const QImage image =
        view->grab(QRect(status->mapTo(view.get(), QPoint(0, 0)), status->size())).toImage();
    const double ground = luminance(view->palette().color(QPalette::Window));
    double best = 1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const double l = luminance(image.pixelColor(x, y));
        best = std::max(best, (std::max(l, ground) + 0.05) / (std::min(l, ground) + 0.05));
      }
    EXPECT_GE(best, 4.5) << mode.toStdString();
  }
}

// Sync switched on in the page during the session: no mirror runs until the next launch, so
// Sync Now says that nothing was synced, in red, and never reports a success.
TEST_F(TransferPagesTest, SyncNowAfterSwitchingSyncOnSaysNothingWasSynced) {
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), false);
  open<SyncPage>(SettingsSection::sync);
  control<QCheckBox>(QStringLiteral("Sync Clipboard History"))->click();
  ASSERT_TRUE(defaults->isCloudSyncEnabled());
  QPushButton* sync = control<QPushButton>(QStringLiteral("Sync Now"));
  ASSERT_TRUE(sync->isVisibleTo(view.get()));
  for (int press = 0; press < 2; ++press) {
    sync->click();
    clock.advance(3000);
    TestEnvironment::processEvents();
    EXPECT_EQ(manager->syncResult().kind, ClipboardManager::SyncResult::Kind::error);
    EXPECT_EQ(sync->text(),
              QStringLiteral("Nothing was synced: sync starts at the next launch of Zelkora"));
    EXPECT_TRUE(sync->styleSheet().contains(QStringLiteral("#ff3b30"))) << sync->styleSheet().toStdString();
    EXPECT_TRUE(sync->isEnabled());
  }
  EXPECT_FALSE(manager->lastSyncDate());
}

TEST_F(TransferPagesTest, TheDiagnosticsSheetStepsThroughAndCopiesTheReport) {
  SyncPage& page = open<SyncPage>(SettingsSection::sync);
  page.showDiagnostics();
  SyncDiagnosticsSheet* sheet = view->window()->findChild<SyncDiagnosticsSheet*>();
  ASSERT_NE(sheet, nullptr);
  TestEnvironment::processEvents();
  EXPECT_EQ(sheet->size(), QSize(700, 750));
  EXPECT_EQ(sheet->currentStep(), 1);
  const auto buttonShown = [sheet](const char* title) {
    for (QPushButton* b : sheet->findChildren<QPushButton*>())
      if (b->text() == QLatin1String(title)) return b->isVisibleTo(sheet);
    return false;
  };
  EXPECT_FALSE(buttonShown("Previous"));
  EXPECT_TRUE(buttonShown("Next"));
  QTest::keyClick(sheet, Qt::Key_Return);
  EXPECT_EQ(sheet->currentStep(), 2);
  EXPECT_TRUE(sheet->steps()[1]->isExpanded());
  EXPECT_FALSE(sheet->steps()[0]->isExpanded());
  // The cloud database's answer shows in step 2.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    for (QLabel* label : sheet->findChildren<QLabel*>())
      if (label->text().contains(QStringLiteral("answers and lets this machine in"))) return true;
    return false;
  }));
  for (int i = 0; i < 10; ++i) sheet->setCurrentStep(sheet->currentStep() + 1);
  EXPECT_EQ(sheet->currentStep(), SyncDiagnosticsSheet::totalSteps);
  EXPECT_TRUE(buttonShown("Done"));
  EXPECT_FALSE(buttonShown("Next"));

  // A password someone wrote into the settings file by hand is never shown.
  defaults->set(Settings::cloudDatabaseURL.key(),
                QStringLiteral("host=db.example.org user=me password=hunter9"));
  sheet->generateDiagnosticsReport();
  auto* report = sheet->findChild<QLabel*>(QStringLiteral("diagnosticsReport"));
  ASSERT_NE(report, nullptr);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !report->text().isEmpty(); }));
  EXPECT_FALSE(report->text().contains(QStringLiteral("first copy")));
  EXPECT_FALSE(report->text().contains(QStringLiteral("hunter9")));
  EXPECT_TRUE(report->text().contains(QStringLiteral("db.example.org"))) << report->text().toStdString();
  sheet->copyDiagnosticsToClipboard();
  EXPECT_EQ(copied, QStringList{report->text()});
  QPointer<SyncDiagnosticsSheet> watched(sheet);
  QTest::keyClick(sheet, Qt::Key_Escape);
  TestEnvironment::processEvents();
  EXPECT_TRUE(!watched || !watched->isVisible());
}

TEST_F(TransferPagesTest, SearchFindsTheRowsOfBothPages) {
  view = std::make_unique<SettingsView>(services(), SettingsSection::general);
  view->show();
  TestEnvironment::processEvents();
  view->setSearchText(QStringLiteral("export automatically"));
  ASSERT_TRUE(view->isShowingResults());
  EXPECT_EQ(view->resultCount(), 1);
  control<QToolButton>(QStringLiteral("Go to Export Automatically"))->click();
  TestEnvironment::processEvents();
  EXPECT_EQ(view->selectedSection(), SettingsSection::importExport);
  EXPECT_EQ(view->highlightedSettingId(), QStringLiteral("autoExportEnabled"));
  view->setSearchText(QStringLiteral("diagnose"));
  control<QToolButton>(QStringLiteral("Go to Diagnose Sync Issues"))->click();
  TestEnvironment::processEvents();
  EXPECT_EQ(view->selectedSection(), SettingsSection::sync);
}

// Against the PostgreSQL test server (scripts/postgres-test-server exports its connection string
// and password for every pass): what the Sync page stores is what the cloud database connects
// with, and a wrong password is refused by the server.
TEST_F(TransferPagesTest, TheServerConnectsWithWhatTheSyncPageStored) {
  const QString url = qEnvironmentVariable("ZELKORA_TEST_PG_URL");
  const QString password = qEnvironmentVariable("ZELKORA_TEST_PG_PASSWORD");
  if (url.isEmpty() || password.isEmpty()) GTEST_SKIP() << "no PostgreSQL test server";
  SyncPage& page = open<SyncPage>(SettingsSection::sync);
  ASSERT_TRUE(page.setConnectionString(url));
  const auto connect = [this] {
    PostgresCloudDatabase::Options options;  // the connection string of the settings
    options.secrets = &secrets;
    options.instanceID = QStringLiteral("sync-page");
    PostgresCloudDatabase database(options);
    std::optional<std::optional<CloudError>> answer;
    database.open([&](std::optional<CloudError> error) { answer = error; });
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return answer.has_value(); }, 20000));
    return answer.value_or(CloudError{});
  };
  ASSERT_TRUE(page.storePassword(QStringLiteral("not the password")));
  EXPECT_TRUE(connect().has_value());
  ASSERT_TRUE(page.storePassword(password));
  const std::optional<CloudError> error = connect();
  EXPECT_FALSE(error.has_value()) << error->localizedDescription.toStdString();
}

TEST_F(TransferPagesTest, TheSyncPageOpensTheDebugLogFollowingTheSyncTrace) {
  open<SyncPage>(SettingsSection::sync);
  auto* button = view->findChild<QPushButton*>(QStringLiteral("openSyncDebugLog"));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  button->click();
  TestEnvironment::processEvents();
  ASSERT_NE(DebugLogWindow::current(), nullptr);
  EXPECT_TRUE(DebugLogWindow::current()->isVisible());
  EXPECT_TRUE(DebugLogCapture::shared().isCapturing());
  DebugLogWindow::current()->close();
  DebugLogCapture::shared().stopCapturing();
  DebugLogCapture::shared().setEnabled(false);
  TestEnvironment::processEvents();
}
