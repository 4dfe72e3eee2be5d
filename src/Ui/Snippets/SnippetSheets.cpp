// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Snippets/SnippetSheets.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

#include "Base/Clock.h"
#include "Base/LocalizedStrings.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Snippets/SnippetRecords.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Snippets/SnippetContentEditor.h"
#include "Ui/Snippets/SnippetWritingToolsButton.h"

namespace {

// Each slot holds the latest window of its kind and turns null by itself when that window is
// deleted, which is why the current() methods can hand the pointer out without further
// bookkeeping. Creating and editing a snippet have separate slots, so both windows can be open
// together. Creating and editing a folder share g_folderDialog, so opening one closes the other.
QPointer<CreateSnippetDialog> g_snippetDialog;
QPointer<EditSnippetDialog> g_editDialog;
QPointer<CreateFolderDialog> g_folderDialog;

// Without a frame there is no title bar to drag, so SnippetSheetWindow::mousePressEvent() has to
// start the move.
constexpr Qt::WindowFlags kSheetFlags =
    Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

// The windows follow the Settings::settingsAppearanceMode setting: dark unless it says light (or
// system with a light desktop), as their content editor does.
bool darkAppearance() {
  // Lower-cased so that "Light" and "light" count alike. A value that is neither light nor system
  // falls through to dark.
  const QString mode = Settings::settingsAppearanceMode.get()
                           .toLower();
  if (mode == QLatin1String("light")) return false;
  // A default-constructed palette is the application's, so the desktop's own window colour
  // decides: below half lightness counts as dark.
  if (mode == QLatin1String("system")) return QPalette().color(QPalette::Window).lightnessF() < 0.5;
  return true;
}

// Roles that are not set here keep the application's colours, so a widget that paints with another
// role needs it added.
QPalette darkSheetPalette() {
  QPalette p;
  const QColor window(0x26, 0x26, 0x28), field = QColor::fromRgbF(0.15, 0.15, 0.15);
  const QColor text(Qt::white), label = QColor::fromRgbF(0.7, 0.7, 0.7);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, field);
  p.setColor(QPalette::AlternateBase, field.lighter(120));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3e));
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::PlaceholderText, label);
  p.setColor(QPalette::ToolTipBase, field);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::Highlight, QColor(0, 122, 255));
  p.setColor(QPalette::HighlightedText, Qt::white);
  // The calls above set a role for every colour group at once, so the overrides for the disabled
  // group must come after them or they would be overwritten.
  p.setColor(QPalette::Disabled, QPalette::ButtonText, label);
  p.setColor(QPalette::Disabled, QPalette::Text, label);
  return p;
}

// Uses the screen `near` is on, else the primary one, and leaves the window where it is when there
// is no screen. It reads the window's size before the window is shown, which works because the
// sheets fix their size in the constructor.
void placeCentred(QWidget* window, QWidget* near) {
  QScreen* screen = near ? near->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame(QPoint(), window->size());
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

// Closes the window still open in `slot`, then opens `dialog` in its place.
template <typename Dialog>
Dialog* openWindow(QPointer<Dialog>& slot, Dialog* dialog, QWidget* near) {
  // The new dialog is already built at this point. The old one closes without going through
  // save(), so what was typed in it is dropped. Its deletion cannot clear the slot later, because
  // the slot points at the new dialog by then.
  if (slot) slot->close();
  slot = dialog;
  placeCentred(dialog, near);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  return dialog;
}

// Scales the inherited font rather than setting a size, so the heading follows the desktop: a 10
// pt font gives a bold 12 pt heading.
QLabel* makeHeading(const QString& text, QWidget* parent) {
  auto* heading = new QLabel(text, parent);
  QFont font = heading->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.2);
  heading->setFont(font);
  return heading;
}

}  // namespace

// ---- the shared window ----

SnippetSheetWindow::SnippetSheetWindow(const QString& objectName, const QString& heading,
                                       QSize size)
    : QDialog(nullptr, kSheetFlags) {
  // Accepting, cancelling and closing all delete the window, so a sheet must be created with new,
  // and pointers to it should be held as QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  // Set on the window before its children exist and inherited by them. In light appearance nothing
  // is set and the application's palette applies.
  if (darkAppearance()) setPalette(darkSheetPalette());
  setObjectName(objectName);
  setWindowTitle(heading);
  setAccessibleName(heading);
  setFixedSize(size);
  // addForm() later continues this same layout below the heading.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  column->addWidget(makeHeading(heading, this));
}

// Dragging an empty part of the window moves it. windowHandle() is null until the native window
// exists, and startSystemMove() returns false where the platform cannot do it; in both cases the
// press gets the normal dialog handling.
void SnippetSheetWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && windowHandle() && windowHandle()->startSystemMove()) {
    event->accept();
    return;
  }
  QDialog::mousePressEvent(event);
}

