// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Collection/CollectionAppFilterBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

// Keeps a row of checkable pills in a scroll area whose bars are hidden, with two chevrons
// floating over its ends. A click leaves the stored filters alone: an altered copy goes to
// `changed`, and the pills are restyled when the owner answers through setState. setState makes
// new pills only for a different application list; m_pills and m_apps run in the same order, so
// one index serves both. Paging counts in pills of an assumed 110 points, then scrolls to the real
// geometry of the pill it picked.
ThemeColors colorsOf(ThemeManager* theme) {
  return theme ? theme->colors() : ThemeColors::defaultPalette(ColorScheme::light);
}

QToolButton* chevron(const QString& symbol, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setFixedSize(28, 28);
  button->setIcon(QIcon(SymbolIcon::pixmap(symbol, 12, QColor(120, 120, 128), 2.0)));
  button->setAutoRaise(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

}  // namespace

CollectionAppFilterBar::CollectionAppFilterBar(ThemeManager* theme, QWidget* parent)
    : QWidget(parent), m_theme(theme) {
  setObjectName(QStringLiteral("omniscientAppFilterBar"));
  setAccessibleName(tr("Applications"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_scroll = new QScrollArea(this);
  m_scroll->setFrameShape(QFrame::NoFrame);
  // The filters take the keyboard themselves; the strip that scrolls them is no stop of its own.
  m_scroll->setFocusPolicy(Qt::NoFocus);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_scroll->setWidgetResizable(false);
  m_scroll->viewport()->setAutoFillBackground(false);
  m_row = new QWidget;
  m_row->setAutoFillBackground(false);
  m_rowLayout = new QHBoxLayout(m_row);
  m_rowLayout->setContentsMargins(int(kPadding), 8, int(kPadding), 8);
  m_rowLayout->setSpacing(8);
  m_scroll->setWidget(m_row);
  layout->addWidget(m_scroll);
  // The chevrons stay out of the layout so that they can lie over the scroll area; updateChevrons
  // places them. They must exist before rebuild, which calls it.
  m_left = chevron(QStringLiteral("chevron.left"), this);
  m_left->setToolTip(tr("Scroll left"));
  m_right = chevron(QStringLiteral("chevron.right"), this);
  m_right->setToolTip(tr("Scroll right"));
  connect(m_left, &QToolButton::clicked, this, &CollectionAppFilterBar::scrollLeft);
  connect(m_right, &QToolButton::clicked, this, &CollectionAppFilterBar::scrollRight);
  connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          &CollectionAppFilterBar::updateChevrons);
  setFixedHeight(48);
  rebuild();
}

// The whole pills that fit, less one, so that a page keeps part of the old view: 550 points give 5
// - 1 = 4. A viewport narrower than two pills still pages by 1.
int CollectionAppFilterBar::pageSize(double viewportWidth) {
  return std::max(1, int(viewportWidth / kEstimatedPillWidth) - 1);
}

int CollectionAppFilterBar::currentIndex(double scrollOffset, int appCount) {
  // Without this the clamp below would get an upper bound of -1 under its lower bound of 0, which
  // std::clamp does not allow.
  if (appCount <= 0) return 0;
  return std::clamp(int(scrollOffset / kEstimatedPillWidth), 0, appCount - 1);
}

bool CollectionAppFilterBar::canScrollRight(double scrollOffset, double contentWidth,
                                            double viewportWidth) {
  const double maxOffset = contentWidth - viewportWidth;
  // One point of slack absorbs rounding at the end: with 900 of content in 600 the limit is 300,
  // and an offset of 299 already counts as the end.
  if (maxOffset <= 1) return false;
  return scrollOffset < maxOffset - 1;
}

void CollectionAppFilterBar::setState(const CollectionFilters& filters,
                                      const QList<SourceAppInfo>& apps) {
  // The sizes are compared first because std::equal reads as many entries of m_apps as `apps` has.
  // A click on a pill can come back here through `changed` with the same applications; the clicked
  // button is then only restyled, not deleted while its signal runs.
  const bool sameApps = apps.size() == m_apps.size() &&
                        std::equal(apps.begin(), apps.end(), m_apps.begin(),
                                   [](const SourceAppInfo& a, const SourceAppInfo& b) {
                                     return a.id == b.id && a.name == b.name;
                                   });
  m_filters = filters;
  m_apps = apps;
  if (!sameApps) {
    rebuild();
    return;
  }
  stylePill(m_all, m_filters.sourceApps.isEmpty());
  for (int i = 0; i < m_pills.size(); ++i)
    stylePill(m_pills[i], m_filters.sourceApps.contains(m_apps[i].id));
}

// Sets the check mark itself, since a click has toggled the button before the filters are known.
// Only `clicked` is connected, so setChecked starts no new round.
void CollectionAppFilterBar::stylePill(QToolButton* pill, bool selected) {
  const ThemeColors colors = colorsOf(m_theme);
  const QColor accent = palette().color(QPalette::Highlight);
  pill->setChecked(selected);
  // A pill's symbol takes the colour of its text: white on the accent, the text colour otherwise.
  const QString symbol = pill->property("symbol").toString();
  if (!symbol.isEmpty())
    pill->setIcon(QIcon(SymbolIcon::pixmap(symbol, 12, selected ? QColor(Qt::white) : colors.text, 2.0)));
  pill->setStyleSheet(
      QStringLiteral("QToolButton { border-radius: 14px; padding: 4px 12px; font-size: 13px;"
                     " background: %1; color: %2; border: 1px solid %3; font-weight: %4; }")
          .arg(selected ? accent.name() : colors.cardBackground.name(QColor::HexArgb),
               selected ? QStringLiteral("white") : colors.text.name(),
               selected ? QStringLiteral("transparent") : QStringLiteral("rgba(142,142,147,0.3)"),
               selected ? QStringLiteral("600") : QStringLiteral("400")));
}

void CollectionAppFilterBar::rebuild() {
  qDeleteAll(m_row->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly));
  m_pills.clear();
  const auto pill = [this](const QString& title, const QIcon& icon) {
    auto* button = new QToolButton(m_row);
    button->setText(title);
    button->setAccessibleName(title);
    button->setIcon(icon);
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    m_rowLayout->addWidget(button);
    // Pills made while the bar shows must be shown themselves.
    button->show();
    return button;
  };
  m_all = pill(tr("All"), QIcon());
  m_all->setProperty("symbol", QStringLiteral("arrow.triangle.2.circlepath"));
  m_all->setObjectName(QStringLiteral("all"));
  connect(m_all, &QToolButton::clicked, this, &CollectionAppFilterBar::showAllApps);
  stylePill(m_all, m_filters.sourceApps.isEmpty());
  for (const SourceAppInfo& app : m_apps) {
    QToolButton* button = pill(app.name, app.icon);
    // The property has to be set before stylePill, which draws the symbol from it.
    if (app.icon.isNull()) button->setProperty("symbol", QStringLiteral("app.badge.fill"));
    button->setObjectName(app.id);
    // The id is copied into the slot, as the list behind `app` is replaced by the next setState.
    connect(button, &QToolButton::clicked, this, [this, id = app.id] { toggleApp(id); });
    stylePill(button, m_filters.sourceApps.contains(app.id));
    m_pills.append(button);
  }
  m_row->adjustSize();
  updateChevrons();
  QTimer::singleShot(0, this, &CollectionAppFilterBar::updateChevrons);
}

void CollectionAppFilterBar::showAllApps() {
  CollectionFilters next = m_filters;
  next.sourceApps.clear();
  if (changed) changed(next);
}

void CollectionAppFilterBar::toggleApp(const QString& id) {
  CollectionFilters next = m_filters;
  if (next.sourceApps.contains(id))
    next.sourceApps.remove(id);
  else
    next.sourceApps.insert(id);
  if (changed) changed(next);
}

// Trailing puts the pill's right edge and the padding at the viewport's right: an edge at 1200 in
// a viewport of 600 gives 1200 + 56 - 600 = 656. The animation has no start value, so it begins at
// the bar's current one, and its steps run updateChevrons through valueChanged.
void CollectionAppFilterBar::scrollTo(QWidget* pill, bool trailing) {
  if (!pill) return;
  QScrollBar* bar = m_scroll->horizontalScrollBar();
  const int target = trailing ? pill->geometry().right() + int(kPadding) - m_scroll->viewport()->width()
                              : pill->geometry().left() - int(kPadding);
  auto* animation = new QPropertyAnimation(bar, "value", this);
  animation->setDuration(300);
  animation->setEasingCurve(QEasingCurve::InOutQuad);
  animation->setEndValue(std::clamp(target, bar->minimum(), bar->maximum()));
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void CollectionAppFilterBar::scrollLeft() {
  if (m_apps.isEmpty()) return scrollTo(m_all, false);
  const double offset = m_scroll->horizontalScrollBar()->value();
  // At an offset of 660 in a viewport of 550 this is 6 - 4 = 2. Target 0 goes to All instead of
  // the first application, so that the row returns to its very start.
  const int target = std::max(0, currentIndex(offset, int(m_apps.size())) -
                                     pageSize(m_scroll->viewport()->width()));
  scrollTo(target == 0 ? static_cast<QWidget*>(m_all) : m_pills.value(target), false);
}

void CollectionAppFilterBar::scrollRight() {
  if (m_apps.isEmpty()) return;
  const double offset = m_scroll->horizontalScrollBar()->value();
  const int last = int(m_apps.size()) - 1;
  // With 12 applications, offset 0 and a viewport of 550 the target is pill 4, brought to the
  // left. The last pill is aligned by its trailing edge instead, which takes the row to its end.
  const int target = std::min(last, currentIndex(offset, int(m_apps.size())) +
                                        pageSize(m_scroll->viewport()->width()));
  scrollTo(m_pills.value(target), target == last);
}

void CollectionAppFilterBar::updateChevrons() {
  const double offset = m_scroll->horizontalScrollBar()->value();
  m_left->setVisible(offset > 1);
  m_right->setVisible(canScrollRight(offset, m_row->width(), m_scroll->viewport()->width()));
  m_left->move(4, (height() - m_left->height()) / 2);
  m_right->move(width() - m_right->width() - 4, (height() - m_right->height()) / 2);
  m_left->raise();
  m_right->raise();
}

void CollectionAppFilterBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The scroll area lays out its viewport after this: the chevrons follow on the next turn.
  QTimer::singleShot(0, this, &CollectionAppFilterBar::updateChevrons);
}

void CollectionAppFilterBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QColor fill = colorsOf(m_theme).secondaryBackground;
  // Scales the alpha the theme colour already has: 0.8 becomes 0.4.
  fill.setAlphaF(fill.alphaF() * 0.5);
  painter.fillRect(rect(), fill);
}
