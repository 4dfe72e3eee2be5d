// SPDX-License-Identifier: GPL-3.0-or-later
// Copied file lists that name hostile files, against the real program under the test X server:
// a FIFO, a link to /dev/zero, private keys behind image names, a huge image-named file and a
// list of 100,000 files, and Quick Look of a copy of one 10 MB line. A heartbeat asks the program's version over the bus all along (the bus
// is answered on its main thread): a freeze shows as calls that are not answered. The program's
// peak memory is read from its process; what reaches the store is read from its SQLite file.
// (The figures against their targets, 100 ms and 300 MB, are bench/HostileFileBench's.)
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

// $1: the shell lines that make the files and copy them; $2: "desktop" to start the program
// with a tray and a Secret Service that refuses (no keyring prompt takes the keyboard). A
// heartbeat runs from before the copy until a few seconds after it; then what the store holds
// and the heartbeat's line are printed.
const char* kSession = R"SH(
prepare="$1"
if [ "${2:-}" = desktop ]; then start_desktop; else start_program; fi
# The start's own work done (the history read) before the heartbeat measures.
wait_until 100 grep -aq 'Finished loading - total items' "$HOME/program.log"
"$tools/bus_heartbeat" --seconds 120 --until "$HOME/heartbeat-done" --pid "$zelkora" \
  >"$HOME/heartbeat.txt" 2>&1 & beat=$!
eval "$prepare"
# dwell: the heartbeat measures the program while it takes the files in
sleep "${SETTLE:-4}"
touch "$HOME/heartbeat-done"
wait "$beat"
cat "$HOME/heartbeat.txt"
# A frozen program may not honour SIGTERM either.
kill -TERM "$zelkora"
for _ in $(seq 1 50); do kill -0 "$zelkora" 2>/dev/null || break; sleep 0.1; done
kill -KILL "$zelkora" 2>/dev/null; wait "$zelkora" 2>/dev/null
store="$HOME/.local/share/Zelkora/ClipboardModel.sqlite"
echo "items $(sqlite3 "$store" 'SELECT count(*) FROM ClipboardItem WHERE isLocallyDeleted = 0' 2>&1)"
echo "image bytes $(sqlite3 "$store" 'SELECT coalesce(sum(length(imageData)),0) FROM ClipboardItem' 2>&1)"
echo "file bytes $(sqlite3 "$store" 'SELECT coalesce(sum(length(fileData)),0) FROM ClipboardItem' 2>&1)"
if sqlite3 "$store" .dump 2>/dev/null | grep -q "$(printf 'PRIVATE KEY' | xxd -p)"; then
  echo "the key is in the store"
fi
if grep -rqs "PRIVATE KEY" "$HOME/.local/share/Zelkora" "$HOME/runtime"; then
  echo "the key is in a file of the program"
fi
)SH";

struct Outcome {
  bool ran = false;
  QString output;
  int calls = 0, answered = 0;
  qint64 longestMs = -1, peakKb = -1;
  qint64 items = -1, imageBytes = -1, fileBytes = -1;
};

Outcome runSession(const QString& name, const QString& prepare, bool desktop = false) {
  Outcome o;
  QByteArray output;
  o.ran = ProgramSession::runProgram(ProgramSession::freshHome(name), QString::fromUtf8(kSession),
                                     {prepare, desktop ? QStringLiteral("desktop") : QString()},
                                     240000, &output);
  o.output = QString::fromUtf8(output);
  const QRegularExpression beat(
      QStringLiteral("heartbeat calls=(\\d+) answered=(\\d+) longest_ms=(\\d+) peak_rss_kb=(-?\\d+)"));
  if (const auto m = beat.match(o.output); m.hasMatch()) {
    o.calls = m.captured(1).toInt();
    o.answered = m.captured(2).toInt();
    o.longestMs = m.captured(3).toLongLong();
    o.peakKb = m.captured(4).toLongLong();
  }
  auto number = [&](const char* label) {
    const QRegularExpression line(QStringLiteral("%1 (\\d+)").arg(QLatin1String(label)));
    const auto m = line.match(o.output);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
  };
  o.items = number("items");
  o.imageBytes = number("image bytes");
  o.fileBytes = number("file bytes");
  return o;
}

class HostileFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString missing = ProgramSession::unavailable(
        {QStringLiteral("sqlite3"), QStringLiteral("mkfifo"), QStringLiteral("xxd")}, false);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  }

  // The program answered all along, within a bound only a freeze passes, and never grew to
  // gigabytes.
  static void expectResponsive(const Outcome& o) {
    const std::string text = o.output.toStdString();
    ASSERT_TRUE(o.ran) << text;
    ASSERT_GT(o.calls, 10) << text;
    EXPECT_EQ(o.answered, o.calls) << text;
    EXPECT_LT(o.longestMs, 5000) << text;
    EXPECT_GT(o.peakKb, 0) << text;
    EXPECT_LT(o.peakKb, 1024 * 1024) << text;
  }
};

TEST_F(HostileFileTest, AFifoInACopiedFileListNeitherFreezesTheProgramNorIsRead) {
  struct Case {
    const char* name;
    const char* file;
  };
  // A plain name goes to the file data capture and the copy preview; an image name to the
  // image paths as well (store, thumbnails, text recognition).
  for (const Case& c : {Case{"plain", "f"}, Case{"image", "f.png"}}) {
    SCOPED_TRACE(c.name);
    const Outcome o = runSession(
        QStringLiteral("fifo-") + QLatin1String(c.name),
        QStringLiteral("mkfifo \"$HOME/%1\"\ncopy --target \"text/uri-list=file://$HOME/%1\"")
            .arg(QLatin1String(c.file)));
    expectResponsive(o);
    EXPECT_EQ(o.items, 1) << o.output.toStdString();
    EXPECT_EQ(o.imageBytes, 0) << o.output.toStdString();
    EXPECT_EQ(o.fileBytes, 0) << o.output.toStdString();
  }
}

TEST_F(HostileFileTest, AnImageNamedLinkToDevZeroIsNotRead) {
  const Outcome o = runSession(
      QStringLiteral("zero"),
      QStringLiteral("ln -s /dev/zero \"$HOME/zero.png\"\n"
                     "copy --target \"text/uri-list=file://$HOME/zero.png\""));
  expectResponsive(o);
  EXPECT_EQ(o.items, 1) << o.output.toStdString();
  EXPECT_EQ(o.imageBytes, 0) << o.output.toStdString();
}

TEST_F(HostileFileTest, APrivateKeyBehindAnImageNameNeverReachesTheStore) {
  // The key itself (0600 in ~/.ssh), under an image name there, through a link from the home,
  // and through a second (hard) name in the home.
  const QString key = QStringLiteral(
      "mkdir -m 700 \"$HOME/.ssh\"\n"
      "printf -- '-----BEGIN OPENSSH PRIVATE KEY-----\\nb3BlbnNzaC1rZXktdjEAAAAA\\n"
      "-----END OPENSSH PRIVATE KEY-----\\n' >\"$HOME/.ssh/id_rsa\"\n"
      "chmod 600 \"$HOME/.ssh/id_rsa\"\n");
  struct Case {
    const char* name;
    const char* make;
    const char* file;
  };
  for (const Case& c : {
           Case{"named", "cp -p \"$HOME/.ssh/id_rsa\" \"$HOME/.ssh/id_rsa.png\"", ".ssh/id_rsa.png"},
           Case{"linked", "ln -s \"$HOME/.ssh/id_rsa\" \"$HOME/key.png\"", "key.png"},
           Case{"hard link", "ln \"$HOME/.ssh/id_rsa\" \"$HOME/key.png\"", "key.png"},
           Case{"hard link, other name", "ln \"$HOME/.ssh/id_rsa\" \"$HOME/key.wav\"", "key.wav"},
       }) {
    SCOPED_TRACE(c.name);
    const Outcome o = runSession(
        QStringLiteral("key"),
        key + QLatin1String(c.make) +
            QStringLiteral("\ncopy --target \"text/uri-list=file://$HOME/%1\"")
                .arg(QLatin1String(c.file)));
    expectResponsive(o);
    EXPECT_EQ(o.items, 1) << o.output.toStdString();
    EXPECT_EQ(o.imageBytes, 0) << o.output.toStdString();
    EXPECT_EQ(o.fileBytes, 0) << o.output.toStdString();
    EXPECT_FALSE(o.output.contains(QStringLiteral("the key is in"))) << o.output.toStdString();
  }
}