// Second half of the construction: a derived constructor builds its fields, then calls this once
// to put the form, the error line and the buttons under the heading. save() and
// refreshSaveButton() use the widgets made here, so neither may run earlier. `required` is the
// field that must hold text before Save is enabled.
void SnippetSheetWindow::addForm(QLayout* form, QLineEdit* required, bool stretchForm) {
  // The cast holds because the constructor installed a QVBoxLayout; giving the window another kind
  // of layout would break it.
  auto* column = static_cast<QVBoxLayout*>(layout());
  column->addLayout(form, stretchForm ? 1 : 0);
  // A form that does not stretch gets the spare height below it, which keeps the buttons at the
  // bottom edge.
  if (!stretchForm) column->addStretch(1);
  m_error = new QLabel(this);
  m_error->setObjectName(QStringLiteral("sheetError"));
  m_error->setWordWrap(true);
  m_error->setStyleSheet(QStringLiteral("color: #d0342c;"));
  m_error->setAccessibleName(LocalizedStrings::localized(QStringLiteral("snippets.dialog.error")));
  // A hidden label takes no room in the layout, so the form only gives up height once there is an
  // error to show.
  m_error->hide();
  column->addWidget(m_error);
  auto* row = new QHBoxLayout;
  row->addStretch();
  m_cancel = new QPushButton(tr("Cancel"), this);
  m_cancel->setAccessibleName(tr("Cancel"));
  m_save = new QPushButton(tr("Save"), this);
  m_save->setAccessibleName(tr("Save"));
  // Return in a line edit triggers the default button; while Save is disabled it does nothing.
  m_save->setDefault(true);
  row->addWidget(m_cancel);
  row->addWidget(m_save);
  column->addLayout(row);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_save, &QPushButton::clicked, this, [this] { save(); });
  m_required = required;
  connect(required, &QLineEdit::textChanged, this, [this] { refreshSaveButton(); });
  // textChanged reports only later changes, so the state for the initial text has to be set by
  // hand. This needs both m_save and m_required to be set already.
  refreshSaveButton();
  required->setFocus(Qt::OtherFocusReason);
}

// Text made only of spaces counts as empty. The trimming is for this test alone; whether the
// stored value is trimmed is up to each commit().
void SnippetSheetWindow::refreshSaveButton() {
  m_save->setEnabled(!m_required->text().trimmed().isEmpty());
}

// The one path from the window to its callback: commit() of the derived class does the storing,
// and its result decides what happens to the window. On failure the window stays open with
// everything typed still in it, so the user can correct it and try again; a further failure
// replaces the message.
bool SnippetSheetWindow::save() {
  // The button cannot be clicked while disabled, but save() can also be called directly, and then
  // the rule about the required field must still hold.
  if (!m_save->isEnabled()) return false;
  const SnippetLibrary::Result result = commit();
  if (!result.ok) {
    // A failure without a text of its own gets a general one, so the prefix never stands alone.
    const QString reason = result.error.isEmpty() ? LocalizedStrings::localized(QStringLiteral("snippets.dialog.notsaved"))
                                                  : result.error;
    m_error->setText(failurePrefix() + reason);
    // The label's accessible name is a fixed word for "error", so the message itself goes into the
    // description for screen readers.
    m_error->setAccessibleDescription(m_error->text());
    m_error->show();
    return false;
  }
  accept();
  return true;
}

// ---- the snippet windows ----

CreateSnippetDialog::CreateSnippetDialog(const QString& objectName, const QString& heading,
                                         const QList<SnippetFolder>& folders,
                                         const std::optional<QUuid>& initialFolderId)
    : SnippetSheetWindow(objectName, heading, QSize(kWidth, kHeight)) {
  auto* form = new QVBoxLayout;
  form->setSpacing(4);
  m_folder = new QComboBox(this);
  m_folder->setAccessibleName(LocalizedStrings::localized(QStringLiteral("snippets.dialog.folder")));
  // The first entry carries no item data; chosenFolderId() takes that as "no folder".
  m_folder->addItem(LocalizedStrings::localized(QStringLiteral("snippets.dialog.nofolder")));
  // Sorting works in place, so it needs a copy of the caller's list.
  QList<SnippetFolder> sorted = folders;
  SnippetLibrary::sortFoldersBySortOrder(sorted);
  for (const SnippetFolder& folder : sorted) {
    // The id travels as item data, so the choice does not depend on the name and two folders may
    // share one. The entry just added has the index count() - 1. If no folder has the initial id,
    // the first entry stays selected.
    m_folder->addItem(folder.name, folder.id);
    if (initialFolderId && folder.id == *initialFolderId)
      m_folder->setCurrentIndex(m_folder->count() - 1);
  }
  m_contentEditor = new SnippetContentEditor(this);
  // The text widget inside the content editor, kept for the tab order and for reading the plain
  // text.
  m_content = m_contentEditor->editor();
  // The header row: the folder, then the formatting buttons.
  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  header->addWidget(m_folder);
  header->addStretch(1);
  header->addWidget(m_contentEditor->toolbar());
  header->addStretch(1);
  // The Writing Tools, where the language model's are switched on; what went wrong shows in
  // the window's error line.
  if (SnippetWritingToolsButton::isOffered()) {
    auto* writingTools = new SnippetWritingToolsButton(m_contentEditor, nullptr, this);
    // The error line is only made by addForm() further down, so it is looked up when a failure
    // arrives and not captured here.
    writingTools->onFailure = [this](const QString& reason) {
      errorLabel()->setText(reason);
      errorLabel()->show();
    };
    header->addWidget(writingTools);
  }
  form->addLayout(header);
  form->addSpacing(8);
  auto* nameLabel = new QLabel(LocalizedStrings::localized(QStringLiteral("snippets.dialog.name")), this);
  form->addWidget(nameLabel);
  m_title = new QLineEdit(this);
  m_title->setAccessibleName(LocalizedStrings::localized(QStringLiteral("snippets.dialog.title.field")));
  m_title->setPlaceholderText(LocalizedStrings::localized(QStringLiteral("snippets.dialog.name.placeholder")));
  form->addWidget(m_title);
  form->addSpacing(8);
  form->addWidget(new QLabel(LocalizedStrings::localized(QStringLiteral("snippets.dialog.content")), this));
  form->addWidget(m_contentEditor, 1);
  // The title is the required field; a snippet may be saved with no content. The form stretches so
  // that the content editor, which has the stretch factor, takes the spare height.
  addForm(form, m_title, true);
  // Tab goes down the form: folder, name, content, then the buttons.
  setTabOrder(m_folder, m_title);
  setTabOrder(m_title, m_content);
  // The buttons exist only once addForm() has run, so the tab order must be set after it.
  setTabOrder(m_content, cancelButton());
  setTabOrder(cancelButton(), saveButton());
}

