// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSet>
#include <QThread>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "App/AppServices.h"
#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "Capture/PasteboardCaptureControl.h"
#include "Support/CopyTestSupport.h"
#include "Text/TransformationManager.h"

// What the program's capture does to a copied text before it is stored: the history over a
// real store, the capture control with the program's text cleaning, another application's
// copies on an in-memory clipboard.

namespace {

class CaptureTextCleaningTest : public CopyTest {
 protected:
  void SetUp() override {
    CopyTest::SetUp();
    PasteboardCapture::Services services;
    AppServices::addTextCleaning(services);
    // The program's link cleaning, watched: which thread runs it, and held while a test says.
    services.cleanText = [this, clean = services.cleanText](const QString& text, bool aggressive) {
      {
        std::unique_lock lock(gateMutex);
        cleaningThreads.insert(QThread::currentThread());
        gateOpened.wait_for(lock, std::chrono::seconds(10), [&] { return !gateClosed; });
      }
      return clean(text, aggressive);
    };
    control = std::make_unique<PasteboardCaptureControl>(pasteboard, services);
    transformations = std::make_unique<TransformationManager>(UserDefaults::standard());
    transformations->finishStartup();
    TransformationManager::setShared(transformations.get());
    ASSERT_TRUE(loadStack());
    UserDefaults::standard().set("appEnabled", true);
    manager = std::make_unique<ClipboardManager>(control.get(), managerServices);
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !manager->isLoadingFromStorage(); }));
  }
  void TearDown() override {
    openGate();
    manager.reset();
    TransformationManager::setShared(nullptr);
    transformations.reset();
    control.reset();
    CopyTest::TearDown();
  }

  // Another application copies `text`; the capture examines the change.
  void copy(const QString& text) {
    pasteboard.setExternalString(text);
    control->tick(*manager);
  }
  // The text another application copied, as the history stored it (once the capture has
  // finished working on it).
  QString captured(const QString& text) {
    const ClipboardItemPtr before =
        manager->clipboardItems().isEmpty() ? nullptr : manager->clipboardItems().first();
    copy(text);
    EXPECT_TRUE(TestEnvironment::waitUntil([&] {
      return !manager->clipboardItems().isEmpty() && manager->clipboardItems().first() != before;
    }));
    const ClipboardItemList& items = manager->clipboardItems();
    return items.isEmpty() ? QString() : items.first()->content().value_or(QString());
  }
  QStringList historyTexts() const {
    QStringList texts;
    for (const ClipboardItemPtr& item : manager->clipboardItems())
      texts << item->content().value_or(QString());
    return texts;
  }
  void closeGate() {
    std::lock_guard lock(gateMutex);
    gateClosed = true;
  }
  void openGate() {
    std::lock_guard lock(gateMutex);
    gateClosed = false;
    gateOpened.notify_all();
  }

  TransformRule automaticRule(TransformRuleType type, const QString& action, qint64 priority = 0) {
    TransformRule rule;
    rule.id = QUuid::createUuid();
    rule.name = action;
    rule.type = type;
    rule.trigger = TransformTrigger::automatic;
    rule.priority = priority;
    rule.parameters.insert(QStringLiteral("action"), action);
    rule.createdDate = rule.modifiedDate = QDateTime::currentDateTimeUtc();
    return rule;
  }

  std::unique_ptr<PasteboardCaptureControl> control;
  std::unique_ptr<TransformationManager> transformations;
  std::mutex gateMutex;
  std::condition_variable gateOpened;
  bool gateClosed = false;
  QSet<QThread*> cleaningThreads;
};

}  // namespace

TEST_F(CaptureTextCleaningTest, LinksLoseTheirTrackingOnlyWhileTheSettingIsOn) {
  const QString link = QStringLiteral("https://shop.example/item?id=7&utm_source=mail&fbclid=abc");
  EXPECT_EQ(captured(link), link) << "off when never set";

  UserDefaults::standard().set("autoStripTrackingFromLinks", true);
  EXPECT_EQ(captured(QStringLiteral("  ") + link + QStringLiteral("\n")),
            QStringLiteral("https://shop.example/item?id=7"));
  // Links inside a text are cleaned one by one; the text around them stays.
  EXPECT_EQ(captured(QStringLiteral("see https://a.example/?gclid=1&q=x and https://b.example/p")),
            QStringLiteral("see https://a.example/?q=x and https://b.example/p"));
  // The aggressive mode also drops opaque tokens the safe mode keeps.
  const QString token = QStringLiteral("https://c.example/?ref_id=9f8e7d6c5b4a39281706f5e4d3c2b1a0");
  EXPECT_EQ(captured(token), token);
  UserDefaults::standard().set("trackingCleaningMode", "aggressive");
  EXPECT_EQ(captured(token + QStringLiteral(" ")), QStringLiteral("https://c.example/"));

  UserDefaults::standard().set("autoStripTrackingFromLinks", false);
  EXPECT_EQ(captured(link + QStringLiteral("#x")), link + QStringLiteral("#x"));
}

