// SPDX-License-Identifier: GPL-3.0-or-later
// The Help page of the Settings window over a real history: building, saving, showing, mailing
// and deleting bug reports, with a fake journal, sync report, mail program and file manager.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include "Base/TemporaryFileArea.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/TestEnvironment.h"
#include "Ui/DebugTools/DebugLogWindow.h"
#include "Ui/About/AboutWindow.h"
#include "Ui/Settings/HelpCenterPage.h"
#include "Ui/Settings/SyncDiagnosticsSheet.h"
#include "Ui/Kit/KeyCodes.h"
#include "Ui/Settings/SettingsComponents.h"
#include "Ui/Settings/SettingsSearch.h"
#include "Ui/Settings/SettingsSection.h"
#include "Ui/Settings/SettingsView.h"

namespace {

const QString kMarker = QStringLiteral("ZK-HISTORY-MARKER-41aa");

class HelpCenterPageTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    makeManager().setClipboardItems(
        {text(kMarker + QStringLiteral(" copied from a chat, long enough to be cut in logs"), 1)});
  }
  void TearDown() override {
    page.reset();
    if (DebugLogWindow::current()) DebugLogWindow::current()->close();
    TestEnvironment::processEvents();
    HistoryTest::TearDown();
  }

  // The page as the Settings window makes it, with the platform faked.
  HelpCenterPage& makePage(std::function<QString()> folder = {}) {
    SettingsPageServices settings;
    settings.history = manager.get();
    HelpCenterPage::Services services = HelpCenterPage::servicesFrom(settings, manager.get());
    services.report.journal = [](const QDateTime&, int) {
      return QStringList{QStringLiteral("[10:00] [Paste] pasted ") + kMarker + QStringLiteral(" copied…"),
                         QStringLiteral("[10:01] [Sync] postgres://me:ZK-PASSWORD@host/db")};
    };
    services.report.syncDiagnostics = [this](std::function<void(const QString&)> done) {
      pendingSync = std::move(done);
    };
    if (folder) services.reportsFolder = folder;
    services.mail.startDetached = [this](const QString& program, const QStringList& arguments) {
      mails << (QStringList{program} + arguments);
      return true;
    };
    services.mail.hasMailProgram = [this] { return hasMailProgram; };
    services.mail.address = supportAddress;
    services.resetHistoryWindow = [this] { ++historyWindowResets; };
    services.revealFile = [this](const QString& path) { revealed << path; };
    page = std::make_unique<HelpCenterPage>(services);
    page->show();
    return *page;
  }

  // Runs one build to its end.
  void generate() {
    page->generateBugReport();
    TestEnvironment::processEvents();
    ASSERT_TRUE(pendingSync);
    auto done = std::move(pendingSync);
    pendingSync = nullptr;
    done(QStringLiteral("sync report\n"));
    TestEnvironment::processEvents();
  }

  static QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QPushButton* button(const char* name) {
    return page->findChild<QPushButton*>(QLatin1String(name));
  }
  QString attachment() const {
    const qsizetype at = mails.last().indexOf(QStringLiteral("--attach"));
    return mails.last().value(at + 1);
  }

  std::unique_ptr<HelpCenterPage> page;
  std::function<void(const QString&)> pendingSync;
  QList<QStringList> mails;
  bool hasMailProgram = true;
  QString supportAddress = QStringLiteral("support@example.org");
  int historyWindowResets = 0;
  QStringList revealed;
};

TEST_F(HelpCenterPageTest, TheSettingsWindowOffersTheHelpPage) {
  EXPECT_TRUE(SettingsSections::sidebarSections().contains(SettingsSection::help));
  SettingsView view(SettingsPageServices{manager.get()}, SettingsSection::help);
  view.show();
  TestEnvironment::processEvents();
  EXPECT_NE(view.findChild<HelpCenterPage*>(), nullptr);
}

