// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/SettingsView.h"

#include "Ui/Kit/AccessibleRoles.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractButton>
#include <QPointer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "Base/LocalizedStrings.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Ui/Kit/PaletteSymbol.h"
#include "Ui/Kit/WindowPin.h"
#include "Ui/Settings/GeneralPage.h"
#include "Ui/Settings/SettingsComponents.h"
#include "Ui/Settings/SettingsPages.h"
#include "Ui/Settings/SettingsSearch.h"

namespace {

UserDefaults& defaults() { return UserDefaults::standard(); }

QPalette lightPalette() {
  static const QPalette palette = [] {
    const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette p = style ? style->standardPalette() : QPalette(QColor(0xef, 0xef, 0xef));
    // The rows' descriptions and the values beside sliders: grey, and still 4.5 to 1 (and more)
    // on the window and on the rows' light fill.
    p.setColor(QPalette::PlaceholderText, QColor(0x5c, 0x5c, 0x60));
    return p;
  }();
  return palette;
}

QPalette darkPalette() {
  QPalette p;
  const QColor window(0x2b, 0x2b, 0x2e), base(0x1e, 0x1e, 0x20), text(0xec, 0xec, 0xee);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x37));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3e));
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::ToolTipBase, base);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::PlaceholderText, QColor(0xa6, 0xa6, 0xac));
  p.setColor(QPalette::Highlight, QColor(0x4f, 0x46, 0xe5));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Mid, QColor(0x55, 0x55, 0x5a));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x77, 0x77, 0x7c));
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x77, 0x77, 0x7c));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x77, 0x77, 0x7c));
  return p;
}

// The inline control of a search result; it writes the key and nothing else.
// A result's switch or picker does what the page's own control of that key does (its guards,
// its password question, what it changes beside the key): it hands the change to that control.
// `pageControl` finds it (null: none, and the key is written as it is).
using PageControl = std::function<QWidget*(const QString& key)>;

QWidget* inlineControl(const SettingControlType& type, QWidget* parent, PageControl pageControl) {
  switch (type.kind) {
    case SettingControlType::toggle:
      return SettingsControls::makeSwitch(
          *type.flag, type.key, parent,
          [key = type.key, pageControl](const QVariant& value, std::function<void()> apply) {
            auto* box = qobject_cast<QAbstractButton*>(pageControl(key));
            if (!box || !box->isCheckable()) return apply();
            if (box->isChecked() != value.toBool()) box->setChecked(value.toBool());
          });
    case SettingControlType::picker:
      return SettingsControls::makePicker(
          *type.choice, type.options, type.key, parent,
          [key = type.key, pageControl](const QVariant& value, std::function<void()> apply) {
            auto* combo = qobject_cast<QComboBox*>(pageControl(key));
            const int index = combo ? combo->findData(value) : -1;
            if (index < 0) return apply();
            combo->setCurrentIndex(index);
            emit combo->activated(index);
          });
    case SettingControlType::slider: {
      auto* box = new QWidget(parent);
      auto* line = new QHBoxLayout(box);
      line->setContentsMargins(0, 0, 0, 0);
      auto* slider = new QSlider(Qt::Horizontal, box);
      slider->setFixedWidth(100);
      // Steps of a tenth, so the ranges below 1 move smoothly too.
      slider->setRange(qRound(type.minimum * 10), qRound(type.maximum * 10));
      auto* shown = new QLabel(box);
      shown->setMinimumWidth(30);
      shown->setForegroundRole(QPalette::PlaceholderText);
      const double current = type.number();
      slider->setValue(qRound(current * 10));
      shown->setText(QString::number(current, 'g', 3));
      const QString key = type.key;
      QObject::connect(slider, &QSlider::valueChanged, box, [type, slider, shown](int tenths) {
        if (!type.setNumber(tenths / 10.0)) {
          // Refused: back to the stored value.
          const QSignalBlocker block(slider);
          slider->setValue(qRound(type.number() * 10));
        }
        shown->setText(QString::number(type.number(), 'g', 3));
      });
      line->addWidget(slider);
      line->addWidget(shown);
      slider->setAccessibleName(key);
      return box;
    }
    case SettingControlType::navigationOnly:
      break;
  }
  return nullptr;
}

