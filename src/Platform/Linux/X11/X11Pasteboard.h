// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

#include "Platform/Pasteboard.h"

struct xcb_connection_t;

// The general pasteboard on the X11 CLIPBOARD selection.
//
// XFixes selection events count the changes of owner (one per owner change, so exactly one per
// write of ours). Other owners' contents are read at once on every change, by a reader on a
// thread and an X connection of its own (X11SelectionReader): no owner can hold the GUI thread,
// and changes quicker than the capture are queued, each with what its owner offered, for
// examineNextChange() to hand over in order. Every read is bounded (an owner that does not
// answer within kReadTimeoutMs gives nothing; the change reads as empty, logged).
//
// Our writes take the selection with a fresh server timestamp and are served from the event loop
// (a socket notifier on the connection); QClipboard would take it with the time of the last event
// it saw, which the server refuses when another owner took the selection later. A target larger
// than one X request is sent in pieces (the INCR protocol). Reads of a content target of our
// write are reported to the observers of contents served.
class X11Pasteboard : public Pasteboard {
 public:
  static constexpr int kReadTimeoutMs = 500;

  X11Pasteboard();
  ~X11Pasteboard() override;

  // False when there is no X display or no XFixes extension; then the pasteboard is empty.
  bool isValid() const;

  qint64 changeCount() override;
  // Outside an examination these answer for the latest change, waiting for its reading when it
  // is still going on (at most the reader's deadline).
  QList<PasteboardItem> pasteboardItems() override;
  qint64 clearContents() override;
  bool writeItems(const QList<PasteboardItem>& items) override;
  bool ownsContents() override;
  bool announcesChanges() const override;
  LeftBehind whatTheOwnerLeft() override;
  // What the last owner other than us offered, every kind as it was read, for the keeper of
  // copies whose owner quit: nothing when some of it was let go since (large bytes, once the
  // capture had them), was not read, or another owner came after it.
  std::optional<QList<PasteboardItem>> lastOwnersItems();
  // By the program of `window`: the process of the X client the window belongs to, as the
  // X-Resource extension tells it, with any other connection of that process (without the
  // extension, that client alone). A type list is taken once its requestor deleted the answer.
  bool writeNoticedBy(quint64 window, qint64 boundMs, qint64 watcherBoundMs) override;

  qint64 examineNextChange(qint64 seen) override;
  void endExamination() override;
  void releaseTakenChanges(qint64 seen) override;
  void setReadLimits(const ReadLimits& limits) override;
  void setFileDataReader(FileDataReader reader) override;
  void setFileLooker(FileLooker looker) override;
  std::optional<QList<FileLook>> readAheadFileLooks() override;
  void setRichTextConverter(RichTextConverter converter) override;
  std::optional<std::optional<QByteArray>> readAheadFileData(const QUrl& url) override;
  std::optional<QList<QUrl>> parsedFileURLs() override;

  // The X11 targets the owner of the latest change offers, meta targets included, as it lists
  // them (each once); empty when it did not answer in time.
  QStringList ownerTargets();
  // Whether the contents of change `count` have been read (or given up); tests wait on it.
  bool isChangeRead(qint64 count);

  // How many changes may wait to be examined, and how many bytes of contents they may hold
  // together; beyond either the oldest are given up.
  static constexpr int kMaxQueuedChanges = 2000;
  static constexpr qint64 kMaxQueuedBytes = qint64(256) * 1024 * 1024;

 protected:
  std::optional<QStringList> ownerOfferedTargets() override;

 private:
  struct Connection;
  std::shared_ptr<Connection> m_connection;
};
