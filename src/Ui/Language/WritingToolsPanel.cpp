// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Language/WritingToolsPanel.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>
#include <optional>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Language/LanguageModelService.h"

namespace {

// A debug line of the language tools, off unless debug logging is on.
void printLine(const QString& line) {
  // The warning threshold keeps debug lines off by default, and the check below skips the UTF-8
  // conversion while they are off. The line is passed as an argument to "%s", so a percent sign in
  // it is not read as a format.
  static const QLoggingCategory category("zelkora.ui", QtWarningMsg);
  if (category.isDebugEnabled())
    QMessageLogger(nullptr, 0, nullptr, category.categoryName())
        .debug(category, "%s", line.toUtf8().constData());
}

QString idText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

}  // namespace

// Returns null when there is no item or it has no text. The panel deletes itself on closing, so a
// caller that keeps the pointer should hold it in a QPointer.
WritingToolsPanel* WritingToolsPanel::open(const ClipboardItemPtr& item, History history,
                                           LanguageModelService* service) {
  if (!item) return nullptr;
  const std::optional<QString>& content = item->content();
  if (!content || content->isEmpty()) {
    printLine(QStringLiteral("[WritingTools] No text content available for item ") +
              idText(item->id()));
    return nullptr;
  }
  auto* panel = new WritingToolsPanel(item, std::move(history), service);
  panel->show();
  panel->raise();
  panel->activateWindow();
  QPointer<WritingToolsPanel> self(panel);
  // The menu opens by itself after the delay. The panel may have been closed by then, hence the
  // weak pointer.
  Clock::shared().callAfter(kInvokeDelayMs, panel, [self] {
    if (self) self->invokeWritingTools();
  });
  return panel;
}

WritingToolsPanel::WritingToolsPanel(const ClipboardItemPtr& item, History history,
                                     LanguageModelService* service)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint),
      m_item(item),
      m_history(std::move(history)),
      m_service(service ? service : &LanguageModelService::shared()) {
  setObjectName(QStringLiteral("writingToolsPanel"));
  // Closing destroys the panel, so the callbacks that can arrive later hold it in a QPointer and
  // test it first.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(title());
  setMinimumSize(300, 200);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_editor = new QPlainTextEdit(this);
  m_editor->setObjectName(QStringLiteral("writingToolsText"));
  m_editor->setAccessibleName(tr("Text"));
  m_editor->setPlainText(item->content().value_or(QString()));
  m_editor->document()->setDocumentMargin(8);
  // Tools work on the selection, so one chosen right after opening gets the whole text.
  m_editor->selectAll();
  layout->addWidget(m_editor, 1);
  m_status = new QLabel(this);
  m_status->setObjectName(QStringLiteral("writingToolsStatus"));
  m_status->setTextFormat(Qt::PlainText);
  m_status->setWordWrap(true);
  m_status->setContentsMargins(12, 4, 12, 4);
  m_status->hide();
  layout->addWidget(m_status);
  auto* separator = new QFrame(this);
  separator->setFrameShape(QFrame::HLine);
  separator->setFrameShadow(QFrame::Plain);
  separator->setForegroundRole(QPalette::Mid);
  layout->addWidget(separator);
  auto* bar = new QWidget(this);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(12, 6, 12, 6);
  auto* close = new QPushButton(tr("Close"), bar);
  close->setObjectName(QStringLiteral("writingToolsClose"));
  row->addWidget(close);
  m_tools = new QToolButton(bar);
  m_tools->setObjectName(QStringLiteral("writingToolsMenu"));
  m_tools->setText(tr("Writing Tools"));
  // A click opens the menu directly; the button has no action of its own.
  m_tools->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(m_tools);
  for (WritingTool tool : WritingTools::all())
    connect(menu->addAction(WritingTools::title(tool)), &QAction::triggered, this,
            [this, tool] { applyTool(tool); });
  m_tools->setMenu(menu);
  row->addWidget(m_tools);
  m_stop = new QPushButton(tr("Stop"), bar);
  m_stop->setObjectName(QStringLiteral("writingToolsStop"));
  m_stop->hide();
  row->addWidget(m_stop);
  row->addStretch(1);
  m_save = new QPushButton(tr("Save"), bar);
  m_save->setObjectName(QStringLiteral("writingToolsSave"));
  m_copy = new QPushButton(tr("Copy"), bar);
  m_copy->setObjectName(QStringLiteral("writingToolsCopy"));
  m_copy->setDefault(true);
  row->addWidget(m_save);
  row->addWidget(m_copy);
  layout->addWidget(bar);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(m_stop, &QPushButton::clicked, this, [this] { stop(); });
  connect(m_copy, &QPushButton::clicked, this, [this] { copyText(); });
  connect(m_save, &QPushButton::clicked, this, [this] { saveText(); });
  resize(500, 340);
  // Runs after resize(), because rect() must have its final size. On an available area of 1920 x
  // 1080 at the origin the centres are (959, 539) and (249, 169), which puts the panel at (710,
  // 370). With no screen under the pointer, the window system chooses the place.
  if (const QScreen* screen = QGuiApplication::screenAt(QCursor::pos()))
    move(screen->availableGeometry().center() - rect().center());
}

