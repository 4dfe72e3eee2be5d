// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Dialogs/SplitDialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStringListModel>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include "Base/CountText.h"
#include "History/HistoryEditing.h"
#include "Ui/Dialogs/DialogControls.h"

namespace {

// Builds the split form and the window around it. The delimiter field, the presets and the four
// checkboxes all lead to refresh, which splits the whole text again, fills the preview and enables
// the split button only when there are pieces. Return and the split button both end in
// performSplit, and Escape and Cancel in cancel; each only calls the callback it was given. The
// window controller wraps those callbacks so that the owner's runs first and the window closes
// after it. Window and controller end together: whichever goes first schedules the deletion of the
// other.
constexpr int kPreviewCharacters = 50;

// The rows of the preview: numbered, each piece cut to 50 characters.
class PreviewModel : public QStringListModel {
 public:
  using QStringListModel::QStringListModel;
  // The model stores the raw pieces, and quoting, numbering and colour are added only when the
  // view asks for a row. Thus setStringList takes the split result as it is.
  QVariant data(const QModelIndex& index, int role) const override {
    // The number is filled in before the piece, so a piece that itself contains a marker such as
    // %1 is shown as it stands and not substituted.
    if (role == Qt::DisplayRole)
      return QStringLiteral("%1.  %2")
          .arg(index.row() + 1)
          .arg(SplitCopyDialog::previewRowText(QStringListModel::data(index, role).toString()));
    // Asks the base class for the raw piece. The text this class displays would not do, since an
    // empty piece reads "(empty)" there and would not test as empty.
    if (role == Qt::ForegroundRole &&
        QStringListModel::data(index, Qt::DisplayRole).toString().isEmpty())
      return QColor(255, 149, 0);
    return QStringListModel::data(index, role);
  }
};

}  // namespace

// The list is built at the first call and kept, so the titles stay in the language active at that
// moment. Values are in typed form: New Line is a backslash and an n, because a preset goes into
// the field like typed text and is decoded later.
const QList<SplitCopyDialog::Preset>& SplitCopyDialog::presets() {
  static const QList<Preset> list = {
      {tr("New Line"), QStringLiteral("\\n")},    {tr("Comma"), QStringLiteral(",")},
      {tr("Semicolon"), QStringLiteral(";")},     {tr("Tab"), QStringLiteral("\\t")},
      {tr("Space"), QStringLiteral(" ")},         {tr("Pipe |"), QStringLiteral("|")},
      {tr("Double Space"), QStringLiteral("  ")}, {tr("Comma+Space"), QStringLiteral(", ")},
  };
  return list;
}

// Each pass works on the result of the one before, so the order of the four is part of the
// outcome. Text without a backslash comes back unchanged; a comma followed by a backslash and an n
// becomes a comma and a line feed.
QString SplitCopyDialog::decodeDelimiter(const QString& typed) {
  QString decoded = typed;
  decoded.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
  decoded.replace(QStringLiteral("\\t"), QStringLiteral("\t"));
  decoded.replace(QStringLiteral("\\r"), QStringLiteral("\r"));
  decoded.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
  return decoded;
}

// Counts graphemes, not QChars, so the cut cannot separate an accent from its letter or halve a
// surrogate pair.
QString SplitCopyDialog::previewRowText(const QString& piece) {
  if (piece.isEmpty()) return tr("(empty)");
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, piece);
  qsizetype end = 0;
  int count = 0;
  while (count < kPreviewCharacters) {
    const qsizetype next = graphemes.toNextBoundary();
    // The finder returns -1 once it is past the last boundary, and end then already equals the
    // piece's size.
    if (next < 0) break;
    end = next;
    ++count;
  }
  // A piece of 60 plain letters stops at end = 50 and gets the dots; one of exactly 50 has end
  // equal to its size and gets none.
  const bool more = end < piece.size();
  return QLatin1Char('"') + piece.left(end) + (more ? QStringLiteral("...") : QString()) +
         QLatin1Char('"');
}

// Expects the typed form of a value. The two escapes are named in words, and other values appear
// literally between the quotes.
QString SplitCopyDialog::presetToolTip(const QString& value) {
  const QString name = value == QLatin1String("\\n")   ? tr("newline")
                       : value == QLatin1String("\\t") ? tr("tab")
                                                       : value;
  return tr("Set delimiter to '%1'").arg(name);
}