// The callback is set after construction and not passed to the constructor, because
// EditSnippetDialog shares that constructor and has a callback with another signature.
CreateSnippetDialog* CreateSnippetDialog::present(const QList<SnippetFolder>& folders,
                                                  const std::optional<QUuid>& initialFolderId,
                                                  OnSave onSave, QWidget* near) {
  auto* dialog = new CreateSnippetDialog(QStringLiteral("createSnippetDialog"),
                                         LocalizedStrings::localized(QStringLiteral("snippets.dialog.new.title")), folders, initialFolderId);
  dialog->m_onSave = std::move(onSave);
  return openWindow(g_snippetDialog, dialog, near);
}

// Null when no creation window is open. An edit window is not reported here, although its class
// derives from this one; it has its own slot.
CreateSnippetDialog* CreateSnippetDialog::current() { return g_snippetDialog.data(); }

// An invalid QVariant is the first entry, the one added without an id.
std::optional<QUuid> CreateSnippetDialog::chosenFolderId() const {
  const QVariant id = m_folder->currentData();
  if (!id.isValid()) return std::nullopt;
  return id.toUuid();
}

// Called by save(). The title goes out as typed, with outer spaces, and empty text becomes "no
// content" instead of an empty string. A missing callback is reported as a failure, so the window
// stays open and says so.
SnippetLibrary::Result CreateSnippetDialog::commit() {
  if (!m_onSave)
    return SnippetLibrary::Result::failure(LocalizedStrings::localized(QStringLiteral("snippets.dialog.cannotsave")));
  // The window has no keyword field: a new snippet gets none here.
  const QString text = m_contentEditor->plainText();
  return m_onSave(m_title->text(), text.isEmpty() ? std::nullopt : std::optional<QString>(text),
                  m_contentEditor->rtfData(), std::nullopt, chosenFolderId());
}

QString CreateSnippetDialog::failurePrefix() const {
  return LocalizedStrings::localized(QStringLiteral("snippets.dialog.snippet.notsaved"));
}

// Reuses the whole creation form under its own name and heading, with the snippet's folder
// preselected, then fills in the fields. The copy in m_snippet is the base that editedSnippet()
// applies the changes to.
EditSnippetDialog::EditSnippetDialog(const Snippet& snippet, const QList<SnippetFolder>& folders,
                                     OnSave onSave)
    : CreateSnippetDialog(QStringLiteral("editSnippetDialog"), LocalizedStrings::localized(QStringLiteral("snippets.dialog.edit.title")),
                          folders, snippet.folderId),
      m_snippet(snippet),
      m_onEdit(std::move(onSave)) {
  // The base constructor left Save disabled because the title was empty; this change of text runs
  // refreshSaveButton() and enables it.
  m_title->setText(snippet.title);
  // The formatted content when the rich text reads and holds text, else the plain content.
  m_contentEditor->setContent(snippet.rtfData, snippet.content);
  m_title->setFocus(Qt::OtherFocusReason);
}

EditSnippetDialog* EditSnippetDialog::present(const Snippet& snippet,
                                              const QList<SnippetFolder>& folders, OnSave onSave,
                                              QWidget* near) {
  return openWindow(g_editDialog, new EditSnippetDialog(snippet, folders, std::move(onSave)),
                    near);
}

EditSnippetDialog* EditSnippetDialog::current() { return g_editDialog.data(); }

