// SPDX-License-Identifier: GPL-3.0-or-later
// The files of a drag in progress, read from the "XdndSelection" of a real X server whose owner
// is a small drag source (tests/tools/xdnd_source), as the shake of a file drag reads them.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include "Platform/Linux/X11/X11PrimarySelection.h"
#include "Support/TestEnvironment.h"
#include "Ui/Shelves/FileDragShakeMonitor.h"

namespace {

std::optional<QString> readDrag(X11PrimarySelection& selection) {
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

}  // namespace

TEST(DragSelectionTest, TheFilesOfTheDragAreReadAsAUriList) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
  X11PrimarySelection drag("XdndSelection", "text/uri-list");
  ASSERT_TRUE(drag.isValid());

  // No drag in progress: nothing, at once.
  EXPECT_FALSE(readDrag(drag));

  QProcess source;
  source.start(QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).absolutePath() +
                   QStringLiteral("/xdnd_source"),
               {QStringLiteral("file:///home/user/notes%20one.txt"),
                QStringLiteral("file:///home/user/picture.png")});
  ASSERT_TRUE(source.waitForStarted());
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    return source.canReadLine() || source.waitForReadyRead(50);
  }));
  EXPECT_EQ(source.readLine().trimmed(), "ready");

  const std::optional<QString> text = readDrag(drag);
  ASSERT_TRUE(text);
  EXPECT_EQ(FileDragShakeMonitor::parseUriList(*text),
            (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/home/user/notes one.txt")),
                         QUrl::fromLocalFile(QStringLiteral("/home/user/picture.png"))}));

  // The PRIMARY reader of the same kind is not disturbed by the drag.
  X11PrimarySelection primary;
  EXPECT_NE(readDrag(primary), text);

  source.kill();
  source.waitForFinished();
}
