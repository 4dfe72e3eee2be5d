// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

// What a card's tag opens: the whole tag, selectable so that it can be copied, over a line and
// two buttons, "Edit" and "Remove" (in red).
class TagPopoverView : public QWidget {
  Q_OBJECT
 public:
  TagPopoverView(const QString& tagText, std::function<void()> onEdit,
                 std::function<void()> onDelete, QWidget* parent = nullptr);

  QLabel* tagLabel() const { return m_tag; }
  QPushButton* editButton() const { return m_edit; }
  QPushButton* removeButton() const { return m_remove; }

 private:
  QLabel* m_tag = nullptr;
  QPushButton* m_edit = nullptr;
  QPushButton* m_remove = nullptr;
};