// Starts from the original snippet and overwrites only what the window can edit, so the id and
// every other field without a control are handed back unchanged.
Snippet EditSnippetDialog::editedSnippet() const {
  Snippet edited = m_snippet;
  edited.title = m_title->text();
  const QString text = m_content->toPlainText();
  edited.content = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
  edited.folderId = chosenFolderId();
  // The keyword has no field here: it stays as it was.
  edited.rtfData = text.isEmpty() ? std::nullopt : m_contentEditor->rtfData();
  return edited;
}

// This override is needed because the base's m_onSave is never set for an edit window: the
// inherited commit() would report a failure each time.
SnippetLibrary::Result EditSnippetDialog::commit() {
  if (!m_onEdit)
    return SnippetLibrary::Result::failure(LocalizedStrings::localized(QStringLiteral("snippets.dialog.cannotsave")));
  return m_onEdit(editedSnippet());
}

QString EditSnippetDialog::failurePrefix() const {
  return LocalizedStrings::localized(QStringLiteral("snippets.dialog.changes.notsaved"));
}

// ---- the folder window ----

const QStringList& CreateFolderDialog::colourOptions() {
  // colourName() has one entry per colour of this list. A colour added here without a name there
  // would be announced by its hex code.
  static const QStringList options = {"#007AFF", "#34C759", "#FF9500", "#FF3B30",
                                      "#5856D6", "#FF2D92", "#5AC8FA", "#FFCC00"};
  return options;
}

namespace {

// Text that QColor cannot parse is drawn as #007AFF, the first swatch. Only the drawing falls
// back; the stored text stays as it is.
QColor hexColour(const QString& hex) {
  const QColor colour(hex);
  return colour.isValid() ? colour : QColor(0, 122, 255);
}

QString colourName(const QString& hex) {
  static const QHash<QString, const char*> names = {
      {"#007AFF", QT_TRANSLATE_NOOP("SnippetSheets", "Blue")},
      {"#34C759", QT_TRANSLATE_NOOP("SnippetSheets", "Green")},
      {"#FF9500", QT_TRANSLATE_NOOP("SnippetSheets", "Orange")},
      {"#FF3B30", QT_TRANSLATE_NOOP("SnippetSheets", "Red")},
      {"#5856D6", QT_TRANSLATE_NOOP("SnippetSheets", "Indigo")},
      {"#FF2D92", QT_TRANSLATE_NOOP("SnippetSheets", "Pink")},
      {"#5AC8FA", QT_TRANSLATE_NOOP("SnippetSheets", "Teal")},
      {"#FFCC00", QT_TRANSLATE_NOOP("SnippetSheets", "Yellow")}};
  // The table holds upper-case keys, so "#ff9500" is looked up as "#FF9500" and gives Orange. The
  // names are only marked for translation in the table and translated on each call, so they follow
  // the language in use at that moment. An unlisted colour is returned as its code.
  const char* name = names.value(hex.toUpper(), nullptr);
  return name ? QCoreApplication::translate("SnippetSheets", name) : hex;
}

// A folder's round icon: the colour fills the circle behind a white glyph, or tints the glyph
// on a faint circle; an emoji is drawn as it is.
QPixmap folderBadge(const QString& icon, const QColor& colour, bool fills, int size,
                    const QColor& faint, qreal dpr) {
  // The pixmap is allocated in device pixels but drawn on in logical ones: size 44 at a ratio of 2
  // gives 88 by 88 pixels, while the code below keeps counting to 44.
  QPixmap pixmap(QSize(size, size) * dpr);
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // Works on a copy, so making the circle translucent leaves `faint` opaque for the emoji's pen
  // below.
  QColor circle = fills ? colour : faint;
  if (!fills) circle.setAlphaF(0.1);
  p.setBrush(circle);
  p.drawEllipse(QRectF(0, 0, size, size));
  if (SnippetRecords::isEmojiIcon(icon)) {
    QFont font = p.font();
    font.setPixelSize(size / 2);
    p.setFont(font);
    // The circle was drawn with no pen, and text needs one to appear.
    p.setPen(faint);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, icon);
  } else {
    // Multiplied before dividing, since this is integer arithmetic: for size 44 it is 396 / 20, a
    // glyph of 19. With size / 20 first it would be 18.
    const QPixmap glyph = SymbolIcon::pixmap(icon, size * 9 / 20, fills ? QColor(Qt::white) : colour, dpr);
    // Converts the glyph's device pixels back to logical ones; without this it would sit off
    // centre on a scaled screen.
    const QSizeF s = QSizeF(glyph.size()) / glyph.devicePixelRatio();
    p.drawPixmap(QPointF((size - s.width()) / 2, (size - s.height()) / 2), glyph);
  }
  return pixmap;
}

// True at the first pixel that is not fully transparent. A null pixmap has no rows to scan and
// gives false.
bool drawsSomething(const QPixmap& pixmap) {
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  return false;
}

QLabel* sectionLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(12);
  font.setWeight(QFont::Medium);
  label->setFont(font);
  return label;
}

}  // namespace