// Every row of the page can be found by settings search, and "Go to" marks it on the page.
TEST_F(HelpCenterPageTest, SearchFindsEveryRowOfThePage) {
  SettingsView view(SettingsPageServices{manager.get()}, SettingsSection::help);
  view.show();
  TestEnvironment::processEvents();
  auto* shown = view.findChild<HelpCenterPage*>();
  ASSERT_NE(shown, nullptr);
  QSet<QString> searchable;
  for (const SearchableSetting& setting : SearchableSetting::allSettings())
    if (setting.section == SettingsSection::help) searchable.insert(setting.id);
  const QString prefix = QStringLiteral("settingsRow.");
  int rows = 0;
  for (SettingsRow* row : shown->findChildren<SettingsRow*>()) {
    if (!row->objectName().startsWith(prefix)) continue;
    ++rows;
    const QString id = row->objectName().mid(prefix.size());
    EXPECT_TRUE(searchable.contains(id)) << id.toStdString();
    EXPECT_EQ(shown->row(id), row) << id.toStdString();
  }
  EXPECT_GE(rows, 12);  // without the link rows, whose addresses this build does not set

  view.setSearchText(QStringLiteral("thumbnail cache"));
  ASSERT_TRUE(view.isShowingResults());
  EXPECT_EQ(view.resultCount(), 1);
  QToolButton* go = nullptr;
  for (QToolButton* button : view.findChildren<QToolButton*>())
    if (button->accessibleName() == QLatin1String("Go to Clear Thumbnail Cache")) go = button;
  ASSERT_NE(go, nullptr);
  go->click();
  TestEnvironment::processEvents();
  EXPECT_EQ(view.highlightedSettingId(), QStringLiteral("clearThumbnailCache"));
  EXPECT_TRUE(view.findChild<HelpCenterPage*>()->row(QStringLiteral("clearThumbnailCache"))->isHighlighted());
}

TEST_F(HelpCenterPageTest, AReportIsBuiltSavedAndShownWithoutHistoryTextOrPasswords) {
  defaults->set(QStringLiteral("enableSiriShortcuts"), false);
  defaults->set(QStringLiteral("isCloudKitSyncEnabled"), true);
  defaults->set(QStringLiteral("maskPasswordsFromAppleApp"), true);
  defaults->set(QStringLiteral("historyWindowHotkeyKeyCode"), 6);
  defaults->set(QStringLiteral("historyWindowHotkeyModifiers"), qint64(KeyCodes::kAlt));
  makePage();
  page->generateBugReport();
  EXPECT_TRUE(page->isGeneratingBugReport());
  EXPECT_FALSE(button("generateBugReport")->isEnabled());
  TestEnvironment::processEvents();
  // The build waits for the sync report.
  EXPECT_TRUE(page->isGeneratingBugReport());
  ASSERT_TRUE(pendingSync);
  pendingSync(QStringLiteral("sync report\n"));
  TestEnvironment::processEvents();

  EXPECT_FALSE(page->isGeneratingBugReport());
  EXPECT_TRUE(page->bugReportGenerated());
  ASSERT_TRUE(page->savedReportPath());
  const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                             .filePath(QStringLiteral("Zelkora Bug Reports"));
  EXPECT_EQ(QFileInfo(*page->savedReportPath()).absolutePath(), folder);
  const QByteArray saved = read(*page->savedReportPath());
  EXPECT_EQ(QString::fromUtf8(saved), page->generatedReportContent());
  EXPECT_TRUE(saved.contains("sync report\n"));
  EXPECT_FALSE(saved.contains(kMarker.toUtf8()));
  EXPECT_FALSE(saved.contains("ZK-PASSWORD"));
  // The settings go by the names the Settings window gives them; one it shows nowhere is left out.
  const QString settings = QString::fromUtf8(saved).section(QStringLiteral("USER SETTINGS:"), 1)
                               .section(QStringLiteral("DEBUG SETTINGS:"), 0, 0);
  EXPECT_TRUE(settings.contains(QStringLiteral("\nShow Desktop Actions [enableSiriShortcuts]: 0\n")))
      << settings.toStdString();
  // A hotkey reads as the Shortcuts page shows it, on one line.
  EXPECT_TRUE(settings.contains(QStringLiteral("\nOpen the History Window, hotkey [historyWindowHotkeyKeyCode]: Alt+Z\n")))
      << settings.toStdString();
  EXPECT_FALSE(settings.contains(QStringLiteral("[historyWindowHotkeyModifiers]"))) << settings.toStdString();
  for (const QString& line : settings.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1))
    EXPECT_TRUE(line.contains(QStringLiteral(" [")) || line.startsWith(QLatin1Char('-')))
        << line.toStdString();
  EXPECT_FALSE(settings.contains(QStringLiteral("maskPasswordsFromAppleApp"))) << settings.toStdString();
  ASSERT_NE(page->viewer(), nullptr);
  EXPECT_TRUE(page->viewer()->isVisible());
  EXPECT_EQ(page->viewer()->reportContent(), page->generatedReportContent());
  EXPECT_TRUE(button("openBugReportFolder")->isVisibleTo(page.get()));
  EXPECT_TRUE(button("deleteBugReport")->isVisibleTo(page.get()));

  button("openBugReportFolder")->click();
  EXPECT_EQ(revealed, QStringList{*page->savedReportPath()});
  ASSERT_TRUE(page->emailBugReport());
  EXPECT_EQ(mails.last().value(0), QStringLiteral("xdg-email"));
  EXPECT_EQ(attachment(), *page->savedReportPath());
  EXPECT_TRUE(mails.last().join(QLatin1Char(' ')).contains(QStringLiteral("Zelkora Bug Report - ")));
  EXPECT_EQ(mails.last().last(), supportAddress);

  const QString path = *page->savedReportPath();
  button("deleteBugReport")->click();
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_FALSE(page->bugReportGenerated());
  EXPECT_TRUE(page->generatedReportContent().isEmpty());
  EXPECT_FALSE(button("viewBugReport")->isVisibleTo(page.get()));
}