// Tab stops in an exclusive group at its checked button, the arrows going on from there to the
// others (and switching as they go). Qt keeps the stop on the button that last had the keyboard,
// the first one before any had it: with a page or an appearance chosen by a click, a reader's
// press or at the start, Tab met a button that is off, and the arrows from it moved the keyboard
// without switching anything.
void keepTabStopOnChecked(QButtonGroup* group) {
  const QAbstractButton* on = group->checkedButton();
  if (!on) return;
  for (QAbstractButton* button : group->buttons())
    button->setFocusPolicy(button == on ? Qt::FocusPolicy(button->focusPolicy() | Qt::TabFocus)
                                        : Qt::FocusPolicy(button->focusPolicy() & ~Qt::TabFocus));
}

}  // namespace

SettingsView::SettingsView(const SettingsPageServices& services, SettingsSection section,
                           QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_selectedSection(SettingsSections::hasPage(section) ? section : SettingsSection::general) {
  setObjectName(QStringLiteral("settingsView"));
  setMinimumSize(720, 400);
  // The window takes its light or dark colours before anything is drawn in them.
  applyWindowPalette();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  auto* sidebar = new QFrame(this);
  sidebar->setObjectName(QStringLiteral("settingsSidebar"));
  sidebar->setFixedWidth(190);
  sidebar->setAutoFillBackground(true);
  sidebar->setBackgroundRole(QPalette::AlternateBase);
  auto* sideColumn = new QVBoxLayout(sidebar);
  sideColumn->setContentsMargins(8, 12, 12, 12);
  sideColumn->setSpacing(8);
  buildSidebar(sideColumn);
  row->addWidget(sidebar);
  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::VLine);
  divider->setFrameShadow(QFrame::Plain);
  divider->setForegroundRole(QPalette::Mid);
  row->addWidget(divider);

  auto* detail = new QWidget(this);
  auto* detailColumn = new QVBoxLayout(detail);
  detailColumn->setContentsMargins(0, 0, 0, 0);
  detailColumn->setSpacing(0);
  detailColumn->addWidget(buildHeader());
  m_stack = new QStackedWidget(detail);
  detailColumn->addWidget(m_stack, 1);
  row->addWidget(detail, 1);

  m_resultsScroll = new QScrollArea(m_stack);
  m_resultsScroll->setObjectName(QStringLiteral("settingsSearchResults"));
  m_resultsScroll->setWidgetResizable(true);
  m_resultsScroll->setFrameShape(QFrame::NoFrame);
  // Scrolled by the controls it holds (a control given the keyboard is scrolled to); no stop of
  // its own for the keyboard, where a reader would meet a nameless container.
  m_resultsScroll->setFocusPolicy(Qt::NoFocus);
  m_resultsScroll->setAccessibleName(tr("Search results"));
  m_stack->addWidget(m_resultsScroll);

  m_highlightClear = new QTimer(this);
  m_highlightClear->setSingleShot(true);
  m_highlightClear->setInterval(kHighlightMs);
  connect(m_highlightClear, &QTimer::timeout, this, [this] { setHighlightedSettingId(QString()); });

  connect(&defaults(), &UserDefaults::valueChanged, this, [this](const QString& key) {
    if (key == Settings::settingsAppearanceMode.key()) applyAppearance();
    if (key == Settings::dockedWindowAlwaysOnTop.key() && m_pin) {
      const QSignalBlocker block(m_pin);
      m_pin->setChecked(Settings::dockedWindowAlwaysOnTop.get());
      showPinState();
    }
  });
  applyAppearance();
  showCurrent();
}

void SettingsView::buildSidebar(QVBoxLayout* column) {
  m_search = new QLineEdit(this);
  m_search->setObjectName(QStringLiteral("settingsSearchField"));
  m_search->setPlaceholderText(LocalizedStrings::localized(QStringLiteral("settings.search.placeholder")));
  m_search->setAccessibleName(m_search->placeholderText());
  m_search->setClearButtonEnabled(true);
  QAction* magnifier = m_search->addAction(QIcon(), QLineEdit::LeadingPosition);
  PaletteSymbol::setIcon(magnifier, m_search, QStringLiteral("magnifyingglass"), 14,
                         QPalette::PlaceholderText);
  connect(m_search, &QLineEdit::textChanged, this, [this] { showCurrent(); });
  column->addWidget(m_search);
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  m_pageTabs = group;
  // The entries switch the pages: readers meet them as the page tabs of one list.
  auto* tabs = new QWidget(this);
  tabs->setAccessibleName(LocalizedStrings::settings());
  AccessibleRoles::set(tabs, QAccessible::PageTabList);
  auto* tabColumn = new QVBoxLayout(tabs);
  tabColumn->setContentsMargins(0, 0, 0, 0);
  tabColumn->setSpacing(column->spacing());
  for (SettingsSection section : SettingsSections::sidebarSections()) {
    auto* button = new QToolButton(tabs);
    AccessibleRoles::set(button, QAccessible::PageTab);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setIconSize(QSize(20, 20));
    button->setText(SettingsSections::title(section));
    button->setAccessibleName(SettingsSections::title(section));
    PaletteSymbol::setIcon(button, SettingsSections::icon(section), 20, QPalette::WindowText);
    group->addButton(button);
    m_sidebarRows.insert(section, button);
    connect(button, &QToolButton::toggled, this, [this, section, button](bool on) {
      AccessibleRoles::tabSelectionChanged(button);
      if (on) setSelectedSection(section);
    });
    tabColumn->addWidget(button);
  }
  column->addWidget(tabs);
  column->addStretch(1);
}

