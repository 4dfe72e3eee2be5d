// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Snippets/SnippetContentEditor.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QShortcut>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>

#include "Base/LocalizedStrings.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Text/LineLists.h"
#include "Text/RtfReader.h"
#include "Text/RtfWriter.h"
#include "Ui/Kit/ShortcutRecorder.h"
#include "Ui/Kit/SymbolIcon.h"

namespace {

// Both are pixel sizes, applied with setPixelSize, so code text is drawn one pixel smaller than
// body text.
constexpr int kTextSize = 14;
constexpr int kCodeSize = 13;

// Whether any character of [start, end) has a format for which `test` holds.
bool anyInRange(QTextDocument* document, int start, int end,
                const std::function<bool(const QTextCharFormat&)>& test) {
  // The walk starts at the block holding `start` and stops at the first one beginning at or after
  // `end`. A fragment is a run of characters sharing one format, so a single test answers for its
  // whole length.
  for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const int from = fragment.position();
      const int to = from + fragment.length();
      // The bounds are half-open. For the range [5, 10), a fragment covering 0 to 5 is skipped,
      // while one covering 8 to 12 is tested because it overlaps in part.
      if (to <= start || from >= end) continue;
      if (test(fragment.charFormat())) return true;
    }
  }
  return false;
}

const QColor kCodeBackground(232, 232, 235);
const QColor kCodeText(28, 28, 30);

// Serves both as the document's default font and as the explicit font written when code formatting
// is removed or a list is rewritten, so all body text matches.
QFont textFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPixelSize(kTextSize);
  return font;
}

// "light" gives the light look, "system" follows whether the palette's window colour is darker
// than half lightness, and every other value counts as dark. The constructor is the caller, so an
// editor keeps the look it was built with.
bool darkAppearance() {
  const QString mode =
      Settings::settingsAppearanceMode.get()
          .toLower();
  if (mode == QLatin1String("light")) return false;
  if (mode == QLatin1String("system"))
    return QPalette().color(QPalette::Window).lightnessF() < 0.5;
  return true;
}

}  // namespace

// Builds the editor, the formatting buttons and the key shortcuts. A button click and its shortcut
// both end in run(), which works out its own range, so neither has to pass a selection along.
SnippetContentEditor::SnippetContentEditor(QWidget* parent) : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  m_editor = new QTextEdit(this);
  m_editor->setObjectName(QStringLiteral("snippetContentEditor"));
  m_editor->setAccessibleName(LocalizedStrings::localized(QStringLiteral("snippets.dialog.content")));
  m_editor->setAcceptRichText(true);
  // Tab moves the focus to the next widget instead of typing a tab character.
  m_editor->setTabChangesFocus(true);
  // A default font is not stored in the characters' formats. Text without a font family of its own
  // is therefore plain text, which the code command relies on.
  m_editor->document()->setDefaultFont(textFont());
  // The appearance's colours belong to the widget, not to the text.
  const bool dark = darkAppearance();
  m_editor->setStyleSheet(
      QStringLiteral("QTextEdit { background: %1; color: %2; border: 1px solid rgba(255,255,255,51);"
                     " border-radius: 12px; padding: 12px; }")
          .arg(dark ? QStringLiteral("rgb(38,38,38)") : QStringLiteral("white"),
               dark ? QStringLiteral("white") : QStringLiteral("black")));
  column->addWidget(m_editor);
  // Stores non-empty selections only, as start and length. When the selection collapses, the
  // previous one stays remembered for targetRange().
  connect(m_editor, &QTextEdit::selectionChanged, this, [this] {
    const QTextCursor cursor = m_editor->textCursor();
    if (cursor.hasSelection())
      m_lastSelection = qMakePair(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
  });

  m_toolbar = new QWidget(this);
  m_toolbar->setObjectName(QStringLiteral("snippetFormattingToolbar"));
  auto* row = new QHBoxLayout(m_toolbar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  // Makes one button, with a drawn symbol when `symbol` is given and the text label otherwise, and
  // records it with its command so that button() can find it.
  const auto add = [&](Command command, const QString& label, const QString& symbol,
                       const QString& tip) {
    auto* button = new QToolButton(m_toolbar);
    button->setFixedSize(32, 32);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setFocusPolicy(Qt::NoFocus);  // the editor keeps its selection
    if (symbol.isEmpty()) {
      button->setText(label);
      QFont font = button->font();
      font.setPixelSize(14);
      font.setWeight(QFont::Medium);
      button->setFont(font);
    } else {
      button->setIcon(QIcon(SymbolIcon::pixmap(symbol, 13, palette().color(QPalette::ButtonText),
                                               devicePixelRatioF())));
    }
    connect(button, &QToolButton::clicked, this, [this, command] { run(command); });
    row->addWidget(button);
    m_buttons.append({command, button});
  };
  const auto divider = [&] {
    auto* line = new QFrame(m_toolbar);
    line->setFrameShape(QFrame::VLine);
    line->setFixedHeight(20);
    row->addSpacing(4);
    row->addWidget(line);
    row->addSpacing(4);
  };
  // The keys the buttons' tooltips name, while the editor or its toolbar has the focus.
  for (const auto& [key, command] : {std::pair{Qt::Key_B, Command::bold},
                                     std::pair{Qt::Key_I, Command::italic},
                                     std::pair{Qt::Key_U, Command::underline}}) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::ControlModifier | key), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, command] { run(command); });
  }
  // Only words the tooltip, which is also the button's accessible name. The working keys are the
  // QShortcut objects above, so a changed key has to be changed in both places.
  const auto withKeys = [](const char* key, Qt::Key shortcut) {
    return ShortcutRecorder::labelWithKeys(LocalizedStrings::localized(QString::fromLatin1(key)),
                                           Qt::ControlModifier, shortcut);
  };
  add(Command::bold, QStringLiteral("B"), {}, withKeys("snippets.format.bold", Qt::Key_B));
  add(Command::italic, QStringLiteral("I"), {}, withKeys("snippets.format.italic", Qt::Key_I));
  add(Command::underline, QStringLiteral("U"), {}, withKeys("snippets.format.underline", Qt::Key_U));
  add(Command::strikethrough, QStringLiteral("S"), {}, LocalizedStrings::localized(QStringLiteral("snippets.format.strikethrough")));
  divider();
  add(Command::bullets, {}, QStringLiteral("list.bullet"), LocalizedStrings::localized(QStringLiteral("snippets.format.bullets")));
  add(Command::numbering, {}, QStringLiteral("list.number"), LocalizedStrings::localized(QStringLiteral("snippets.format.numbers")));
  divider();
  add(Command::code, QStringLiteral("</>"), {}, LocalizedStrings::localized(QStringLiteral("snippets.format.code")));
}