TEST_F(HostileFileTest, AHugeImageNamedFileIsNotReadWhole) {
  // 300 MB under an image name: above the file data limit, so none of it is stored or decoded.
  const Outcome o = runSession(
      QStringLiteral("huge"),
      QStringLiteral("head -c 314572800 /dev/urandom >\"$HOME/big.png\"\n"
                     "copy --target \"text/uri-list=file://$HOME/big.png\""));
  expectResponsive(o);
  EXPECT_EQ(o.items, 1) << o.output.toStdString();
  EXPECT_EQ(o.imageBytes, 0) << o.output.toStdString();
  EXPECT_LT(o.peakKb, 300 * 1024) << o.output.toStdString();
}

TEST_F(HostileFileTest, AListOfAHundredThousandFilesIsCapturedWithoutAFreeze) {
  const Outcome o = runSession(
      QStringLiteral("many"),
      QStringLiteral(
          "mkdir \"$HOME/many\"\n"
          "/usr/bin/python3 - \"$HOME/many\" >\"$HOME/list.txt\" <<'PY'\n"
          "import os, sys\n"
          "folder = sys.argv[1]\n"
          "for i in range(100000):\n"
          "    path = os.path.join(folder, 'file%06d.txt' % i)\n"
          "    open(path, 'w').close()\n"
          "    sys.stdout.write('file://' + path + '\\r\\n')\n"
          "PY\n"
          "copy --target \"text/uri-list=@$HOME/list.txt\"\n"));
  expectResponsive(o);
  EXPECT_EQ(o.items, 1) << o.output.toStdString();
  // It held 580 MB once (a hash table for each of the 100,000 items of the change); about 270
  // now. The stall is bench/hostile-copies' to measure.
  EXPECT_LT(o.peakKb, 450 * 1024) << o.output.toStdString();
}

TEST_F(HostileFileTest, QuickLookOfOneLongLineDoesNotFreezeTheProgram) {
  // A 10 MB copy of one line, then Quick Look of it from the history window (Space on the
  // selected row). Laying out the whole stored line froze the program for 20 s.
  const Outcome o = runSession(
      QStringLiteral("quicklook"),
      QStringLiteral(
          "head -c 10485760 /dev/zero | tr '\\0' a >\"$HOME/line.txt\"\n"
          "copy --target \"text/plain;charset=utf-8=@$HOME/line.txt\" "
          "--target \"UTF8_STRING=@$HOME/line.txt\"\n"
          "wait_rows 1\n"
          "\"$program\" --action open >/dev/null\n"
          "wait_shown || echo \"history not shown\"\n"
          "window=$(shown)\n"
          "xdotool windowactivate --sync \"$window\" >/dev/null 2>&1\n"
          "wait_active \"$window\"\n"
          "xdotool key --window \"$window\" space\n"
          "for _ in $(seq 1 50); do [ -n \"$(visible_window '^Text( – .*)?$')\" ] && break; sleep 0.1; done\n"
          "[ -n \"$(visible_window '^Text( – .*)?$')\" ] && echo \"quick look shown\"\n"),
      true);
  expectResponsive(o);
  EXPECT_TRUE(o.output.contains(QStringLiteral("quick look shown"))) << o.output.toStdString();
  EXPECT_EQ(o.items, 1) << o.output.toStdString();
}