QWidget* SettingsView::buildHeader() {
  auto* header = new QWidget(this);
  auto* line = new QHBoxLayout(header);
  line->setContentsMargins(16, 8, 16, 8);
  line->addStretch(1);
  m_appearance = new QButtonGroup(header);
  m_appearance->setExclusive(true);
  const struct {
    const char* mode;
    const char* label;
    const char* symbol;
  } modes[] = {{"light", QT_TRANSLATE_NOOP("SettingsView", "Light"), "sun.max.fill"},
               {"dark", QT_TRANSLATE_NOOP("SettingsView", "Dark"), "moon.fill"},
               {"system", QT_TRANSLATE_NOOP("SettingsView", "System"), "circle.lefthalf.filled"}};
  for (const auto& mode : modes) {
    auto* button = new QToolButton(header);
    button->setCheckable(true);
    button->setText(tr(mode.label));
    button->setAccessibleName(tr("%1 appearance").arg(tr(mode.label)));
    button->setToolTip(tr("Light / Dark / System appearance"));
    PaletteSymbol::setIcon(button, QLatin1String(mode.symbol), 16, QPalette::WindowText);
    button->setProperty("mode", QLatin1String(mode.mode));
    m_appearance->addButton(button);
    line->addWidget(button);
    // Toggled, not clicked: a screen reader's press toggles the button.
    connect(button, &QToolButton::toggled, this, [mode = QString::fromLatin1(mode.mode)](bool on) {
      if (on) Settings::settingsAppearanceMode.set(mode);
    });
  }
  line->addSpacing(12);
  m_pin = new QToolButton(header);
  m_pin->setCheckable(true);
  m_pin->setChecked(Settings::dockedWindowAlwaysOnTop.get());
  m_pin->setAccessibleName(tr("Keep History Window on Top"));
  showPinState();
  connect(m_pin, &QToolButton::toggled, this, [this] { togglePin(); });
  line->addWidget(m_pin);
  return header;
}

void SettingsView::showPinState() {
  // Pinned: a filled pin in the accent colour; unpinned: a struck-out pin in the text colour.
  const bool on = Settings::dockedWindowAlwaysOnTop.get();
  PaletteSymbol::setIcon(m_pin, on ? QStringLiteral("pin.fill") : QStringLiteral("pin.slash"), 16,
                         on ? QPalette::Highlight : QPalette::WindowText);
  m_pin->setToolTip(on ? LocalizedStrings::pinnedWindow() : LocalizedStrings::unpinnedWindow());
}

void SettingsView::togglePin() {
  const bool on = WindowPin::toggle();
  showPinState();
  NotificationCenter::defaultCenter().post(QStringLiteral("dockedWindowAlwaysOnTopChanged"),
                                           nullptr, {{QStringLiteral("alwaysOnTop"), on}});
}

void SettingsView::applyAppearance() {
  const QString mode = Settings::settingsAppearanceMode.get();
  for (QAbstractButton* button : m_appearance->buttons()) {
    const QSignalBlocker block(button);
    button->setChecked(button->property("mode").toString() ==
                       (mode == QLatin1String("light") || mode == QLatin1String("dark")
                            ? mode
                            : QStringLiteral("system")));
  }
  keepTabStopOnChecked(m_appearance);
  applyWindowPalette();
}

void SettingsView::applyWindowPalette() {
  const QString mode = Settings::settingsAppearanceMode.get();
  QWidget* target = window();
  // "system" follows the program's palette, which follows the desktop's light or dark choice.
  if (mode == QLatin1String("light"))
    target->setPalette(lightPalette());
  else if (mode == QLatin1String("dark"))
    target->setPalette(darkPalette());
  else
    target->setPalette(QPalette());  // inherits the program's palette and follows its changes
}