SplitCopyDialog::SplitCopyDialog(const QString& originalText, OnSplit onSplit,
                                 std::function<void()> onCancel, QWidget* parent)
    : QWidget(parent),
      m_originalText(originalText),
      m_onSplit(std::move(onSplit)),
      m_onCancel(std::move(onCancel)) {
  setObjectName(QStringLiteral("splitCopyDialog"));
  setAccessibleName(tr("Split Text"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(16);

  auto* title = new QLabel(tr("Split Text"), this);
  QFont titleFont = title->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  layout->addWidget(title);

  auto* delimiterGroup = new QVBoxLayout;
  delimiterGroup->setSpacing(8);
  auto* label = new QLabel(tr("Delimiter"), this);
  QFont medium = label->font();
  medium.setWeight(QFont::Medium);
  label->setFont(medium);
  delimiterGroup->addWidget(label);
  m_field = new QLineEdit(this);
  m_field->setObjectName(QStringLiteral("splitDelimiter"));
  m_field->setAccessibleName(tr("Delimiter"));
  m_field->setPlaceholderText(tr("Type a delimiter, e.g. , or \\n"));
  m_field->setToolTip(
      tr("Type any character or multi-character string to split by (supports \\n, \\t, \\r escape "
         "sequences)"));
  // The filter sees the field's keys and clicks before the line edit does; eventFilter relies on
  // that for Return, Escape and the clearing click.
  m_field->installEventFilter(this);
  label->setBuddy(m_field);
  delimiterGroup->addWidget(m_field);
  auto* presetsLabel = new QLabel(tr("Presets"), this);
  presetsLabel->setForegroundRole(QPalette::PlaceholderText);
  delimiterGroup->addWidget(presetsLabel);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(8);
  for (int i = 0; i < presets().size(); ++i) {
    const Preset& preset = presets().at(i);
    auto* button = new QPushButton(preset.title, this);
    button->setObjectName(QStringLiteral("splitPreset"));
    button->setToolTip(presetToolTip(preset.value));
    // Push buttons inside a QDialog are auto-default unless told otherwise, and a focused preset
    // would then take over the default role from the split button.
    button->setAutoDefault(false);
    // An explicit minimum replaces the one derived from the title, so long translated titles
    // cannot push the four columns beyond the fixed width.
    button->setMinimumWidth(10);
    // Only the field is changed here; its textChanged signal brings the preview up to date.
    connect(button, &QPushButton::clicked, this, [this, value = preset.value] {
      setDelimiter(value);
    });
    // Four to a row: preset 5 lands in row 1, column 1.
    grid->addWidget(button, i / 4, i % 4);
  }
  delimiterGroup->addLayout(grid);
  layout->addLayout(delimiterGroup);

  auto* previewGroup = new QVBoxLayout;
  previewGroup->setSpacing(8);
  m_previewTitle = new QLabel(this);
  m_previewTitle->setObjectName(QStringLiteral("splitPreviewTitle"));
  m_previewTitle->setFont(medium);
  previewGroup->addWidget(m_previewTitle);
  m_preview = new QListView(this);
  m_preview->setObjectName(QStringLiteral("splitPreview"));
  m_preview->setAccessibleName(tr("Preview"));
  // The view measures one row and uses that size for the others, which keeps a split into very
  // many pieces quick to lay out.
  m_preview->setUniformItemSizes(true);
  m_preview->setSelectionMode(QAbstractItemView::NoSelection);
  m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // 200 px high, less when the window is made smaller.
  m_preview->setMinimumHeight(96);
  m_preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_preview->setFocusPolicy(Qt::NoFocus);
  m_rows = new PreviewModel(this);
  m_preview->setModel(m_rows);
  previewGroup->addWidget(m_preview);
  layout->addLayout(previewGroup);

  auto* options = new QVBoxLayout;
  options->setSpacing(8);
  // Makes one checkbox and wires it to the preview. The starting state is set before the
  // connection, because a toggle at this point would run refresh while later checkboxes and the
  // split button are still null.
  const auto option = [this, options](const char* name, const QString& text, const QString& tip,
                                      bool on) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(on);
    box->setToolTip(tip);
    connect(box, &QCheckBox::toggled, this, &SplitCopyDialog::refresh);
    options->addWidget(box);
    return box;
  };
  m_trim = option("splitTrim", tr("Trim whitespace from each item"),
                  tr("Remove spaces and line breaks at both ends of each piece"), true);
  m_skipEmpty = option("splitSkipEmpty", tr("Skip empty items"),
                       tr("Leave out pieces with nothing in them"), true);
  m_keepDelimiter = option("splitKeepDelimiter", tr("Keep delimiter in results"),
                           tr("End every piece but the last with the delimiter"), false);
  m_ignoreCase = option("splitIgnoreCase", tr("Ignore case when matching delimiter"),
                        tr("Match the delimiter in capitals and small letters alike"), false);
  layout->addLayout(options);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  m_cancel = new PillButton(tr("Cancel"), false, this);
  m_cancel->setObjectName(QStringLiteral("splitCancel"));
  connect(m_cancel, &QPushButton::clicked, this, &SplitCopyDialog::cancel);
  m_split = new PillButton(tr("Split Text"), true, this);
  m_split->setObjectName(QStringLiteral("splitPerform"));
  m_split->setDefault(true);
  connect(m_split, &QPushButton::clicked, this, &SplitCopyDialog::performSplit);
  buttons->addWidget(m_cancel);
  buttons->addWidget(m_split);
  layout->addLayout(buttons);

  // Connected last, and followed by one direct call, since refresh reads all four checkboxes and
  // writes to the preview, its title and the split button. The direct call sets their first state.
  connect(m_field, &QLineEdit::textChanged, this, &SplitCopyDialog::refresh);
  setFixedWidth(550);
  refresh();
}

QString SplitCopyDialog::delimiter() const { return m_field->text(); }

void SplitCopyDialog::setDelimiter(const QString& typed) { m_field->setText(typed); }

// Takes ignore-case before keep-delimiter, although the checkboxes are created the other way
// round. All four are plain bools, so a swapped pair would still compile. performSplit passes them
// in this same order.
QStringList SplitCopyDialog::previewParts() const {
  return HistoryEditing::splitPieces(m_originalText, decodedDelimiter(), m_trim->isChecked(),
                                       m_skipEmpty->isChecked(), m_ignoreCase->isChecked(),
                                       m_keepDelimiter->isChecked());
}

QString SplitCopyDialog::previewTitleText(qsizetype parts) {
  return tr("Preview (%1)").arg(CountText::count(parts, tr("item"), tr("items")));
}

void SplitCopyDialog::refresh() {
  const QStringList parts = previewParts();
  m_rows->setStringList(parts);
  m_previewTitle->setText(previewTitleText(parts.size()));
  m_split->setEnabled(!parts.isEmpty());
}

void SplitCopyDialog::performSplit() {
  // The button's enabled state doubles as the rule that there must be something to split. A
  // disabled button cannot be clicked, but the Return key calls this method directly and needs the
  // test.
  if (!m_split->isEnabled()) return;
  if (m_onSplit)
    m_onSplit(decodedDelimiter(), m_trim->isChecked(), m_skipEmpty->isChecked(),
              m_ignoreCase->isChecked(), m_keepDelimiter->isChecked());
}

void SplitCopyDialog::cancel() {
  if (m_onCancel) m_onCancel();
}

void SplitCopyDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Accepting the key keeps it from the enclosing QDialog, whose own Escape handling would close
    // the window without running the cancel callback.
    event->accept();
    cancel();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    performSplit();
    return;
  }
  QWidget::keyPressEvent(event);
}

