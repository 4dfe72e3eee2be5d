// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMimeData>
#include <QUuid>
#include <optional>

class QDropEvent;

// What a drag of a snippet or a folder carries: a text of a fixed prefix and the id
// ("zelkora-snippet:", "zelkora-snippet-reorder:", "zelkora-snippet-folder:" + the upper-case
// id), under a type of the program's own beside the plain text. A drop acts only on that type
// and only when the drag started in this process, so text dragged in from another program
// never moves a snippet.
namespace SnippetDrag {

inline constexpr const char* kMimeType = "application/x-zelkora-snippet-drag";

enum class Kind { snippet, snippetReorder, folder };
struct Payload {
  Kind kind;
  QUuid id;
  bool operator==(const Payload&) const = default;
};

QString text(Kind kind, const QUuid& id);
// Strict: a known prefix followed by exactly 36 characters of a UUID.
std::optional<Payload> parse(const QString& text);
QMimeData* makeMimeData(Kind kind, const QUuid& id);
// The payload of a drop, when it comes from this process with the program's own type.
std::optional<Payload> payloadOf(const QDropEvent* event);
std::optional<Payload> payloadOf(const QMimeData* data, bool fromThisProcess);

}  // namespace SnippetDrag
