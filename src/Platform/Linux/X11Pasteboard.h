#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

#include "Platform/Pasteboard.h"

struct xcb_connection_t;

// The general pasteboard on the X11 CLIPBOARD selection.
//
// Writes go through QClipboard, so Qt serves other applications' requests while we own the
// selection. Everything else uses a connection of our own: XFixes selection events count the
// changes of owner (one per owner change, so exactly one per write of ours), and other owners'
// data is read with our own conversions bounded by kReadTimeoutMs. QClipboard's own reads wait
// up to five seconds per request for an owner that does not answer, with the GUI thread
// blocked; a bounded read gives up instead, and the change reads as empty (logged).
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
