// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "Platform/Pasteboard.h"

// What the owner of the CLIPBOARD selection offered at one change, read at once.
struct X11SelectionContents {
  // The targets as the owner listed them, each once, meta targets included (at most
  // X11SelectionReader::kMaxTargets).
  QStringList targets;
  // Identifier -> bytes in the program's form, for the types that were read (and the RTF made of
  // an owner's HTML, which `targets` does not list).
  QHash<QString, QByteArray> values;
  // Bytes the file data reader gave, by the file's encoded URL.
  QHash<QByteArray, std::optional<QByteArray>> files;
  bool filesReadAhead = false;
  // The pasteboard's items, made with the reading (a URI list of 100,000 files makes 100,000
  // of them), the file URLs of the URI list (nullopt without one) and what the file looker gave
  // for its local files. `itemsMade` is false for contents made elsewhere.
  bool itemsMade = false;
  QList<PasteboardItem> items;
  std::optional<QList<QUrl>> fileURLs;
  std::optional<QList<Pasteboard::FileLook>> fileLooks;
  // Some of the bytes read were let go since (large ones, once the capture had them).
  bool bytesLetGo = false;

  // Makes the items and the file URLs from the targets and values.
  void makeItems();
  // The items of what the owner offered itself: without the RTF made of its HTML.
  QList<PasteboardItem> ownersItems() const;
};

// The items of one change: the first holds every type of `identifiers`; further file URLs of a
// URI list become items of their own, one per file, as file managers write them elsewhere.
// `parsedFiles` receives the URLs of the URI list (untouched without one).
QList<PasteboardItem> x11PasteboardItems(const QStringList& identifiers,
                                         const QHash<QString, QByteArray>& values,
                                         std::optional<QList<QUrl>>* parsedFiles);

// What an owner's offer leaves for the keeper of copies whose owner quit: concealed when it
// holds the password-manager hint, cleared when it holds no type or only empty ones, a copy
// otherwise (also for types that were not read).
Pasteboard::LeftBehind leftBehindOf(const X11SelectionContents& contents);

// How the contents of an owner offering `targets` are read (the same for every clipboard of the
// desktop): the identifiers in reading order (the types the readers ask for by name first, so
// that a long list of other types cannot use up the time or the byte budget before them), each
// with its targets, the table's preferred first.
QList<QPair<QString, QStringList>> selectionReadingPlan(const QStringList& targets);

// What follows the reading of a change, off the GUI thread: the RTF of an owner's HTML without
// RTF, the items, the look and the bytes of the copied files, the hashes of large images.
// `stopping` cuts the slow steps short.
void completeSelectionContents(X11SelectionContents& contents,
                               const Pasteboard::RichTextConverter& richTextConverter,
                               const Pasteboard::FileLooker& fileLooker,
                               const Pasteboard::FileDataReader& fileDataReader,
                               const std::function<bool()>& stopping);

// One change of owner the reader saw: the owner window and the time it took the selection, and
// what it offered (null when another owner replaced it before it could be read).
struct X11SelectionRead {
  uint32_t owner = 0;
  uint32_t selectionTime = 0;
  std::shared_ptr<const X11SelectionContents> contents;
};

// Reads the CLIPBOARD selection on a thread and an X connection of its own: on every change of
// owner it reads the target list and the bytes of every target into memory and hands the result
// over, oldest first. The target list and the text are asked for the moment the change is seen,
// also while an earlier change is still being read, so that a copy replaced a few milliseconds
// later is still taken from its owner. No owner can hold it: every answer is awaited at most
// kAnswerTimeoutMs, a change's reading ends after kChangeDeadlineMs whatever the owner does, no
// target is read beyond the read limits (an incremental transfer that never ends stops at its
// cap), and once the owner changed again nothing more is asked of the replaced one (what it was
// asked before is awaited a little longer). One transfer runs per requestor window, and one
// that comes in pieces is taken to its end (what lies beyond the cap is drained, within the
// change's time) before anything else is asked: owners such as xclip send one transfer at a
// time and answer nothing else until it ended. Changes of `ignoredOwner` (our own writes) and a
// selection without owner are not read.
class X11SelectionReader {
 public:
  static constexpr int kAnswerTimeoutMs = 500;
  static constexpr int kChangeDeadlineMs = 5000;
  static constexpr int kMaxTargets = 1000;

  // `wake` runs on the reader's thread each time a read was queued.
  X11SelectionReader(uint32_t ignoredOwner, std::function<void()> wake);
  // Stops the thread at once (a file read in progress is left to finish on its own).
  ~X11SelectionReader();
  X11SelectionReader(const X11SelectionReader&) = delete;
  X11SelectionReader& operator=(const X11SelectionReader&) = delete;

  // Lets the reader's thread connect and start watching, without waiting for it.
  void begin();
  // Connects and starts watching (begin(), when not called yet); returns once every later change
  // of owner will be read. False when there is no display or no XFixes.
  bool start();

  void setLimits(const Pasteboard::ReadLimits& limits);
  void setFileDataReader(Pasteboard::FileDataReader reader);
  void setFileLooker(Pasteboard::FileLooker looker);
  // Makes the RTF of an owner's HTML when the owner offers no RTF (kept under the RTF type).
  void setRichTextConverter(Pasteboard::RichTextConverter converter);
  bool hasFileDataReader() const;

  // The reads queued so far, oldest first.
  std::deque<X11SelectionRead> take();
  // Waits until a read is queued or `timeoutMs` pass; true when one is queued.
  bool waitForRead(int timeoutMs);

  // A text read only up to its cap: without a character split at the cut (UTF-8), followed by
  // "…".
  static QByteArray endCutText(QByteArray cut);

  struct Shared;

 private:
  std::shared_ptr<Shared> m_shared;
};
