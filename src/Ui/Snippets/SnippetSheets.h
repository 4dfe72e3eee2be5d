// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDialog>

class QToolButton;
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "Actions/SnippetLibrary.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class SnippetContentEditor;

// What every snippet window shares: a borderless window of a fixed size above the program's
// windows, with a heading, the form, an error line and Cancel and Save. Save is enabled while
// the required field holds more than blanks; it hands the form to the window's save action and
// closes the window only when that succeeded, otherwise the window stays open with the reason
// shown, so nothing typed is lost. Cancel and Escape close it without saving.
class SnippetSheetWindow : public QDialog {
  Q_OBJECT
 public:
  QLabel* errorLabel() const { return m_error; }
  QPushButton* saveButton() const { return m_save; }
  QPushButton* cancelButton() const { return m_cancel; }

  // Save pressed: true when it was saved and the window closed.
  bool save();

 protected:
  SnippetSheetWindow(const QString& objectName, const QString& heading, QSize size);
  // Puts the form under the heading, then the error line and the buttons; `required` enables
  // Save. `stretchForm`: the form takes the spare height (else a stretch under it does).
  void addForm(QLayout* form, QLineEdit* required, bool stretchForm);
  // The save action; what the window says before the reason of a failure.
  virtual SnippetLibrary::Result commit() = 0;
  virtual QString failurePrefix() const = 0;
  // The window has no frame: a press on its background (the heading, the labels, the margins)
  // moves it.
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void refreshSaveButton();

  QLineEdit* m_required = nullptr;
  QLabel* m_error = nullptr;
  QPushButton* m_save = nullptr;
  QPushButton* m_cancel = nullptr;
};

// The window that asks for a new snippet: its folder, name and formatted content (the name as
// typed; it only has to hold more than blanks). One window at a
// time in the process: opening another closes the one still open.
class CreateSnippetDialog : public SnippetSheetWindow {
  Q_OBJECT
 public:
  using OnSave = std::function<SnippetLibrary::Result(
      const QString& title, const std::optional<QString>& content,
      const std::optional<QByteArray>& rtfData, const std::optional<QString>& keyword,
      const std::optional<QUuid>& folderId)>;

  static constexpr int kWidth = 560;
  static constexpr int kHeight = 480;

  // Opens the window centred on the screen of `near` (the primary screen without it) with the
  // folder preselected, and activates it.
  static CreateSnippetDialog* present(const QList<SnippetFolder>& folders,
                                      const std::optional<QUuid>& initialFolderId, OnSave onSave,
                                      QWidget* near = nullptr);
  // The window open now, if any.
  static CreateSnippetDialog* current();

  QLineEdit* titleField() const { return m_title; }
  QTextEdit* contentField() const { return m_content; }
  QComboBox* folderField() const { return m_folder; }
  std::optional<QUuid> chosenFolderId() const;

 protected:
  // The form of both snippet windows, the folder preselected.
  CreateSnippetDialog(const QString& objectName, const QString& heading,
                      const QList<SnippetFolder>& folders,
                      const std::optional<QUuid>& initialFolderId);
  SnippetLibrary::Result commit() override;
  QString failurePrefix() const override;

  QLineEdit* m_title = nullptr;
  QTextEdit* m_content = nullptr;
  SnippetContentEditor* m_contentEditor = nullptr;
  QComboBox* m_folder = nullptr;

 private:
  OnSave m_onSave;
};

// The window that changes a snippet: the same form, starting from the snippet (its formatted
// content when its rich text reads, else its plain content). Save hands back the snippet with
// the title as typed, the content (none when empty) and its rich text and the folder; every
// other field (the keyword too) as it was when the window opened. One edit window at
// a time.
class EditSnippetDialog : public CreateSnippetDialog {
  Q_OBJECT
 public:
  using OnSave = std::function<SnippetLibrary::Result(const Snippet& edited)>;

  static EditSnippetDialog* present(const Snippet& snippet, const QList<SnippetFolder>& folders,
                                    OnSave onSave, QWidget* near = nullptr);
  static EditSnippetDialog* current();