// The chosen look lives in m_colour, m_iconName and the fill check box. The swatches, cells and
// preview only display it: each choice updates that state and calls refreshLook(), which redraws
// them all.
CreateFolderDialog::CreateFolderDialog(OnSave onSave, const QString& heading)
    : SnippetSheetWindow(QStringLiteral("createFolderDialog"), heading, QSize(kWidth, kHeight)),
      m_onSave(std::move(onSave)) {
  auto* form = new QVBoxLayout;
  form->setSpacing(8);
  // The preview of the folder's icon as its chips and rows will show it.
  m_preview = new QLabel(this);
  m_preview->setObjectName(QStringLiteral("folderPreview"));
  m_preview->setFixedSize(44, 44);
  m_preview->setAccessibleName(tr("Preview"));
  auto* top = new QHBoxLayout;
  top->addWidget(m_preview);
  m_name = new QLineEdit(this);
  m_name->setAccessibleName(LocalizedStrings::localized(QStringLiteral("snippets.folder.name")));
  m_name->setPlaceholderText(LocalizedStrings::localized(QStringLiteral("snippets.placeholder.name")));
  auto* nameColumn = new QVBoxLayout;
  nameColumn->setSpacing(4);
  nameColumn->addWidget(sectionLabel(LocalizedStrings::localized(QStringLiteral("snippets.folder.name")), this));
  nameColumn->addWidget(m_name);
  top->addLayout(nameColumn, 1);
  form->addLayout(top);

  // The colour: eight swatches, and how the colour is applied.
  auto* colourHeader = new QHBoxLayout;
  colourHeader->addWidget(sectionLabel(LocalizedStrings::localized(QStringLiteral("snippets.folder.colour")), this));
  colourHeader->addStretch(1);
  m_fillsCircle = new QCheckBox(LocalizedStrings::localized(QStringLiteral("snippets.folder.fillscircle")), this);
  m_fillsCircle->setObjectName(QStringLiteral("folderFillsCircle"));
  m_fillsCircle->setAccessibleName(LocalizedStrings::localized(QStringLiteral("snippets.folder.fillscircle")));
  // Checked before the signal is connected, because refreshLook() uses the emoji field, which does
  // not exist yet at this point.
  m_fillsCircle->setChecked(true);
  connect(m_fillsCircle, &QCheckBox::toggled, this, [this] { refreshLook(); });
  colourHeader->addWidget(m_fillsCircle);
  form->addLayout(colourHeader);
  auto* swatches = new QHBoxLayout;
  swatches->setSpacing(8);
  for (const QString& hex : colourOptions()) {
    auto* swatch = new QToolButton(this);
    swatch->setObjectName(QStringLiteral("colourSwatch"));
    swatch->setProperty("colour", hex);
    swatch->setCheckable(true);
    swatch->setAutoRaise(true);
    swatch->setFixedSize(36, 36);
    swatch->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    swatch->setIconSize(QSize(30, 30));
    swatch->setAccessibleName(colourName(hex));
    swatch->setToolTip(colourName(hex));
    // No button group keeps the swatches exclusive. A click toggles the button by itself, even off
    // when it was the chosen one; refreshLook() then sets every check mark from m_colour again.
    connect(swatch, &QToolButton::clicked, this, [this, hex] { chooseColour(hex); });
    swatches->addWidget(swatch);
    m_swatches << swatch;
  }
  swatches->addStretch(1);
  form->addLayout(swatches);

  // The icon: a symbol of the grid, or any one character typed or pasted (an emoji).
  auto* iconHeader = new QHBoxLayout;
  iconHeader->addWidget(sectionLabel(LocalizedStrings::localized(QStringLiteral("snippets.folder.icon")), this));
  iconHeader->addStretch(1);
  m_emoji = new QLineEdit(this);
  m_emoji->setObjectName(QStringLiteral("folderEmoji"));
  m_emoji->setAccessibleName(LocalizedStrings::localized(QStringLiteral("snippets.folder.emoji")));
  m_emoji->setToolTip(LocalizedStrings::localized(QStringLiteral("snippets.folder.emoji")));
  m_emoji->setPlaceholderText(QStringLiteral("\U0001F600"));
  m_emoji->setAlignment(Qt::AlignCenter);
  m_emoji->setFixedWidth(52);
  // textEdited reports only the user's typing, so the setText() calls in chooseIcon() and
  // presentEdit() do not come back here.
  connect(m_emoji, &QLineEdit::textEdited, this, [this](const QString& text) {
    // Emptying the field keeps the icon chosen so far.
    if (text.isEmpty()) return;
    // The last character typed, whole (a flag or a skin tone stays one).
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // Steps back one grapheme from the end. For a smiley (2 UTF-16 units) followed by a flag (4
    // units) the boundary found is 2, so mid(2) is the whole flag. The finder returns -1 when
    // there is no boundary, hence the lower limit of 0 below; a lone space is trimmed away and
    // ignored.
    finder.toEnd();
    const qsizetype start = finder.toPreviousBoundary();
    const QString character = text.mid(std::max<qsizetype>(start, 0)).trimmed();
    if (!character.isEmpty()) chooseIcon(character);
  });
  iconHeader->addWidget(sectionLabel(LocalizedStrings::localized(QStringLiteral("snippets.folder.emoji")), this));
  iconHeader->addWidget(m_emoji);
  form->addLayout(iconHeader);
  auto* gridHolder = new QWidget(this);
  auto* grid = new QGridLayout(gridHolder);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(6);
  // Counts only the cells that are added, so a skipped icon leaves no gap.
  int index = 0;
  for (const QString& symbol : SnippetRecords::builtInIconNames()) {
    // Only icons this desktop can draw (an icon theme without one would leave a blank cell).
    if (!drawsSomething(SymbolIcon::pixmap(symbol, 14, Qt::black))) continue;
    auto* cell = new QToolButton(gridHolder);
    cell->setObjectName(QStringLiteral("iconCell"));
    cell->setProperty("symbol", symbol);
    cell->setCheckable(true);
    cell->setAutoRaise(true);
    cell->setFixedSize(32, 32);
    cell->setAccessibleName(symbol);
    cell->setToolTip(symbol);
    connect(cell, &QToolButton::clicked, this, [this, symbol] { chooseIcon(symbol); });
    // Eight cells to a row: the tenth icon shown has index 9 and lands in row 1, column 1.
    grid->addWidget(cell, index / 8, index % 8);
    m_cells << cell;
    ++index;
  }
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("folderIconGrid"));
  scroll->setWidget(gridHolder);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Equal limits fix the height. Three rows need 3 * 32 + 2 * 6 = 108 pixels and fit; further rows
  // are reached by scrolling.
  scroll->setMaximumHeight(120);
  scroll->setMinimumHeight(120);
  form->addWidget(scroll);
  addForm(form, m_name, false);
  // Comes last because it touches the preview, the swatches, the cells and the emoji field.
  refreshLook();
}