TEST_F(CaptureTextCleaningTest, TheAutomaticRulesRunOnlyWhileSwitchedOn) {
  transformations->setRules({automaticRule(TransformRuleType::textFormatting, "trim_whitespace", 1),
                             automaticRule(TransformRuleType::textFormatting, "uppercase")});
  EXPECT_EQ(captured(QStringLiteral(" quiet ")), QStringLiteral(" quiet ")) << "off by default";

  transformations->setEnabled(true);
  EXPECT_EQ(captured(QStringLiteral(" loud ")), QStringLiteral("LOUD"));
  // The default list's one automatic rule cleans a link that is the whole text.
  transformations->setRules(TransformRule::defaultRules());
  EXPECT_EQ(captured(QStringLiteral("https://x.example/?utm_medium=a&k=1")),
            QStringLiteral("https://x.example/?k=1"));
  EXPECT_EQ(captured(QStringLiteral("Mixed Case")), QStringLiteral("Mixed Case"));
}

TEST_F(CaptureTextCleaningTest, AFailingRuleKeepsTheTextAndSaysWhy) {
  QList<QVariantMap> failures;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(
      TransformationManager::kDidFail, &context,
      [&](const Notification& n) { failures.append(n.userInfo); });
  transformations->setRules({automaticRule(TransformRuleType::codeFormatting, "format_json", 2),
                             automaticRule(TransformRuleType::customMacro, "append_text", 1),
                             automaticRule(TransformRuleType::textFormatting, "uppercase")});
  transformations->setEnabled(true);

  // The two failing rules pass the text on unchanged; the last still runs.
  EXPECT_EQ(captured(QStringLiteral("not json")), QStringLiteral("NOT JSON"));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return failures.size() == 2; }));
  EXPECT_EQ(failures[0].value("ruleName").toString(), "format_json");
  EXPECT_EQ(failures[0].value("text").toString(), "not json");
  EXPECT_TRUE(failures[0].value("error").toString().startsWith("Transformation failed: "));
  EXPECT_EQ(failures[1].value("error").toString(), "Invalid transformation parameters");
}

TEST_F(CaptureTextCleaningTest, ALongCopyIsCutToTheLimitBeforeItIsCleanedOrTransformed) {
  // 3 MB of text with a link: what is kept is the first part of the copy, cleaned; nothing
  // beyond the cut is ever worked on.
  UserDefaults::standard().set("autoStripTrackingFromLinks", true);
  transformations->setRules({automaticRule(TransformRuleType::textFormatting, "remove_all_spacing")});
  transformations->setEnabled(true);
  const QString copied = QStringLiteral("https://a.example/?utm_source=x ") +
                         QStringLiteral("ab ").repeated(1000000);
  const QString stored = captured(copied);
  ASSERT_FALSE(stored.isEmpty());
  EXPECT_TRUE(stored.startsWith(QStringLiteral("https://a.example/ab"))) << stored.left(40).toStdString();
  // The cut came first: 200,000 characters of the copy, less their spaces, then the ellipsis.
  const QString kept = copied.left(PasteboardCapture::kTextLimit);
  QString expected = kept;
  expected.remove(QLatin1Char(' '));
  expected.replace(QStringLiteral("?utm_source=x"), QString());
  EXPECT_EQ(stored.size(), expected.size() + 1);
  EXPECT_TRUE(stored.endsWith(QChar(0x2026)));
}

// Cleaning a copied text's links runs on the capture's worker, never on the main thread; a copy
// made while an earlier one is still being cleaned waits behind it, so the history keeps the
// order of the copies, and none is lost.
TEST_F(CaptureTextCleaningTest, CopiesAreCleanedOffTheMainThreadAndJoinTheHistoryInCopyOrder) {
  UserDefaults::standard().set("autoStripTrackingFromLinks", true);
  closeGate();
  copy(QStringLiteral("first https://a.example/?utm_source=x"));
  copy(QStringLiteral("second, no link"));
  copy(QStringLiteral("third https://b.example/?fbclid=y"));
  // The main thread went on while the first copy was being cleaned: nothing overtook it.
  settle();
  EXPECT_TRUE(manager->clipboardItems().isEmpty()) << historyTexts().join('|').toStdString();
  openGate();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return manager->clipboardItems().size() == 3; }));
  EXPECT_EQ(historyTexts(), (QStringList{QStringLiteral("third https://b.example/"),
                                         QStringLiteral("second, no link"),
                                         QStringLiteral("first https://a.example/")}));
  {
    std::lock_guard lock(gateMutex);
    EXPECT_FALSE(cleaningThreads.isEmpty());
    EXPECT_FALSE(cleaningThreads.contains(QThread::currentThread()));
  }
}

// The program quits while a copy is still being cleaned: it joins the history and is stored
// before the history goes.
TEST_F(CaptureTextCleaningTest, ACopyStillBeingCleanedWhenTheProgramQuitsIsKept) {
  UserDefaults::standard().set("autoStripTrackingFromLinks", true);
  closeGate();
  copy(QStringLiteral("last words https://a.example/?utm_source=x"));
  ASSERT_TRUE(manager->clipboardItems().isEmpty());
  std::thread opener([this] {
    // meanwhile: the gate opens while the quit waits for the cleaning
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    openGate();
  });
  manager->prepareForTermination();
  opener.join();
  ASSERT_EQ(manager->clipboardItems().size(), 1);
  const QUuid id = manager->clipboardItems().first()->id();
  EXPECT_EQ(manager->clipboardItems().first()->content(), QStringLiteral("last words https://a.example/"));
  EXPECT_TRUE(storedRow(id).has_value());
}
