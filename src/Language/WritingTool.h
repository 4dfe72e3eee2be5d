// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// The Writing Tools the language model serves on a text: each rewrites it one way and answers
// with the rewritten text only.
enum class WritingTool { proofread, rewrite, friendly, professional, concise };

namespace WritingTools {
const QList<WritingTool>& all();
QString title(WritingTool tool);
// The instructions of the request (the text itself is the prompt).
QString instructions(WritingTool tool);
}  // namespace WritingTools
