// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Dialogs/EditTextWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSizeGrip>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QToolButton>
#include <QVBoxLayout>

#include "Base/CountText.h"
#include "Categories/CategoryManager.h"
#include "Text/LineLists.h"
#include "Text/RtfReader.h"
#include "Text/RtfWriter.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Dialogs/EditFormatting.h"
#include "Ui/Kit/ShortcutRecorder.h"
#include "Ui/Kit/SymbolIcon.h"

namespace {

bool isLineBreak(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

QString categoryTitle(const std::optional<Category>& category) {
  return category ? category->name : QCoreApplication::translate("EditTextDialog", "Uncategorized");
}

// A document's text with its formats, paragraphs joined by line feeds.
AttributedString documentText(const QTextDocument& document) {
  QString text;
  QList<QTextCharFormat> formats;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block != document.begin()) {
      text += QLatin1Char('\n');
      formats.append(block.charFormat());
    }
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      QString piece = fragment.text();
      piece.replace(QChar::LineSeparator, QLatin1Char('\n'));
      text += piece;
      for (qsizetype k = 0; k < piece.size(); ++k) formats.append(fragment.charFormat());
    }
  }
  return EditFormatting::fromFormats(text, formats);
}

// A toolbar button: a letter or a symbol on a grey capsule, no focus, no key.
class ToolbarButton : public QToolButton {
 public:
  ToolbarButton(const QString& letter, const QString& symbol, const QString& tip, QWidget* parent)
      : QToolButton(parent), m_letter(letter), m_symbol(symbol) {
    setFixedSize(32, 32);
    setToolTip(tip);
    setAccessibleName(tip);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
  }
  void setDimmed(bool dimmed) {
    m_dimmed = dimmed;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (!m_symbol.startsWith(QLatin1String("minus")) && !m_symbol.startsWith(QLatin1String("plus")))
      GlassBackground::paintCapsule(painter, box);
    QColor colour = palette().color(QPalette::WindowText);
    if (m_dimmed) colour.setAlphaF(0.3);
    if (!m_letter.isEmpty()) {
      QFont letter = font();
      letter.setPixelSize(14);
      letter.setWeight(QFont::Medium);
      painter.setFont(letter);
      painter.setPen(colour);
      painter.drawText(box, Qt::AlignCenter, m_letter);
      return;
    }
    const int size = m_symbol.startsWith(QLatin1String("list")) ? 13 : 10;
    const QPixmap glyph = SymbolIcon::pixmap(m_symbol, size, colour, devicePixelRatioF());
    if (!glyph.isNull())
      painter.drawPixmap(QRectF(box.center() - QPointF(size / 2.0, size / 2.0), QSizeF(size, size)),
                         glyph, QRectF(glyph.rect()));
  }

 private:
  QString m_letter;
  QString m_symbol;
  bool m_dimmed = false;
};

QFrame* toolbarDivider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::VLine);
  line->setFixedHeight(20);
  line->setContentsMargins(4, 0, 4, 0);
  return line;
}

}  // namespace

// ---- the dialog ----