// A click into the field while it holds a bare line feed (pasted, or left by an escape typed
// as such) empties it.
bool SplitCopyDialog::eventFilter(QObject* watched, QEvent* event) {
  // The click is not consumed, so it still places the cursor. The New Line preset survives it, as
  // its text is two characters and not a line feed.
  if (watched == m_field && event->type() == QEvent::MouseButtonPress &&
      m_field->text() == QLatin1String("\n"))
    m_field->clear();
  if (watched == m_field && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      performSplit();
      // Ends the delivery here, so the key does not travel on to keyPressEvent or the QDialog and
      // one press splits once.
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      cancel();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- the window ----

SplitDialogWindowController::SplitDialogWindowController(const QString& originalText,
                                                         SplitCopyDialog::OnSplit onSplit,
                                                         std::function<void()> onCancel,
                                                         QObject* parent)
    : QObject(parent) {
  auto* window = new QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                          Qt::WindowStaysOnTopHint);
  window->setObjectName(QStringLiteral("splitTextWindow"));
  window->setWindowTitle(tr("Split Text"));
  // Closing destroys the window, and the form and its callbacks with it; the destroyed signal then
  // retires the controller.
  window->setAttribute(Qt::WA_DeleteOnClose);
  m_window = window;
  // A guarded pointer, because the callbacks that hold it belong to the form, which the window
  // itself owns.
  QPointer<QDialog> shown(window);
  const auto close = [shown] {
    if (shown) shown->close();
  };
  auto* dialog = new SplitCopyDialog(
      originalText,
      [onSplit = std::move(onSplit), close](const QString& d, bool trim, bool skip, bool ignore,
                                            bool keep) {
        if (onSplit) onSplit(d, trim, skip, ignore, keep);
        close();
      },
      [onCancel = std::move(onCancel), close] {
        if (onCancel) onCancel();
        close();
      },
      window);
  m_dialog = dialog;
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  // The form keeps its fixed width and stays in the middle when the window is widened.
  layout->addWidget(dialog, 0, Qt::AlignHCenter);
  window->setMinimumSize(550, 400);
  // Opens at 500 or taller: a form that asks for 620 gets 620.
  window->resize(550, std::max(500, dialog->sizeHint().height()));
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Subtracts half of 550 x 500. In a 1920 x 1040 area at the origin the centre is (959, 519),
    // so the corner goes to (684, 269).
    window->move(area.center() - QPoint(275, 250));
  }
  // The controller lives as long as its window.
  connect(window, &QObject::destroyed, this, &QObject::deleteLater);
}

SplitDialogWindowController::~SplitDialogWindowController() {
  // Null when the window went first. Otherwise the controller is going before its window, for
  // example with its parent, and takes the window along.
  if (m_window) m_window->deleteLater();
}

void SplitDialogWindowController::showWindow() {
  // The window may be closed and gone while the controller still waits for its deferred deletion.
  if (!m_window) return;
  m_window->show();
  m_window->raise();
  m_window->activateWindow();
  if (m_dialog) m_dialog->delimiterField()->setFocus();
}