// Writes a 4000 × 3000 PNG, copies it as a file list, waits for its save (which lets go of its
// bytes), opens the history and gives it the keyboard; "$window" is the history window.
const char* const kLargePngCopiedAndHistoryOpen =
    "/usr/bin/python3 - \"$HOME/photo.png\" <<'PY'\n"
    "import struct, sys, zlib\n"
    "w, h = 4000, 3000\n"
    "def chunk(kind, data):\n"
    "    body = kind + data\n"
    "    return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))\n"
    "row = b'\\0' + bytes([30, 120, 200]) * w\n"
    "png = b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))\n"
    "png += chunk(b'IDAT', zlib.compress(row * h)) + chunk(b'IEND', b'')\n"
    "open(sys.argv[1], 'wb').write(png)\n"
    "PY\n"
    "copy --target \"text/uri-list=file://$HOME/photo.png\"\n"
    "wait_rows 1\n"
    "_picture_done() { [ \"$(sqlite3 \"$store\" \"SELECT count(*) FROM ClipboardItem WHERE "
    "ocrProcessingStatus = 'processing'\" 2>/dev/null)\" = 0 ]; }\n"
    "wait_until 100 _picture_done\n"
    "\"$program\" --action open >/dev/null\n"
    "wait_shown || echo \"history not shown\"\n"
    "window=$(shown)\n"
    "xdotool windowactivate --sync \"$window\" >/dev/null 2>&1\n"
    "wait_active \"$window\"\n";

}  // namespace

TEST_F(HostileFileTest, QuickLookOfALargeImageFileOpensWithoutAFreeze) {
  // A 4000 × 3000 PNG named by a copied file list, looked at once its save has let go of its
  // bytes: the picture is read and decoded on a worker, the window opens at once.
  const Outcome o = runSession(
      QStringLiteral("quicklook-image"),
      QString::fromLatin1(kLargePngCopiedAndHistoryOpen) + QStringLiteral(
          "xdotool key --window \"$window\" space\n"
          "for _ in $(seq 1 50); do [ -n \"$(visible_window '^Image .* photo.png$')\" ] && break; sleep 0.1; done\n"
          "[ -n \"$(visible_window '^Image .* photo.png$')\" ] && echo \"quick look shown\"\n"),
      true);
  expectResponsive(o);
  EXPECT_TRUE(o.output.contains(QStringLiteral("quick look shown"))) << o.output.toStdString();
  EXPECT_EQ(o.items, 1) << o.output.toStdString();
}

TEST_F(HostileFileTest, CopyBackOfALargeImageFileReachesOtherProgramsWithoutAFreeze) {
  // The same PNG, put back on the clipboard from the history (Return) once its save has let go
  // of its bytes: the file is read and encoded on a worker, and the picture then reaches xclip.
  const Outcome o = runSession(
      QStringLiteral("copy-back-image"),
      QString::fromLatin1(kLargePngCopiedAndHistoryOpen) + QStringLiteral(
          "xdotool key --window \"$window\" Return\n"
          "for _ in $(seq 1 50); do\n"
          "  xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -qx image/jpeg && break\n"
          "  sleep 0.1\n"
          "done\n"
          "echo \"targets: $(xclip -o -selection clipboard -t TARGETS 2>/dev/null | tr '\\n' ' ')\"\n"
          "xclip -o -selection clipboard -t image/jpeg 2>/dev/null >\"$HOME/pasted.jpg\"\n"
          "/usr/bin/python3 -c 'import sys; d=open(sys.argv[1],\"rb\").read(); "
          "i=d.find(b\"\\xff\\xc0\"); i=i if i>=0 else d.find(b\"\\xff\\xc2\"); "
          "print(\"pasted jpeg\", int.from_bytes(d[i+7:i+9],\"big\"), int.from_bytes(d[i+5:i+7],\"big\")) "
          "if d[:2]==b\"\\xff\\xd8\" and i>=0 else print(\"no jpeg\")' \"$HOME/pasted.jpg\"\n"),
      true);
  expectResponsive(o);
  EXPECT_TRUE(o.output.contains(QStringLiteral("pasted jpeg 4000 3000"))) << o.output.toStdString();
}
