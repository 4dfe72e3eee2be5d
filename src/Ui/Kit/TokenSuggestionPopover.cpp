// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/TokenSuggestionPopover.h"

#include <QVBoxLayout>

#include "Ui/Kit/TokenRow.h"

// Stacks one TokenRow per suggestion, in the given order, so an index into the suggestions is also
// an index into m_rows. The rows are made once, here; afterwards setSelectedIndex only moves the
// highlight among them. Clicks leave through the public callback.
TokenSuggestionPopover::TokenSuggestionPopover(const QList<SearchTokenSuggestion>& suggestions,
                                               std::optional<int> selectedIndex,
                                               ThemeManager* themeManager, QWidget* parent)
    : QWidget(parent), m_suggestions(suggestions) {
  setAccessibleName(tr("Filter suggestions"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 6);
  layout->setSpacing(2);
  for (const SearchTokenSuggestion& suggestion : suggestions) {
    auto* row = new TokenRow(suggestion.token, themeManager, this);
    const SearchToken token = suggestion.token;
    connect(row, &QAbstractButton::clicked, this, [this, token] {
      if (onSelectSuggestion) {
        // The copy stays alive while it runs, even if the handler replaces onSelectSuggestion or
        // has this list destroyed.
        const auto call = onSelectSuggestion;
        call(token);
      }
    });
    layout->addWidget(row);
    m_rows.append(row);
  }
  setSelectedIndex(selectedIndex);
}

void TokenSuggestionPopover::setSelectedIndex(std::optional<int> index) {
  for (int i = 0; i < m_rows.size(); ++i) m_rows[i]->setSelected(index && *index == i);
}

QSize TokenSuggestionPopover::sizeHint() const {
  const QSize hint = QWidget::sizeHint();
  // A hint of 150 becomes 200, one of 350 becomes 280.
  return {qBound(kMinimumWidth, hint.width(), kMaximumWidth), hint.height()};
}