// Returns null when no button was added for the command.
QToolButton* SnippetContentEditor::button(Command command) const {
  for (const auto& [c, b] : m_buttons)
    if (c == command) return b;
  return nullptr;
}

// Picks what a command acts on: the current selection, else the remembered one if it still fits,
// else the whole text. The returned length is therefore zero only for an empty document.
QPair<int, int> SnippetContentEditor::targetRange() const {
  // characterCount() includes the final paragraph separator, which is not part of the text: "abc"
  // counts 4 and gives a length of 3.
  const int length = m_editor->document()->characterCount() - 1;
  const QTextCursor cursor = m_editor->textCursor();
  if (cursor.hasSelection() && cursor.selectionEnd() <= length)
    return qMakePair(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
  // The remembered numbers do not move when the text is edited, so they are checked against the
  // present length. A start of 4 with a length of 6 needs 10 characters; in a text of 8 the whole
  // text is used instead.
  if (m_lastSelection && m_lastSelection->second >= 1 &&
      m_lastSelection->first + m_lastSelection->second <= length)
    return *m_lastSelection;
  return qMakePair(0, length);
}

// Applies one command through a cursor of its own on the editor's document. The character commands
// are toggles over the whole range: if any part already has the format it is removed everywhere,
// otherwise it is set everywhere.
void SnippetContentEditor::run(Command command) {
  QTextDocument* document = m_editor->document();
  const auto [start, length] = targetRange();
  const int end = start + length;
  QTextCursor cursor(document);
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  // Holds just the properties a command sets, so merging it leaves the other formatting of the
  // range alone.
  QTextCharFormat change;
  switch (command) {
    case Command::bold: {
      if (length == 0) return;
      const bool present = anyInRange(document, start, end, [](const QTextCharFormat& f) {
        // Weights heavier than Bold count as bold too; DemiBold does not.
        return f.fontWeight() >= QFont::Bold;
      });
      // With one bold word in an otherwise plain range, the first use makes everything normal and
      // the second makes everything bold.
      change.setFontWeight(present ? QFont::Normal : QFont::Bold);
      cursor.mergeCharFormat(change);
      break;
    }
    case Command::italic: {
      if (length == 0) return;
      const bool present = anyInRange(document, start, end,
                                      [](const QTextCharFormat& f) { return f.fontItalic(); });
      change.setFontItalic(!present);
      cursor.mergeCharFormat(change);
      break;
    }
    case Command::underline: {
      if (length == 0) return;
      const bool present = anyInRange(document, start, end,
                                      [](const QTextCharFormat& f) { return f.fontUnderline(); });
      change.setFontUnderline(!present);
      cursor.mergeCharFormat(change);
      break;
    }
    case Command::strikethrough: {
      if (length == 0) return;
      const bool present = anyInRange(document, start, end,
                                      [](const QTextCharFormat& f) { return f.fontStrikeOut(); });
      change.setFontStrikeOut(!present);
      cursor.mergeCharFormat(change);
      break;
    }
    case Command::code: {
      if (length == 0) return;
      // Code is recognised by its font family, not by its colours.
      const bool isCode = anyInRange(document, start, end, [](const QTextCharFormat& f) {
        // Text with no family of its own follows the default font and is not code, whatever that
        // default is called.
        if (!f.hasProperty(QTextFormat::FontFamilies) && !f.hasProperty(QTextFormat::FontFamily))
          return false;
        const QString family = f.font().family().toLower();
        return family.contains(QLatin1String("mono")) || family.contains(QLatin1String("courier"));
      });
      if (isCode) {
        // FontPropertiesAll writes every font property, not just family and size, so bold, italic,
        // underline and strikethrough in the range are reset as well.
        change.setFont(textFont(), QTextCharFormat::FontPropertiesAll);
        cursor.mergeCharFormat(change);
        // Every background and text colour of the range goes, not only the ones this command
        // set: the text takes the colours of wherever it is shown or pasted again.
        QTextCursor part(document);
        for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
             block = block.next())
          for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Clips the fragment to the range. With a range of 5 to 9 inside a fragment of 0 to
            // 12, only 5 to 9 is changed and the rest keeps its colours.
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from >= to) continue;
            // Merging can add or change a property but not take one away. So the fragment's
            // format, which already has the text font from the merge above, is copied, stripped of
            // both brushes and set as a whole.
            QTextCharFormat format = fragment.charFormat();
            format.clearProperty(QTextFormat::BackgroundBrush);
            format.clearProperty(QTextFormat::ForegroundBrush);
            part.setPosition(from);
            part.setPosition(to, QTextCursor::KeepAnchor);
            part.setCharFormat(format);
          }
      } else {
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPixelSize(kCodeSize);
        change.setFont(mono, QTextCharFormat::FontPropertiesAll);
        // Opaque colours of their own: rich text keeps no transparency, and the pair reads
        // the same in the dark editor, the light one and every program it is pasted into.
        change.setBackground(kCodeBackground);
        change.setForeground(kCodeText);
        cursor.mergeCharFormat(change);
      }
      break;
    }
    // Lists are made by rewriting the text of the lines, not with Qt's list objects. There is no
    // early return for an empty document here, so the transform must accept an empty string.
    case Command::bullets:
    case Command::numbering: {
      const auto transform = command == Command::bullets ? LineLists::toggleBullets
                                                         : LineLists::toggleNumbering;
      // Paragraph breaks read as line feeds, and are written back as paragraphs.
      QString text = cursor.selectedText();
      text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
      // Inserting replaces the selected text, so character formatting inside the range is lost and
      // all of it comes back in the text font.
      QTextCharFormat plain;
      plain.setFont(textFont(), QTextCharFormat::FontPropertiesAll);
      cursor.insertText(transform(text), plain);
      break;
    }
  }
  // Typing can go on straight after a command. The early returns for an empty document skip this.
  m_editor->setFocus(Qt::OtherFocusReason);
}

