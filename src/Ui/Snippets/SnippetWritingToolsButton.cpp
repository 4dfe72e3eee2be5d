// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Snippets/SnippetWritingToolsButton.h"

#include <QMenu>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>

#include "Base/LocalizedStrings.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Language/LanguageModelService.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Snippets/SnippetContentEditor.h"

// Lets the user pick a writing tool from a menu and streams the language model's answer over the
// snippet's content. applyTool() starts a stream whose callbacks write into the editor; stop() or
// the end of the stream leads to finish(), which unlocks the editor and shows the tools again.
// m_stream tells whether a rewrite is running, and m_generation tells its callbacks from those of
// an earlier one.
SnippetWritingToolsButton::SnippetWritingToolsButton(SnippetContentEditor* content,
                                                     LanguageModelService* service,
                                                     QWidget* parent)
    : QToolButton(parent),
      m_content(content),
      m_service(service ? service : &LanguageModelService::shared()) {
  setObjectName(QStringLiteral("snippetWritingTools"));
  const QString name = LocalizedStrings::localized(QStringLiteral("snippets.writingtools"));
  setToolTip(name);
  setAccessibleName(name);
  setFixedSize(32, 32);
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);  // the editor keeps its selection
  setIcon(QIcon(SymbolIcon::pixmap(QStringLiteral("text.analyze"), 16,
                                   palette().color(QPalette::ButtonText), devicePixelRatioF())));
  setPopupMode(QToolButton::InstantPopup);
  setMenu(new QMenu(this));
  menu()->setObjectName(QStringLiteral("snippetWritingToolsMenu"));
  for (WritingTool tool : WritingTools::all())
    m_tools.append(
        menu()->addAction(WritingTools::title(tool), this, [this, tool] { applyTool(tool); }));
  m_stop = menu()->addAction(LocalizedStrings::localized(QStringLiteral("snippets.writingtools.stop")),
                             this, [this] { stop(); });
  rebuildMenu();
}

SnippetWritingToolsButton::~SnippetWritingToolsButton() {
  ++m_generation;
  if (m_stream) m_stream->cancel();
}

bool SnippetWritingToolsButton::isOffered() {
  UserDefaults& defaults = UserDefaults::standard();
  return Settings::enableLanguageModel.get(defaults) && Settings::useWritingTools.get(defaults);
}

void SnippetWritingToolsButton::rebuildMenu() {
  // The tools while idle; only Stop while a rewrite streams in.
  for (QAction* tool : m_tools) tool->setVisible(!m_stream);
  m_stop->setVisible(bool(m_stream));
}

void SnippetWritingToolsButton::applyTool(WritingTool tool) {
  // A rewrite still running ends first, so the text read below is whatever it has left in the
  // editor.
  stop();
  QTextEdit* editor = m_content->editor();
  const QString original = editor->toPlainText();
  if (original.trimmed().isEmpty()) return;
  // The whole content is the tool's text, selected as it is rewritten.
  editor->selectAll();
  const quint64 generation = ++m_generation;
  editor->setReadOnly(true);
  QPointer<SnippetWritingToolsButton> self(this);
  m_stream = m_service->streamChat(
      WritingTools::instructions(tool), original,
      [self, generation](const QString& answer) {
        if (!self || self->m_generation != generation) return;
        QTextEdit* editor = self->m_content->editor();
        QTextCursor cursor(editor->document());
        // Each answer replaces the whole document, so it has to hold the full text so far, not
        // just the newest piece. The cursor edits the document directly, which the editor's
        // read-only mode does not prevent.
        cursor.select(QTextCursor::Document);
        cursor.insertText(answer);
        cursor.select(QTextCursor::Document);
        editor->setTextCursor(cursor);
      },
      [self, generation](const std::optional<AIError>& error) {
        if (!self || self->m_generation != generation) return;
        self->finish();
        if (error && self->onFailure) self->onFailure(error->errorDescription());
      });
  rebuildMenu();
}

void SnippetWritingToolsButton::stop() {
  ++m_generation;
  // m_stream is emptied before cancel(), so a callback made from inside it finds the stream gone
  // and its generation out of date.
  if (std::shared_ptr<AnalysisStream> stream = std::exchange(m_stream, nullptr)) stream->cancel();
  finish();
}

void SnippetWritingToolsButton::finish() {
  m_stream.reset();
  m_content->editor()->setReadOnly(false);
  rebuildMenu();
}