EditTextDialog::EditTextDialog(const QString& text, const std::optional<QByteArray>& rtf,
                               const std::optional<Category>& category, bool pinned, Save onSave,
                               std::function<void()> onCancel, CategoryManager* categories,
                               QWidget* parent)
    : QWidget(parent),
      m_onSave(std::move(onSave)),
      m_onCancel(std::move(onCancel)),
      m_categories(categories ? categories : &CategoryManager::shared()),
      m_pinned(pinned),
      m_category(category) {
  setObjectName(QStringLiteral("editTextDialog"));
  setAccessibleName(tr("Edit Text"));
  setAttribute(Qt::WA_TranslucentBackground);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(12);

  // The header: pin and category, then the Transform menu.
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  m_pin = new CircleIconButton(QStringLiteral("pin"), pinned, true, this);
  m_pin->setObjectName(QStringLiteral("editTextPin"));
  m_pin->setCheckable(true);
  connect(m_pin, &QToolButton::clicked, this, [this] { setPinned(!m_pinned); });
  m_categoryButton = new CategoryIndicatorButton(this);
  m_categoryButton->setObjectName(QStringLiteral("editTextCategory"));
  m_categoryButton->setToolTip(tr("Set Category"));
  connect(m_categoryButton, &QToolButton::clicked, this, &EditTextDialog::showCategoryMenu);
  m_transform = new QToolButton(this);
  m_transform->setText(tr("Transform"));
  m_transform->setToolTip(tr("Transform Text"));
  m_transform->setAccessibleName(tr("Transform"));
  m_transform->setPopupMode(QToolButton::InstantPopup);
  auto* transforms = new QMenu(m_transform);
  for (TextTransformOption option : EditFormatting::allTransforms())
    connect(transforms->addAction(EditFormatting::transformLabel(option)), &QAction::triggered,
            this, [this, option] { applyTransform(option); });
  transforms->addSeparator();
  connect(transforms->addAction(tr("Clear Formatting")), &QAction::triggered, this, [this] {
    replaceText(EditFormatting::clearFormatting(attributedText()));
  });
  m_transform->setMenu(transforms);
  header->addWidget(m_pin);
  header->addWidget(m_categoryButton);
  header->addStretch(1);
  // The formatting toolbar, in the middle.
  auto* toolbar = new QHBoxLayout;
  toolbar->setSpacing(4);
  const auto tool = [this, toolbar](const QString& letter, const QString& symbol,
                                    const QString& tip, void (EditTextDialog::*command)()) {
    auto* button = new ToolbarButton(letter, symbol, tip, this);
    connect(button, &QToolButton::clicked, this, command);
    toolbar->addWidget(button);
    m_toolbar.append(button);
    return button;
  };
  tool(QStringLiteral("B"), {},
       ShortcutRecorder::labelWithKeys(tr("Bold"), Qt::ControlModifier, Qt::Key_B),
       &EditTextDialog::toggleBold);
  tool(QStringLiteral("I"), {},
       ShortcutRecorder::labelWithKeys(tr("Italic"), Qt::ControlModifier, Qt::Key_I),
       &EditTextDialog::toggleItalic);
  tool(QStringLiteral("U"), {},
       ShortcutRecorder::labelWithKeys(tr("Underline"), Qt::ControlModifier, Qt::Key_U),
       &EditTextDialog::toggleUnderline);
  tool(QStringLiteral("S"), {}, tr("Strikethrough"), &EditTextDialog::toggleStrikethrough);
  // The keys the tooltips name work anywhere in the window.
  for (const auto& [key, command] :
       {std::pair{Qt::Key_B, &EditTextDialog::toggleBold},
        std::pair{Qt::Key_I, &EditTextDialog::toggleItalic},
        std::pair{Qt::Key_U, &EditTextDialog::toggleUnderline}}) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::ControlModifier | key), this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, command);
  }
  toolbar->addWidget(toolbarDivider(this));
  tool({}, QStringLiteral("list.bullet"), tr("Bulleted List"), &EditTextDialog::toggleBulletedList);
  tool({}, QStringLiteral("list.number"), tr("Numbered List"), &EditTextDialog::toggleNumberedList);
  toolbar->addWidget(toolbarDivider(this));
  auto* stepper = new QHBoxLayout;
  stepper->setSpacing(2);
  auto* minus = new ToolbarButton({}, QStringLiteral("minus"), tr("Smaller"), this);
  minus->setFixedSize(24, 28);
  connect(minus, &QToolButton::clicked, this, [this] {
    if (m_fontSize > EditFormatting::kMinFontSize) setFontSize(m_fontSize - 1);
  });
  m_fontSizeLabel = new QLabel(this);
  m_fontSizeLabel->setObjectName(QStringLiteral("editTextFontSize"));
  m_fontSizeLabel->setFixedWidth(24);
  m_fontSizeLabel->setAlignment(Qt::AlignCenter);
  auto* plus = new ToolbarButton({}, QStringLiteral("plus"), tr("Larger"), this);
  plus->setFixedSize(24, 28);
  connect(plus, &QToolButton::clicked, this, [this] {
    if (m_fontSize < EditFormatting::kMaxFontSize) setFontSize(m_fontSize + 1);
  });
  m_toolbar.append(minus);
  m_toolbar.append(plus);
  stepper->addWidget(minus);
  stepper->addWidget(m_fontSizeLabel);
  stepper->addWidget(plus);
  toolbar->addLayout(stepper);
  header->addLayout(toolbar);
  header->addStretch(1);
  header->addWidget(m_transform);
  layout->addLayout(header);

  m_editor = new EditableRichTextView(this);
  m_editor->setObjectName(QStringLiteral("editTextEditor"));
  m_editor->setAccessibleName(tr("Text"));
  {
    // A plain text keeps its line endings (CR LF stays CR LF); a readable RTF its formatting.
    QTextDocument start;
    m_original = loadStartingText(start, text, rtf) ? documentText(start)
                                                    : AttributedString{text, {}};
  }
  m_editor->setAttributedText(m_original);
  connect(m_editor, &EditableRichTextView::selectionRangeChanged, this, [this](EditRange range) {
    if (range.length >= 1) m_lastSelection = range;
  });
  layout->addWidget(m_editor, 1);
  m_error = new QLabel(this);
  m_error->setObjectName(QStringLiteral("editTextError"));
  m_error->setWordWrap(true);
  m_error->setStyleSheet(QStringLiteral("color: rgb(255, 59, 48);"));
  m_error->hide();
  layout->addWidget(m_error);

  // The footer: Done, then Revert over the counts.
  auto* footer = new QHBoxLayout;
  m_done = new PillButton(tr("Done"), true, this);
  m_done->setObjectName(QStringLiteral("editTextDone"));
  m_done->setToolTip(tr("Done (Esc)"));
  m_done->setDefault(true);
  connect(m_done, &QPushButton::clicked, this, &EditTextDialog::save);
  m_revert = new PillButton(tr("Revert"), false, this);
  m_revert->setObjectName(QStringLiteral("editTextRevert"));
  m_revert->setToolTip(tr("Revert to Original Text and Formatting"));
  connect(m_revert, &QPushButton::clicked, this, &EditTextDialog::revert);
  m_statistics = new QLabel(this);
  m_statistics->setObjectName(QStringLiteral("editTextStatistics"));
  auto* middle = new QVBoxLayout;
  middle->setSpacing(4);
  middle->addWidget(m_revert, 0, Qt::AlignHCenter);
  middle->addWidget(m_statistics, 0, Qt::AlignHCenter);
  footer->addWidget(m_done);
  footer->addStretch(1);
  footer->addLayout(middle);
  footer->addStretch(1);
  footer->addWidget(new QSizeGrip(this), 0, Qt::AlignBottom | Qt::AlignRight);
  layout->addLayout(footer);

  connect(m_editor, &EditableRichTextView::attributedTextChanged, this, &EditTextDialog::textChanged);
  m_fontSizeLabel->setText(QString::number(m_fontSize));
  updatePinButton();
  updateCategoryButton();
  textChanged();
}