void WritingToolsPanel::invokeWritingTools() {
  // Also reached from the delayed call in open(), when the panel may be hidden already.
  if (!isVisible() || !m_tools->menu()) return;
  m_tools->menu()->popup(m_tools->mapToGlobal(QPoint(0, m_tools->height())));
}

void WritingToolsPanel::setStatus(const QString& text) {
  m_status->setText(text);
  m_status->setVisible(!text.isEmpty());
}

QString WritingToolsPanel::title() { return tr("Writing Tools"); }

// isVisible() is also false while the panel itself is hidden, so the status then reads as empty
// whatever the label holds.
QString WritingToolsPanel::status() const { return m_status->isVisible() ? m_status->text() : QString(); }

void WritingToolsPanel::applyTool(WritingTool tool) {
  // Ends a running answer first; what it has written so far stays in the editor and can be part of
  // the new input.
  stop();
  QTextCursor cursor = m_editor->textCursor();
  // This changes only the local copy of the cursor, not the selection the user sees.
  if (!cursor.hasSelection()) cursor.select(QTextCursor::Document);
  // Going through the fragment gives ordinary newlines; selectedText() would return paragraph
  // separators instead.
  const QString original = cursor.selection().toPlainText();
  if (original.trimmed().isEmpty()) return;
  const int start = cursor.selectionStart();
  // Shared, because successive answers update it. A selection from 5 to 12 gives start 5 and
  // length 7, and the length then follows the text written in its place.
  auto length = std::make_shared<int>(cursor.selectionEnd() - start);
  const quint64 generation = ++m_generation;
  // Typing would shift the stored positions, so the user is kept out until the stream ends. Edits
  // made through a text cursor still work on a read-only editor.
  m_editor->setReadOnly(true);
  m_tools->setEnabled(false);
  m_stop->show();
  setStatus(WritingTools::title(tool) + QStringLiteral("…"));
  QPointer<WritingToolsPanel> self(this);
  // The first answer replaces the selection; each later one only adds what it grew by (an
  // answer grows at its end), so a long answer is never laid out again as a whole.
  auto shown = std::make_shared<std::optional<QString>>();
  // Each call gets the whole answer so far. With start 5 and length 7, "Hello" replaces seven
  // characters and sets the length to 5; "Hello wor" then inserts only " wor" at position 10 and
  // sets it to 9. The caller must have checked self.
  const auto replace = [self, start, length, shown](const QString& text) {
    QTextCursor c(self->m_editor->document());
    if (*shown && text.startsWith(**shown)) {
      c.setPosition(start + *length);
      c.insertText(text.mid((*shown)->size()));
    } else {
      // Taken for the first answer and for one that does not continue the text shown: the whole
      // range is replaced.
      c.setPosition(start);
      c.setPosition(start + *length, QTextCursor::KeepAnchor);
      c.insertText(text);
    }
    *shown = text;
    *length = int(text.size());
    // The answer is left selected, so the next tool works on it alone.
    c.setPosition(start);
    c.setPosition(start + *length, QTextCursor::KeepAnchor);
    self->m_editor->setTextCursor(c);
  };
  m_stream = m_service->streamChat(
      WritingTools::instructions(tool), original,
      [self, generation, replace](const QString& answer) {
        if (!self || self->m_generation != generation) return;
        replace(answer);
      },
      [self, generation](const std::optional<AIError>& error) {
        // After stop() or a newer tool the generation differs, and this end must not unlock
        // controls that now belong to another run.
        if (!self || self->m_generation != generation) return;
        self->m_stream.reset();
        self->m_editor->setReadOnly(false);
        self->m_tools->setEnabled(true);
        self->m_stop->hide();
        // Text that arrived before an error stays in the editor. Without an error the empty status
        // hides the label.
        self->setStatus(error ? error->errorDescription() : QString());
      });
}

