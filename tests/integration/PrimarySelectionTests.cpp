// SPDX-License-Identifier: GPL-3.0-or-later
// The PRIMARY selection read from a real owner (xclip) under the test X server.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "Platform/Linux/X11/X11PrimarySelection.h"
#include "Support/TestEnvironment.h"

namespace {

class PrimarySelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
      GTEST_SKIP() << "needs xclip";
  }
  void TearDown() override { release(); }

  // xclip in the foreground holds PRIMARY until it is ended.
  void select(const QByteArray& text) {
    release();
    owner = std::make_unique<QProcess>();
    owner->start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("primary"),
                                           QStringLiteral("-i"), QStringLiteral("-quiet")});
    ASSERT_TRUE(owner->waitForStarted());
    owner->write(text);
    owner->closeWriteChannel();
    // Held once the selection reads back.
    ASSERT_TRUE(TestEnvironment::waitUntil([&] {
      QProcess out;
      out.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("primary"),
                                          QStringLiteral("-o")});
      return out.waitForFinished() && out.readAllStandardOutput() == text;
    }));
  }
  void release() {
    if (!owner) return;
    owner->kill();
    owner->waitForFinished();
    owner.reset();
    // Let go once nothing holds the selection any more.
    EXPECT_TRUE(TestEnvironment::waitUntil([] {
      QProcess out;
      out.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("primary"),
                                          QStringLiteral("-o")});
      return out.waitForFinished() && out.exitCode() != 0;
    }));
  }

  std::optional<QString> read(X11PrimarySelection& selection) {
    bool done = false;
    std::optional<QString> result;
    QObject context;
    selection.readText(&context, [&](std::optional<QString> text) {
      result = std::move(text);
      done = true;
    });
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return done; }, 3000));
    return result;
  }

  std::unique_ptr<QProcess> owner;
};

}  // namespace

TEST_F(PrimarySelectionTest, ReadsWhatTheOwnerOffersAndNothingWithoutAnOwner) {
  X11PrimarySelection selection;
  ASSERT_TRUE(selection.isValid());
  const QString text = QStringLiteral("  selected words · ünïcode\n");
  select(text.toUtf8());
  EXPECT_EQ(read(selection), text) << "as offered: trimming is the caller's";

  release();
  // The owner ended: no one holds a selection.
  EXPECT_FALSE(read(selection));
}

TEST_F(PrimarySelectionTest, AReaderGoneBeforeTheAnswerIsNotCalled) {
  X11PrimarySelection selection;
  select("words");
  bool called = false;
  {
    QObject context;
    selection.readText(&context, [&](std::optional<QString>) { called = true; });
  }
  TestEnvironment::processEvents();
  // stays-unchanged: the answer for the reader gone calls nothing
  QThread::msleep(100);
  TestEnvironment::processEvents();
  EXPECT_FALSE(called);
  // The selection still answers the next reader.
  EXPECT_EQ(read(selection), QStringLiteral("words"));
}
