// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/FilterDropdownMenu.h"

#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "Base/LocalizedStrings.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/TokenRow.h"

// Builds the whole pick list once, in the constructor, as one column of headers and token rows
// inside a scroll area. Each row carries a function that makes its token; a click runs it and
// passes the result to onSelectToken, which can be set after construction. The chosen tokens are
// read only while building, so an existing menu does not follow later changes to them.
FilterDropdownMenu::FilterDropdownMenu(const QList<Category>& availableCategories,
                                       const QList<AppInfo>& availableApps,
                                       const QStringList& availableDevices,
                                       const QList<SearchToken>& existingTokens,
                                       ThemeManager* themeManager, QWidget* parent)
    : QScrollArea(parent), m_body(new QWidget), m_themeManager(themeManager) {
  setAccessibleName(tr("Filters"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setWidgetResizable(true);
  viewport()->setAutoFillBackground(false);
  m_body->setAutoFillBackground(false);
  auto* layout = new QVBoxLayout(m_body);
  layout->setContentsMargins(4, 6, 4, 6);
  layout->setSpacing(2);

  const auto chosen = [&](const SearchToken& token) {
    return existingTokens.contains(token);
  };

  addHeader(LocalizedStrings::localized("filter.section.type"), false);
  for (const SearchToken* preset : {&SearchToken::link(), &SearchToken::image(),
                                    &SearchToken::file(), &SearchToken::text(),
                                    &SearchToken::pinned(), &SearchToken::password()}) {
    const SearchToken token = *preset;
    // The function holds its own copy of the token, because it runs on a click, when the
    // constructor's arguments and locals are gone.
    addRow(token, chosen(token), [token] { return token; });
  }
  if (!availableCategories.isEmpty()) {
    addHeader(LocalizedStrings::localized("filter.section.categories"), true);
    for (const Category& category : availableCategories) {
      const SearchToken token = SearchToken::forCategory(category);
      addRow(token, chosen(token), [token] { return token; });
    }
  }
  if (!availableApps.isEmpty()) {
    addHeader(LocalizedStrings::localized("filter.section.apps"), true);
    for (const AppInfo& app : availableApps) {
      // Disabled by the bundle identifier alone: the same application under another name is
      // still the same filter.
      bool disabled = false;
      // The optional identifier is tested before it is read, so an application token without one
      // disables no row.
      for (const SearchToken& existing : existingTokens)
        if (existing.type == SearchTokenType::app && existing.appBundleId &&
            *existing.appBundleId == app.bundleId)
          disabled = true;
      addRow(SearchToken::forApp(app), disabled, [app] { return SearchToken::forApp(app); });
    }
  }
  if (!availableDevices.isEmpty()) {
    addHeader(LocalizedStrings::localized("filter.section.devices"), true);
    for (const QString& device : availableDevices) {
      const SearchToken token = SearchToken::forDevice(device);
      addRow(token, chosen(token), [token] { return token; });
    }
  }
  // Takes up the height left over when the view is taller than the list, which keeps the rows
  // together at the top.
  layout->addStretch(1);
  // Comes last because QScrollArea needs the widget's layout to be in place already; from here on
  // the scroll area owns the body.
  setWidget(m_body);
}

void FilterDropdownMenu::addHeader(const QString& title, bool spaceAbove) {
  // The cast relies on the constructor having given the body a QVBoxLayout before the first
  // header; addSpacing() is not part of the plain QLayout.
  auto* layout = static_cast<QVBoxLayout*>(m_body->layout());
  if (spaceAbove) layout->addSpacing(6);
  auto* label = new QLabel(title, m_body);
  label->setObjectName(QStringLiteral("filterSectionTitle"));
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(10);
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  label->setContentsMargins(10, 4, 10, 4);
  // Without a theme manager the label keeps its inherited colour.
  if (m_themeManager) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, m_themeManager->colors().secondaryText);
    label->setPalette(palette);
  }
  layout->addWidget(label);
}

TokenRow* FilterDropdownMenu::addRow(const SearchToken& token, bool disabled,
                                     std::function<SearchToken()> pick) {
  auto* row = new TokenRow(token, m_themeManager, m_body);
  row->setEnabled(!disabled);
  if (disabled) row->setAccessibleDescription(tr("Already chosen"));
  connect(row, &QAbstractButton::clicked, this, [this, row, pick] {
    if (!row->isEnabled() || !onSelectToken) return;
    // A copy is called because the callback may replace onSelectToken or delete the menu, which
    // would destroy the function while it runs. The token is made by pick() before the callback
    // starts, so it does not depend on the row either.
    const auto call = onSelectToken;
    call(pick());
  });
  m_body->layout()->addWidget(row);
  m_rows.append(row);
  return row;
}

QSize FilterDropdownMenu::sizeHint() const {
  // Rows that need 180 in height give a hint of 200 by 180; rows that need 450 give 200 by 300,
  // and the rest is reached by scrolling.
  const int content = m_body->sizeHint().height();
  return {kWidth, qMin(content, kMaximumHeight)};
}
