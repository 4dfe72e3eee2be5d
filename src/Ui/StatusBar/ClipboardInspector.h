// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

#include "Platform/PasteboardItem.h"

class QTabWidget;

// The diagnostic view of what is on the clipboard now: three plain-text reports (Summary, Raw
// Hex, Decoded) built from one reading of the clipboard, shown in a window with one tab each.
// While a password manager's concealed marker is on the clipboard, every value, byte and
// decoding of the reports is replaced by "(concealed)".
namespace ClipboardInspector {

// Where the history thinks the newest item came from.
struct Source {
  std::optional<QString> bundleIdentifier;
  std::optional<QString> appName;  // none: the application is not known
  std::optional<QString> device;
  std::optional<QUrl> url;
  QDateTime date;
};

struct Snapshot {
  QString pasteboardName;
  qint64 changeCount = 0;
  std::optional<Source> source;  // none: the history is empty
  QList<PasteboardItem> items;
};

struct Reports {
  QString summary;
  QString hex;
  QString decoded;
  bool concealed = false;
};

// "1,500 bytes (1.5 kB)" in the current locale's number style, in the interface's decimal units.
QString formatByteSize(qint64 count);
// The format a signature at the start of `data` names; none for unknown or short data.
std::optional<QString> detectDataFormat(const QByteArray& data);
// The dump lines of `data`: 16 bytes a line, offset, hex cells, printable text.
QString hexDump(const QByteArray& data);
// Whether an item of the snapshot carries the concealed marker.
bool isConcealed(const Snapshot& snapshot);

Reports build(const Snapshot& snapshot);

}  // namespace ClipboardInspector

// The window of the three reports: a tab each, "Copy Current Tab" and "Close".
class ClipboardInspectorWindow : public QDialog {
  Q_OBJECT
 public:
  // `copy` puts a report on the clipboard (the caller marks the write as the program's own).
  ClipboardInspectorWindow(const ClipboardInspector::Reports& reports,
                           std::function<void(const QString&)> copy, QWidget* parent = nullptr);

  // The report of the selected tab ("summary", "decoded" or "hex"), the Summary without one.
  QString currentReport() const;
  QTabWidget* tabs() const { return m_tabs; }
  void copyCurrentTab();

 private:
  ClipboardInspector::Reports m_reports;
  std::function<void(const QString&)> m_copy;
  QTabWidget* m_tabs = nullptr;
};
