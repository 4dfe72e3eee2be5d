// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Snippets/SnippetSheets.h"

#include <QCheckBox>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <utility>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "Base/Clock.h"
#include "Base/LocalizedStrings.h"
#include "Diagnostics/DebugLog.h"
#include "Snippets/SnippetRecords.h"
#include "Ui/Snippets/SnippetContentEditor.h"

namespace {

QPointer<CreateSnippetDialog> g_snippetDialog;
QPointer<EditSnippetDialog> g_editDialog;
QPointer<CreateFolderDialog> g_folderDialog;

constexpr Qt::WindowFlags kSheetFlags =
    Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;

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
  if (slot) slot->close();
  slot = dialog;
  placeCentred(dialog, near);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  return dialog;
}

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
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(objectName);
  setWindowTitle(heading);
  setAccessibleName(heading);
  setFixedSize(size);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  column->addWidget(makeHeading(heading, this));
}

void SnippetSheetWindow::addForm(QLayout* form, QLineEdit* required, bool stretchForm) {
  auto* column = static_cast<QVBoxLayout*>(layout());
  column->addLayout(form, stretchForm ? 1 : 0);
  if (!stretchForm) column->addStretch(1);
  m_error = new QLabel(this);
  m_error->setObjectName(QStringLiteral("sheetError"));
  m_error->setWordWrap(true);
  m_error->setStyleSheet(QStringLiteral("color: #d0342c;"));
  m_error->setAccessibleName(LocalizedStrings::localized(QStringLiteral("snippets.dialog.error")));
  m_error->hide();
  column->addWidget(m_error);
  auto* row = new QHBoxLayout;
  row->addStretch();
  m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
  m_cancel->setAccessibleName(QStringLiteral("Cancel"));
  m_save = new QPushButton(QStringLiteral("Save"), this);
  m_save->setAccessibleName(QStringLiteral("Save"));
  m_save->setDefault(true);
  row->addWidget(m_cancel);
  row->addWidget(m_save);
  column->addLayout(row);
  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_save, &QPushButton::clicked, this, [this] { save(); });
  m_required = required;
  connect(required, &QLineEdit::textChanged, this, [this] { refreshSaveButton(); });
  refreshSaveButton();
  required->setFocus(Qt::OtherFocusReason);
}

void SnippetSheetWindow::refreshSaveButton() {
  m_save->setEnabled(!m_required->text().trimmed().isEmpty());
}

