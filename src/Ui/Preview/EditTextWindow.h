#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "Categories/Category.h"
#include "Ui/Preview/EditFormatting.h"

class CategoryManager;
class QLabel;
class QPushButton;
class QTextDocument;
class QTextEdit;
class QToolButton;

// The edit text dialog: one text item of the history edited as rich text, with its pin and its
// category beside it, Done, Revert and the counts of the text. Nothing reaches the history while
// it is open: Done (also Escape) hands the text, its RTF, the category and the pin to `onSave`,
// or calls `onCancel` when the text was emptied (only blanks and line breaks left).
class EditTextDialog : public QWidget {
  Q_OBJECT
 public:
  using Save = std::function<void(const QString& text, const std::optional<QByteArray>& rtf,
                                  const std::optional<Category>& category, bool pinned)>;

  // `categories` lists the categories to choose from (none: the shared ones).
  EditTextDialog(const QString& text, const std::optional<QByteArray>& rtf,
                 const std::optional<Category>& category, bool pinned, Save onSave,
                 std::function<void()> onCancel, CategoryManager* categories = nullptr,
                 QWidget* parent = nullptr);

  // The text the dialog starts from: the RTF when it reads as a non-empty text, else the plain
  // text.
  static void loadStartingText(QTextDocument& document, const QString& text,
                               const std::optional<QByteArray>& rtf);
  // "4 characters · 2 words · 2 lines": characters as the reader sees them, words as runs of
  // non-blanks, lines as the pieces between line-break characters (each of CR and LF breaks).
  static QString statisticsText(const QString& text);
  static int lineCount(const QString& text);

  // Done: onSave, or onCancel for an emptied text.
  void save();
  // One of the Transform menu's transforms of the whole text; the formatting is dropped.
  void applyTransform(TextTransformOption option);
  // Back to the starting text and its formatting (the pin and category stay).
  void revert();
  bool isUnchanged() const;

  bool isPinned() const { return m_pinned; }
  void setPinned(bool pinned);
  const std::optional<Category>& selectedCategory() const { return m_category; }
  void setSelectedCategory(const std::optional<Category>& category);

  QTextEdit* editor() const { return m_editor; }
  QToolButton* pinButton() const { return m_pin; }
  QToolButton* categoryButton() const { return m_categoryButton; }
  QPushButton* doneButton() const { return m_done; }
  QPushButton* revertButton() const { return m_revert; }
  QString statistics() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void textChanged();
  void showCategoryMenu();
  void updatePinButton();
  void updateCategoryButton();

  Save m_onSave;
  std::function<void()> m_onCancel;
  QPointer<CategoryManager> m_categories;
  QTextDocument* m_original = nullptr;
  QString m_originalHtml;
  bool m_pinned = false;
  std::optional<Category> m_category;
  QTextEdit* m_editor = nullptr;
  QToolButton* m_pin = nullptr;
  QToolButton* m_categoryButton = nullptr;
  QToolButton* m_transform = nullptr;
  QPushButton* m_done = nullptr;
  QPushButton* m_revert = nullptr;
  QLabel* m_statistics = nullptr;
  std::optional<QPoint> m_dragFrom;
};

// Holds at most one edit dialog window. `show` closes the one it showed before and opens a new
// frameless window with the dialog, 20 px beside `anchor` (left of it when there is room, else
// right of it, level with its middle) or centred on the screen, above other windows and active.
// Saving or cancelling runs the owner's callback first, then closes the window.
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

 private:
  void closeWindow();

  QPointer<QWidget> m_window;
};
