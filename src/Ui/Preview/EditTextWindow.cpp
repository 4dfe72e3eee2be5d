#include "Ui/Preview/EditTextWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QKeyEvent>
#include <QSizeGrip>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "Categories/CategoryManager.h"
#include "Text/RtfReader.h"
#include "Text/RtfWriter.h"
#include "Ui/Preview/EditFormatting.h"

namespace {

bool isLineBreak(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

QString counted(qsizetype count, const QString& noun) {
  return QStringLiteral("%1 %2%3").arg(count).arg(noun, count == 1 ? QString() : QStringLiteral("s"));
}

QString categoryTitle(const std::optional<Category>& category) {
  return category ? category->name : QObject::tr("Uncategorized");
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
  m_pin = new QToolButton(this);
  m_pin->setObjectName(QStringLiteral("editTextPin"));
  m_pin->setCheckable(true);
  m_pin->setAutoRaise(true);
  connect(m_pin, &QToolButton::clicked, this, [this] { setPinned(!m_pinned); });
  m_categoryButton = new QToolButton(this);
  m_categoryButton->setObjectName(QStringLiteral("editTextCategory"));
  m_categoryButton->setToolTip(tr("Set Category"));
  m_categoryButton->setAutoRaise(true);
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
    const QString plain = m_editor->toPlainText();
    m_editor->setPlainText(plain);
    QTextCursor all(m_editor->document());
    all.select(QTextCursor::Document);
    QTextCharFormat format;
    QFont font = QApplication::font();
    font.setPixelSize(EditFormatting::kDefaultFontSize);
    format.setFont(font);
    all.setCharFormat(format);
  });
  m_transform->setMenu(transforms);
  header->addWidget(m_pin);
  header->addWidget(m_categoryButton);
  header->addStretch(1);
  header->addWidget(m_transform);
  layout->addLayout(header);

  m_editor = new QTextEdit(this);
  m_editor->setObjectName(QStringLiteral("editTextEditor"));
  m_editor->setAccessibleName(tr("Text"));
  m_editor->setAcceptRichText(true);
  loadStartingText(*m_editor->document(), text, rtf);
  m_original = m_editor->document()->clone(this);
  m_originalHtml = m_editor->document()->toHtml();
  layout->addWidget(m_editor, 1);

  // The footer: Done, then Revert over the counts.
  auto* footer = new QHBoxLayout;
  m_done = new QPushButton(tr("Done"), this);
  m_done->setObjectName(QStringLiteral("editTextDone"));
  m_done->setToolTip(tr("Done (Esc)"));
  m_done->setDefault(true);
  connect(m_done, &QPushButton::clicked, this, &EditTextDialog::save);
  m_revert = new QPushButton(tr("Revert"), this);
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

  connect(m_editor, &QTextEdit::textChanged, this, &EditTextDialog::textChanged);
  updatePinButton();
  updateCategoryButton();
  textChanged();
}

void EditTextDialog::loadStartingText(QTextDocument& document, const QString& text,
                                      const std::optional<QByteArray>& rtf) {
  if (rtf && !rtf->isEmpty()) {
    QTextDocument decoded;
    if (RtfReader::read(*rtf, &decoded).ok() && !decoded.toPlainText().isEmpty()) {
      document.setHtml(decoded.toHtml());
      return;
    }
  }
  document.setPlainText(text);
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
  return counted(characters, QStringLiteral("character")) + QStringLiteral(" · ") +
         counted(words, QStringLiteral("word")) + QStringLiteral(" · ") +
         counted(lineCount(text), QStringLiteral("line"));
}

QString EditTextDialog::statistics() const { return m_statistics->text(); }

bool EditTextDialog::isUnchanged() const { return m_editor->document()->toHtml() == m_originalHtml; }

void EditTextDialog::textChanged() {
  const bool unchanged = isUnchanged();
  m_revert->setEnabled(!unchanged);
  m_statistics->setText(statisticsText(m_editor->toPlainText()) +
                        (unchanged ? QString() : QStringLiteral(" · Auto-saved")));
}

void EditTextDialog::save() {
  const QString text = m_editor->toPlainText();
  if (text.trimmed().isEmpty()) {
    if (m_onCancel) m_onCancel();
    return;
  }
  std::optional<QByteArray> rtf;
  const QByteArray written = RtfWriter::write(*m_editor->document());
  if (!written.isEmpty()) rtf = written;
  if (m_onSave) m_onSave(text, rtf, m_category, m_pinned);
}

void EditTextDialog::applyTransform(TextTransformOption option) {
  // The whole text, and no formatting left.
  const QString transformed = EditFormatting::transformText(m_editor->toPlainText(), option);
  m_editor->document()->clear();
  m_editor->setCurrentCharFormat(QTextCharFormat());
  m_editor->setPlainText(transformed);
  QTextCursor all(m_editor->document());
  all.select(QTextCursor::Document);
  all.setCharFormat(QTextCharFormat());
}

void EditTextDialog::revert() { m_editor->setHtml(m_original->toHtml()); }

void EditTextDialog::setPinned(bool pinned) {
  m_pinned = pinned;
  updatePinButton();
}

void EditTextDialog::updatePinButton() {
  const QString name = m_pinned ? tr("Unpin clipboard entry") : tr("Pin clipboard entry");
  m_pin->setChecked(m_pinned);
  m_pin->setText(m_pinned ? tr("Pinned") : tr("Pin"));
  m_pin->setToolTip(name);
  m_pin->setAccessibleName(name);
}

void EditTextDialog::setSelectedCategory(const std::optional<Category>& category) {
  m_category = category;
  updateCategoryButton();
}

void EditTextDialog::updateCategoryButton() {
  m_categoryButton->setText(categoryTitle(m_category));
  m_categoryButton->setAccessibleName(tr("Category: %1").arg(categoryTitle(m_category)));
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
  // The owner's callback runs first; then this window goes.
  const auto done = [self, shown] {
    if (!self || !shown || self->m_window != shown) return;
    self->closeWindow();
  };
  auto* dialog = new EditTextDialog(
      text, rtf, category, pinned,
      [onSave, done](const QString& t, const std::optional<QByteArray>& r,
                     const std::optional<Category>& c, bool p) {
        if (onSave) onSave(t, r, c, p);
        done();
      },
      [onCancel, done] {
        if (onCancel) onCancel();
        done();
      },
      categories, window);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(dialog);
  window->setMinimumSize(620, 380);
  window->setMaximumSize(900, 600);
  window->resize(kWidth, kHeight);
  const QSize size(kWidth, kHeight);
  if (anchor) {
    window->move(originBeside(anchor->frameGeometry(), size));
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
