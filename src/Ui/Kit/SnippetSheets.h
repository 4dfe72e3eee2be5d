#pragma once

#include <QByteArray>
#include <QDialog>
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
class QPlainTextEdit;
class QPushButton;

// The borderless window that asks for a new snippet: title, content, keyword and folder. Save
// hands them to `onSave`; the window closes only when that succeeded, otherwise it stays open
// with the reason shown, so nothing typed is lost. One window at a time in the process: opening
// another closes the one still open.
class CreateSnippetDialog : public QDialog {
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
  QPlainTextEdit* contentField() const { return m_content; }
  QLineEdit* keywordField() const { return m_keyword; }
  QComboBox* folderField() const { return m_folder; }
  QLabel* errorLabel() const { return m_error; }
  QPushButton* saveButton() const { return m_save; }
  QPushButton* cancelButton() const { return m_cancel; }
  std::optional<QUuid> chosenFolderId() const;

  // Save pressed: true when the snippet was saved and the window closed.
  bool save();

 private:
  CreateSnippetDialog(const QList<SnippetFolder>& folders,
                      const std::optional<QUuid>& initialFolderId, OnSave onSave);
  void refreshSaveButton();

  OnSave m_onSave;
  QLineEdit* m_title = nullptr;
  QPlainTextEdit* m_content = nullptr;
  QLineEdit* m_keyword = nullptr;
  QComboBox* m_folder = nullptr;
  QLabel* m_error = nullptr;
  QPushButton* m_save = nullptr;
  QPushButton* m_cancel = nullptr;
};

// The borderless window that asks for a new snippet folder: name, colour, icon and whether the
// colour fills the icon's circle. Same window handling as CreateSnippetDialog.
class CreateFolderDialog : public QDialog {
  Q_OBJECT
 public:
  using OnSave = std::function<SnippetLibrary::Result(
      const QString& name, const QString& color, const QString& icon, bool colorFillsCircle)>;

  static constexpr int kWidth = 420;
  static constexpr int kHeight = 460;

  static CreateFolderDialog* present(OnSave onSave, QWidget* near = nullptr);
  static CreateFolderDialog* current();

  QLineEdit* nameField() const { return m_name; }
  QComboBox* colorField() const { return m_color; }
  QLineEdit* iconField() const { return m_icon; }
  QCheckBox* fillsCircleField() const { return m_fillsCircle; }
  QLabel* errorLabel() const { return m_error; }
  QPushButton* saveButton() const { return m_save; }
  QPushButton* cancelButton() const { return m_cancel; }

  bool save();

 private:
  explicit CreateFolderDialog(OnSave onSave);
  void refreshSaveButton();

  OnSave m_onSave;
  QLineEdit* m_name = nullptr;
  QComboBox* m_color = nullptr;
  QLineEdit* m_icon = nullptr;
  QCheckBox* m_fillsCircle = nullptr;
  QLabel* m_error = nullptr;
  QPushButton* m_save = nullptr;
  QPushButton* m_cancel = nullptr;
};

// The root view's requests for the create windows, and what runs when the user saves: the new
// snippet or folder goes to the snippet library, and only what the library took is there.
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

  // The save actions of the windows.
  SnippetLibrary::Result createSnippet(const QString& title, const std::optional<QString>& content,
                                       const std::optional<QByteArray>& rtfData,
                                       const std::optional<QString>& keyword,
                                       const std::optional<QUuid>& folderId);
  SnippetLibrary::Result createFolder(const QString& name, const QString& color,
                                      const QString& icon, bool colorFillsCircle);

 private:
  QPointer<SnippetLibrary> m_library;
  QPointer<QWidget> m_anchor;
  std::optional<QUuid> m_selectedFolderId;
};