bool SnippetSheetWindow::save() {
  if (!m_save->isEnabled()) return false;
  const SnippetLibrary::Result result = commit();
  if (!result.ok) {
    const QString reason = result.error.isEmpty() ? LocalizedStrings::localized(QStringLiteral("snippets.dialog.notsaved"))
                                                  : result.error;
    m_error->setText(failurePrefix() + reason);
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
  m_folder->addItem(LocalizedStrings::localized(QStringLiteral("snippets.dialog.nofolder")));
  QList<SnippetFolder> sorted = folders;
  SnippetLibrary::sortFoldersBySortOrder(sorted);
  for (const SnippetFolder& folder : sorted) {
    m_folder->addItem(folder.name, folder.id);
    if (initialFolderId && folder.id == *initialFolderId)
      m_folder->setCurrentIndex(m_folder->count() - 1);
  }
  m_contentEditor = new SnippetContentEditor(this);
  m_content = m_contentEditor->editor();
  // The header row: the folder, then the formatting buttons.
  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  header->addWidget(m_folder);
  header->addStretch(1);
  header->addWidget(m_contentEditor->toolbar());
  header->addStretch(1);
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
  addForm(form, m_title, true);
  // Tab goes down the form: folder, name, content, then the buttons.
  setTabOrder(m_folder, m_title);
  setTabOrder(m_title, m_content);
  setTabOrder(m_content, cancelButton());
  setTabOrder(cancelButton(), saveButton());
}

CreateSnippetDialog* CreateSnippetDialog::present(const QList<SnippetFolder>& folders,
                                                  const std::optional<QUuid>& initialFolderId,
                                                  OnSave onSave, QWidget* near) {
  auto* dialog = new CreateSnippetDialog(QStringLiteral("createSnippetDialog"),
                                         LocalizedStrings::localized(QStringLiteral("snippets.dialog.new.title")), folders, initialFolderId);
  dialog->m_onSave = std::move(onSave);
  return openWindow(g_snippetDialog, dialog, near);
}

CreateSnippetDialog* CreateSnippetDialog::current() { return g_snippetDialog.data(); }

std::optional<QUuid> CreateSnippetDialog::chosenFolderId() const {
  const QVariant id = m_folder->currentData();
  if (!id.isValid()) return std::nullopt;
  return id.toUuid();
}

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

EditSnippetDialog::EditSnippetDialog(const Snippet& snippet, const QList<SnippetFolder>& folders,
                                     OnSave onSave)
    : CreateSnippetDialog(QStringLiteral("editSnippetDialog"), LocalizedStrings::localized(QStringLiteral("snippets.dialog.edit.title")),
                          folders, snippet.folderId),
      m_snippet(snippet),
      m_onEdit(std::move(onSave)) {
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

SnippetLibrary::Result EditSnippetDialog::commit() {
  if (!m_onEdit)
    return SnippetLibrary::Result::failure(LocalizedStrings::localized(QStringLiteral("snippets.dialog.cannotsave")));
  return m_onEdit(editedSnippet());
}

QString EditSnippetDialog::failurePrefix() const {
  return LocalizedStrings::localized(QStringLiteral("snippets.dialog.changes.notsaved"));
}

// ---- the folder window ----

CreateFolderDialog::CreateFolderDialog(OnSave onSave, const QString& heading)
    : SnippetSheetWindow(QStringLiteral("createFolderDialog"), heading, QSize(kWidth, kHeight)),
      m_onSave(std::move(onSave)) {
  auto* form = new QFormLayout;
  m_name = new QLineEdit(this);
  m_name->setAccessibleName(LocalizedStrings::localized(QStringLiteral("snippets.folder.name")));
  m_name->setPlaceholderText(LocalizedStrings::localized(QStringLiteral("snippets.placeholder.name")));
  m_color = new QComboBox(this);
  m_color->setAccessibleName(LocalizedStrings::localized(QStringLiteral("snippets.folder.colour")));
  const std::pair<const char*, const char*> colors[] = {
      {"Blue", "#007AFF"},   {"Purple", "#AF52DE"}, {"Pink", "#FF2D55"}, {"Red", "#FF3B30"},
      {"Orange", "#FF9500"}, {"Yellow", "#FFCC00"}, {"Green", "#34C759"}, {"Grey", "#8E8E93"}};
  for (const auto& [name, hex] : colors) {
    QPixmap swatch(12, 12);
    swatch.fill(QColor(QString::fromLatin1(hex)));
    m_color->addItem(QIcon(swatch), QString::fromLatin1(name), QString::fromLatin1(hex));
  }
  m_icon = new QLineEdit(QStringLiteral("folder"), this);
  m_icon->setAccessibleName(LocalizedStrings::localized(QStringLiteral("snippets.folder.icon")));
  m_fillsCircle = new QCheckBox(LocalizedStrings::localized(QStringLiteral("snippets.folder.fillscircle")), this);
  m_fillsCircle->setAccessibleName(LocalizedStrings::localized(QStringLiteral("snippets.folder.fillscircle")));
  form->addRow(LocalizedStrings::localized(QStringLiteral("snippets.folder.name")), m_name);
  form->addRow(LocalizedStrings::localized(QStringLiteral("snippets.folder.colour")), m_color);
  form->addRow(LocalizedStrings::localized(QStringLiteral("snippets.folder.icon")), m_icon);
  form->addRow(QString(), m_fillsCircle);
  addForm(form, m_name, false);
}

CreateFolderDialog* CreateFolderDialog::present(OnSave onSave, QWidget* near) {
  return openWindow(g_folderDialog, new CreateFolderDialog(std::move(onSave)), near);
}

CreateFolderDialog* CreateFolderDialog::current() { return g_folderDialog.data(); }

CreateFolderDialog* CreateFolderDialog::presentEdit(const SnippetFolder& folder, OnSave onSave,
                                                    QWidget* near) {
  auto* dialog = new CreateFolderDialog(std::move(onSave), LocalizedStrings::localized(QStringLiteral("snippets.folder.edit.title")));
  dialog->setObjectName(QStringLiteral("editFolderDialog"));
  dialog->m_name->setText(folder.name);
  int colour = dialog->m_color->findData(folder.color.toUpper());
  if (colour < 0) {
    // A colour of its own (another device, an earlier release) is kept as it is.
    QPixmap swatch(12, 12);
    swatch.fill(QColor(folder.color));
    dialog->m_color->addItem(QIcon(swatch), folder.color, folder.color);
    colour = dialog->m_color->count() - 1;
  }
  dialog->m_color->setCurrentIndex(colour);
  dialog->m_icon->setText(folder.icon);
  dialog->m_fillsCircle->setChecked(folder.colorFillsCircle);
  return openWindow(g_folderDialog, dialog, near);
}

SnippetLibrary::Result CreateFolderDialog::commit() {
  if (!m_onSave)
    return SnippetLibrary::Result::failure(LocalizedStrings::localized(QStringLiteral("snippets.dialog.folders.cannotsave")));
  const QString icon = m_icon->text().trimmed();
  return m_onSave(m_name->text().trimmed(), m_color->currentData().toString(),
                  icon.isEmpty() ? QStringLiteral("folder") : icon, m_fillsCircle->isChecked());
}

QString CreateFolderDialog::failurePrefix() const {
  return LocalizedStrings::localized(QStringLiteral("snippets.dialog.folder.notsaved"));
}

// ---- the requests ----

SnippetSheets::SnippetSheets(SnippetLibrary* library, QWidget* anchor)
    : QObject(anchor), m_library(library), m_anchor(anchor) {}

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
        SnippetSheets fallback(library, nullptr);
        SnippetSheets& sheets = self ? *self : fallback;
        return sheets.updateSnippet(edited);
      },
      m_anchor);
}

