// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <optional>

// The eight analysis tasks the language model can run over an item's text, in the order the
// analysis view lists them.
enum class AIModelTask {
  generalInformation,
  summarize,
  rewrite,
  answerQuestions,
  extractInformation,
  classify,
  generate,
  convertStructured,
};

namespace AIModelTasks {
const QList<AIModelTask>& allCases();
QString rawValue(AIModelTask task);
// Exactly the eight raw values (case-sensitive); nothing for any other text.
std::optional<AIModelTask> fromRawValue(const QString& raw);
QString title(AIModelTask task);
QString taskDescription(AIModelTask task);
// The same two in English, as the prompt to the model names the task.
QString promptTitle(AIModelTask task);
QString promptDescription(AIModelTask task);
QString icon(AIModelTask task);
QString promptTemplate(AIModelTask task);
}  // namespace AIModelTasks

// How an analysis stream ends when it fails.
struct AIError {
  enum class Kind { responseError, modelNotAvailable };
  Kind kind = Kind::responseError;
  QString message;  // responseError's

  static AIError response(const QString& message) { return {Kind::responseError, message}; }
  static AIError notAvailable() { return {Kind::modelNotAvailable, {}}; }
  QString errorDescription() const;
  bool operator==(const AIError&) const = default;
};

// Whether the language model can be asked: a server is set and may be used (available), none
// is set (notEnabled), or the one set cannot be used (unavailable: its address is not valid,
// or it is on another machine and the user has not confirmed it).
enum class AIAvailability { available, notEnabled, unavailable };
