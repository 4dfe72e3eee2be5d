// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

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
    manager.reset();
    TransformationManager::setShared(nullptr);
    transformations.reset();
    control.reset();
    CopyTest::TearDown();
  }

  // The text another application copied, as the history stored it.
  QString captured(const QString& text) {
    pasteboard.setExternalString(text);
    control->tick(*manager);
    const ClipboardItemList& items = manager->clipboardItems();
    return items.isEmpty() ? QString() : items.first()->content().value_or(QString());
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
