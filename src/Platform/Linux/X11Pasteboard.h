#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

#include "Platform/Pasteboard.h"

struct xcb_connection_t;

// The general pasteboard on the X11 CLIPBOARD selection, on an xcb connection of our own.
//
// XFixes selection events count the changes of owner (one per owner change, so exactly one per
// write of ours). Other owners' data is read with our own conversions, each bounded by
// kReadTimeoutMs: QClipboard waits up to five seconds per request for an owner that does not
// answer, with the GUI thread blocked; a bounded read gives up instead, and the change reads as
// empty (logged). Our writes take the selection with a fresh server timestamp and are served
// from the event loop (a socket notifier on the connection); QClipboard would take it with the
// time of the last event it saw, which the server refuses when another owner took the selection
// later. A target larger than one X request is sent in pieces (the INCR protocol). Reads of a
// content target of our write are reported to the observers of contents served.
class X11Pasteboard : public Pasteboard {
 public:
  static constexpr int kReadTimeoutMs = 500;

  X11Pasteboard();
  ~X11Pasteboard() override;

  // False when there is no X display or no XFixes extension; then the pasteboard is empty.
  bool isValid() const;

  qint64 changeCount() override;
  QList<PasteboardItem> pasteboardItems() override;
  qint64 clearContents() override;
  bool writeItems(const QList<PasteboardItem>& items) override;
  bool ownsContents() override;

  // The X11 targets the current owner offers, meta targets included, as it lists them; empty
  // when it does not answer in time.
  QStringList ownerTargets();

 private:
  struct Connection;
  std::shared_ptr<Connection> m_connection;
  qint64 m_snapshotCount = -1;
  QList<PasteboardItem> m_snapshot;
};
