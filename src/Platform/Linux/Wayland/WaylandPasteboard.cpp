// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Wayland/WaylandPasteboard.h"

#include <QCoreApplication>

#include "Platform/PasteboardType.h"

namespace PT = PasteboardType;

namespace {

// The MIME types and bytes we offer for these items: the targets the X11 pasteboard offers (the
// first item's types; the file URLs of all items as one list).
QList<QPair<QString, QByteArray>> offeredForItems(const QList<PasteboardItem>& items) {
  QList<QPair<QString, QByteArray>> offered;
  QList<QUrl> files;
  for (qsizetype i = 0; i < items.size(); ++i) {
    const PasteboardItem& item = items.at(i);
    for (const QString& type : item.types()) {
      const std::optional<QByteArray> data = item.dataForType(type);
      if (!data) continue;
      if (type == PT::fileURL) {
        files.append(Pasteboard::parseURIList(*data));
        continue;
      }
      if (i > 0) continue;
      for (const QString& target : PT::targetsForIdentifier(type))
        offered.append({target, PT::dataForTarget(target, *data)});
    }
  }
  if (!files.isEmpty()) {
    QByteArray uriList, gnome("copy");
    for (const QUrl& url : files) {
      uriList += url.toEncoded() + "\r\n";
      gnome += "\n" + url.toEncoded();
    }
    offered.append({QStringLiteral("text/uri-list"), uriList});
    offered.append({QStringLiteral("x-special/gnome-copied-files"), gnome});
  }
  return offered;
}

}  // namespace

WaylandPasteboard::WaylandPasteboard(std::shared_ptr<WaylandSession> session)
    : m_session(std::move(session)) {
  QCoreApplication* application = QCoreApplication::instance();
  std::weak_ptr<bool> alive = m_alive;
  // One wake at a time is queued on the event loop; the changes are taken there.
  auto scheduled = std::make_shared<std::atomic<bool>>(false);
  m_session->setChangeReady([this, application, alive, scheduled] {
    if (!application || scheduled->exchange(true)) return;
    QMetaObject::invokeMethod(
        application,
        [this, alive, scheduled] {
          scheduled->store(false);
          if (alive.expired()) return;
          takeChanges();
          notifyChangeObservers();
        },
        Qt::QueuedConnection);
  });
  m_session->setServed([this, application, alive](qint64 count, QString identifier) {
    if (!application) return;
    QMetaObject::invokeMethod(
        application,
        [this, alive, count, identifier] {
          if (!alive.expired()) notifyContentsServed(count, identifier);
        },
        Qt::QueuedConnection);
  });
}

WaylandPasteboard::~WaylandPasteboard() {
  m_session->setChangeReady(nullptr);
  m_session->setServed(nullptr);
  m_session->setFileDataReader(nullptr);
  m_session->setFileLooker(nullptr);
  m_session->setRichTextConverter(nullptr);
}

void WaylandPasteboard::takeChanges() {
  for (WaylandSelectionChange& read : m_session->take()) {
    // A change without an offer (the owner went, or cleared it) leaves the last owner's copy;
    // any other owner, ours too, replaces it, and so does a copy that could not be read.
    const bool emptied = !read.own && read.contents && read.contents->targets.isEmpty();
    if (!emptied) m_lastOwnerContents = read.own ? nullptr : read.contents;
    Change change;
    change.read = std::move(read);
    m_log.push_back(std::move(change));
  }
  // The changes not examined yet stay, with the latest; a bound as the X11 pasteboard keeps.
  while (m_log.size() > 2001 && !(m_presented && m_log.front().read.count == *m_presented))
    m_log.pop_front();
}

qint64 WaylandPasteboard::changeCount() { return m_session->changeCount(); }

Pasteboard::LeftBehind WaylandPasteboard::whatTheOwnerLeft() { return m_session->whatTheOwnerLeft(); }

bool WaylandPasteboard::ownsContents() {
  if (m_presented) {
    const Change* change = findChange(*m_presented);
    return change && change->read.own;
  }
  return m_session->ownsClipboard();
}

WaylandPasteboard::Change* WaylandPasteboard::findChange(qint64 count) {
  for (Change& change : m_log)
    if (change.read.count == count) return &change;
  return nullptr;
}

