// SPDX-License-Identifier: GPL-3.0-or-later
// Translation with the real Apertium and its installed English-Spanish pair (scripts/install-deps
// brings both).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "Language/ApertiumTranslator.h"
#include "Platform/PasteboardOutlet.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"

namespace {

// Runs ApertiumTranslator against the installed program and turns its callback answers into return
// values, so a test reads as a straight sequence. The two wrappers start a request, then wait in
// TestEnvironment::waitUntil until the callback has filled an optional or the time is up. Tests on
// this fixture are skipped where apertium is not found; the missing-program test uses plain TEST,
// so it runs there too.
class ApertiumTranslatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("apertium")).isEmpty())
      GTEST_SKIP() << "apertium is not installed (scripts/install-deps installs it)";
  }

  ApertiumTranslator::Result translate(ApertiumTranslator& translator, const QString& pair,
                                       const QString& text) {
    std::optional<ApertiumTranslator::Result> result;
    // The handle stays in a local through the wait. Declared after `result`, it is destroyed
    // before the variable its callback writes to.
    const auto job = translator.translate(pair, text, [&](const ApertiumTranslator::Result& r) { result = r; });
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return result.has_value(); }, 20000));
    // A timeout is recorded by EXPECT_TRUE without leaving the function, so a default Result
    // stands in for the missing answer.
    return result.value_or(ApertiumTranslator::Result{});
  }

  QStringList pairs(ApertiumTranslator& translator) {
    std::optional<QStringList> listed;
    translator.installedPairs([&](const QStringList& p) { listed = p; });
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return listed.has_value(); }, 10000));
    return listed.value_or(QStringList());
  }

  ApertiumTranslator translator;
};

TEST_F(ApertiumTranslatorTest, ListsTheInstalledPairsAndTranslates) {
  const QStringList installed = pairs(translator);
  ASSERT_TRUE(installed.contains(QStringLiteral("eng-spa"))) << installed.join(',').toStdString();
  EXPECT_TRUE(installed.contains(QStringLiteral("spa-eng")));
  const ApertiumTranslator::Result result =
      translate(translator, QStringLiteral("eng-spa"), QStringLiteral("The house is big.\nHello world."));
  EXPECT_EQ(result.error, std::nullopt);
  EXPECT_EQ(result.translation, QStringLiteral("La casa es grande.\nHola Mundo."));
}

TEST_F(ApertiumTranslatorTest, TheTextIsDataOnStandardInput) {
  // Text that a shell or an option parser would act on comes back as text, and runs nothing.
  QTemporaryDir dir;
  const QString marker = dir.filePath(QStringLiteral("zq7x"));
  // arg() replaces each %1, so the marker path appears three times: in $(...), in the backticks
  // and after the semicolon. That is the 3 counted below.
  const QString text = QStringLiteral("-l --help $(touch %1) `touch %1`; touch %1 | cat").arg(marker);
  const ApertiumTranslator::Result result = translate(translator, QStringLiteral("eng-spa"), text);
  EXPECT_EQ(result.error, std::nullopt);
  ASSERT_TRUE(result.translation);
  // The three paths come back as text (the words of the folders they lie in may be translated:
  // the file's made-up name is not).
  EXPECT_EQ(result.translation->count(QStringLiteral("/zq7x")), 3)
      << result.translation->toStdString();
  // The folder is new for this test, so the marker could exist only if one of the touch commands
  // had run.
  EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(ApertiumTranslatorTest, OnlyInstalledWellFormedPairsRun) {
  // "eng-fra" has the same shape as "eng-spa" and is refused for being absent, so this case relies
  // on that pair not being installed. The others are malformed, yet get the same message.
  for (const char* pair : {"eng-fra", "eng-spa; touch x", "-l", "eng", "../eng-spa", ""}) {
    const ApertiumTranslator::Result result =
        translate(translator, QString::fromLatin1(pair), QStringLiteral("Hello"));
    EXPECT_EQ(result.translation, std::nullopt) << pair;
    EXPECT_EQ(result.error, QStringLiteral("That language pair is not installed.")) << pair;
  }
  EXPECT_TRUE(ApertiumTranslator::isWellFormedPair(QStringLiteral("spa-eng_US")));
}

TEST(ApertiumMissingTest, SaysHowToInstallIt) {
  // A translator whose program is not there: as on a machine without Apertium.
  ApertiumTranslator absent(QStringLiteral("/nonexistent/apertium"));
  std::optional<ApertiumTranslator::Result> result;
  const auto job = absent.translate(QStringLiteral("eng-spa"), QStringLiteral("Hello"),
                                    [&](const ApertiumTranslator::Result& r) { result = r; });
  // ASSERT rather than EXPECT, because `result` is dereferenced next.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return result.has_value(); }, 10000));
  EXPECT_EQ(result->translation, std::nullopt);
  EXPECT_EQ(result->error, ApertiumTranslator::kInstallHint);
}

TEST_F(ApertiumTranslatorTest, ACancelledTranslationNeverAnswers) {
  bool answered = false;
  auto job = translator.translate(QStringLiteral("eng-spa"), QStringLiteral("The house is big."),
                                  [&](const ApertiumTranslator::Result&) { answered = true; });
  job->cancel();
  // The condition is never true, so this waits the full 1500 ms, giving a late answer time to show
  // itself.
  TestEnvironment::waitUntil([] { return false; }, 1500);
  EXPECT_FALSE(answered);
}

}  // namespace

// While the history is locked no text goes to Apertium; opened again it translates.
TEST_F(ApertiumTranslatorTest, NothingIsTranslatedWhileTheHistoryIsLocked) {
  bool open = false;
  PasteboardOutlet::Gates gates;
  // The gate reads `open` by reference, so changing the variable later opens it without another
  // setGates.
  gates.isOpen = [&open] { return open; };
  PasteboardOutlet::setGates(gates);
  const ApertiumTranslator::Result locked =
      translate(translator, QStringLiteral("eng-spa"), QStringLiteral("The house is big."));
  EXPECT_EQ(locked.translation, std::nullopt);
  EXPECT_EQ(locked.error, QStringLiteral("The clipboard history is locked."));
  open = true;
  const ApertiumTranslator::Result unlocked =
      translate(translator, QStringLiteral("eng-spa"), QStringLiteral("The house is big."));
  EXPECT_EQ(unlocked.translation, QStringLiteral("La casa es grande."));
  // The gates outlive the fixture; left in place, isOpen would refer to a local that is gone. The
  // checks above are EXPECTs, so a failed one still reaches this line.
  PasteboardOutlet::setGates({});
}
