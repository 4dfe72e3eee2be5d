// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/TabSelectorView.h"

#include <QAccessible>

#include "Ui/Kit/AccessibleRoles.h"
#include <QPainter>
#include <QVariantAnimation>

#include "Ui/Kit/CircleSymbolButton.h"
#include "Ui/Kit/ThemeManager.h"

TabSelectorView::Variant TabSelectorView::Variant::forListWidth(double w) {
  Variant v;
  v.isCompact = w < 160;
  v.isIconOnly = w < 300;
  v.spacing = w >= 320 ? 4 : 0;
  v.horizontalPadding = w < 180 ? 0 : (w < 320 ? 2 : 4);
  v.verticalPadding = w < 180 ? 2 : (w < 320 ? 4 : 6);
  return v;
}

TabSelectorView::TabSelectorView(ThemeManager* themeManager, QWidget* parent)
    : QWidget(parent), m_themeManager(themeManager) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAccessibleName(tr("History and Snippets"));
  AccessibleRoles::set(this, QAccessible::PageTabList);
  m_slide = new QVariantAnimation(this);
  m_slide->setDuration(kSlideMs);
  // A spring that settles with a little overshoot.
  QEasingCurve spring(QEasingCurve::OutBack);
  spring.setOvershoot(0.8);
  m_slide->setEasingCurve(spring);
  connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_circleCentre = value.toPointF();
    update();
  });
  if (themeManager)
    connect(themeManager, &ThemeManager::themeChanged, this, &TabSelectorView::restyle);
  rebuild();
}

QString TabSelectorView::identifier(MenuTab tab) {
  return QStringLiteral("tab-") + MenuTabs::rawValue(tab);
}

QList<MenuTab> TabSelectorView::availableTabs() const {
  QList<MenuTab> tabs{MenuTab::history};
  if (m_showSnippets) tabs.append(MenuTab::snippets);
  return tabs;
}

AppTheme TabSelectorView::theme() const {
  return m_themeManager ? m_themeManager->currentTheme() : AppTheme::system;
}

const ThemeColors& TabSelectorView::colors() const {
  if (m_themeManager) return m_themeManager->colors();
  static const ThemeColors fallback = ThemeColors::defaultPalette(ColorScheme::light);
  return fallback;
}

QColor TabSelectorView::tabForegroundColor(bool selected, MenuTab tab, AppTheme theme,
                                           const ThemeColors& colors) {
  const bool glass = AppThemes::isGlass(theme);
  if (selected) {
    if (glass || theme == AppTheme::candyShop) return Qt::white;
    return colors.iconColor(identifier(tab), theme);
  }
  if (glass) return QColor::fromRgbF(1, 1, 1, 0.6f);
  return colors.secondaryText;
}

QColor TabSelectorView::selectionColor(AppTheme theme, const ThemeColors& colors) {
  QColor colour = colors.accent;
  colour.setAlphaF(float(colour.alphaF() * (AppThemes::isGlass(theme) ? 0.6 : 0.8)));
  return colour;
}

QColor TabSelectorView::containerColor(AppTheme theme, const ThemeColors& colors) {
  if (AppThemes::isGlass(theme)) return QColor::fromRgbF(0, 0, 0, 0.3f);
  QColor colour = colors.secondaryBackground;
  colour.setAlphaF(float(colour.alphaF() * 0.5));
  return colour;
}

QAbstractButton* TabSelectorView::button(MenuTab tab) const {
  if (m_buttons.size() < 2) return nullptr;
  return m_buttons.value(availableTabs().indexOf(tab), nullptr);
}

void TabSelectorView::selectTab(MenuTab tab) {
  if (tab == m_selectedTab) return;
  m_selectedTab = tab;
  restyle();
  if (m_buttons.size() >= 2 && isVisible()) {
    m_slide->stop();
    m_slide->setStartValue(m_circleCentre);
    m_slide->setEndValue(circleCentre(tab));
    m_slide->start();
  } else {
    m_circleCentre = circleCentre(tab);
  }
  emit selectedTabChanged(tab);
}

