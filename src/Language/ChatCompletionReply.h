// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Reads a chat-completions answer as it arrives: the server-sent events of a streamed answer
// ("data: {...}" lines, "data: [DONE]" at the end), or one JSON object when the server did not
// stream. The text grows by each event's delta; a line split between two pieces is kept until
// its end comes. A server decides how much it sends, so both are capped: a line longer than
// kMaxLine, a plain answer longer than kMaxPlainBody, or an answer past kMaxAnswer characters
// ends the reading there, the text kept so far, and wasCut() says so.
class ChatCompletionReply {
 public:
  static constexpr qsizetype kMaxLine = 1024 * 1024;
  static constexpr qsizetype kMaxPlainBody = 16 * 1024 * 1024;
  static constexpr qsizetype kMaxAnswer = 200000;
  // The line a cut answer ends with.
  static QString cutMessage();

  // Takes the next piece of the body; true when the text grew.
  bool append(const QByteArray& bytes);
  // At the end of the body (reads a last line without its line feed, or the whole JSON object).
  void finish();

  const QString& text() const { return m_text; }
  bool isDone() const { return m_done; }
  bool wasCut() const { return m_cut; }
  // The error the server reported in the body ({"error": {"message": ...}}), if any.
  const std::optional<QString>& serverError() const { return m_error; }
  // Whether the body was one JSON object rather than events.
  void setPlainJson(bool plain) { m_plainJson = plain; }

  // The message of an error body ({"error": {"message": "..."}} or {"error": "..."}); bodies
  // are read up to 64 KiB.
  static std::optional<QString> errorMessage(const QByteArray& body);

 private:
  bool handleLine(const QByteArray& line);
  bool handleJson(const QByteArray& json, bool streamed);
  void cut();

  QByteArray m_pending;
  qsizetype m_scanned = 0;  // the bytes of m_pending known to hold no line feed
  QString m_text;
  bool m_done = false;
  bool m_cut = false;
  bool m_plainJson = false;
  std::optional<QString> m_error;
};