bool EditTextDialog::loadStartingText(QTextDocument& document, const QString& text,
                                      const std::optional<QByteArray>& rtf) {
  if (rtf && !rtf->isEmpty()) {
    QTextDocument decoded;
    if (RtfReader::read(*rtf, &decoded).ok() && !decoded.toPlainText().isEmpty()) {
      document.setHtml(decoded.toHtml());
      return true;
    }
  }
  document.setPlainText(text);
  return false;
}

int EditTextDialog::lineCount(const QString& text) {
  if (text.isEmpty()) return 0;
  int lines = 1;
  for (QChar c : text)
    if (isLineBreak(c)) ++lines;
  return lines;
}

QString EditTextDialog::statisticsText(const QString& text) {
  qsizetype characters = 0;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
  while (graphemes.toNextBoundary() > 0) ++characters;
  qsizetype words = 0;
  bool inWord = false;
  for (QChar c : text) {
    const bool blank = c.isSpace() || isLineBreak(c);
    if (!blank && !inWord) ++words;
    inWord = !blank;
  }
  return CountText::count(characters, tr("character"), tr("characters")) + QStringLiteral(" · ") +
         CountText::count(words, tr("word"), tr("words")) + QStringLiteral(" · ") +
         CountText::count(lineCount(text), tr("line"), tr("lines"));
}