void CreateFolderDialog::chooseColour(const QString& hex) {
  m_colour = hex;
  refreshLook();
}

// Keeps the field and the grid in step: an emoji is shown in the field, while a symbol from the
// grid clears it.
void CreateFolderDialog::chooseIcon(const QString& icon) {
  m_iconName = icon;
  m_emoji->setText(SnippetRecords::isEmojiIcon(icon) ? icon : QString());
  refreshLook();
}

// Redraws everything from the current choice and stores nothing, so it can be called at any time
// once the constructor has made the widgets. The neutral colour is the window's text colour, which
// suits dark and light appearance alike.
void CreateFolderDialog::refreshLook() {
  const QColor colour = hexColour(m_colour);
  const QColor faint = palette().color(QPalette::WindowText);
  const bool fills = m_fillsCircle->isChecked();
  const qreal dpr = devicePixelRatioF();
  m_preview->setPixmap(folderBadge(m_iconName, colour, fills, 44, faint, dpr));
  // The picture is described for screen readers by the icon it shows.
  m_preview->setAccessibleDescription(m_iconName);
  for (QToolButton* swatch : m_swatches) {
    const QString hex = swatch->property("colour").toString();
    // Ignores case, as colourName() does. A colour that is none of the swatches leaves them all
    // unchecked.
    const bool chosen = hex.compare(m_colour, Qt::CaseInsensitive) == 0;
    swatch->setChecked(chosen);
    QPixmap face(QSize(30, 30) * dpr);
    face.setDevicePixelRatio(dpr);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(chosen ? QPen(Qt::white, 2) : QPen(Qt::NoPen));
    p.setBrush(hexColour(hex));
    // Inset by 1 on each side: the ring's pen is 2 wide and centred on the edge, so it reaches
    // exactly from 0 to 30 and is not cut off.
    p.drawEllipse(QRectF(1, 1, 28, 28));
    if (chosen) {
      const QPixmap check = SymbolIcon::pixmap(QStringLiteral("checkmark"), 14, Qt::white, dpr);
      const QSizeF s = QSizeF(check.size()) / check.devicePixelRatio();
      p.drawPixmap(QPointF((30 - s.width()) / 2, (30 - s.height()) / 2), check);
    }
    // The painter must let go of the pixmap before it is copied into the icon.
    p.end();
    swatch->setIcon(QIcon(face));
  }
  for (QToolButton* cell : m_cells) {
    const QString symbol = cell->property("symbol").toString();
    const bool chosen = symbol == m_iconName;
    cell->setChecked(chosen);
    cell->setIcon(QIcon(SymbolIcon::pixmap(symbol, 14, chosen ? QColor(Qt::white) : faint, dpr)));
    QColor fill = chosen ? colour : faint;
    if (!chosen) fill.setAlphaF(0.08);
    // The colour is written with its alpha, as #AARRGGBB; a plain #RRGGBB would lose the
    // transparency. White at 0.08 becomes #14ffffff.
    cell->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 6px; background: %1; }")
                            .arg(fill.name(QColor::HexArgb)));
  }
  // The field is filled with the folder's colour while an emoji is the icon, the same sign of
  // being chosen that a grid cell gets.
  QColor emojiFill = SnippetRecords::isEmojiIcon(m_iconName) ? colour : faint;
  if (!SnippetRecords::isEmojiIcon(m_iconName)) emojiFill.setAlphaF(0.1);
  m_emoji->setStyleSheet(QStringLiteral("QLineEdit { border-radius: 8px; background: %1; font-size: 18px; }")
                             .arg(emojiFill.name(QColor::HexArgb)));
}

