// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "Categories/Category.h"
#include "Ui/Dialogs/DialogControls.h"
#include "Ui/Dialogs/EditFormatting.h"
#include "Ui/Dialogs/EditableRichTextView.h"

class CategoryManager;
class QLabel;
class QPushButton;
class QTextDocument;
class QTextEdit;
class QToolButton;

// The edit text dialog: one text item of the history edited as rich text, with its pin and its
// category beside it, Done, Revert and the counts of the text. Nothing reaches the history while
// it is open: Done (also Escape) hands the text, its RTF, the category and the pin to `onSave`,
// or calls `onCancel` when the text was emptied (only blanks and line breaks left). Until the
// owner answers, the dialog takes no change and Done does nothing; a refusal shows its reason
// under the text and leaves everything as typed, and a save the owner confirms is marked in the
// counts (" · Auto-saved") while the text stays as saved.
class EditTextDialog : public QWidget {
  Q_OBJECT
 public:
  // The owner's answer to a save: `stored` once the store holds the edit, else the reason in
  // plain words. It may come before onSave returns.
  using Answer = std::function<void(bool stored, const QString& reason)>;
  using Save = std::function<void(const QString& text, const std::optional<QByteArray>& rtf,
                                  const std::optional<Category>& category, bool pinned,
                                  Answer answer)>;

  // `categories` lists the categories to choose from (none: the shared ones).
  EditTextDialog(const QString& text, const std::optional<QByteArray>& rtf,
                 const std::optional<Category>& category, bool pinned, Save onSave,
                 std::function<void()> onCancel, CategoryManager* categories = nullptr,
                 QWidget* parent = nullptr);

  // The text the dialog starts from: the RTF when it reads as a non-empty text (true), else the
  // plain text.
  static bool loadStartingText(QTextDocument& document, const QString& text,
                               const std::optional<QByteArray>& rtf);
  // "4 characters · 2 words · 2 lines": characters as the reader sees them, words as runs of
  // non-blanks, lines as the pieces between line-break characters (each of CR and LF breaks).
  static QString statisticsText(const QString& text);
  static int lineCount(const QString& text);

  // Done: onSave, or onCancel for an emptied text. Nothing while a save waits for its answer.
  void save();
  // One of the Transform menu's transforms of the whole text; the formatting is dropped.
  void applyTransform(TextTransformOption option);

  // The toolbar: each acts on the selection, else the last selection that still fits, else the
  // whole text.
  std::optional<EditRange> formattingTargetRange() const;
  void toggleBold();
  void toggleItalic();
  void toggleUnderline();
  void toggleStrikethrough();
  void toggleBulletedList();
  void toggleNumberedList();
  // The size stepper (9 to 48, starting at 14): the range's runs take the size, as does the
  // text typed next.
  void setFontSize(int size);
  int fontSize() const { return m_fontSize; }
  // The text as the dialog holds it (line endings as they were).
  AttributedString attributedText() const;
  // Shown under the text when the owner refused a save; the window stays open.
  void showError(const QString& message);
  QString error() const;
  // Back to the starting text and its formatting (the pin and category stay).
  void revert();
  bool isUnchanged() const;

  bool isPinned() const { return m_pinned; }
  void setPinned(bool pinned);
  const std::optional<Category>& selectedCategory() const { return m_category; }
  void setSelectedCategory(const std::optional<Category>& category);

  EditableRichTextView* editor() const { return m_editor; }
  CircleIconButton* pinButton() const { return m_pin; }
  // The toolbar's buttons in order: B, I, U, S, bullets, numbers, minus, plus.
  QList<QToolButton*> toolbarButtons() const { return m_toolbar; }
  QString statistics() const;

 signals:
  // The owner answered that the store holds the edit.
  void saved();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void textChanged();
  void replaceText(const AttributedString& text);
  void showCategoryMenu();
  void updatePinButton();
  void updateCategoryButton();
  // Takes no change while a save waits for the owner's answer.
  void setSaving(bool saving);

  Save m_onSave;
  std::function<void()> m_onCancel;
  QPointer<CategoryManager> m_categories;
  AttributedString m_original;
  std::optional<EditRange> m_lastSelection;
  int m_fontSize = EditFormatting::kDefaultFontSize;
  QList<QToolButton*> m_toolbar;
  QLabel* m_fontSizeLabel = nullptr;
  QLabel* m_error = nullptr;
  bool m_pinned = false;
  std::optional<Category> m_category;
  EditableRichTextView* m_editor = nullptr;
  CircleIconButton* m_pin = nullptr;
  CategoryIndicatorButton* m_categoryButton = nullptr;
  QToolButton* m_transform = nullptr;
  QPushButton* m_done = nullptr;
  QPushButton* m_revert = nullptr;
  QLabel* m_statistics = nullptr;
  std::optional<QPoint> m_dragFrom;
  bool m_saving = false;
  quint64 m_saveSession = 0;
  // The text the owner last confirmed stored.
  std::optional<AttributedString> m_confirmed;
};

// Holds at most one edit dialog window. `show` closes the one it showed before and opens a new
// frameless window with the dialog, 20 px beside `anchor` (left of it when there is room, else
// right of it, level with its middle) or centred on the screen, above other windows and active.
// Cancelling runs the owner's callback, then closes the window; a save closes it once the owner
// answers that the store holds the edit, and a refused one leaves it open with the reason.
class EditTextWindowController : public QObject {
  Q_OBJECT
 public:
  static constexpr int kWidth = 700;
  static constexpr int kHeight = 450;

  explicit EditTextWindowController(QObject* parent = nullptr);
  ~EditTextWindowController() override;

  void show(const QString& text, const std::optional<QByteArray>& rtf,
            const std::optional<Category>& category, bool pinned, EditTextDialog::Save onSave,
            std::function<void()> onCancel, QWidget* anchor = nullptr,
            CategoryManager* categories = nullptr);

  // The window shown now, none after save, cancel or before the first show.
  QWidget* window() const { return m_window; }
  EditTextDialog* dialog() const;

  // The window's top-left corner beside `anchor` for a window of `size`.
  static QPoint originBeside(const QRect& anchor, QSize size);
  // `origin` moved so that a window of `size` lies inside `area` (its top-left corner when it
  // is larger).
  static QPoint keptOnScreen(QPoint origin, QSize size, const QRect& area);

 private:
  void closeWindow();

  QPointer<QWidget> m_window;
};
