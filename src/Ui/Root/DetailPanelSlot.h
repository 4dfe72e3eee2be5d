#pragma once

#include <QWidget>

#include "Items/ClipboardItem.h"

// The detail panel beside the vertical list: the root view hands it the item to show (none for
// an empty list) and places it; what the panel draws is its own business.
class DetailPanelSlot : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  virtual void showItem(const ClipboardItemPtr& item) = 0;
  // The close button of the panel asks for this.
 signals:
  void closeRequested();
};

// The plain panel used until a richer one is given: the item's text (masked when concealed) and
// what it is, read-only.
class PlainDetailPanel : public DetailPanelSlot {
  Q_OBJECT
 public:
  explicit PlainDetailPanel(QWidget* parent = nullptr);
  void showItem(const ClipboardItemPtr& item) override;
  QString shownText() const;

 private:
  class QLabel* m_title = nullptr;
  class QPlainTextEdit* m_text = nullptr;
};
