// SPDX-License-Identifier: GPL-3.0-or-later
#include "Language/WritingTool.h"

namespace WritingTools {

const QList<WritingTool>& all() {
  // Written out by hand in the order callers get: an enumerator added to WritingTool stays out of
  // this list until it is named here too.
  static const QList<WritingTool> tools = {WritingTool::proofread, WritingTool::rewrite,
                                           WritingTool::friendly, WritingTool::professional,
                                           WritingTool::concise};
  return tools;
}

QString title(WritingTool tool) {
  switch (tool) {
    case WritingTool::proofread: return QStringLiteral("Proofread");
    case WritingTool::rewrite: return QStringLiteral("Rewrite");
    case WritingTool::friendly: return QStringLiteral("Friendly");
    case WritingTool::professional: return QStringLiteral("Professional");
    case WritingTool::concise: return QStringLiteral("Concise");
  }
  // Reached only by a value outside the enumerators, which gets a null string. With no default
  // label above, compilers can warn about an enumerator that has no title.
  return {};
}

QString instructions(WritingTool tool) {
  QString task;
  switch (tool) {
    case WritingTool::proofread:
      task = QStringLiteral("Correct the spelling, grammar and punctuation of the text. Change "
                            "nothing else.");
      break;
    case WritingTool::rewrite:
      task = QStringLiteral("Rewrite the text so that it reads more clearly, keeping its meaning.");
      break;
    case WritingTool::friendly:
      task = QStringLiteral("Rewrite the text in a warm, friendly tone, keeping its meaning.");
      break;
    case WritingTool::professional:
      task = QStringLiteral("Rewrite the text in a professional tone, keeping its meaning.");
      break;
    case WritingTool::concise:
      task = QStringLiteral("Rewrite the text more concisely, keeping everything that matters.");
      break;
  }
  // The shared tail opens with the line break, so the tasks above end without one: proofread gives
  // "... Change nothing else.", a new line, then "Answer with ...". A tool without a case would
  // leave `task` empty and send the tail alone, with no word of what to do.
  return task + QStringLiteral(
                    "\nAnswer with the rewritten text only, in the language of the text, without "
                    "an introduction, quotes or explanations.");
}

}  // namespace WritingTools