void SnippetSheets::requestSnippetFolderCreation() {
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
        SnippetFolder changed = folder;
        changed.name = name;
        changed.color = color;
        changed.icon = icon;
        changed.colorFillsCircle = fillsCircle;
        return library->updateFolder(changed);
      },
      m_anchor);
}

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
                    [&] { return QStringLiteral("[SnippetManager] Created snippet: ") + title; });
  return result;
}

SnippetLibrary::Result SnippetSheets::createFolder(const QString& name, const QString& color,
                                                   const QString& icon, bool colorFillsCircle) {
  if (!m_library)
    return SnippetLibrary::Result::failure(LocalizedStrings::localized(QStringLiteral("snippets.library.unavailable")));
  SnippetFolder folder;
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
    DebugLog::debug(DebugConfig::LogType::coreData,
                    [&] { return QStringLiteral("[SnippetManager] Created folder: ") + name; });
  return result;
}

SnippetLibrary::Result SnippetSheets::updateSnippet(const Snippet& edited) {
  if (!m_library)
    return SnippetLibrary::Result::failure(LocalizedStrings::localized(QStringLiteral("snippets.library.unavailable")));
  const SnippetLibrary::Result result = m_library->updateSnippet(edited);
  if (!result.ok)
    DebugLog::debug(DebugConfig::LogType::coreData, [&] {
      return QStringLiteral("[SnippetManager] Error updating snippet: ") + result.error;
    });
  return result;
}
