// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/RootEmptyState.h"

#include <QLabel>
#include <QStackedWidget>

#include "Base/Settings.h"
#include "History/HistoryFeed.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Root/ClipboardRootView.h"
#include "Ui/Tray/TrayRules.h"

RootEmptyState::RootEmptyState(ClipboardRootView& root, QStackedWidget* stack, QWidget* list)
    : m_root(root), m_stack(stack), m_list(list), m_label(new QLabel(stack)) {
  m_label->setObjectName(QStringLiteral("emptyState"));
  m_label->setAlignment(Qt::AlignCenter);
  m_label->setTextFormat(Qt::PlainText);
  m_label->setWordWrap(true);
  stack->addWidget(list);
  stack->addWidget(m_label);
}

QString RootEmptyState::message() const {
  const HistoryFeed* manager = m_root.feed();
  if (!manager) return TrayRules::emptyStateMessage({}, false, m_root.m_searchText);
  return TrayRules::emptyStateMessage(
      manager->clipboardItems(), Settings::showOnlyTextItems.get(), m_root.m_searchText,
      !m_root.m_searchTokens.isEmpty() || manager->selectedCategoryFilter().has_value(),
      manager->activeClipboardBoardID().has_value());
}

bool RootEmptyState::isShowing() const { return m_stack->currentWidget() == m_label; }

void RootEmptyState::refresh() {
  const bool empty = m_root.shownItems().isEmpty();
  if (empty) {
    m_label->setText(message());
    m_label->setAccessibleName(m_label->text());
    if (ThemeManager* theme = ThemeManager::shared()) {
      QPalette palette = m_label->palette();
      palette.setColor(QPalette::WindowText, theme->colors().secondaryText);
      m_label->setPalette(palette);
    }
  }
  m_stack->setCurrentWidget(empty ? m_label : m_list);
}
