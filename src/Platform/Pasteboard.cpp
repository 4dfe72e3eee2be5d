// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Pasteboard.h"

#include "Base/FreedMemory.h"
#include "Platform/PasteboardType.h"

QStringList Pasteboard::types() {
  QStringList all;
  // A const list: iterating the returned one would copy every item of a large change.
  const QList<PasteboardItem> items = pasteboardItems();
  for (const PasteboardItem& item : items)
    for (const QString& type : item.types())
      if (!all.contains(type)) all.append(type);
  return all;
}

bool Pasteboard::offeredByOwner(const QString& type) {
  if (!types().contains(type)) return false;
  // The RTF made of an owner's HTML is among the values read, never among the owner's targets.
  const std::optional<QStringList> targets = ownerOfferedTargets();
  return !targets || PasteboardType::identifiersForTargets(*targets).contains(type);
}

std::optional<QByteArray> Pasteboard::dataForType(const QString& type) {
  const QList<PasteboardItem> items = pasteboardItems();
  for (const PasteboardItem& item : items)
    if (item.hasType(type)) return item.dataForType(type);
  return std::nullopt;
}

std::optional<QString> Pasteboard::stringForType(const QString& type) {
  const std::optional<QByteArray> data = dataForType(type);
  if (!data) return std::nullopt;
  return QString::fromUtf8(*data);
}

bool Pasteboard::canReadItemWithDataConformingToTypes(const QStringList& types) {
  const QList<PasteboardItem> items = pasteboardItems();
  for (const PasteboardItem& item : items)
    for (const QString& type : types)
      if (item.hasType(type)) return true;
  return false;
}

QList<QUrl> Pasteboard::parseURIList(const QByteArray& data, qsizetype* unreadable) {
  QList<QUrl> urls;
  qsizetype refused = 0;
  // An entry ends at LF, CR LF or a NUL: file managers end their lists either way (pcmanfm ends
  // the last entry with a NUL, which must not cost that entry).
  qsizetype start = 0;
  while (start < data.size()) {
    qsizetype end = start;
    while (end < data.size() && data[end] != '\n' && data[end] != '\r' && data[end] != '\0') ++end;
    const QByteArray line = data.mid(start, end - start).trimmed();
    start = end + 1;
    if (line.isEmpty() || line.startsWith('#')) continue;
    if (line == "copy" || line == "cut") continue;  // GNOME's copied-files action line
    // Encoded as the list's rules ask; else as some programs write it, with spaces and non-ASCII
    // characters as they are.
    QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
      url = QUrl(QString::fromUtf8(line), QUrl::TolerantMode);
    const bool usable = url.isValid() && !url.scheme().isEmpty() &&
                        (!url.isLocalFile() || url.path().startsWith(QLatin1Char('/')));
    if (usable)
      urls.append(url);
    else
      ++refused;
  }
  if (unreadable) *unreadable = refused;
  return urls;
}

QList<QUrl> Pasteboard::readURLs(bool fileURLsOnly) {
  QList<QUrl> urls;
  if (const std::optional<QList<QUrl>> parsed = parsedFileURLs()) {
    if (!fileURLsOnly) return *parsed;
    for (const QUrl& url : *parsed)
      if (url.isLocalFile()) urls.append(url);
    return urls;
  }
  const QList<PasteboardItem> items = pasteboardItems();
  for (const PasteboardItem& item : items) {
    if (item.hasType(PasteboardType::fileURL)) {
      if (const auto data = item.dataForType(PasteboardType::fileURL))
        for (const QUrl& url : parseURIList(*data))
          if (!fileURLsOnly || url.isLocalFile()) urls.append(url);
      continue;
    }
    if (fileURLsOnly) continue;
    std::optional<QString> text;
    if (item.hasType(PasteboardType::url)) text = item.stringForType(PasteboardType::url);
    if (!text && item.hasType(PasteboardType::string))
      text = item.stringForType(PasteboardType::string);
    if (!text) continue;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char('\n'))) continue;
    // Only these schemes are taken; any other text is not parsed (a one-line text of megabytes
    // took QUrl tens of milliseconds).
    if (!trimmed.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) &&
        !trimmed.startsWith(QLatin1String("https:"), Qt::CaseInsensitive) &&
        !trimmed.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
      continue;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty() &&
        (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") ||
         url.isLocalFile()) &&
        (url.isLocalFile() || !url.host().isEmpty()))
      urls.append(url);
  }
  return urls;
}

bool Pasteboard::writeRepresentations(const QList<QPair<QString, QByteArray>>& representations) {
  PasteboardItem item;
  for (const auto& [type, data] : representations) item.setData(type, data);
  return writeItems({item});
}

int Pasteboard::addContentsServedObserver(ContentsServedObserver observer) {
  return m_servedObservers.add(std::move(observer));
}

void Pasteboard::removeContentsServedObserver(int token) { m_servedObservers.remove(token); }

void Pasteboard::notifyContentsServed(qint64 changeCount, const QString& identifier) {
  m_servedObservers.notify(changeCount, identifier);
  // Serving a large item holds its bytes, and the copies made for the transfer, for a while.
  FreedMemory::releaseSoon();
}

int Pasteboard::addChangeObserver(ChangeObserver observer) {
  return m_changeObservers.add(std::move(observer));
}

void Pasteboard::removeChangeObserver(int token) { m_changeObservers.remove(token); }

void Pasteboard::notifyChangeObservers() { m_changeObservers.notify(); }