QString EditTextDialog::statistics() const { return m_statistics->text(); }

AttributedString EditTextDialog::attributedText() const { return m_editor->attributedText(); }

bool EditTextDialog::isUnchanged() const {
  const AttributedString now = attributedText();
  return now.text == m_original.text &&
         EditFormatting::formatsOf(now) == EditFormatting::formatsOf(m_original);
}

void EditTextDialog::replaceText(const AttributedString& text) {
  if (m_saving) return;  // the text handed to the owner stays until it answers
  m_editor->setAttributedText(text);
}

std::optional<EditRange> EditTextDialog::formattingTargetRange() const {
  const AttributedString text = attributedText();
  const EditRange selected = m_editor->selectionRange();
  if (selected.length >= 1) return EditFormatting::usableRange(text, selected);
  return EditFormatting::usableRange(text, m_lastSelection);
}

void EditTextDialog::toggleBold() {
  const AttributedString text = attributedText();
  const std::optional<EditRange> range = formattingTargetRange();
  if (!range && text.isEmpty()) return;
  replaceText(EditFormatting::toggleFontTrait(text, range, EditFormatting::FontTrait::bold));
}

void EditTextDialog::toggleItalic() {
  const AttributedString text = attributedText();
  const std::optional<EditRange> range = formattingTargetRange();
  if (!range && text.isEmpty()) return;
  replaceText(EditFormatting::toggleFontTrait(text, range, EditFormatting::FontTrait::italic));
}

void EditTextDialog::toggleUnderline() {
  replaceText(EditFormatting::toggleUnderline(attributedText(), formattingTargetRange()));
}

void EditTextDialog::toggleStrikethrough() {
  replaceText(EditFormatting::toggleStrikethrough(attributedText(), formattingTargetRange()));
}

void EditTextDialog::toggleBulletedList() {
  replaceText(EditFormatting::applyLineTransform(attributedText(), formattingTargetRange(),
                                                 &LineLists::toggleBullets));
}

void EditTextDialog::toggleNumberedList() {
  replaceText(EditFormatting::applyLineTransform(attributedText(), formattingTargetRange(),
                                                 &LineLists::toggleNumbering));
}

void EditTextDialog::setFontSize(int size) {
  m_fontSize = std::clamp(size, EditFormatting::kMinFontSize, EditFormatting::kMaxFontSize);
  m_fontSizeLabel->setText(QString::number(m_fontSize));
  if (m_toolbar.size() >= 8) {
    static_cast<ToolbarButton*>(m_toolbar[6])->setDimmed(m_fontSize <= EditFormatting::kMinFontSize);
    static_cast<ToolbarButton*>(m_toolbar[7])->setDimmed(m_fontSize >= EditFormatting::kMaxFontSize);
  }
  const AttributedString text = attributedText();
  const std::optional<EditRange> range = formattingTargetRange();
  if (!range && text.isEmpty()) return;
  replaceText(EditFormatting::applyFontSize(text, range, m_fontSize));
  m_editor->setTypingFontSize(m_fontSize);
}

void EditTextDialog::showError(const QString& message) {
  m_error->setText(message);
  m_error->setVisible(!message.isEmpty());
}

QString EditTextDialog::error() const { return m_error->text(); }