QString SettingsView::searchText() const { return m_search->text(); }

void SettingsView::setSearchText(const QString& text) { m_search->setText(text); }

bool SettingsView::isShowingResults() const { return m_stack->currentWidget() == m_resultsScroll; }

int SettingsView::scrollPosition() const {
  const auto* scroll = qobject_cast<const QScrollArea*>(m_stack->currentWidget());
  return scroll ? scroll->verticalScrollBar()->value() : 0;
}

void SettingsView::setScrollPosition(int position) {
  auto* scroll = qobject_cast<QScrollArea*>(m_stack->currentWidget());
  if (!scroll || position <= 0) return;
  QScrollBar* bar = scroll->verticalScrollBar();
  if (bar->maximum() >= position) {
    bar->setValue(position);
    return;
  }
  // A page just made has no height yet: it takes the position once its layout makes room.
  auto* wait = new QObject(bar);
  connect(bar, &QScrollBar::rangeChanged, wait, [bar, wait, position](int, int maximum) {
    bar->setValue(std::min(position, maximum));
    if (maximum >= position) wait->deleteLater();
  });
  // The user's own scrolling ends the wait.
  connect(bar, &QScrollBar::sliderPressed, wait, &QObject::deleteLater);
}

void SettingsView::setSelectedSection(SettingsSection section) {
  m_selectedSection = SettingsSections::hasPage(section) ? section : SettingsSection::general;
  showCurrent();
}

void SettingsView::showCurrent() {
  for (auto it = m_sidebarRows.cbegin(); it != m_sidebarRows.cend(); ++it) {
    const QSignalBlocker block(it.value());
    it.value()->setChecked(it.key() == m_selectedSection);
  }
  keepTabStopOnChecked(m_pageTabs);
  if (!m_search->text().isEmpty()) {
    rebuildResults();
    m_stack->setCurrentWidget(m_resultsScroll);
    return;
  }
  page(m_selectedSection);
  m_stack->setCurrentWidget(m_pageScrolls.value(m_selectedSection));
}

SettingsPage* SettingsView::page(SettingsSection section) {
  if (QScrollArea* scroll = m_pageScrolls.value(section))
    return static_cast<SettingsPage*>(scroll->widget());
  auto* scroll = new QScrollArea(m_stack);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);  // as the search results
  scroll->setAccessibleName(tr("%1 page").arg(SettingsSections::title(section)));
  SettingsPage* made = SettingsPages::make(section, m_services, scroll);
  if (!made) {
    delete scroll;
    return nullptr;
  }
  scroll->setObjectName(QStringLiteral("settingsPage.") + SettingsSections::rawValue(section));
  scroll->setWidget(made);
  m_stack->addWidget(scroll);
  m_pageScrolls.insert(section, scroll);
  return made;
}

GeneralPage* SettingsView::generalPage() {
  return static_cast<GeneralPage*>(page(SettingsSection::general));
}

void SettingsView::rebuildResults() {
  // The rows are made once, one for each searchable setting, and shown or hidden for each query:
  // a row that a screen reader has seen is never deleted while it may still ask about it.
  if (!m_results) buildResultRows();
  const QList<SearchableSetting> found = SearchableSetting::search(m_search->text());
  m_resultCount = int(found.size());
  QSet<QString> shown;
  for (const SearchableSetting& setting : found) shown.insert(setting.id);
  for (auto it = m_resultRows.cbegin(); it != m_resultRows.cend(); ++it)
    it.value()->setVisible(shown.contains(it.key()));
  m_resultsHeading->setText(
      QStringLiteral("%1 (%2)")
          .arg(LocalizedStrings::localized(QStringLiteral("settings.search.results")))
          .arg(found.size()));
  m_noResults->setVisible(found.isEmpty());
}