void WritingToolsPanel::stop() {
  // Raised before cancel(), so that callbacks of the cancelled stream, even ones made during the
  // call, are ignored.
  ++m_generation;
  if (std::shared_ptr<AnalysisStream> stream = std::exchange(m_stream, nullptr)) {
    stream->cancel();
    // Only a running stream has its status cleared; with none running, a message such as a failed
    // save stays readable.
    setStatus(QString());
  }
  // The end callback is now ignored, so the controls it would have restored are restored here.
  m_editor->setReadOnly(false);
  m_tools->setEnabled(true);
  m_stop->hide();
}

void WritingToolsPanel::copyText() {
  // The whole text is copied, not just the selection. Without a handler, or when it returns false,
  // the button does not change.
  const QString text = m_editor->toPlainText();
  if (!m_history.copyText || !m_history.copyText(text)) return;
  printLine(QStringLiteral("[WritingTools] Copied text to pasteboard (%1 chars)").arg(text.size()));
  feedback(m_copy, tr("Copy"), tr("Copied!"));
}

void WritingToolsPanel::saveText() {
  // Taken at the click: edits made while the save is pending are not part of it.
  const QString text = m_editor->toPlainText();
  printLine(QStringLiteral("[WritingTools] Saving transformed text back to item ") +
            idText(m_item->id()) + QStringLiteral(" (%1 chars)").arg(text.size()));
  // "Saved!" once the store holds the edit; until then the button waits, and a refusal or a
  // failed write is said in the panel's status line.
  m_save->setEnabled(false);
  m_save->setText(tr("Saving…"));
  setStatus(QString());
  QPointer<WritingToolsPanel> self(this);
  // One handler for both outcomes, used by the history as well as by the refusal below.
  const auto answered = [self](bool stored, const QString& reason) {
    if (!self) return;
    self->m_save->setEnabled(true);
    if (!stored) {
      self->m_save->setText(tr("Save"));
      self->setStatus(tr("Not saved: %1").arg(reason));
      return;
    }
    self->feedback(self->m_save, tr("Save"), tr("Saved!"));
  };
  // Runs on a later turn of the event loop, so the panel is tested again.
  Dispatch::mainAsync([self, text, answered] {
    if (!self) return;
    // A missing handler or a false return is answered here as a refusal; after a true return the
    // outcome is left to the callback passed in.
    if (!self->m_history.saveText || !self->m_history.saveText(self->m_item, text, answered))
      answered(false, tr("the history is not open"));
  });
}

void WritingToolsPanel::feedback(QPushButton* button, const QString& idle, const QString& done) {
  if (!button) return;
  button->setText(done);
  QPointer<QPushButton> held(button);
  // The idle text is passed in rather than read from the button, which may show a passing text
  // such as "Saving…" at the time of the call.
  Clock::shared().callAfter(kFeedbackMs, button, [held, idle] {
    if (held) held->setText(idle);
  });
}
