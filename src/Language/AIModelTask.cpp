// SPDX-License-Identifier: GPL-3.0-or-later
#include "Language/AIModelTask.h"

#include <QCoreApplication>

namespace AIModelTasks {

namespace {

// Keeps the fixed texts of the AI tasks in one constant table and hands them out by task, with the
// wording of errors at the end. texts picks a row by the task's numeric value, while allCases and
// fromRawValue walk the rows. title and taskDescription pass their text through Qt's translator on
// each call; the prompt functions return the same table text as written. The strings are literals,
// so the pointers in a row stay valid for the whole run.
struct Texts {
  AIModelTask task;
  const char* raw;
  const char* title;
  const char* description;
  const char16_t* icon;
  const char* prompt;
};

// Rows must stand in the order of the enumerators, counted from 0 without gaps, because texts uses
// the task's value as the index; a new task needs its row at the matching position.
// QT_TRANSLATE_NOOP only marks a string for the translation files and leaves it unchanged here.
// The raw names and prompts are unmarked and stay the same in every language. Changing a raw name
// makes fromRawValue reject the old spelling.
const Texts kTexts[] = {
    {AIModelTask::generalInformation, "generalInformation",
     QT_TRANSLATE_NOOP("AIModelTasks", "General Information"),
     QT_TRANSLATE_NOOP("AIModelTasks",
                       "Explain the content and share helpful context or next steps"),
     u"\u2139\uFE0F",
     "Review the clipboard text and provide a clear, friendly explanation of what it is, why it "
     "matters, and any practical next steps or considerations. Include relevant background "
     "knowledge or related insights that help the user understand the content."},
    {AIModelTask::summarize, "summarize", QT_TRANSLATE_NOOP("AIModelTasks", "Summarize"),
     QT_TRANSLATE_NOOP("AIModelTasks", "Summarize long text into concise overviews"), u"\U0001F9E0",
     "Summarize the clipboard content into a concise overview. Focus on the primary theme, key "
     "facts, and takeaways. Limit the summary to at most five bullet points or short paragraphs."},
    {AIModelTask::rewrite, "rewrite", QT_TRANSLATE_NOOP("AIModelTasks", "Rewrite & Rephrase"),
     QT_TRANSLATE_NOOP("AIModelTasks", "Rewrite or rephrase text in different tones or styles"),
     u"\u270D\uFE0F",
     "Rewrite the clipboard content while preserving the original meaning. Provide two versions: "
     "one with a professional tone and one with a friendly tone. Highlight notable changes that "
     "improve clarity or style."},
    {AIModelTask::answerQuestions, "answerQuestions",
     QT_TRANSLATE_NOOP("AIModelTasks", "Answer Questions"),
     QT_TRANSLATE_NOOP("AIModelTasks", "Answer questions based on provided context"), u"\U0001F4AC",
     "Answer any questions contained in the clipboard content using only the provided context. If "
     "the content is not a question, infer helpful guidance or likely answers while noting any "
     "assumptions made."},
    {AIModelTask::extractInformation, "extractInformation",
     QT_TRANSLATE_NOOP("AIModelTasks", "Extract Key Info"),
     QT_TRANSLATE_NOOP("AIModelTasks", "Extract key information like names, dates, or entities"),
     u"\U0001F9FE",
     "Extract structured information such as names, dates, locations, entities, numbers, and "
     "critical facts. Present the results as a JSON object with keys for entities, dates, "
     "numbers, and otherFacts."},
    {AIModelTask::classify, "classify", QT_TRANSLATE_NOOP("AIModelTasks", "Classify Text"),
     QT_TRANSLATE_NOOP("AIModelTasks", "Classify text (e.g., topic, sentiment, intent)"),
     u"\U0001F9E9",
     "Classify the clipboard text. Provide the topic, sentiment, intent, and urgency. For each "
     "category, include a short explanation. Present the result as a structured bulleted list."},
    {AIModelTask::generate, "generate", QT_TRANSLATE_NOOP("AIModelTasks", "Generate Content"),
     QT_TRANSLATE_NOOP("AIModelTasks",
                       "Generate new content (ideas, drafts, replies, stories, etc.)"),
     u"\U0001F4A1",
     "Use the clipboard content as context to generate new material such as ideas, drafts, "
     "replies, or stories. Provide at least one creative output that clearly relates to the "
     "source content."},
    {AIModelTask::convertStructured, "convertStructured",
     QT_TRANSLATE_NOOP("AIModelTasks", "Convert to Structure"),
     QT_TRANSLATE_NOOP("AIModelTasks", "Convert text into structured formats like JSON or lists"),
     u"\U0001F4CA",
     "Convert the clipboard text into a structured representation. If a format is implied, "
     "produce JSON with clearly labeled fields. Otherwise, propose a reasonable structure such as "
     "a table or bullet list and populate it with the extracted information."},
};

// There is no range check: the value must belong to one of the eight rows.
const Texts& texts(AIModelTask task) { return kTexts[int(task)]; }

}  // namespace

const QList<AIModelTask>& allCases() {
  // Built on the first call and then shared, so the returned reference stays valid. The order is
  // that of the table.
  static const QList<AIModelTask> cases = [] {
    QList<AIModelTask> list;
    for (const Texts& t : kTexts) list << t.task;
    return list;
  }();
  return cases;
}

// The counterpart of fromRawValue: converting a task to its raw name and back gives the same task.
QString rawValue(AIModelTask task) { return QString::fromLatin1(texts(task).raw); }

std::optional<AIModelTask> fromRawValue(const QString& raw) {
  // The comparison is exact and case-sensitive: "summarize" is found, while "Summarize" or an
  // empty string gives no task.
  for (const Texts& t : kTexts)
    if (raw == QLatin1String(t.raw)) return t.task;
  return std::nullopt;
}

QString title(AIModelTask task) {
  // The context has to equal the one in the table's QT_TRANSLATE_NOOP marks, or no translation is
  // found and the English text comes back.
  return QCoreApplication::translate("AIModelTasks", texts(task).title);
}
QString taskDescription(AIModelTask task) {
  return QCoreApplication::translate("AIModelTasks", texts(task).description);
}
// Skips the translator, so the result does not depend on the interface language.
QString promptTitle(AIModelTask task) { return QString::fromUtf8(texts(task).title); }
QString promptDescription(AIModelTask task) { return QString::fromUtf8(texts(task).description); }
// Symbols such as U+1F9E0 take two UTF-16 units; fromUtf16 reads up to the terminating zero and
// keeps the pairs together.
QString icon(AIModelTask task) { return QString::fromUtf16(texts(task).icon); }
QString promptTemplate(AIModelTask task) { return QString::fromUtf8(texts(task).prompt); }

}  // namespace AIModelTasks

QString AIError::errorDescription() const {
  // The message is left out for this kind; every other kind shows it.
  if (kind == Kind::modelNotAvailable)
    return QCoreApplication::translate("AIError", "The language model is not available");
  // The text is translated with its placeholder and filled in afterwards, so the lookup key stays
  // constant and a translation may move %1 within the sentence.
  return QCoreApplication::translate("AIError", "Error generating response: %1").arg(message);
}