void SettingsView::buildResultRows() {
  auto* results = new QWidget;
  results->setObjectName(QStringLiteral("settingsResultsList"));
  auto* column = new QVBoxLayout(results);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(8);
  m_resultsHeading = new QLabel(results);
  QFont bold = m_resultsHeading->font();
  bold.setBold(true);
  m_resultsHeading->setFont(bold);
  column->addWidget(m_resultsHeading);
  m_noResults = new QLabel(LocalizedStrings::localized(QStringLiteral("settings.search.noresults")),
                           results);
  m_noResults->setAlignment(Qt::AlignCenter);
  m_noResults->setForegroundRole(QPalette::PlaceholderText);
  m_noResults->setMinimumHeight(200);
  column->addWidget(m_noResults);
  for (const SearchableSetting& setting : SearchableSetting::allSettings()) {
    auto* row = new QFrame(results);
    row->setObjectName(QStringLiteral("settingsResult.") + setting.id);
    row->setAccessibleName(setting.title);
    row->setFrameShape(QFrame::StyledPanel);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 8, 12, 8);
    line->setSpacing(12);
    auto* icon = new QLabel(row);
    PaletteSymbol::setPixmap(icon, SettingsSections::icon(setting.section), 20, QPalette::Highlight);
    line->addWidget(icon);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* title = new QLabel(setting.title, row);
    title->setTextFormat(Qt::PlainText);
    text->addWidget(title);
    QString crumb = SettingsSections::title(setting.section);
    if (!setting.groupTitle.isEmpty()) crumb += QStringLiteral(" › ") + setting.groupTitle;
    auto* trail = new QLabel(crumb, row);
    trail->setTextFormat(Qt::PlainText);
    trail->setForegroundRole(QPalette::PlaceholderText);
    text->addWidget(trail);
    line->addLayout(text, 1);
    const SettingsSection section = setting.section;
    QPointer<SettingsView> self(this);
    const PageControl pageControl = [self, section](const QString& key) -> QWidget* {
      SettingsPage* shown = self ? self->page(section) : nullptr;
      return shown ? shown->findChild<QWidget*>(key) : nullptr;
    };
    if (QWidget* control = inlineControl(setting.controlType, row, pageControl)) {
      control->setAccessibleName(setting.title);
      line->addWidget(control);
    }
    auto* go = new QToolButton(row);
    go->setAutoRaise(true);
    PaletteSymbol::setIcon(go, QStringLiteral("arrow.right.circle"), 20, QPalette::Highlight);
    go->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    go->setText(tr("Show"));
    go->setToolTip(LocalizedStrings::localized(QStringLiteral("settings.search.goto")));
    go->setAccessibleName(tr("Go to %1").arg(setting.title));
    connect(go, &QToolButton::clicked, this, [this, setting] { navigateToSetting(setting); });
    line->addWidget(go);
    column->addWidget(row);
    m_resultRows.insert(setting.id, row);
  }
  column->addStretch(1);
  m_resultsScroll->setWidget(results);
  m_results = results;
}

void SettingsView::navigateToSetting(const SearchableSetting& setting) {
  m_selectedSection = SettingsSections::hasPage(setting.section) ? setting.section
                                                                 : SettingsSection::general;
  setHighlightedSettingId(setting.id);
  m_search->clear();
  m_highlightClear->start();
}

SettingsRow* SettingsView::highlightableRow(const QString& id) {
  if (id.isEmpty()) return nullptr;
  SettingsPage* shown = page(m_selectedSection);
  return shown ? shown->row(id) : nullptr;
}

void SettingsView::setHighlightedSettingId(const QString& id) {
  // Rows of pages made so far: the previous mark may sit on another page.
  for (QScrollArea* scroll : std::as_const(m_pageScrolls))
    if (SettingsRow* previous =
            static_cast<SettingsPage*>(scroll->widget())->row(m_highlightedSettingId))
      previous->setHighlighted(false);
  m_highlightedSettingId = id;
  // A row inside a closed disclosure is opened first, so the mark and the scroll can reach it.
  if (!id.isEmpty())
    if (SettingsPage* shown = page(m_selectedSection)) {
      shown->revealRow(id);
      if (shown->layout()) shown->layout()->activate();
    }
  SettingsRow* row = highlightableRow(id);
  if (!row) return;
  row->setHighlighted(true);
  // Scrolled to once the page is shown again and laid out.
  QScrollArea* scroll = m_pageScrolls.value(m_selectedSection);
  const auto scrollTo = [scroll = QPointer<QScrollArea>(scroll), row = QPointer<SettingsRow>(row)] {
    if (!row || !scroll) return;
    const int half = scroll->viewport()->height() / 2;
    scroll->ensureWidgetVisible(row, 0, qMax(0, half - row->height() / 2));
  };
  QTimer::singleShot(0, this, scrollTo);
  // Again once a disclosure just opened has been laid out to its full height.
  QTimer::singleShot(150, this, scrollTo);
}
