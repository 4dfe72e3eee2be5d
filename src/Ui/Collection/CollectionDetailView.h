// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QUuid>

#include "Items/ClipboardItem.h"

class DetailPreviewPanel;
class HistoryFeed;
class QLabel;
class QPushButton;
class ThemeManager;

// One history item at full size over the collection window: where and when it came from, a badge
// for its kind, the detail panel with its content, and Copy, Copy and Close, Pin or Unpin,
// Delete and Close. A concealed item stays masked until the reveal gate grants it.
class CollectionDetailView : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kCopiedFeedbackMs = 1500;

  CollectionDetailView(ClipboardItemPtr item, HistoryFeed& manager, ThemeManager* theme,
                       QWidget* parent = nullptr);

  struct Kind {
    QString symbol;
    QString label;
    QColor colour;
  };
  // The badge's kind: image, file, link, code, else text.
  static Kind kindOf(const ClipboardItem& item);

  void copy();
  void copyAndClose();
  void togglePin();
  void deleteItem();

  const ClipboardItemPtr& item() const { return m_item; }
  QPushButton* copyButton() const { return m_copy; }
  QPushButton* pinButton() const { return m_pin; }
  DetailPreviewPanel* panel() const { return m_panel; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refreshButtons();
  void reveal();
  // The history's current object for the item (a pin replaces it), or the item shown.
  ClipboardItemPtr current() const;

  ClipboardItemPtr m_item;
  QPointer<HistoryFeed> m_manager;
  ThemeManager* m_theme;
  bool m_copied = false;
  QSet<QUuid> m_revealed;
  DetailPreviewPanel* m_panel = nullptr;
  QPushButton* m_copy = nullptr;
  QPushButton* m_copyClose = nullptr;
  QPushButton* m_pin = nullptr;
  QPushButton* m_delete = nullptr;
};
