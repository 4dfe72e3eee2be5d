// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Snippets/SnippetDrag.h"

#include <QDropEvent>

#include "Snippets/SnippetRecords.h"

namespace SnippetDrag {

namespace {
struct PrefixEntry {
  Kind kind;
  const char* prefix;
};
// Longest first, so that the reorder prefix is not read as the snippet prefix.
constexpr PrefixEntry kPrefixes[] = {
    {Kind::snippetReorder, "zelkora-snippet-reorder:"},
    {Kind::folder, "zelkora-snippet-folder:"},
    {Kind::snippet, "zelkora-snippet:"},
};
}  // namespace

QString text(Kind kind, const QUuid& id) {
  for (const PrefixEntry& entry : kPrefixes)
    if (entry.kind == kind) return QString::fromLatin1(entry.prefix) + SnippetRecords::uuidString(id);
  // Reached only when a Kind has no entry in kPrefixes; a new Kind needs one there, since parse()
  // refuses the empty text this returns.
  return {};
}

std::optional<Payload> parse(const QString& text) {
  for (const PrefixEntry& entry : kPrefixes) {
    const QLatin1String prefix(entry.prefix);
    if (!text.startsWith(prefix)) continue;
    const std::optional<QUuid> id = SnippetRecords::parseUuid(text.mid(prefix.size()));
    // A known prefix with a bad id ends the parse here; no later prefix is tried.
    if (!id) return std::nullopt;
    return Payload{entry.kind, *id};
  }
  return std::nullopt;
}

QMimeData* makeMimeData(Kind kind, const QUuid& id) {
  auto* data = new QMimeData;
  // The same string goes out twice, as plain text and as UTF-8 bytes under kMimeType. payloadOf()
  // reads only the second.
  const QString payload = text(kind, id);
  data->setText(payload);
  data->setData(QLatin1String(kMimeType), payload.toUtf8());
  return data;
}

std::optional<Payload> payloadOf(const QMimeData* data, bool fromThisProcess) {
  // Plain text alone is not enough, even if parse() would accept it: the type must be present and
  // the source in this process.
  if (!data || !fromThisProcess || !data->hasFormat(QLatin1String(kMimeType)))
    return std::nullopt;
  return parse(QString::fromUtf8(data->data(QLatin1String(kMimeType))));
}

std::optional<Payload> payloadOf(const QDropEvent* event) {
  // A drag of another process has no source object here.
  return event ? payloadOf(event->mimeData(), event->source() != nullptr) : std::nullopt;
}

}  // namespace SnippetDrag
