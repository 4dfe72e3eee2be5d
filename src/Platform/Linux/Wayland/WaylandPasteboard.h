// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <memory>

#include "Platform/Linux/Wayland/WaylandSession.h"
#include "Platform/Pasteboard.h"

// The general pasteboard of a Wayland session whose compositor offers a clipboard-manager
// protocol: the compositor's clipboard, whatever window has the keyboard (Wayland or X11 through
// Xwayland, whose copies the compositor makes its own). Changes are read by the session's thread
// the moment they come (see WaylandSession) and examined here in order, as the X11 pasteboard's
// are; our writes are served by that thread too, so that no reader can hold the GUI thread.
// Main thread.
class WaylandPasteboard : public Pasteboard {
 public:
  // `session` offers a clipboard-manager protocol.
  explicit WaylandPasteboard(std::shared_ptr<WaylandSession> session);
  ~WaylandPasteboard() override;

  qint64 changeCount() override;
  QList<PasteboardItem> pasteboardItems() override;
  qint64 clearContents() override;
  bool writeItems(const QList<PasteboardItem>& items) override;
  bool ownsContents() override;
  bool announcesChanges() const override { return true; }
  LeftBehind whatTheOwnerLeft() override;

  qint64 examineNextChange(qint64 seen) override;
  void endExamination() override;
  void setReadLimits(const ReadLimits& limits) override;
  void setFileDataReader(FileDataReader reader) override;
  void setFileLooker(FileLooker looker) override;
  std::optional<QList<FileLook>> readAheadFileLooks() override;
  void setRichTextConverter(RichTextConverter converter) override;
  std::optional<std::optional<QByteArray>> readAheadFileData(const QUrl& url) override;
  std::optional<QList<QUrl>> parsedFileURLs() override;

  // What the last program other than this one to own the clipboard offered, every kind as it
  // was read, while nobody took the clipboard since (only its loss of owner); nullopt when that
  // copy was not read whole or another took the clipboard after it.
  std::optional<QList<PasteboardItem>> lastOwnersItems();

 protected:
  std::optional<QStringList> ownerOfferedTargets() override;

 private:
  struct Change {
    WaylandSelectionChange read;
    std::optional<QList<PasteboardItem>> items;
    std::optional<QList<QUrl>> fileURLs;
  };
  void takeChanges();
  Change* findChange(qint64 count);
  Change* currentChange();

  std::shared_ptr<WaylandSession> m_session;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  std::deque<Change> m_log;
  std::optional<qint64> m_presented;
  // The contents of the last owner's change while no owner came after it.
  std::shared_ptr<const X11SelectionContents> m_lastOwnerContents;
};