// Null when the colour is not one of the swatches.
QToolButton* CreateFolderDialog::colourSwatch(const QString& hex) const {
  for (QToolButton* swatch : m_swatches)
    if (swatch->property("colour").toString().compare(hex, Qt::CaseInsensitive) == 0) return swatch;
  return nullptr;
}

// Null for an unknown symbol, and also for a built-in one that was left out of the grid because it
// draws nothing.
QToolButton* CreateFolderDialog::iconCell(const QString& symbol) const {
  for (QToolButton* cell : m_cells)
    if (cell->property("symbol").toString() == symbol) return cell;
  return nullptr;
}

CreateFolderDialog* CreateFolderDialog::present(OnSave onSave, QWidget* near) {
  return openWindow(g_folderDialog, new CreateFolderDialog(std::move(onSave)), near);
}

CreateFolderDialog* CreateFolderDialog::current() { return g_folderDialog.data(); }

// Builds the creation window and overwrites its state with the folder's. It uses the same slot, so
// a folder window that is already open is closed.
CreateFolderDialog* CreateFolderDialog::presentEdit(const SnippetFolder& folder, OnSave onSave,
                                                    QWidget* near) {
  auto* dialog = new CreateFolderDialog(std::move(onSave), LocalizedStrings::localized(QStringLiteral("snippets.folder.edit.title")));
  dialog->setObjectName(QStringLiteral("editFolderDialog"));
  // Also enables Save, through the field's textChanged signal.
  dialog->m_name->setText(folder.name);
  // A colour of its own (another device, an earlier release) is kept until a swatch is chosen.
  dialog->m_colour = folder.color;
  dialog->m_iconName = folder.icon.isEmpty() ? QStringLiteral("folder") : folder.icon;
  if (SnippetRecords::isEmojiIcon(dialog->m_iconName)) dialog->m_emoji->setText(dialog->m_iconName);
  // This may emit toggled and so redraw at once, which is why the colour and icon are set before
  // it. The signal does not fire when the box is already checked, so refreshLook() is still called
  // below.
  dialog->m_fillsCircle->setChecked(folder.colorFillsCircle);
  dialog->refreshLook();
  return openWindow(g_folderDialog, dialog, near);
}

// The name is trimmed here, unlike a snippet's title. The colour goes out as the stored text, not
// as the fallback that hexColour() may have drawn for it.
SnippetLibrary::Result CreateFolderDialog::commit() {
  if (!m_onSave)
    return SnippetLibrary::Result::failure(LocalizedStrings::localized(QStringLiteral("snippets.dialog.folders.cannotsave")));
  return m_onSave(m_name->text().trimmed(), m_colour,
                  m_iconName.isEmpty() ? QStringLiteral("folder") : m_iconName,
                  m_fillsCircle->isChecked());
}

QString CreateFolderDialog::failurePrefix() const {
  return LocalizedStrings::localized(QStringLiteral("snippets.dialog.folder.notsaved"));
}

// ---- the requests ----

SnippetSheets::SnippetSheets(SnippetLibrary* library, QWidget* anchor)
    : QObject(anchor), m_library(library), m_anchor(anchor) {}

// The window gets the folders as they are now; folders added while it is open do not appear in it.
void SnippetSheets::requestSnippetCreation() {
  QPointer<SnippetSheets> self(this);
  QPointer<SnippetLibrary> library = m_library;
  // The window may outlive this view (the history window closes); then it saves straight to
  // the library with the same rules.
  CreateSnippetDialog::present(
      library ? library->folders() : QList<SnippetFolder>{}, m_selectedFolderId,
      [self, library](const QString& title, const std::optional<QString>& content,
                      const std::optional<QByteArray>& rtfData,
                      const std::optional<QString>& keyword,
                      const std::optional<QUuid>& folderId) {
        SnippetSheets fallback(library, nullptr);
        SnippetSheets& sheets = self ? *self : fallback;
        return sheets.createSnippet(title, content, rtfData, keyword, folderId);
      },
      m_anchor);
}

void SnippetSheets::requestSnippetEdit(const Snippet& snippet) {
  QPointer<SnippetSheets> self(this);
  QPointer<SnippetLibrary> library = m_library;
  EditSnippetDialog::present(
      snippet, library ? library->folders() : QList<SnippetFolder>{},
      [self, library](const Snippet& edited) {
        // Same arrangement as for creation: the save works whether or not this object still
        // exists.
        SnippetSheets fallback(library, nullptr);
        SnippetSheets& sheets = self ? *self : fallback;
        return sheets.updateSnippet(edited);
      },
      m_anchor);
}

