// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/CopiedFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <functional>

namespace {

using CopiedFile::Refusal;

// QDir::filePath joins a relative name to the home folder and would hand an absolute one back
// unchanged, so callers pass names without a leading slash.
QString homePath(const QString& relative) { return QDir::home().filePath(relative); }

// Creates the parent folders first, because opening a QFile for writing does not. ASSERT_TRUE
// returns from the function it stands in, so this helper has to return void, and a failed open
// ends the helper but not the test that called it.
void write(const QString& path, const QByteArray& bytes, int mode = 0644) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
  // Closing flushes the bytes, so a reader that follows sees the whole file and its final size.
  // The mode is set afterwards by chmod, which the umask does not alter.
  file.close();
  ::chmod(QFile::encodeName(path).constData(), mode_t(mode));
}

// Encodes a 4 by 3 picture in memory, so that a test knows the exact byte count and can set a
// limit right at it or one below.
QByteArray pngBytes() {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Each case makes its files in the test's fresh home and names the one a clipboard owner
// would copy.
struct Case {
  const char* name;
  // Runs inside the loop, after the cleanup, and not when the table is built. Cases can therefore
  // reuse a name such as key.png, first as a symbolic link and later as a hard link.
  std::function<QString()> make;
  Refusal expected;
};

TEST(CopiedFile, ReadsOnlyRegularFilesOutsideTheHiddenFoldersWithinTheLimit) {
  // The loop passes a limit of 1000 bytes for each case, so 1000 bytes are read and 1001 are
  // refused as tooLarge: the limit is inclusive.
  const Case cases[] = {
      {"a plain file", [] {
         write(homePath("doc.wav"), "RIFF data");
         return homePath("doc.wav");
       }, Refusal::none},
      {"a file of exactly the limit", [] {
         write(homePath("exact.wav"), QByteArray(1000, 'x'));
         return homePath("exact.wav");
       }, Refusal::none},
      {"a file one byte above it", [] {
         write(homePath("over.wav"), QByteArray(1001, 'x'));
         return homePath("over.wav");
       }, Refusal::tooLarge},
      {"a FIFO", [] {
         ::mkfifo(QFile::encodeName(homePath("f.png")).constData(), 0600);
         return homePath("f.png");
       }, Refusal::notRegular},
      {"a link to /dev/zero", [] {
         // The link has an image name and lies in the home, but its target is a device that yields
         // bytes without end. The verdict has to come from what the link leads to.
         QFile::link(QStringLiteral("/dev/zero"), homePath("zero.png"));
         return homePath("zero.png");
       }, Refusal::notRegular},
      {"a folder", [] {
         QDir().mkpath(homePath("folder.png"));
         return homePath("folder.png");
       }, Refusal::notRegular},
      {"a file of /proc", [] { return QStringLiteral("/proc/self/status"); },
       Refusal::pseudoFileSystem},
      {"a key in ~/.ssh under an image name", [] {
         write(homePath(".ssh/id_rsa.png"), "PRIVATE KEY", 0600);
         return homePath(".ssh/id_rsa.png");
       }, Refusal::hiddenFolder},
      {"a link from the home to the key", [] {
         write(homePath(".ssh/id_rsa"), "PRIVATE KEY", 0600);
         // The copied path has no hidden folder in it; only the target of the link does. A check
         // of the given path alone would let this one through.
         QFile::link(homePath(".ssh/id_rsa"), homePath("key.png"));
         return homePath("key.png");
       }, Refusal::hiddenFolder},
      {"a link to a folder that leads into ~/.ssh", [] {
         write(homePath(".ssh/id_rsa"), "PRIVATE KEY", 0600);
         // Here the link is a folder in the middle of the path and the last part is an ordinary
         // file, so looking only at whether the file itself is a link is not enough.
         QFile::link(homePath(".ssh"), homePath("keys"));
         return homePath("keys/id_rsa");
       }, Refusal::hiddenFolder},
      {"a second name of a private file", [] {
         write(homePath(".ssh/id_rsa"), "PRIVATE KEY", 0600);
         // A hard link has no target to follow, so its path looks like any file of the home. The
         // case below is also a second name but expects none: its file has mode 0644 and lies
         // outside .ssh, while this one has 0600.
         EXPECT_EQ(::link(QFile::encodeName(homePath(".ssh/id_rsa")).constData(),
                          QFile::encodeName(homePath("key.png")).constData()),
                   0);
         return homePath("key.png");
       }, Refusal::privateHardLink},
      {"a second name of a file others may read", [] {
         write(homePath("photo.png"), "picture", 0644);
         EXPECT_EQ(::link(QFile::encodeName(homePath("photo.png")).constData(),
                          QFile::encodeName(homePath("again.png")).constData()),
                   0);
         return homePath("again.png");
       }, Refusal::none},
      {"a missing file", [] { return homePath("missing.png"); }, Refusal::unreadable},
      {"a relative name", [] { return QStringLiteral("doc.wav"); }, Refusal::notLocal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one home, and mkfifo, link and QFile::link fail on a name that exists. With
    // .ssh gone first, keys is a dangling link, which the folder removal leaves in place; the next
    // line removes it as a file.
    for (const char* folder : {".ssh", "keys", "folder.png"}) QDir(homePath(folder)).removeRecursively();
    QFile::remove(homePath("keys"));
    for (const char* name : {"key.png", "zero.png", "f.png", "again.png"}) QFile::remove(homePath(name));
    const QString path = c.make();
    QElapsedTimer timer;
    timer.start();
    CopiedFile::Status status;
    const std::optional<QByteArray> bytes = CopiedFile::read(path, 1000, &status);
    // read, check and open have to agree on each path: bytes, true and a non-null result come only
    // with Refusal::none, and read and check report the same reason.
    EXPECT_EQ(status.refusal, c.expected) << CopiedFile::describe(status).toStdString();
    EXPECT_EQ(bytes.has_value(), c.expected == Refusal::none);
    CopiedFile::Status checked;
    EXPECT_EQ(CopiedFile::check(path, 1000, &checked), c.expected == Refusal::none);
    EXPECT_EQ(checked.refusal, c.expected);
    EXPECT_EQ(CopiedFile::open(path, 1000) != nullptr, c.expected == Refusal::none);
    // Nothing above waits on the file (a FIFO without a writer blocks an open for good).
    EXPECT_LT(timer.elapsed(), 5000);
  }
}

TEST(CopiedFile, ReadsImagesUnderTheSameRulesAndAtTheSizeAsked) {
  const QByteArray png = pngBytes();
  write(homePath("red.png"), png);
  EXPECT_EQ(CopiedFile::readImage(homePath("red.png"), png.size()).size(), QSize(4, 3));
  // The third argument bounds the picture's sides: 4 by 3 fitted into 2 gives 2 by 1.5, and the
  // height comes out as 2.
  EXPECT_EQ(CopiedFile::readImage(homePath("red.png"), png.size(), 2).size(), QSize(2, 2));
  // One byte below the file's size, the image is refused, although the same file was read just
  // above with the limit equal to its size.
  EXPECT_TRUE(CopiedFile::readImage(homePath("red.png"), png.size() - 1).isNull());
  write(homePath(".cache/red.png"), png);
  CopiedFile::Status status;
  EXPECT_TRUE(CopiedFile::readImage(homePath(".cache/red.png"), png.size(), 0, &status).isNull());
  EXPECT_EQ(status.refusal, Refusal::hiddenFolder);
  ::mkfifo(QFile::encodeName(homePath("pipe.png")).constData(), 0600);
  // The limit of 1 << 20 bytes rules out size as the reason, so the null image must come from the
  // pipe not being a regular file.
  EXPECT_TRUE(CopiedFile::readImage(homePath("pipe.png"), 1 << 20, 0, &status).isNull());
  EXPECT_EQ(status.refusal, Refusal::notRegular);
}

}  // namespace
