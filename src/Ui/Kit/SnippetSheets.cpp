#include "Ui/Kit/SnippetSheets.h"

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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "Base/Clock.h"
#include "Diagnostics/DebugLog.h"

namespace {

QPointer<CreateSnippetDialog> g_snippetDialog;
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

void openWindow(QDialog* dialog, QWidget* near) {
  placeCentred(dialog, near);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

QLabel* makeErrorLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("sheetError"));
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: #d0342c;"));
  label->setAccessibleName(QStringLiteral("Error"));
  label->hide();
  return label;
}

void showError(QLabel* label, const QString& error) {
  label->setText(error.isEmpty() ? QStringLiteral("It could not be saved.") : error);
  label->setAccessibleDescription(label->text());
  label->show();
}

QHBoxLayout* makeButtons(QDialog* dialog, QPushButton*& cancel, QPushButton*& save) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
  cancel->setAccessibleName(QStringLiteral("Cancel"));
  save = new QPushButton(QStringLiteral("Save"), dialog);
  save->setAccessibleName(QStringLiteral("Save"));
  save->setDefault(true);
  row->addWidget(cancel);
  row->addWidget(save);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  return row;
}

QLabel* makeHeading(const QString& text, QWidget* parent) {
  auto* heading = new QLabel(text, parent);
  QFont font = heading->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.2);
  heading->setFont(font);
  return heading;
}

std::optional<QString> nonEmpty(const QString& text) {
  if (text.trimmed().isEmpty()) return std::nullopt;
  return text;
}

}  // namespace

// ---- the snippet window ----

CreateSnippetDialog::CreateSnippetDialog(const QList<SnippetFolder>& folders,
                                         const std::optional<QUuid>& initialFolderId,
                                         OnSave onSave)
    : QDialog(nullptr, kSheetFlags), m_onSave(std::move(onSave)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("createSnippetDialog"));
  setWindowTitle(QStringLiteral("New Snippet"));
  setAccessibleName(QStringLiteral("New Snippet"));
  setFixedSize(kWidth, kHeight);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  column->addWidget(makeHeading(QStringLiteral("New Snippet"), this));
  auto* form = new QFormLayout;
  m_title = new QLineEdit(this);
  m_title->setAccessibleName(QStringLiteral("Title"));
  m_title->setPlaceholderText(QStringLiteral("Snippet name"));
  m_content = new QPlainTextEdit(this);
  m_content->setAccessibleName(QStringLiteral("Content"));
  m_content->setTabChangesFocus(true);
  m_keyword = new QLineEdit(this);
  m_keyword->setAccessibleName(QStringLiteral("Keyword"));
  m_keyword->setPlaceholderText(QStringLiteral("Optional"));
  m_folder = new QComboBox(this);
  m_folder->setAccessibleName(QStringLiteral("Folder"));
  m_folder->addItem(QStringLiteral("No Folder"));
  QList<SnippetFolder> sorted = folders;
  SnippetLibrary::sortFoldersBySortOrder(sorted);
  for (const SnippetFolder& folder : sorted) {
    m_folder->addItem(folder.name, folder.id);
    if (initialFolderId && folder.id == *initialFolderId)
      m_folder->setCurrentIndex(m_folder->count() - 1);
  }
  form->addRow(QStringLiteral("Title"), m_title);
  form->addRow(QStringLiteral("Content"), m_content);
  form->addRow(QStringLiteral("Keyword"), m_keyword);
  form->addRow(QStringLiteral("Folder"), m_folder);
  column->addLayout(form, 1);
  m_error = makeErrorLabel(this);
  column->addWidget(m_error);
  column->addLayout(makeButtons(this, m_cancel, m_save));
  connect(m_save, &QPushButton::clicked, this, [this] { save(); });
  connect(m_title, &QLineEdit::textChanged, this, [this] { refreshSaveButton(); });
  refreshSaveButton();
  m_title->setFocus(Qt::OtherFocusReason);
}

CreateSnippetDialog* CreateSnippetDialog::present(const QList<SnippetFolder>& folders,
                                               const std::optional<QUuid>& initialFolderId,
                                               OnSave onSave, QWidget* near) {
  if (g_snippetDialog) g_snippetDialog->close();
  auto* dialog = new CreateSnippetDialog(folders, initialFolderId, std::move(onSave));
  g_snippetDialog = dialog;
  openWindow(dialog, near);
  return dialog;
}

CreateSnippetDialog* CreateSnippetDialog::current() { return g_snippetDialog.data(); }

std::optional<QUuid> CreateSnippetDialog::chosenFolderId() const {
  const QVariant id = m_folder->currentData();
  if (!id.isValid()) return std::nullopt;
  return id.toUuid();
}

void CreateSnippetDialog::refreshSaveButton() {
  m_save->setEnabled(!m_title->text().trimmed().isEmpty());
}

bool CreateSnippetDialog::save() {
  if (!m_save->isEnabled()) return false;
  const QString content = m_content->toPlainText();
  const SnippetLibrary::Result result =
      m_onSave ? m_onSave(m_title->text().trimmed(), content, std::nullopt,
                          nonEmpty(m_keyword->text().trimmed()), chosenFolderId())
               : SnippetLibrary::Result::failure(QStringLiteral("Snippets cannot be saved here."));
  if (!result.ok) {
    showError(m_error, QStringLiteral("The snippet was not saved: ") + result.error);
    return false;
  }
  accept();
  return true;
}