QString SnippetContentEditor::plainText() const { return m_editor->toPlainText(); }

// Gives no value for an empty document or when the writer produces nothing, so callers never
// receive an empty byte array.
std::optional<QByteArray> SnippetContentEditor::rtfData() const {
  if (m_editor->document()->isEmpty()) return std::nullopt;
  const QByteArray rtf = RtfWriter::write(*m_editor->document());
  if (rtf.isEmpty()) return std::nullopt;
  return rtf;
}

// Prefers the rich text and falls back to `text` when there is none, when it cannot be read or
// when it reads as empty. With neither usable, the editor ends up empty.
void SnippetContentEditor::setContent(const std::optional<QByteArray>& rtf,
                                      const std::optional<QString>& text) {
  if (rtf) {
    // Reading into a separate document means a failed read leaves nothing half-loaded in the
    // editor.
    QTextDocument document;
    if (RtfReader::read(*rtf, &document).ok() && !document.isEmpty()) {
      QTextCursor all(&document);
      all.select(QTextCursor::Document);
      // insertFragment adds at the cursor, so the old content has to go first. Inserting, rather
      // than swapping the document, keeps the editor's own document and its default font.
      m_editor->clear();
      m_editor->textCursor().insertFragment(QTextDocumentFragment(&document));
      return;
    }
  }
  m_editor->setPlainText(text.value_or(QString()));
}
