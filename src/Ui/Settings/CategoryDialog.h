// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDialog>
#include <QStringList>
#include <optional>

#include "Categories/Category.h"

class CategoryManager;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The dialog that makes a new category or changes the name, colour and symbol of one of the
// user's own. The category list changes only when its confirming button is pressed. Main thread.
class CategoryDialog : public QDialog {
  Q_OBJECT
 public:
  struct Fields {
    QString name;
    QString color = QStringLiteral("#007AFF");
    QString icon = QStringLiteral("folder");
  };

  // `editing`: the category to change; none makes a new one.
  CategoryDialog(CategoryManager& categories, std::optional<Category> editing, Fields fields,
                 QWidget* parent = nullptr);

  const Fields& fields() const { return m_fields; }
  QLineEdit* nameField() const { return m_name; }
  QPushButton* cancelButton() const { return m_cancel; }
  QLabel* previewName() const { return m_previewName; }
  // The tile of an entry, by its symbol name.
  QToolButton* iconTile(const QString& icon) const;

  // The choices the dialog offers, in order.
  static const QStringList& availableColors();
  static const QStringList& availableIcons();
  // The colour of a "#RRGGBB" or "#RGB" text; none for anything else.
  static std::optional<QColor> colorFromHex(const QString& text);

 private:
  void confirm();
  void refresh();

  CategoryManager& m_categories;
  std::optional<Category> m_editing;
  Fields m_fields;
  QLineEdit* m_name = nullptr;
  QPushButton* m_confirm = nullptr;
  QPushButton* m_cancel = nullptr;
  QLabel* m_previewBadge = nullptr;
  QLabel* m_previewName = nullptr;
  QList<QToolButton*> m_swatches;
  QList<QToolButton*> m_tiles;
};
