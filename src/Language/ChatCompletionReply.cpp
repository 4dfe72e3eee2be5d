// SPDX-License-Identifier: GPL-3.0-or-later
#include "Language/ChatCompletionReply.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Turns the bytes of a chat answer into text, in whatever pieces they arrive. append() splits
// events into lines and passes each through handleLine() to handleJson(), which adds to m_text or
// records an error; a plain JSON body is only collected there and parsed by finish().
// setPlainJson() therefore has to come before the first append(). Once m_done is set, by the end
// marker or by a cut, further bytes are ignored.
constexpr qsizetype kMaxBody = 64 * 1024;
}  // namespace

std::optional<QString> ChatCompletionReply::errorMessage(const QByteArray& body) {
  // An object longer than the limit is cut in the middle, no longer parses, and gives no message.
  const QJsonDocument doc = QJsonDocument::fromJson(body.left(kMaxBody));
  if (!doc.isObject()) return std::nullopt;
  const QJsonValue error = doc.object().value(QStringLiteral("error"));
  if (error.isString()) return error.toString();
  if (error.isObject()) {
    const QJsonValue message = error.toObject().value(QStringLiteral("message"));
    if (message.isString()) return message.toString();
  }
  return std::nullopt;
}

bool ChatCompletionReply::handleJson(const QByteArray& json, bool streamed) {
  const QJsonDocument doc = QJsonDocument::fromJson(json);
  if (!doc.isObject()) return false;
  const QJsonObject object = doc.object();
  if (object.contains(QStringLiteral("error"))) {
    m_error = errorMessage(json).value_or(
        QCoreApplication::translate("ChatCompletionReply", "The server reported an error."));
    return false;
  }
  const QJsonArray choices = object.value(QStringLiteral("choices")).toArray();
  if (choices.isEmpty()) return false;
  const QJsonObject choice = choices.first().toObject();
  // A streamed event carries the new part under "delta", a whole answer carries its text under
  // "message"; a missing or wrongly typed step ends as an empty string.
  const QString piece = choice.value(streamed ? QStringLiteral("delta") : QStringLiteral("message"))
                            .toObject()
                            .value(QStringLiteral("content"))
                            .toString();
  if (piece.isEmpty()) return false;
  if (m_text.size() + piece.size() > kMaxAnswer) {
    // Fills up to the limit exactly: with 199990 characters kept and a piece of 30, the first 10
    // are added. The notice from cut() comes on top of kMaxAnswer.
    m_text += QStringView(piece).left(kMaxAnswer - m_text.size());
    cut();
    return true;
  }
  m_text += piece;
  return true;
}

QString ChatCompletionReply::cutMessage() {
  return QStringLiteral("[The answer was cut here: it was longer than Zelkora keeps.]");
}

void ChatCompletionReply::cut() {
  m_cut = true;
  m_done = true;
  m_pending.clear();
  m_scanned = 0;
  m_text += QStringLiteral("\n\n") + cutMessage();
}

bool ChatCompletionReply::handleLine(const QByteArray& raw) {
  QByteArray line = raw;
  if (line.endsWith('\r')) line.chop(1);
  if (!line.startsWith("data:")) return false;  // comments, event names, ids, blank lines
  const QByteArray data = line.mid(5).trimmed();
  if (data == "[DONE]") {
    m_done = true;
    return false;
  }
  return handleJson(data, true);
}

bool ChatCompletionReply::append(const QByteArray& bytes) {
  if (m_done) return false;
  if (m_plainJson) {
    if (m_pending.size() + bytes.size() > kMaxPlainBody) {
      cut();
      return true;
    }
    m_pending += bytes;
    return false;
  }
  m_pending += bytes;
  bool grew = false;
  qsizetype start = 0;
  // Only the new bytes are searched for the end of a line.
  for (qsizetype end = m_pending.indexOf('\n', m_scanned); end >= 0;
       end = m_pending.indexOf('\n', start)) {
    if (!m_done && handleLine(m_pending.mid(start, end - start))) grew = true;
    // Bytes after the end marker stay in m_pending unread until finish() clears them.
    if (m_done) return grew;
    start = end + 1;
  }
  m_pending.remove(0, start);
  // What remains has no line feed, so the next search can skip it: with "data: [DO" kept,
  // m_scanned is 9, and the piece "NE]\n" is searched from there, completing "data: [DONE]".
  m_scanned = m_pending.size();
  if (m_pending.size() > kMaxLine) {
    cut();
    return true;
  }
  return grew;
}

void ChatCompletionReply::finish() {
  if (m_done) {
    m_pending.clear();
    return;
  }
  if (m_plainJson) {
    handleJson(m_pending, false);
  } else if (!m_pending.isEmpty()) {
    handleLine(m_pending);
  }
  m_pending.clear();
  m_scanned = 0;
}