void TabSelectorView::setShowTabsInHistoryView(bool show) {
  if (show == m_showSnippets) return;
  m_showSnippets = show;
  rebuild();
}

void TabSelectorView::setVariant(const Variant& variant) {
  if (variant == m_variant) return;
  m_variant = variant;
  rebuild();
}

void TabSelectorView::rebuild() {
  qDeleteAll(m_buttons);
  m_buttons.clear();
  const QList<MenuTab> tabs = availableTabs();
  if (tabs.size() >= 2) {
    for (MenuTab tab : tabs) {
      auto* button = new CircleSymbolButton(m_variant.buttonSize(), m_variant.iconSize(), this);
      button->setObjectName(identifier(tab));
      button->setSymbol(tab == MenuTab::snippets ? QStringLiteral("scissors")
                                                 : QStringLiteral("clock.arrow.circlepath"));
      button->setHelp(MenuTabs::rawValue(tab));
      button->setCheckable(true);
      AccessibleRoles::set(button, QAccessible::PageTab);
      connect(button, &QAbstractButton::clicked, this, [this, tab] {
        selectTab(tab);
        restyle();  // a click on the selected tab leaves it checked
      });
      button->show();
      m_buttons.append(button);
    }
  }
  updateGeometry();
  placeButtons();
  m_slide->stop();
  m_circleCentre = circleCentre(m_selectedTab);
  restyle();
}

void TabSelectorView::restyle() {
  const QList<MenuTab> tabs = availableTabs();
  for (int i = 0; i < m_buttons.size(); ++i) {
    const bool selected = tabs[i] == m_selectedTab;
    if (m_buttons[i]->isChecked() != selected) {
      m_buttons[i]->setChecked(selected);
      AccessibleRoles::tabSelectionChanged(m_buttons[i]);
    }
    m_buttons[i]->setColors(tabForegroundColor(selected, tabs[i], theme(), colors()),
                            Qt::transparent);
  }
  update();
}

QSize TabSelectorView::sizeHint() const {
  if (m_buttons.size() < 2) return QSize(0, 0);
  const int n = int(m_buttons.size());
  const int inner = m_variant.innerPadding();
  const int w = n * m_variant.buttonSize() + (n - 1) * kButtonSpacing + 2 * inner +
                2 * qRound(m_variant.horizontalPadding);
  const int h = m_variant.buttonSize() + 2 * inner + 2 * qRound(m_variant.verticalPadding);
  return QSize(w, h);
}

QRect TabSelectorView::capsuleRect() const {
  const QSize hint = sizeHint();
  const int w = hint.width() - 2 * qRound(m_variant.horizontalPadding);
  const int h = hint.height() - 2 * qRound(m_variant.verticalPadding);
  return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

void TabSelectorView::placeButtons() {
  const QRect capsule = capsuleRect();
  const int inner = m_variant.innerPadding();
  int x = capsule.left() + inner;
  for (CircleSymbolButton* button : std::as_const(m_buttons)) {
    button->move(x, capsule.top() + inner);
    x += m_variant.buttonSize() + kButtonSpacing;
  }
}

QPointF TabSelectorView::circleCentre(MenuTab tab) const {
  QAbstractButton* b = button(tab);
  return b ? QRectF(b->geometry()).center() : QPointF();
}

void TabSelectorView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeButtons();
  if (m_slide->state() != QAbstractAnimation::Running) m_circleCentre = circleCentre(m_selectedTab);
}

void TabSelectorView::paintEvent(QPaintEvent*) {
  if (m_buttons.size() < 2) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const QRectF capsule = capsuleRect();
  const qreal radius = capsule.height() / 2;
  painter.setBrush(containerColor(theme(), colors()));
  painter.drawRoundedRect(capsule, radius, radius);
  const qreal r = m_variant.buttonSize() / 2.0;
  painter.setBrush(selectionColor(theme(), colors()));
  painter.drawEllipse(m_circleCentre, r, r);
}
