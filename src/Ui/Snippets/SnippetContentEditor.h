// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextEdit>
#include <QWidget>
#include <functional>
#include <optional>

class QToolButton;

// The content editor of the snippet windows: a rich-text editor with its formatting row (bold,
// italic, underline, strikethrough, bulleted and numbered lines, code). A command acts on the
// editor's selection, else on the last non-empty selection made in it while that still fits,
// else on the whole text. The editor is drawn in the colours of the
// Settings::settingsAppearanceMode setting (dark unless it says light, or system with a light
// desktop); those colours are the editor's own, never the text's, so they never reach the saved
// rich text. Main thread.
class SnippetContentEditor : public QWidget {
  Q_OBJECT
 public:
  enum class Command { bold, italic, underline, strikethrough, bullets, numbering, code };

  explicit SnippetContentEditor(QWidget* parent = nullptr);

  QTextEdit* editor() const { return m_editor; }
  // The formatting row (placed by the window in its header).
  QWidget* toolbar() const { return m_toolbar; }
  QToolButton* button(Command command) const;

  void run(Command command);
  // Where the commands act now: {position, length}.
  QPair<int, int> targetRange() const;
  // The plain text, and the content as RTF (nothing for empty text).
  QString plainText() const;
  std::optional<QByteArray> rtfData() const;
  // Starts from the snippet's rich text when it reads and holds text, else from its plain text.
  void setContent(const std::optional<QByteArray>& rtf, const std::optional<QString>& text);

 private:
  QTextEdit* m_editor = nullptr;
  QWidget* m_toolbar = nullptr;
  QList<QPair<Command, QToolButton*>> m_buttons;
  std::optional<QPair<int, int>> m_lastSelection;
};