// ---- the folder window ----

CreateFolderDialog::CreateFolderDialog(OnSave onSave)
    : QDialog(nullptr, kSheetFlags), m_onSave(std::move(onSave)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("createFolderDialog"));
  setWindowTitle(QStringLiteral("New Folder"));
  setAccessibleName(QStringLiteral("New Folder"));
  setFixedSize(kWidth, kHeight);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  column->addWidget(makeHeading(QStringLiteral("New Folder"), this));
  auto* form = new QFormLayout;
  m_name = new QLineEdit(this);
  m_name->setAccessibleName(QStringLiteral("Name"));
  m_name->setPlaceholderText(QStringLiteral("Folder name"));
  m_color = new QComboBox(this);
  m_color->setAccessibleName(QStringLiteral("Colour"));
  const std::pair<const char*, const char*> colors[] = {
      {"Blue", "#007AFF"},   {"Purple", "#AF52DE"}, {"Pink", "#FF2D55"}, {"Red", "#FF3B30"},
      {"Orange", "#FF9500"}, {"Yellow", "#FFCC00"}, {"Green", "#34C759"}, {"Grey", "#8E8E93"}};
  for (const auto& [name, hex] : colors) {
    QPixmap swatch(12, 12);
    swatch.fill(QColor(QString::fromLatin1(hex)));
    m_color->addItem(QIcon(swatch), QString::fromLatin1(name), QString::fromLatin1(hex));
  }
  m_icon = new QLineEdit(QStringLiteral("folder"), this);
  m_icon->setAccessibleName(QStringLiteral("Icon"));
  m_fillsCircle = new QCheckBox(QStringLiteral("Fill the circle with the colour"), this);
  m_fillsCircle->setAccessibleName(QStringLiteral("Fill the circle with the colour"));
  form->addRow(QStringLiteral("Name"), m_name);
  form->addRow(QStringLiteral("Colour"), m_color);
  form->addRow(QStringLiteral("Icon"), m_icon);
  form->addRow(QString(), m_fillsCircle);
  column->addLayout(form);
  column->addStretch(1);
  m_error = makeErrorLabel(this);
  column->addWidget(m_error);
  column->addLayout(makeButtons(this, m_cancel, m_save));
  connect(m_save, &QPushButton::clicked, this, [this] { save(); });
  connect(m_name, &QLineEdit::textChanged, this, [this] { refreshSaveButton(); });
  refreshSaveButton();
  m_name->setFocus(Qt::OtherFocusReason);
}

CreateFolderDialog* CreateFolderDialog::present(OnSave onSave, QWidget* near) {
  if (g_folderDialog) g_folderDialog->close();
  auto* dialog = new CreateFolderDialog(std::move(onSave));
  g_folderDialog = dialog;
  openWindow(dialog, near);
  return dialog;
}

CreateFolderDialog* CreateFolderDialog::current() { return g_folderDialog.data(); }

void CreateFolderDialog::refreshSaveButton() {
  m_save->setEnabled(!m_name->text().trimmed().isEmpty());
}

bool CreateFolderDialog::save() {
  if (!m_save->isEnabled()) return false;
  const QString icon = m_icon->text().trimmed();
  const SnippetLibrary::Result result =
      m_onSave ? m_onSave(m_name->text().trimmed(), m_color->currentData().toString(),
                          icon.isEmpty() ? QStringLiteral("folder") : icon,
                          m_fillsCircle->isChecked())
               : SnippetLibrary::Result::failure(QStringLiteral("Folders cannot be saved here."));
  if (!result.ok) {
    showError(m_error, QStringLiteral("The folder was not saved: ") + result.error);
    return false;
  }
  accept();
  return true;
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

SnippetLibrary::Result SnippetSheets::createSnippet(const QString& title,
                                                    const std::optional<QString>& content,
                                                    const std::optional<QByteArray>& rtfData,
                                                    const std::optional<QString>& keyword,
                                                    const std::optional<QUuid>& folderId) {
  if (!m_library)
    return SnippetLibrary::Result::failure(QStringLiteral("The snippet library is not available."));
  Snippet snippet;
  snippet.id = QUuid::createUuid();
  snippet.title = title;
  snippet.content = content;
  snippet.rtfData = rtfData;
  snippet.hotkey = keyword;
  snippet.folderId = folderId;
  snippet.createdAt = Clock::shared().now();
  snippet.lastUsedAt = snippet.createdAt;
  snippet.isEnabled = true;
  snippet.isPrivate = false;
  const SnippetLibrary::Result result = m_library->createSnippet(snippet);
  if (result.ok)
    DebugLog::debug(DebugConfig::LogType::clipboard,
                    [&] { return QStringLiteral("[SnippetManager] Created snippet: ") + title; });
  return result;
}

SnippetLibrary::Result SnippetSheets::createFolder(const QString& name, const QString& color,
                                                   const QString& icon, bool colorFillsCircle) {
  if (!m_library)
    return SnippetLibrary::Result::failure(QStringLiteral("The snippet library is not available."));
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
