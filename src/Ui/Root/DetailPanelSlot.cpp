/*
 * Builds a read-only panel with a title row above a text box; showItem() refills both, while the
 * close button merely emits closeRequested() and leaves the closing to whoever listens.
 */
#include "Ui/Root/DetailPanelSlot.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "Ui/HistoryList/HistoryListModel.h"

PlainDetailPanel::PlainDetailPanel(QWidget* parent) : DetailPanelSlot(parent) {
  setObjectName(QStringLiteral("detailPanel"));
  setAccessibleName(QStringLiteral("Item details"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  auto* top = new QHBoxLayout;
  m_title = new QLabel(this);
  m_title->setTextFormat(Qt::PlainText);
  auto* close = new QToolButton(this);
  close->setText(QStringLiteral("×"));
  close->setAccessibleName(QStringLiteral("Close details"));
  connect(close, &QToolButton::clicked, this, &DetailPanelSlot::closeRequested);
  top->addWidget(m_title, 1);
  top->addWidget(close);
  layout->addLayout(top);
  m_text = new QPlainTextEdit(this);
  m_text->setReadOnly(true);
  m_text->setAccessibleName(QStringLiteral("Item text"));
  layout->addWidget(m_text, 1);
}

void PlainDetailPanel::showItem(const ClipboardItemPtr& item) {
  // Both parts are emptied, so nothing of the item shown before stays visible.
  if (!item) {
    m_title->clear();
    m_text->clear();
    return;
  }
  m_title->setText(item->isConcealed() ? QStringLiteral("Concealed item")
                                       : QStringLiteral("Item"));
  // The text comes from the list's own rowText(), and setting it as plain text shows any markup in
  // it literally.
  m_text->setPlainText(HistoryListModel::rowText(*item));
}

QString PlainDetailPanel::shownText() const { return m_text->toPlainText(); }
