// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Diagnostics/LogText.h"

namespace {

// A file in a log line is its kind and name length: no part of its name or folder, also when
// what follows the last dot is a word of the name rather than a kind.
TEST(LogText, FilesAreTheirKindsAndNameLengthsOnly) {
  struct Case {
    const char* url;
    const char* expected;
  };
  for (const Case& c : {
           Case{"file:///home/ann/Tax return 2026.PDF", "[pdf file, 19 characters]"},
           Case{"file:///home/ann/notes", "[file, 5 characters]"},
           Case{"file:///home/ann/letter.to-my-bank", "[file, 17 characters]"},
           Case{"file:///home/ann/holiday.photograph", "[file, 18 characters]"},
           Case{"file:///home/ann/.bashrc", "[file, 7 characters]"},
           Case{"https://example.org/shared/plan.odt?id=7", "[odt file, 8 characters]"},
       }) {
    EXPECT_EQ(LogText::file(QUrl(QString::fromUtf8(c.url))), QString::fromUtf8(c.expected)) << c.url;
  }
  EXPECT_EQ(LogText::files({}), QStringLiteral("[0 files]"));
  EXPECT_EQ(LogText::files({QUrl("file:///a/x.txt")}), QStringLiteral("[1 file: txt]"));
  EXPECT_EQ(LogText::files({QUrl("file:///a/b.PNG"), QUrl("file:///a/c.pdf"), QUrl("file:///a/d.png"),
                            QUrl("file:///a/secret")}),
            QStringLiteral("[4 files: pdf, png]"));
}

// Whatever looks like an address in a line on its way to a log is its length only, wherever it
// stands in the line; the rest of the line stays as it was.
TEST(LogText, AddressesInALineBecomeTheirLengths) {
  struct Case {
    const char* line;
    const char* expected;
  };
  for (const Case& c : {
           Case{"Handling web URL: https://bank.example/acct?id=7",
                "Handling web URL: a link (30 characters)"},
           Case{"two: http://a.example/x and ftp://b.example/",
                "two: a link (18 characters) and a link (16 characters)"},
           Case{"quoted 'www.Example.org/private' ends", "quoted 'a link (23 characters)' ends"},
           Case{"file:///home/ann/plan.pdf copied", "a link (25 characters) copied"},
           Case{"no address in 1.2.3 or ClipboardModel.sqlite",
                "no address in 1.2.3 or ClipboardModel.sqlite"},
           Case{"", ""},
       }) {
    EXPECT_EQ(LogText::scrubbed(QString::fromUtf8(c.line)), QString::fromUtf8(c.expected)) << c.line;
  }
  EXPECT_EQ(LogText::link(QStringLiteral("x")), QStringLiteral("a link (1 character)"));
}

// A message the program did not write (Qt's, a library's, a system's error text) keeps its
// words, and loses its paths and quoted texts, each put as its length; an address is a link as
// above. Apostrophes within words, fractions and "and/or" are no quotes or paths.
TEST(LogText, MessagesOfOthersCarryNoPathOrQuotedText) {
  struct Case {
    const char* line;
    const char* expected;
  };
  for (const Case& c : {
           Case{"Cannot open '/home/ann/zkmark plan.txt' for reading",
                "Cannot open [quoted text, 25 characters] for reading"},
           Case{"QImageReader: unsupported format \"zkmark-format\"",
                "QImageReader: unsupported format [quoted text, 13 characters]"},
           Case{
               "mime type \u2018text/x-zkmark\u2019 dropped, \u201czkmark words\u201d kept",
               "mime type [quoted text, 13 characters] dropped, [quoted text, 12 characters] kept"},
           Case{"the file (~/zkmark/notes) and ./zkmark or ../zkmark",
                "the file ([path, 14 characters]) and [path, 21 characters]"},
           Case{"can't read 1/2 of the and/or list", "can't read 1/2 of the and/or list"},
           Case{"QXcbClipboard: SelectionRequest too old",
                "QXcbClipboard: SelectionRequest too old"},
           Case{"fetch of https://zkmark.example/x failed",
                "fetch of a link (24 characters) failed"},
           Case{"", ""},
       }) {
    EXPECT_EQ(LogText::redacted(QString::fromUtf8(c.line)), QString::fromUtf8(c.expected))
        << c.line;
  }
}

// A path may hold blanks: all of it goes, up to where the message's own words can be told from
// it (a colon, comma, semicolon or full stop before a blank, a bracket it did not open, the end).
// Where they cannot, what follows goes with it rather than leak the rest of a name.
TEST(LogText, APathWithBlanksGoesWhole) {
  struct Case {
    const char* line;
    const char* expected;
  };
  for (const Case& c : {
           Case{"QFileSystemWatcher: failed to add paths: /home/ann/My Files/zkmark.txt",
                "QFileSystemWatcher: failed to add paths: [path, 29 characters]"},
           Case{"QFileSystemWatcher: failed to add paths: /home/ann/My Files, /home/ann/b c",
                "QFileSystemWatcher: failed to add paths: [path, 18 characters], "
                "[path, 13 characters]"},
           Case{"inotify_add_watch(/home/ann/My Files) failed: No space left on device",
                "inotify_add_watch([path, 18 characters]) failed: No space left on device"},
           Case{"QFile::open: File (/home/ann/Photos (2020)/zk mark.png) already open",
                "QFile::open: File ([path, 35 characters]) already open"},
           Case{"Cannot load library /usr/lib/my plugins/libzk.so: (libzk.so: cannot open shared "
                "object file: No such file or directory)",
                "Cannot load library [path, 28 characters]: (libzk.so: cannot open shared object "
                "file: No such file or directory)"},
           Case{"QFontDatabase: Cannot find font directory /home/ann/zk fonts. Note that Qt no "
                "longer ships fonts.",
                "QFontDatabase: Cannot find font directory [path, 18 characters]. Note that Qt no "
                "longer ships fonts."},
           Case{"QStandardPaths: wrong permissions on runtime directory /run/user/1000, 0755 "
                "instead of 0700",
                "QStandardPaths: wrong permissions on runtime directory [path, 14 characters], "
                "0755 instead of 0700"},
           Case{"cannot open /home/ann/Smith, Ann/zkmark.txt: Permission denied",
                "cannot open [path, 31 characters]: Permission denied"},
           Case{"QFile::open: /home/ann/zkmark plan.txt is busy",
                "QFile::open: [path, 33 characters]"},
           Case{"/home/ann/Ann's notes/zk.txt:12: bad line\nnext /tmp/x y",
                "[path, 31 characters]: bad line\nnext [path, 8 characters]"},
           Case{"sizes 1 / 2 and /x   ", "sizes 1 / 2 and [path, 2 characters]   "},
       }) {
    EXPECT_EQ(LogText::redacted(QString::fromUtf8(c.line)), QString::fromUtf8(c.expected))
        << c.line;
  }
}

}  // namespace
