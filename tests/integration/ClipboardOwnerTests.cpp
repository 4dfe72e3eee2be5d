// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "Support/TestEnvironment.h"

namespace {

// Starts the clipboard owner and waits until it owns the selection.
std::unique_ptr<QProcess> startOwner(const QStringList& arguments) {
  // Hands the running process to the caller. The EXPECT checks here record a failure but do not
  // stop the function, so a test still gets a non-null QProcess when the start went wrong.
  auto owner = std::make_unique<QProcess>();
  owner->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  owner->start(QStringLiteral(CLIPBOARD_OWNER_PATH), arguments);
  EXPECT_TRUE(owner->waitForStarted(5000));
  // Waiting ends on a complete line or on the process's exit, so an owner that dies early does not
  // use up the whole wait. An exit without a line then fails the comparison with "ready".
  EXPECT_TRUE(TestEnvironment::waitUntil([&] {
    return owner->canReadLine() || owner->state() == QProcess::NotRunning;
  })) << "no ready line";
  EXPECT_EQ(owner->readLine(), QByteArray("ready\n")) << owner->readAllStandardError().constData();
  return owner;
}

// Reads one target with xclip; nullopt when xclip fails.
std::optional<QByteArray> xclipRead(const QString& selection, const QString& target) {
  QProcess xclip;
  xclip.start(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                        selection, QStringLiteral("-t"), target});
  // waitForFinished also returns false when xclip could not be started, so a failed start, a
  // timeout, a crash and a non-zero exit code end alike in nullopt.
  if (!xclip.waitForFinished(10000) || xclip.exitStatus() != QProcess::NormalExit ||
      xclip.exitCode() != 0)
    return std::nullopt;
  // The bytes are returned as they came, with no trimming or decoding. Binary data survives, and a
  // trailing newline stays part of the result.
  return xclip.readAllStandardOutput();
}

class ClipboardOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running and returns at once, so xclip is not looked
    // for without a display.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
      GTEST_SKIP() << "needs xclip";
  }
};

}  // namespace

TEST_F(ClipboardOwnerTest, OffersEveryTargetWithItsBytes) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Binary data with NUL bytes, large enough to need an incremental transfer.
  QByteArray image("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  // The explicit length 16 above keeps the NUL bytes, where a plain C string would end at the
  // first one. The array grows to 409600 bytes, and the loop fills it from index 16 on, leaving
  // the header as it is.
  image.resize(400 * 1024);
  for (qsizetype i = 16; i < image.size(); ++i)
    image[i] = static_cast<char>(QRandomGenerator::global()->bounded(256));
  const QString imagePath = folder.filePath(QStringLiteral("picture.png"));
  QFile file(imagePath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(image);
  // Closing flushes the buffered bytes to disk, which has to happen before the owner is started
  // with this path.
  file.close();

  auto owner =
      startOwner({"--target", "text/plain=hello world", "--target",
                  "x-kde-passwordManagerHint=secret", "--target", "image/png=@" + imagePath});

  const auto targets = xclipRead(QStringLiteral("clipboard"), QStringLiteral("TARGETS"));
  ASSERT_TRUE(targets.has_value());
  // The list ends in a newline, so a plain split would give an empty last entry.
  const QStringList listed = QString::fromUtf8(*targets).split('\n', Qt::SkipEmptyParts);
  // The order is checked too: TARGETS and TIMESTAMP, which the arguments do not name, come first,
  // then the targets in argument order.
  EXPECT_EQ(listed, (QStringList{"TARGETS", "TIMESTAMP", "text/plain", "x-kde-passwordManagerHint",
                                 "image/png"}));

  EXPECT_EQ(xclipRead("clipboard", "text/plain"), QByteArray("hello world"));
  EXPECT_EQ(xclipRead("clipboard", "x-kde-passwordManagerHint"), QByteArray("secret"));
  const auto png = xclipRead("clipboard", "image/png");
  ASSERT_TRUE(png.has_value());
  // The size is compared apart from the content, so a cut-off transfer shows up as two numbers.
  // The content check prints just a boolean, not 400 KB of bytes.
  EXPECT_EQ(png->size(), image.size());
  EXPECT_TRUE(*png == image);
  // nullopt is a failed read, which differs from a successful read of zero bytes.
  EXPECT_EQ(xclipRead("clipboard", "text/html"), std::nullopt) << "not offered";

  // This owner was given no request limit, so the test ends it and waits for the exit before the
  // QProcess is destroyed.
  owner->kill();
  owner->waitForFinished();
}

TEST_F(ClipboardOwnerTest, OwnsPrimaryAndExitsAfterTheGivenRequests) {
  // The limit of 2 matches the two reads below, and the TARGETS query counts as one of them.
  // Another read added before the exit check would have to raise the limit.
  auto owner = startOwner({"--selection", "PRIMARY", "--target", "UTF8_STRING=selected words",
                           "--exit-after-requests", "2"});
  EXPECT_EQ(xclipRead("primary", "UTF8_STRING"), QByteArray("selected words"));
  EXPECT_EQ(xclipRead("primary", "TARGETS"), QByteArray("TARGETS\nTIMESTAMP\nUTF8_STRING\n"));
  EXPECT_TRUE(owner->waitForFinished(5000)) << "still running after two requests";
  EXPECT_EQ(owner->exitCode(), 0);
}
