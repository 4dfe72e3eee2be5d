// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class HistoryCategories;
class HistoryFeed;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class ThemeManager;

// One row of the boards section: its state mark, its name, its item count. A board row takes
// dropped history items; the "All" row does not.
class BoardFooterRow : public QAbstractButton {
  Q_OBJECT
 public:
  // `categories` is the part of the history `manager` that takes the dropped items.
  BoardFooterRow(std::optional<QUuid> id, const QString& name, int count, bool active,
                 HistoryFeed* manager, HistoryCategories* categories, ThemeManager* themeManager,
                 QWidget* parent = nullptr);
  std::optional<QUuid> boardId() const { return m_id; }
  int count() const { return m_count; }
  bool isActive() const { return m_active; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QUuid> m_id;
  int m_count;
  bool m_active;
  ThemeManager* m_themeManager;
  bool m_dropTargeted = false;
};

// The boards section of the footer: a header with the create button, the name row while a
// board is being created, and the list of "All" and every board, each with its count. Choosing
// a row filters the history to that board; history items dropped on a board row join it.
class BoardsFooterSection : public QWidget {
  Q_OBJECT
 public:
  // `categories` is the part of the history `manager` that holds the boards (null with it).
  BoardsFooterSection(HistoryFeed* manager, HistoryCategories* categories,
                      ThemeManager* themeManager, QWidget* parent = nullptr);

  // Empties the history list's multi-selection (the root view's).
  std::function<void()> clearSelection;

  bool isCreating() const { return m_creating; }
  void setCreating(bool creating);
  void selectBoard(const std::optional<QUuid>& id);
  void commitCreation();

  QLineEdit* nameField() const { return m_name; }
  QToolButton* createButton() const { return m_plus; }
  QList<BoardFooterRow*> rows() const { return m_rows; }

 public slots:
  void rebuildRows();

 private:
  HistoryFeed* m_manager;
  HistoryCategories* m_categories;
  ThemeManager* m_themeManager;
  bool m_creating = false;
  QToolButton* m_plus;
  QWidget* m_nameRow;
  QLineEdit* m_name;
  QVBoxLayout* m_list;
  QList<BoardFooterRow*> m_rows;
};
