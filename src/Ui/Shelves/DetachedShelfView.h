// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSet>
#include <QUrl>
#include <QUuid>
#include <QWidget>
#include <optional>

#include "Base/Settings.h"

class FileShelf;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class DetachedShelfFileTile;

// The content of the "File Shelf" window: a header with the file count, selection buttons, the
// clear button and the three layouts ("detachedShelfLayout": "stack", "grid" or "list"; absent
// means list, any other value grid); the board bar; and the files. Files dropped on it join the
// shelf; files dragged from it carry the selection (or the file dragged). It keeps no files of its
// own: everything goes through the shelf, and every change of the shelf is written into the
// active board while the view is shown.
class DetachedShelfView : public QWidget {
  Q_OBJECT
 public:
  enum class Layout { stack, grid, list };
  static inline const QString kLayoutKey = Settings::detachedShelfLayout.key();

  explicit DetachedShelfView(FileShelf* shelf, QWidget* parent = nullptr);

  // The layout a stored value stands for.
  static Layout layoutFor(const std::optional<QString>& stored);
  Layout currentLayout() const;
  void setLayoutRawValue(const QString& value);

  void selectAll();
  void clearSelection();
  void toggleSelection(const QUrl& url);
  // What a drag from `url` carries: the selection in shelf order when `url` is selected, else
  // `url` alone.
  QList<QUrl> dragURLs(const QUrl& url) const;
  void clearAllFiles();

  // Board bar.
  void setCreatingBoard(bool creating);
  void createBoardFromDraft();
  void openBoard(const QUuid& id);
  void beginRenamingBoard(const QUuid& id);
  void commitBoardRename();
  void cancelBoardEditing();
  void deleteBoard(const QUuid& id);
  bool isCreatingBoard() const { return m_isCreatingBoard; }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void shelfItemsDidChange();
  void rebuildHeader();
  void rebuildBoardBar();
  void rebuildContent();
  void updateSelectionMarks();
  void showBoardMenu(const QUuid& id, const QPoint& globalPos);
  int gridColumns() const;
  void setDropTargeted(bool targeted);

  FileShelf* m_shelf;
  QSet<QUrl> m_selected;
  bool m_isDropTargeted = false;
  bool m_isCreatingBoard = false;
  std::optional<QUuid> m_editingBoardID;
  QString m_editingBoardName;
  int m_columns = 0;
  std::optional<QList<QUrl>> m_shownItems;
  Layout m_shownLayout = Layout::list;

  QWidget* m_dropOverlay = nullptr;
  QLabel* m_countBadge = nullptr;
  QToolButton* m_allButton = nullptr;
  QToolButton* m_noneButton = nullptr;
  QToolButton* m_trashButton = nullptr;
  QWidget* m_selectionDivider = nullptr;
  QToolButton* m_layoutButtons[3] = {};

  QToolButton* m_createButton = nullptr;
  QLineEdit* m_newBoardField = nullptr;
  QToolButton* m_saveBoardButton = nullptr;
  QToolButton* m_cancelBoardButton = nullptr;
  QWidget* m_chips = nullptr;
  QHBoxLayout* m_chipLayout = nullptr;
  QLineEdit* m_renameField = nullptr;

  QVBoxLayout* m_contentHolder = nullptr;
  QWidget* m_content = nullptr;
  QList<DetachedShelfFileTile*> m_tiles;
};