void EditTextDialog::textChanged() {
  const bool unchanged = isUnchanged();
  m_revert->setEnabled(!unchanged && !m_saving);
  // The mark says what the store holds: only a text it confirmed, as long as it stays so.
  const AttributedString now = attributedText();
  const bool confirmed = m_confirmed && now.text == m_confirmed->text &&
                         EditFormatting::formatsOf(now) == EditFormatting::formatsOf(*m_confirmed);
  m_statistics->setText(statisticsText(now.text) +
                        (confirmed ? QStringLiteral(" · ") + tr("Auto-saved") : QString()));
}

void EditTextDialog::setSaving(bool saving) {
  m_saving = saving;
  m_editor->setReadOnly(saving);
  for (QWidget* control : std::initializer_list<QWidget*>{m_pin, m_categoryButton, m_transform, m_done})
    if (control) control->setEnabled(!saving);
  for (QToolButton* tool : m_toolbar) tool->setEnabled(!saving);
  m_revert->setEnabled(!saving && !isUnchanged());
}

void EditTextDialog::save() {
  if (m_saving) return;
  const AttributedString handed = attributedText();
  const QString text = handed.text;
  if (text.trimmed().isEmpty()) {
    if (m_onCancel) m_onCancel();
    return;
  }
  if (!m_onSave) return;
  std::optional<QByteArray> rtf;
  const QByteArray written = RtfWriter::write(*m_editor->document());
  if (!written.isEmpty()) rtf = written;
  showError(QString());
  setSaving(true);
  const quint64 session = ++m_saveSession;
  QPointer<EditTextDialog> self(this);
  m_onSave(text, rtf, m_category, m_pinned,
           [self, session, handed](bool stored, const QString& reason) {
             if (!self || !self->m_saving || self->m_saveSession != session) return;
             self->setSaving(false);
             if (!stored) return self->showError(tr("Not saved: %1").arg(reason));
             self->m_confirmed = handed;
             self->textChanged();
             emit self->saved();
           });
}

void EditTextDialog::applyTransform(TextTransformOption option) {
  // The whole text, and no formatting left.
  const QString transformed = EditFormatting::transformText(attributedText().text, option);
  m_editor->setCurrentCharFormat(QTextCharFormat());
  replaceText(AttributedString{transformed, {}});
}

void EditTextDialog::revert() { replaceText(m_original); }

void EditTextDialog::setPinned(bool pinned) {
  m_pinned = pinned;
  updatePinButton();
}

void EditTextDialog::updatePinButton() {
  const QString name = m_pinned ? tr("Unpin clipboard entry") : tr("Pin clipboard entry");
  m_pin->setChecked(m_pinned);
  m_pin->setState(m_pinned ? QStringLiteral("pin.fill") : QStringLiteral("pin"), m_pinned, true);
  m_pin->setToolTip(name);
  m_pin->setAccessibleName(name);
}

void EditTextDialog::setSelectedCategory(const std::optional<Category>& category) {
  m_category = category;
  updateCategoryButton();
}

void EditTextDialog::updateCategoryButton() {
  m_categoryButton->setCategory(m_category);
}

void EditTextDialog::showCategoryMenu() {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setAccessibleName(tr("Category"));
  const auto add = [this, menu](const std::optional<Category>& category) {
    QAction* action = menu->addAction(categoryTitle(category));
    action->setCheckable(true);
    action->setChecked(m_category ? category && category->id == m_category->id : !category);
    connect(action, &QAction::triggered, this, [this, category] { setSelectedCategory(category); });
  };
  menu->addSection(tr("Category"));
  add(std::nullopt);
  menu->addSeparator();
  if (m_categories) {
    // Hidden ones too; system categories are no choice.
    for (const Category& category : m_categories->userCategories()) add(category);
    const QList<Category> smart = m_categories->smartCategories();
    if (!smart.isEmpty()) {
      menu->addSection(tr("Smart Categories"));
      for (const Category& category : smart) add(category);
    }
  }
  menu->popup(m_categoryButton->mapToGlobal(QPoint(0, m_categoryButton->height())));
}

void EditTextDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
  QColor fill = palette().color(QPalette::Window);
  fill.setAlpha(245);
  painter.fillPath(shape, fill);
  painter.setPen(QPen(palette().color(QPalette::Mid), 1));
  painter.drawPath(shape);
}

// Escape, which the editor leaves alone, is Done.
void EditTextDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    save();
    return;
  }
  QWidget::keyPressEvent(event);
}

// The window has no title bar: it moves by its background.
void EditTextDialog::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    m_dragFrom = event->globalPosition().toPoint() - window()->pos();
  QWidget::mousePressEvent(event);
}

void EditTextDialog::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragFrom && (event->buttons() & Qt::LeftButton))
    window()->move(event->globalPosition().toPoint() - *m_dragFrom);
  QWidget::mouseMoveEvent(event);
}

void EditTextDialog::mouseReleaseEvent(QMouseEvent* event) {
  m_dragFrom.reset();
  QWidget::mouseReleaseEvent(event);
}

// ---- the window ----

EditTextWindowController::EditTextWindowController(QObject* parent) : QObject(parent) {}

EditTextWindowController::~EditTextWindowController() {
  if (m_window) m_window->deleteLater();
}

EditTextDialog* EditTextWindowController::dialog() const {
  return m_window ? m_window->findChild<EditTextDialog*>() : nullptr;
}

QPoint EditTextWindowController::originBeside(const QRect& anchor, QSize size) {
  const int x = size.width() + 20 < anchor.x() ? anchor.x() - size.width() - 20
                                               : anchor.x() + anchor.width() + 20;
  return {x, anchor.y() + anchor.height() / 2 - size.height() / 2};
}

QPoint EditTextWindowController::keptOnScreen(QPoint origin, QSize size, const QRect& area) {
  const int x = std::max(area.left(), std::min(origin.x(), area.right() + 1 - size.width()));
  const int y = std::max(area.top(), std::min(origin.y(), area.bottom() + 1 - size.height()));
  return {x, y};
}

void EditTextWindowController::closeWindow() {
  if (!m_window) return;
  QWidget* window = m_window;
  m_window = nullptr;
  window->hide();
  window->deleteLater();
}

void EditTextWindowController::show(const QString& text, const std::optional<QByteArray>& rtf,
                                    const std::optional<Category>& category, bool pinned,
                                    EditTextDialog::Save onSave, std::function<void()> onCancel,
                                    QWidget* anchor, CategoryManager* categories) {
  closeWindow();
  auto* window = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint |
                                          Qt::WindowStaysOnTopHint);
  window->setObjectName(QStringLiteral("editTextWindow"));
  window->setWindowTitle(tr("Edit Text"));
  window->setAttribute(Qt::WA_TranslucentBackground);
  QPointer<QWidget> shown(window);
  QPointer<EditTextWindowController> self(this);
  // The window goes after a cancel, and after a save once the owner confirmed it.
  const auto done = [self, shown] {
    if (!self || !shown || self->m_window != shown) return;
    self->closeWindow();
  };
  auto* dialog = new EditTextDialog(
      text, rtf, category, pinned, std::move(onSave),
      [onCancel, done] {
        if (onCancel) onCancel();
        done();
      },
      categories, window);
  connect(dialog, &EditTextDialog::saved, this, done);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(dialog);
  window->setMinimumSize(620, 380);
  window->setMaximumSize(900, 600);
  window->resize(kWidth, kHeight);
  const QSize size(kWidth, kHeight);
  if (anchor) {
    // Beside the anchor, kept on the screen the anchor is on (or the primary one).
    const QPoint origin = originBeside(anchor->frameGeometry(), size);
    QScreen* screen = QGuiApplication::screenAt(anchor->frameGeometry().center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    window->move(screen ? keptOnScreen(origin, size, screen->availableGeometry()) : origin);
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(size.width() / 2, size.height() / 2));
  }
  m_window = window;
  window->show();
  window->raise();
  window->activateWindow();
  dialog->editor()->setFocus();
}