  QUuid snippetId() const { return m_snippet.id; }
  // The snippet Save would hand back now.
  Snippet editedSnippet() const;

 private:
  EditSnippetDialog(const Snippet& snippet, const QList<SnippetFolder>& folders, OnSave onSave);
  SnippetLibrary::Result commit() override;
  QString failurePrefix() const override;

  Snippet m_snippet;
  OnSave m_onEdit;
};

// The window that asks for a new snippet folder: name, colour, icon and whether the colour
// fills the icon's circle. One window at a time.
class CreateFolderDialog : public SnippetSheetWindow {
  Q_OBJECT
 public:
  using OnSave = std::function<SnippetLibrary::Result(
      const QString& name, const QString& color, const QString& icon, bool colorFillsCircle)>;

  static constexpr int kWidth = 420;
  static constexpr int kHeight = 460;

  static CreateFolderDialog* present(OnSave onSave, QWidget* near = nullptr);
  static CreateFolderDialog* current();
  // The same window for a folder that exists: its fields start at the folder's values and Save
  // hands them to `onSave`.
  static CreateFolderDialog* presentEdit(const SnippetFolder& folder, OnSave onSave,
                                         QWidget* near = nullptr);

  // The eight colours offered, in their order.
  static const QStringList& colourOptions();

  QLineEdit* nameField() const { return m_name; }
  // The colour swatches and the icon grid's cells (null for one not offered).
  QToolButton* colourSwatch(const QString& hex) const;
  QToolButton* iconCell(const QString& symbol) const;

 private:
  explicit CreateFolderDialog(OnSave onSave, const QString& heading = tr("New Folder"));
  SnippetLibrary::Result commit() override;
  QString failurePrefix() const override;
  void chooseColour(const QString& hex);
  void chooseIcon(const QString& icon);
  void refreshLook();

  OnSave m_onSave;
  QLineEdit* m_name = nullptr;
  QCheckBox* m_fillsCircle = nullptr;
  QLineEdit* m_emoji = nullptr;
  QLabel* m_preview = nullptr;
  QList<QToolButton*> m_swatches;
  QList<QToolButton*> m_cells;
  QString m_colour = QStringLiteral("#007AFF");
  QString m_iconName = QStringLiteral("folder");
};

// The views' requests for the snippet windows, and what runs when the user saves: the new or
// changed snippet or the new folder goes to the snippet library, and only what the library took
// is there.
class SnippetSheets : public QObject {
  Q_OBJECT
 public:
  // `library` may be null (nothing can be created then); `anchor` places the windows.
  SnippetSheets(SnippetLibrary* library, QWidget* anchor);

  void setSelectedSnippetFolderId(const std::optional<QUuid>& id) { m_selectedFolderId = id; }
  std::optional<QUuid> selectedSnippetFolderId() const { return m_selectedFolderId; }

  // Opens the create window (replacing one still open).
  void requestSnippetCreation();
  void requestSnippetFolderCreation();
  // Opens the edit window of the snippet (replacing one still open).
  void requestSnippetEdit(const Snippet& snippet);

  // The save actions of the windows.
  SnippetLibrary::Result createSnippet(const QString& title, const std::optional<QString>& content,
                                       const std::optional<QByteArray>& rtfData,
                                       const std::optional<QString>& keyword,
                                       const std::optional<QUuid>& folderId);
  SnippetLibrary::Result createFolder(const QString& name, const QString& color,
                                      const QString& icon, bool colorFillsCircle);
  SnippetLibrary::Result updateSnippet(const Snippet& edited);
  // Opens the edit window of the folder; Save changes its name, colour, icon and fill.
  void requestFolderEdit(const SnippetFolder& folder);

 private:
  QPointer<SnippetLibrary> m_library;
  QPointer<QWidget> m_anchor;
  std::optional<QUuid> m_selectedFolderId;
};

// Saves a change made from a row, a menu or a hover button (made private, say). A change the
// library refused is told in a window beside `parent` with its reason as plain text, and the
// snippet stays as it was. Whether it was saved.
bool updateSnippetOrSay(SnippetLibrary& library, const Snippet& changed, QWidget* parent);