void SnippetSheets::requestSnippetFolderCreation() {
  // Both pointers are guarded because the callback runs when the user saves, which can be long
  // after this method has returned.
  QPointer<SnippetSheets> self(this);
  QPointer<SnippetLibrary> library = m_library;
  CreateFolderDialog::present(
      [self, library](const QString& name, const QString& color, const QString& icon,
                      bool fillsCircle) {
        SnippetSheets fallback(library, nullptr);
        SnippetSheets& sheets = self ? *self : fallback;
        return sheets.createFolder(name, color, icon, fillsCircle);
      },
      m_anchor);
}

void SnippetSheets::requestFolderEdit(const SnippetFolder& folder) {
  QPointer<SnippetLibrary> library = m_library;
  CreateFolderDialog::presentEdit(
      folder,
      [library, folder](const QString& name, const QString& color, const QString& icon,
                        bool fillsCircle) {
        if (!library)
          return SnippetLibrary::Result::failure(
              LocalizedStrings::localized(QStringLiteral("snippets.library.unavailable")));
        // Changes a copy of the folder as it was when the window opened, so the id, sort order,
        // creation time and expanded state are passed on unchanged.
        SnippetFolder changed = folder;
        changed.name = name;
        changed.color = color;
        changed.icon = icon;
        changed.colorFillsCircle = fillsCircle;
        return library->updateFolder(changed);
      },
      m_anchor);
}

// Builds the record from the title and adds the rest; `keyword` is stored as the snippet's hotkey.
// The library's result is returned untouched, so its error text reaches the window through save().
// The log gets an id only, not the title or content.
SnippetLibrary::Result SnippetSheets::createSnippet(const QString& title,
                                                    const std::optional<QString>& content,
                                                    const std::optional<QByteArray>& rtfData,
                                                    const std::optional<QString>& keyword,
                                                    const std::optional<QUuid>& folderId) {
  if (!m_library)
    return SnippetLibrary::Result::failure(LocalizedStrings::localized(QStringLiteral("snippets.library.unavailable")));
  Snippet snippet = SnippetRecords::makeSnippet(title);
  snippet.content = content;
  snippet.rtfData = rtfData;
  snippet.hotkey = keyword;
  snippet.folderId = folderId;
  const SnippetLibrary::Result result = m_library->createSnippet(snippet);
  if (result.ok)
    DebugLog::debug(DebugConfig::LogType::clipboard,
                    [&] { return QStringLiteral("[SnippetManager] Created snippet: ") + DebugLog::idText(snippet.id); });
  return result;
}

SnippetLibrary::Result SnippetSheets::createFolder(const QString& name, const QString& color,
                                                   const QString& icon, bool colorFillsCircle) {
  if (!m_library)
    return SnippetLibrary::Result::failure(LocalizedStrings::localized(QStringLiteral("snippets.library.unavailable")));
  SnippetFolder folder;
  // Places the new folder after the existing ones: with three folders numbered 0 to 2 it gets 3.
  folder.sortOrder = int(m_library->folders().size());
  folder.id = QUuid::createUuid();
  folder.name = name;
  folder.color = color;
  folder.icon = icon;
  folder.colorFillsCircle = colorFillsCircle;
  folder.createdAt = Clock::shared().now();
  folder.isExpanded = true;
  const SnippetLibrary::Result result = m_library->createFolder(folder);
  if (result.ok)
    DebugLog::debug(DebugConfig::LogType::store,
                    [&] { return QStringLiteral("[SnippetManager] Created folder: ") + DebugLog::idText(folder.id); });
  return result;
}

// Logs failures only, whereas the two create methods log successes. The caller still gets the
// result and has to show the error itself.
SnippetLibrary::Result SnippetSheets::updateSnippet(const Snippet& edited) {
  if (!m_library)
    return SnippetLibrary::Result::failure(LocalizedStrings::localized(QStringLiteral("snippets.library.unavailable")));
  const SnippetLibrary::Result result = m_library->updateSnippet(edited);
  if (!result.ok)
    DebugLog::debug(DebugConfig::LogType::store, [&] {
      return QStringLiteral("[SnippetManager] Error updating snippet: ") + result.error;
    });
  return result;
}

// For changes made without a sheet, which have no error line to use: true when stored, else a
// message box tells the user and false is returned.
bool updateSnippetOrSay(SnippetLibrary& library, const Snippet& changed, QWidget* parent) {
  const SnippetLibrary::Result result = library.updateSnippet(changed);
  if (result.ok) return true;
  auto* box = new QMessageBox(QMessageBox::Warning,
                              LocalizedStrings::localized(QStringLiteral("snippets.dialog.notsaved")),
                              result.error.isEmpty()
                                  ? LocalizedStrings::localized(QStringLiteral("snippets.dialog.notsaved"))
                                  : result.error,
                              QMessageBox::Ok, parent ? parent->window() : nullptr);
  box->setObjectName(QStringLiteral("snippetNotSavedMessage"));
  // The error may contain characters that would otherwise be read as markup.
  box->setTextFormat(Qt::PlainText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // open() does not wait, so false is returned while the message is still on screen. The box
  // therefore has to be on the heap and delete itself when closed.
  box->open();
  return false;
}