WaylandPasteboard::Change* WaylandPasteboard::currentChange() {
  takeChanges();
  if (m_presented) return findChange(*m_presented);
  const qint64 latest = m_session->changeCount();
  if (latest == 0) return nullptr;
  if (!findChange(latest)) {
    m_session->waitForChange(latest, WaylandSession::kChangeDeadlineMs + 1000);
    takeChanges();
  }
  return findChange(latest);
}

qint64 WaylandPasteboard::examineNextChange(qint64 seen) {
  m_presented.reset();
  takeChanges();
  while (m_log.size() > 1 && m_log.front().read.count <= seen) m_log.pop_front();
  for (Change& change : m_log) {
    if (change.read.count <= seen) continue;
    if (!change.read.own && !change.read.contents) {
      qWarning("WaylandPasteboard: clipboard change %lld could not be read; that copy is not "
               "recorded",
               static_cast<long long>(change.read.count));
      seen = change.read.count;
      continue;
    }
    m_presented = change.read.count;
    return change.read.count;
  }
  return seen;
}

void WaylandPasteboard::endExamination() { m_presented.reset(); }

void WaylandPasteboard::setReadLimits(const ReadLimits& limits) { m_session->setReadLimits(limits); }

void WaylandPasteboard::setFileDataReader(FileDataReader reader) {
  m_session->setFileDataReader(std::move(reader));
}

void WaylandPasteboard::setFileLooker(FileLooker looker) {
  m_session->setFileLooker(std::move(looker));
}

void WaylandPasteboard::setRichTextConverter(RichTextConverter converter) {
  m_session->setRichTextConverter(std::move(converter));
}

std::optional<QList<Pasteboard::FileLook>> WaylandPasteboard::readAheadFileLooks() {
  const Change* change = currentChange();
  if (!change || !change->read.contents) return std::nullopt;
  return change->read.contents->fileLooks;
}

std::optional<std::optional<QByteArray>> WaylandPasteboard::readAheadFileData(const QUrl& url) {
  if (!m_session->hasFileDataReader()) return std::nullopt;
  const Change* change = currentChange();
  // Files are read off the GUI thread or not at all.
  if (!change || !change->read.contents || !change->read.contents->filesReadAhead)
    return std::optional<QByteArray>();
  return change->read.contents->files.value(url.toEncoded());
}

QList<PasteboardItem> WaylandPasteboard::pasteboardItems() {
  Change* change = currentChange();
  if (!change) return {};
  if (change->items) return *change->items;
  QList<PasteboardItem> items;
  if (change->read.own) {
    // Our own data, as we offered it.
    QStringList identifiers;
    QHash<QString, QByteArray> values;
    for (const auto& [target, data] : change->read.owned) {
      const QString identifier = PT::identifierForTarget(target);
      if (identifiers.contains(identifier)) continue;
      identifiers.append(identifier);
      values.insert(identifier, identifier == PT::fileURL && target != "text/uri-list"
                                    ? QByteArray()
                                    : data);
    }
    items = x11PasteboardItems(identifiers, values, &change->fileURLs);
  } else if (change->read.contents) {
    items = change->read.contents->items;
    change->fileURLs = change->read.contents->fileURLs;
  }
  change->items = items;
  return items;
}

std::optional<QList<QUrl>> WaylandPasteboard::parsedFileURLs() {
  Change* change = currentChange();
  if (!change) return std::nullopt;
  if (!change->items) pasteboardItems();
  return change->fileURLs;
}

std::optional<QStringList> WaylandPasteboard::ownerOfferedTargets() {
  const Change* change = currentChange();
  QStringList targets;
  if (!change) return targets;
  if (change->read.own) {
    for (const auto& [target, data] : change->read.owned) targets.append(target);
    return targets;
  }
  return change->read.contents ? change->read.contents->targets : targets;
}

std::optional<QList<PasteboardItem>> WaylandPasteboard::lastOwnersItems() {
  takeChanges();
  if (!m_lastOwnerContents) return std::nullopt;
  QList<PasteboardItem> items = m_lastOwnerContents->ownersItems();
  if (items.isEmpty()) return std::nullopt;
  return items;
}

qint64 WaylandPasteboard::clearContents() {
  writeItems({});
  return changeCount();
}

bool WaylandPasteboard::writeItems(const QList<PasteboardItem>& items) {
  return m_session->write(offeredForItems(items));
}