TEST_F(HelpCenterPageTest, AFailedSaveStillShowsTheReportAndMailsAPrivateCopy) {
  QTemporaryDir temp;
  QFile blocker(temp.filePath(QStringLiteral("file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString unwritable = temp.filePath(QStringLiteral("file/reports"));
  makePage([unwritable] { return unwritable; });
  generate();
  ASSERT_TRUE(page->bugReportError());
  EXPECT_TRUE(page->bugReportError()->startsWith(QStringLiteral("Failed to save report: ")));
  EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("bugReportError"))->isVisibleTo(page.get()));
  EXPECT_FALSE(page->savedReportPath());
  EXPECT_TRUE(page->viewer() && page->viewer()->isVisible());
  EXPECT_TRUE(button("viewBugReport")->isVisibleTo(page.get()));
  EXPECT_FALSE(button("deleteBugReport")->isVisibleTo(page.get()));

  ASSERT_TRUE(page->emailBugReport());
  const QString copy = attachment();
  EXPECT_TRUE(copy.startsWith(TemporaryFileArea::folderPath(TemporaryFileArea::Purpose::mailAttachment)));
  EXPECT_TRUE(QFileInfo(copy).fileName().startsWith(QStringLiteral("Zelkora_BugReport_")));
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(QString::fromUtf8(read(copy)), page->generatedReportContent());
  QFile::remove(copy);
}

// A second build whose save fails must not leave the first file under the buttons: mail,
// open and delete would otherwise act on an older report than the one shown.
TEST_F(HelpCenterPageTest, ANewBuildForgetsThePreviousReportFile) {
  bool fail = false;
  QTemporaryDir temp;
  const QString good = temp.filePath(QStringLiteral("reports"));
  const QString bad = temp.filePath(QStringLiteral("blocked/reports"));
  QFile(temp.filePath(QStringLiteral("blocked"))).open(QIODevice::WriteOnly);
  makePage([&] { return fail ? bad : good; });
  generate();
  ASSERT_TRUE(page->savedReportPath());
  const QString first = *page->savedReportPath();
  fail = true;
  generate();
  EXPECT_FALSE(page->savedReportPath());
  EXPECT_FALSE(button("deleteBugReport")->isVisibleTo(page.get()));
  page->deleteBugReport();
  EXPECT_TRUE(QFile::exists(first));
  ASSERT_TRUE(page->emailBugReport());
  EXPECT_NE(attachment(), first);
  QFile::remove(attachment());
}

TEST_F(HelpCenterPageTest, DeletingAFileRemovedElsewhereSaysSoAndKeepsTheButtons) {
  makePage();
  generate();
  ASSERT_TRUE(page->savedReportPath());
  QFile::remove(*page->savedReportPath());
  page->deleteBugReport();
  ASSERT_TRUE(page->bugReportError());
  EXPECT_TRUE(page->bugReportError()->startsWith(QStringLiteral("Failed to delete report: ")));
  EXPECT_TRUE(page->bugReportGenerated());
  EXPECT_TRUE(button("emailBugReport")->isVisibleTo(page.get()));
  // The mail button names where the mail goes.
  EXPECT_TRUE(button("emailBugReport")->toolTip().contains(supportAddress))
      << button("emailBugReport")->toolTip().toStdString();
  // Mail then attaches a private copy of the text shown.
  ASSERT_TRUE(page->emailBugReport());
  EXPECT_NE(attachment(), *page->savedReportPath());
  QFile::remove(attachment());
}

TEST_F(HelpCenterPageTest, AMailAttachmentThatCannotBeWrittenSendsNoMail) {
  makePage([] { return QString(); });  // no documents folder: nothing is saved
  generate();
  EXPECT_FALSE(page->savedReportPath());
  EXPECT_FALSE(page->bugReportError());
  QDir().mkpath(TemporaryFileArea::rootPath());
  const QString folder = TemporaryFileArea::rootPath() + QStringLiteral("/MailAttachment");
  QDir(folder).removeRecursively();
  QFile blocker(folder);
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_FALSE(page->emailBugReport());
  EXPECT_TRUE(mails.isEmpty());
  ASSERT_TRUE(page->bugReportError());
  EXPECT_TRUE(page->bugReportError()->startsWith(QStringLiteral("Failed to create email: ")));
  QFile::remove(folder);
}

// Without a mail program nothing claims the report went out: the page says where it is.
TEST_F(HelpCenterPageTest, WithoutAMailProgramTheReportIsNotSaidToBeMailed) {
  QTemporaryDir temp;
  makePage([&temp] { return temp.path(); });
  generate();
  hasMailProgram = false;
  EXPECT_FALSE(page->emailBugReport());
  EXPECT_TRUE(mails.isEmpty());
  ASSERT_TRUE(page->bugReportError());
  EXPECT_TRUE(page->bugReportError()->contains(*page->savedReportPath()));
  EXPECT_TRUE(page->findChild<QLabel*>(QStringLiteral("bugReportError"))->isVisibleTo(page.get()));
}

// A build without a support address mails no report (a draft to nobody): the report is saved,
// shown and its folder opened, and no mail button is offered.
TEST_F(HelpCenterPageTest, WithoutASupportAddressTheReportIsSavedAndNotMailed) {
  ASSERT_TRUE(HelpCenterPage::Services().mail.address.isEmpty());
  supportAddress.clear();
  QTemporaryDir temp;
  makePage([&temp] { return temp.path(); });
  generate();
  ASSERT_TRUE(page->savedReportPath());
  EXPECT_TRUE(button("viewBugReport")->isVisibleTo(page.get()));
  EXPECT_TRUE(button("openBugReportFolder")->isVisibleTo(page.get()));
  EXPECT_FALSE(button("emailBugReport")->isVisibleTo(page.get()));
  EXPECT_FALSE(page->emailBugReport());
  EXPECT_TRUE(mails.isEmpty());
  EXPECT_FALSE(page->bugReportError());
  // Nothing on the page speaks of a report sent to a support nobody can reach.
  for (const QLabel* label : page->findChildren<QLabel*>())
    if (label->isVisibleTo(page.get())) {
      EXPECT_FALSE(label->text().contains(QStringLiteral("to support"), Qt::CaseInsensitive))
          << label->text().toStdString();
    }
}

// Help's diagnostics button opens the step sheet, one at a time.
TEST_F(HelpCenterPageTest, DiagnoseSyncIssuesOpensOneStepSheet) {
  makePage();
  button("diagnoseSync")->click();
  TestEnvironment::processEvents();
  QPointer<SyncDiagnosticsSheet> sheet = page->findChild<SyncDiagnosticsSheet*>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(sheet->steps().size(), SyncDiagnosticsSheet::totalSteps);
  button("diagnoseSync")->click();
  TestEnvironment::processEvents();
  EXPECT_EQ(page->window()->findChildren<SyncDiagnosticsSheet*>().size(), 1);
  sheet->close();
  TestEnvironment::processEvents();
  EXPECT_TRUE(sheet.isNull());
}

// The build row shows the same build id as the About window.
TEST_F(HelpCenterPageTest, TheBuildRowShowsTheProgramsBuildId) {
  makePage();
  EXPECT_EQ(HelpCenterPage::build(), AboutWindow::buildText());
  EXPECT_FALSE(HelpCenterPage::build().isEmpty());
  bool shown = false;
  for (QLabel* label : page->findChildren<QLabel*>())
    if (label->text() == AboutWindow::buildText()) shown = true;
  EXPECT_TRUE(shown);
}

TEST_F(HelpCenterPageTest, TroubleshootingWritesItsSettingsAndOpensTheSyncTrace) {
  makePage();
  defaults->set(QStringLiteral("floatingWindowX"), 5000.0);
  defaults->set(QStringLiteral("floatingWindowY"), 5000.0);
  defaults->set(QStringLiteral("detachedWindowX"), 10.0);
  page->resetWindowSizeAndPosition();
  EXPECT_EQ(defaults->doubleForKey(QStringLiteral("statusBarMenuWidth")), 360.0);
  EXPECT_EQ(defaults->doubleForKey(QStringLiteral("popoverHeight")), 500.0);
  EXPECT_FALSE(defaults->value(QStringLiteral("floatingWindowX")).isValid());
  EXPECT_FALSE(defaults->value(QStringLiteral("detachedWindowX")).isValid());
  EXPECT_EQ(historyWindowResets, 1);
  // No support address was set for this build: no row shows one, nor links that lead nowhere.
  ASSERT_TRUE(SupportMail::supportAddress().isEmpty());
  EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("copySupportAddress")), nullptr);
  for (const char* id : {"supportContact", "communityForum", "communityChat", "socialProfiles",
                         "featureRequests", "phoneCompanion", "termsOfUse", "privacyPolicy"})
    EXPECT_EQ(page->row(QLatin1String(id)), nullptr) << id;
  button("openDebugLog")->click();
  TestEnvironment::processEvents();
  ASSERT_NE(DebugLogWindow::current(), nullptr);
  EXPECT_TRUE(DebugLogWindow::current()->isVisible());
  EXPECT_TRUE(DebugLogCapture::shared().isCapturing());
}

// Every switch and button of the page is named for a screen reader, by the row it sits in.
TEST_F(HelpCenterPageTest, EveryControlOfThePageHasANameAScreenReaderSays) {
  makePage();
  QStringList unnamed;
  for (QAbstractButton* control : page->findChildren<QAbstractButton*>()) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
      unnamed << control->metaObject()->className() + QStringLiteral(" ") + control->objectName();
  }
  EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral(", ")).toStdString();
  QStringList names;
  for (QCheckBox* box : page->findChildren<QCheckBox*>()) names << box->accessibleName();
  EXPECT_TRUE(names.contains(QStringLiteral("Dump Clipboard Data Menu Option"))) << names.join(", ").toStdString();
}

}  // namespace
