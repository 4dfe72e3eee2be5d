// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/AppearanceSection.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Items/CardTitleBarStyle.h"
#include "Items/DockPosition.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Settings/LayoutControls.h"
#include "Ui/Settings/SettingsComponents.h"
#include "Ui/Settings/ToolbarOrderEditors.h"

namespace {

using LayoutControls::label;
using LayoutControls::localized;
using LayoutControls::showWhile;
using LayoutControls::titled;

UserDefaults& defaults() { return UserDefaults::standard(); }

// The settings the list style and the dock edge follow, as observed keys.
QStringList listStyleKeys() {
  return {Settings::useMinimalListStyle.key(), Settings::useCardBasedLayout.key()};
}
QStringList layoutKeys() { return listStyleKeys() << Settings::copyHistoryDockPosition.key(); }
constexpr int kDefaultPreviewLines = 6;

bool minimalList() { return Settings::useMinimalListStyle.get(); }
bool cardLayout() { return Settings::useCardBasedLayout.get(); }
// Neither the minimal list nor the card layout: the minimal flag is asked first.
bool normalList() { return !minimalList() && !cardLayout(); }
bool dockedAcross() {
  return DockPosition(Settings::copyHistoryDockPosition.getUnchecked()).isHorizontalEdge();
}

// The whole-number part of a value for a title; what is not a finite integer shows as 0.
qint64 wholePart(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 9.0e15) return 0;
  return qint64(std::trunc(value));
}

// A scale factor as a whole percentage, truncated (a hair of binary noise is not a percent).
QString percent(double value) {
  if (!std::isfinite(value) || std::fabs(value) >= 9.0e13) return QStringLiteral("0%");
  return QString::number(qint64(std::trunc(value * 100 + 1e-9))) + QLatin1Char('%');
}

QWidget* hbox(QWidget* parent, std::initializer_list<QWidget*> widgets, int spacing = 8,
              bool stretchAfterFirst = true) {
  auto* box = new QWidget(parent);
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(spacing);
  bool first = true;
  for (QWidget* widget : widgets) {
    widget->setParent(box);
    line->addWidget(widget, first && stretchAfterFirst ? 1 : 0);
    first = false;
  }
  return box;
}

QWidget* vbox(QWidget* parent, int spacing = 8, int indent = 0) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(indent, 0, 0, 0);
  column->setSpacing(spacing);
  return box;
}

void add(QWidget* box, QWidget* child) {
  child->setParent(box);
  static_cast<QVBoxLayout*>(box->layout())->addWidget(child);
}

// A switch line: title and caption on the leading side, the switch on the trailing side.
QWidget* switchLine(const Settings::Setting<bool>& setting, const QString& title,
                    const QString& caption, QWidget* parent) {
  QCheckBox* box = SettingsControls::makeSwitch(setting, title, parent);
  return hbox(parent, {titled(title, caption, parent), box});
}

// A title with a value that follows a key, a caption and a reset button.
QWidget* resettableHeader(const QStringList& keys, std::function<QString()> title,
                          const QString& caption, std::function<void()> reset,
                          QWidget* parent) {
  QLabel* heading = nullptr;
  QWidget* text = titled(QString(), caption, parent, &heading);
  LayoutControls::follow(heading, keys, [heading, title] { heading->setText(title()); });
  return hbox(parent, {text, LayoutControls::resetButton(localized("settings.appearance.reset"),
                                                         parent, std::move(reset))});
}

// The "#RRGGBBAA" text a border colour is stored as.
QString colourText(const QColor& colour) {
  return QStringLiteral("#%1%2%3%4")
      .arg(colour.red(), 2, 16, QLatin1Char('0'))
      .arg(colour.green(), 2, 16, QLatin1Char('0'))
      .arg(colour.blue(), 2, 16, QLatin1Char('0'))
      .arg(colour.alpha(), 2, 16, QLatin1Char('0'))
      .toUpper();
}

// The swatch of a theme in the theme menu: its background, card and accent colours.
QIcon themeSwatch(AppTheme theme) {
  const ThemeColors colors = ThemeColors::forTheme(theme, ColorScheme::light);
  QPixmap pixmap(30, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(128, 128, 128, 120), 1));
  painter.setBrush(colors.background);
  painter.drawRoundedRect(QRectF(0.5, 0.5, 29, 15), 4, 4);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.cardBackground);
  painter.drawRoundedRect(QRectF(4, 4, 12, 8), 2, 2);
  painter.setBrush(colors.accent);
  painter.drawEllipse(QRectF(19, 4, 8, 8));
  return QIcon(pixmap);
}

// A row of exclusive buttons, one per option, like a segmented picker.
QWidget* segmented(const QList<QPair<QString, QString>>& options, const QString& name,
                   QButtonGroup** groupOut, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setAccessibleName(name);
  box->setObjectName(name);
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(0);
  auto* group = new QButtonGroup(box);
  group->setExclusive(true);
  int id = 0;
  for (const auto& [value, text] : options) {
    auto* button = new QPushButton(text, box);
    button->setCheckable(true);
    button->setObjectName(value);
    button->setAccessibleName(text);
    group->addButton(button, id++);
    line->addWidget(button);
  }
  // The chosen segment stands out in every palette.
  box->setStyleSheet(QStringLiteral(
      "QPushButton:checked { background-color: palette(highlight); color: palette(highlighted-text);"
      " border: 1px solid palette(highlight); border-radius: 4px; padding: 3px 10px; }"));
  *groupOut = group;
  return box;
}

}  // namespace

AppearanceSection::AppearanceSection(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("appearanceSection"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);

  addRow(column, QStringLiteral("theme"), buildThemeRow());
  column->addWidget(LayoutControls::divider(this));
  addRow(column, QStringLiteral("fontSize"), buildFontSizeRow());
  column->addWidget(LayoutControls::divider(this));
  addRow(column, QStringLiteral("hoverPreview"), buildHoverPreviewRow());
  // The limit row and its divider come and go with the text hover preview.
  QWidget* limitDivider = LayoutControls::divider(this);
  column->addWidget(limitDivider);
  SettingsRow* limit = addSwitchRow(
      column, QStringLiteral("limitTextPreview"), Settings::limitTextPreviewLength,
      localized("settings.preview.limit.label"), localized("settings.preview.limit.desc"));
  for (QWidget* widget : {limitDivider, static_cast<QWidget*>(limit)})
    showWhile(widget, {Settings::enableTextPreview.key()},
              [] { return Settings::enableTextPreview.get(); });
  column->addWidget(LayoutControls::divider(this));
  addSwitchRow(column, QStringLiteral("richTextDisplay"), Settings::enableRichTextDisplay,
               localized("settings.preview.richtext.label"), QString());
  column->addWidget(LayoutControls::divider(this));
  addRow(column, QStringLiteral("listStyle"), buildListStyleRow());
  column->addWidget(LayoutControls::divider(this));

  QWidget* advanced = buildAdvanced();
  m_advanced = new DisclosureButton(localized("settings.preview.advanced"), advanced, this);
  m_advanced->setObjectName(QStringLiteral("advancedDisclosure"));
  column->addWidget(m_advanced);
  column->addWidget(advanced);
}

SettingsRow* AppearanceSection::addRow(QVBoxLayout* column, const QString& anchorId,
                                       QWidget* content) {
  auto* row = new SettingsRow(anchorId, content, this);
  row->layout()->setContentsMargins(8, 4, 8, 4);
  if (column) column->addWidget(row);
  if (!anchorId.isEmpty()) m_rows.insert(anchorId, row);
  return row;
}

SettingsRow* AppearanceSection::addSwitchRow(QVBoxLayout* column, const QString& anchorId,
                                             const Settings::Setting<bool>& setting,
                                             const QString& title, const QString& help,
                                             int indent) {
  auto* row = new SettingsRow(anchorId, title, help,
                              SettingsControls::makeSwitch(setting, title, this), this);
  if (indent) row->setIndentLevel(indent);
  if (column) column->addWidget(row);
  if (!anchorId.isEmpty()) m_rows.insert(anchorId, row);
  return row;
}

void AppearanceSection::revealRow(const QString& anchorId) {
  static const QStringList advancedIds = {
      QStringLiteral("previewLines"),      Settings::cardSpacing.key(),
      QStringLiteral("cellBorders"),       Settings::selectionBorderWidth.key(),
      QStringLiteral("fixedCardHeight"),   QStringLiteral("imagePreview"),
      QStringLiteral("linkPreview"),       Settings::showOnlyTextItems.key(),
      QStringLiteral("titleBarSettings"),  QStringLiteral("itemToolbarSettings"),
      QStringLiteral("headerIcons"),       QStringLiteral("footerIcons")};
  if (advancedIds.contains(anchorId)) m_advanced->setOpen(true);
  if (anchorId == Settings::windowTransparency.key() ||
      anchorId == Settings::backgroundTransparency.key())
    m_transparency->setOpen(true);
}

void AppearanceSection::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Both list flags on cannot be drawn: the card layout stays.
  if (Settings::useMinimalListStyle.get() && Settings::useCardBasedLayout.get() &&
      Settings::useMinimalListStyle.isStored())
    Settings::useMinimalListStyle.set(false);
  if (!m_hasInitializedPreviewLines) {
    m_hasInitializedPreviewLines = true;
    if (!Settings::maxTextPreviewLines.isStored()) {
      Settings::maxTextPreviewLines.set(kDefaultPreviewLines);
      DebugLog::debug(DebugConfig::LogType::settings, [] {
        return QStringLiteral("[SettingsView] First-time initialization: maxTextPreviewLines "
                              "set to %1")
            .arg(kDefaultPreviewLines);
      });
    }
  }
}

// ---- theme and transparency ----------------------------------------------------------------

QWidget* AppearanceSection::buildThemeRow() {
  QWidget* row = vbox(this, 8);
  m_theme = new QComboBox(row);
  m_theme->setObjectName(Settings::selectedTheme.key());
  m_theme->setAccessibleName(localized("settings.appearance.theme"));
  m_theme->setIconSize(QSize(30, 16));
  for (AppTheme theme : AppThemes::selectableCases())
    m_theme->addItem(themeSwatch(theme), AppThemes::displayName(theme), AppThemes::rawValue(theme));
  LayoutControls::follow(m_theme, {Settings::selectedTheme.key()}, [this] {
    const QSignalBlocker block(m_theme);
    ThemeManager* themes = ThemeManager::shared();
    const QString stored = themes ? themes->selectedTheme() : Settings::selectedTheme.get();
    // A stored theme the menu does not offer stays in effect with nothing selected.
    m_theme->setCurrentIndex(m_theme->findData(stored));
  });
  connect(m_theme, &QComboBox::activated, this, [this](int index) {
    const QString raw = m_theme->itemData(index).toString();
    if (ThemeManager* themes = ThemeManager::shared())
      themes->setSelectedTheme(raw);
    else if (!Settings::selectedTheme.set(raw))
      m_theme->setCurrentIndex(m_theme->findData(Settings::selectedTheme.get()));
  });

  QWidget* panel = vbox(row, 16, 16);
  add(panel, buildTransparencyBlock(true));
  add(panel, buildTransparencyBlock(false));
  m_transparency = new DisclosureButton(localized("settings.appearance.transparency"), panel, row);
  m_transparency->setObjectName(QStringLiteral("transparencyDisclosure"));
  // The label is the menu's buddy: a screen reader on this desktop names a menu button by the
  // label that points to it (its own name is the item chosen).
  QLabel* themeLabel = label(localized("settings.appearance.theme"), row);
  themeLabel->setBuddy(m_theme);
  add(row, hbox(row, {themeLabel, m_theme, m_transparency}));
  add(row, panel);
  return row;
}

QWidget* AppearanceSection::buildTransparencyBlock(bool window) {
  const Settings::Setting<double>& setting =
      window ? Settings::windowTransparency : Settings::backgroundTransparency;
  QWidget* block = vbox(this, 8);
  auto* slider = new SteppedSlider(setting, 20, 100, 5, block);
  slider->setMaximumWidth(200);
  connect(slider, &SteppedSlider::written, this, [this] { saveTransparencyForCurrentTheme(); });
  const char* format = window ? "settings.appearance.window.transparency"
                              : "settings.appearance.background.transparency";
  QLabel* heading = label(QString(), block);
  const auto show = [heading, format](double value) {
    heading->setText(localized(format).arg(wholePart(value)));
  };
  connect(slider, &SteppedSlider::shownValueChanged, heading, show);
  show(slider->shownValue());
  QToolButton* reset = LayoutControls::resetButton(
      localized("settings.appearance.reset"), block, [this, setting, window] {
        ThemeManager* themes = ThemeManager::shared();
        const ThemeTransparency fallback =
            themes ? themes->defaultTransparency()
                   : ThemeManager::defaultTransparency(AppTheme::system);
        setting.set(window ? fallback.window : fallback.background);
        saveTransparencyForCurrentTheme();
      });
  add(block, hbox(block, {heading, reset}));
  add(block, hbox(block,
                  {label(localized("settings.appearance.window.clear"), block, true), slider,
                   label(localized("settings.appearance.window.opaque"), block, true)},
                  8, false));
  SettingsRow* row = addRow(nullptr, setting.key(), block);
  return row;
}

void AppearanceSection::saveTransparencyForCurrentTheme() {
  ThemeManager* themes = ThemeManager::shared();
  if (!themes) return;
  ThemeManager::saveThemeTransparency(defaults(), themes->currentTheme(), 0, 0, 0, true);
}

// ---- font size, hover previews, list style -------------------------------------------------

QWidget* AppearanceSection::buildFontSizeRow() {
  auto* slider = new SteppedSlider(Settings::listItemFontSize, 10, 24, 1, this);
  slider->setFixedWidth(150);
  slider->setAccessibleName(tr("List item font size"));
  QLabel* value = label(QString(), this);
  value->setFixedWidth(40);
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  const auto show = [value](double size) { value->setText(tr("%1pt").arg(wholePart(size))); };
  connect(slider, &SteppedSlider::shownValueChanged, value, show);
  show(slider->shownValue());
  QToolButton* reset = LayoutControls::resetButton(localized("button.reset"), this,
                                                   [] { Settings::listItemFontSize.set(14.0); });
  return hbox(
      this,
      {titled(tr("List item font size"), tr("Adjust the font size for clipboard list items"), this),
       value, slider, reset},
      12);
}

QWidget* AppearanceSection::buildHoverPreviewRow() {
  QWidget* toggles = vbox(this, 8);
  for (const auto& [setting, text] :
       {std::pair{&Settings::enableTextPreview, "settings.preview.hover.text"},
        std::pair{&Settings::enableImagePreview, "settings.preview.hover.images"}}) {
    QCheckBox* box = SettingsControls::makeSwitch(*setting, localized(text), toggles);
    QWidget* line = hbox(toggles, {label(localized(text), toggles, true), box}, 8, false);
    add(toggles, line);
  }
  return hbox(this, {titled(localized("settings.preview.hover.label"),
                            localized("settings.preview.hover.desc"), this),
                     toggles});
}

QWidget* AppearanceSection::buildListStyleRow() {
  QButtonGroup* group = nullptr;
  QWidget* picker = segmented({{QStringLiteral("minimal"), tr("Minimal")},
                               {QStringLiteral("normal"), tr("Normal")},
                               {QStringLiteral("card"), tr("Card")}},
                              tr("List Style"), &group, this);
  picker->setFixedWidth(220);
  LayoutControls::follow(picker, listStyleKeys(), [group] {
    const QSignalBlocker block(group);
    group->button(minimalList() ? 0 : cardLayout() ? 2 : 1)->setChecked(true);
  });
  // A segment chosen by a click, the keyboard or an assistive tool (which toggles it).
  connect(group, &QButtonGroup::idToggled, picker, [](int id, bool checked) {
    if (!checked) return;
    Settings::useCardBasedLayout.set(id == 2);
    Settings::useMinimalListStyle.set(id == 0);
  });
  return hbox(this, {titled(tr("List Style"), tr("Choose how clipboard items are displayed"), this),
                     picker});
}

// ---- the advanced disclosure ---------------------------------------------------------------

QWidget* AppearanceSection::buildAdvanced() {
  QWidget* box = vbox(this, 12, 16);
  box->setObjectName(QStringLiteral("advancedSettings"));
  auto* column = static_cast<QVBoxLayout*>(box->layout());
  const auto divider = [box, column](std::function<bool()> visible = {}) {
    QWidget* line = LayoutControls::divider(box);
    column->addWidget(line);
    if (visible) showWhile(line, layoutKeys(), visible);
  };
  const auto block = [this, column](const QString& id, QWidget* content,
                                    std::function<bool()> visible = {}) {
    SettingsRow* row = addRow(column, id, content);
    if (visible) showWhile(row, layoutKeys(), visible);
    return row;
  };
  const auto notMinimal = [] { return !minimalList(); };

  block(QStringLiteral("previewLines"), buildPreviewLinesRow(), normalList);
  block(Settings::cardSpacing.key(), buildSpacingBlock());
  block(QStringLiteral("cellBorders"), buildCellBorders(), normalList);
  divider(normalList);
  block(Settings::selectionBorderWidth.key(), buildSelectionBorder());
  divider();
  block(QStringLiteral("fixedCardHeight"), buildFixedHeight(), normalList);
  divider(normalList);
  divider();
  block(QStringLiteral("imagePreview"), buildImagePreview(), notMinimal);
  divider(notMinimal);
  block(QStringLiteral("linkPreview"), buildLinkPreview(), notMinimal);
  divider();
  block(Settings::showOnlyTextItems.key(),
        switchLine(Settings::showOnlyTextItems, localized("settings.preview.textonly.label"),
                   tr("Only display text items in clipboard history"), this));
  divider(minimalList);
  block(QString(), buildMinimalList(), minimalList);
  divider(notMinimal);
  block(QStringLiteral("titleBarSettings"), buildTitleBar(), notMinimal);
  divider();
  m_toolbars = new ToolbarOrderEditors(this);
  block(QStringLiteral("itemToolbarSettings"), m_toolbars->itemToolbarEditor(box), notMinimal);
  divider();
  block(QStringLiteral("headerIcons"), m_toolbars->headerIconsEditor(box));
  const auto beside = [] { return !dockedAcross(); };
  divider(beside);
  block(QStringLiteral("footerIcons"), m_toolbars->footerIconsEditor(box), beside);
  divider(beside);
  block(QString(), m_toolbars->coloredFooterIconsRow(box), beside);
  return box;
}

QString AppearanceSection::filterPreviewLines(const QString& typed) {
  QString digits;
  for (QChar c : typed)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
  while (digits.size() >= 2 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
  return digits;
}

QWidget* AppearanceSection::buildPreviewLinesRow() {
  const QString key = Settings::maxTextPreviewLines.key();
  m_previewLines = new QLineEdit(this);
  m_previewLines->setObjectName(QStringLiteral("previewLinesField"));
  m_previewLines->setAccessibleName(localized("settings.preview.textlines.label"));
  m_previewLines->setFixedWidth(60);
  m_previewLines->setAlignment(Qt::AlignRight);
  {
    const qint64 stored = Settings::maxTextPreviewLines.getUnchecked();
    m_previewLines->setText(stored < 1 ? QString::number(kDefaultPreviewLines)
                                       : QString::number(stored));
  }
  connect(m_previewLines, &QLineEdit::textEdited, this, [this](const QString& typed) {
    const QString kept = filterPreviewLines(typed);
    if (kept != typed) m_previewLines->setText(kept);
    applyPreviewLines();
  });
  connect(m_previewLines, &QLineEdit::returnPressed, this, [this] { applyPreviewLines(); });
  auto* up = new QToolButton(this);
  auto* down = new QToolButton(this);
  up->setArrowType(Qt::UpArrow);
  down->setArrowType(Qt::DownArrow);
  up->setAccessibleName(tr("More preview lines"));
  down->setAccessibleName(tr("Fewer preview lines"));
  QWidget* stepper = vbox(this, 0);
  add(stepper, up);
  add(stepper, down);
  const auto step = [](int direction) {
    const qint64 now = Settings::maxTextPreviewLines.getUnchecked();
    Settings::maxTextPreviewLines.set(std::clamp<qint64>(now + direction, 1, 20));
  };
  connect(up, &QToolButton::clicked, this, [step] { step(1); });
  connect(down, &QToolButton::clicked, this, [step] { step(-1); });
  // Every change of the setting rewrites the field (a value out of range stays as stored).
  connect(&defaults(), &UserDefaults::valueChanged, m_previewLines, [this, key](const QString& k) {
    if (k != key) return;
    const QString shown = QString::number(Settings::maxTextPreviewLines.getUnchecked());
    if (m_previewLines->text() != shown) m_previewLines->setText(shown);
  });
  LayoutControls::follow(up, {key}, [up, down] {
    const qint64 now = Settings::maxTextPreviewLines.getUnchecked();
    up->setEnabled(now < 20);
    down->setEnabled(now > 1);
  });
  return hbox(this, {titled(localized("settings.preview.textlines.label"),
                            localized("settings.preview.textlines.desc"), this),
                     m_previewLines, stepper});
}

void AppearanceSection::applyPreviewLines() {
  const QString typed = m_previewLines->text();
  bool ok = false;
  const qint64 value = typed.toLongLong(&ok);
  if (typed.isEmpty() || !ok || value < 1 || value > 20) {
    m_previewLines->setText(QString::number(kDefaultPreviewLines));
    Settings::maxTextPreviewLines.set(kDefaultPreviewLines);
    return;
  }
  Settings::maxTextPreviewLines.set(value);
}

QWidget* AppearanceSection::buildSpacingBlock() {
  QWidget* box = vbox(this, 8);
  struct Variant {
    const Settings::Setting<double>* setting;
    double reset;
    std::function<bool()> active;
  };
  const QList<Variant> variants = {
      {&Settings::cardStyleSpacing, 22.0, [] { return cardLayout(); }},
      {&Settings::minimalCardSpacing, 3.0, [] { return !cardLayout() && minimalList(); }},
      {&Settings::cardSpacing, 5.0, [] { return !cardLayout() && !minimalList(); }},
  };
  for (const Variant& variant : variants) {
    QWidget* part = vbox(box, 8);
    part->setObjectName(variant.setting->key() + tr("Block"));
    const Settings::Setting<double> setting = *variant.setting;
    auto* controls = new SteppedValueRow(setting, 0, 75, 0.1, 1, part);
    SteppedSlider* slider = controls->slider();
    QLabel* heading = nullptr;
    QWidget* text = titled(QString(), localized("settings.appearance.cardspacing.desc"), part, &heading);
    const auto show = [heading](double value) {
      heading->setText(minimalList()
                           ? tr("Item Spacing: %1").arg(wholePart(value))
                           : localized("settings.appearance.cardspacing").arg(wholePart(value)));
    };
    connect(slider, &SteppedSlider::shownValueChanged, heading, show);
    LayoutControls::follow(heading, listStyleKeys(),
                           [show, slider] { show(slider->shownValue()); });
    const double reset = variant.reset;
    add(part,
        hbox(part, {text, LayoutControls::resetButton(localized("settings.appearance.reset"), part,
                                                      [setting, reset] { setting.set(reset); })}));
    add(part, controls);
    add(box, part);
    showWhile(part, listStyleKeys(), variant.active);
  }
  return box;
}

QWidget* AppearanceSection::buildCellBorders() {
  QWidget* box = vbox(this, 8);
  add(box, switchLine(Settings::showCellBorders, localized("settings.preview.border.show"),
                      localized("settings.preview.border.desc"), box));
  QWidget* nested = vbox(box, 12, 20);
  add(nested, resettableHeader(
                  {Settings::cellBorderWidth.key()},
                  [] {
                    return localized("settings.preview.border.width")
                        .arg(QString::number(Settings::cellBorderWidth.getUnchecked(), 'f', 1));
                  },
                  localized("settings.preview.border.width.desc"),
                  [] { Settings::cellBorderWidth.set(1.0); }, nested));
  add(nested, new SteppedValueRow(Settings::cellBorderWidth, 0.5, 5.0, 0.5, 0.5, nested));

  auto* swatch = new QToolButton(nested);
  swatch->setObjectName(Settings::cellBorderColor.key());
  swatch->setAccessibleName(localized("settings.preview.border.color"));
  swatch->setFixedSize(44, 22);
  const auto paintSwatch = [swatch] {
    const QColor colour =
        EnhancedClipboardCardSettings::decodeCellBorderColor(Settings::cellBorderColor.get());
    QPixmap pixmap(40, 18);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.fillRect(pixmap.rect(), colour);
    painter.end();
    swatch->setIcon(QIcon(pixmap));
    swatch->setIconSize(pixmap.size());
  };
  LayoutControls::follow(swatch, {Settings::cellBorderColor.key()}, paintSwatch);
  connect(swatch, &QToolButton::clicked, this, [this] {
    auto* dialog = new QColorDialog(
        EnhancedClipboardCardSettings::decodeCellBorderColor(Settings::cellBorderColor.get()),
        window());
    dialog->setOption(QColorDialog::ShowAlphaChannel);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QColorDialog::colorSelected, this, [](const QColor& colour) {
      if (colour.isValid()) Settings::cellBorderColor.set(colourText(colour));
    });
    dialog->open();
  });
  add(nested, hbox(nested, {titled(localized("settings.preview.border.color"),
                                   localized("settings.preview.border.color.desc"), nested),
                            swatch}));
  add(box, nested);
  showWhile(nested, {Settings::showCellBorders.key()},
            [] { return Settings::showCellBorders.get(); });
  return box;
}

QWidget* AppearanceSection::buildSelectionBorder() {
  QWidget* box = vbox(this, 8);
  add(box, resettableHeader(
               {Settings::selectionBorderWidth.key()},
               [] {
                 return localized("settings.preview.selection.border.width")
                     .arg(QString::number(Settings::selectionBorderWidth.getUnchecked(), 'f', 1));
               },
               localized("settings.preview.selection.border.width.desc"),
               [] { Settings::selectionBorderWidth.set(4.5); }, box));
  add(box, new SteppedValueRow(Settings::selectionBorderWidth, 0.5, 8.0, 0.5, 0.5, box));
  return box;
}

QWidget* AppearanceSection::buildFixedHeight() {
  QWidget* box = vbox(this, 4);
  add(box, switchLine(Settings::useFixedCardHeight, localized("settings.general.fixed.height"),
                      localized("settings.general.fixed.height.desc"), box));
  auto* symbol = new QLabel(box);
  symbol->setObjectName(QStringLiteral("fillCardHintSymbol"));
  symbol->setToolTip(tr("Enable \"Fill card\" in Images for consistent image cards"));
  LayoutControls::follow(symbol, {Settings::imagePreviewFillCard.key()}, [symbol] {
    const bool fill = Settings::imagePreviewFillCard.get();
    symbol->setPixmap(SymbolIcon::pixmap(
        fill ? QStringLiteral("photo.fill") : QStringLiteral("photo"), 16,
        symbol->palette().color(fill ? QPalette::Highlight : QPalette::PlaceholderText)));
    symbol->setAccessibleName(fill ? QStringLiteral("photo.fill") : QStringLiteral("photo"));
  });
  QWidget* hint = hbox(box, {titled(tr("Image focus mode"),
                                    tr("Fill-card image previews keep a consistent card "
                                       "height (portrait images clip instead of "
                                       "stretching cards)."),
                                    box),
                             symbol});
  hint->layout()->setContentsMargins(16, 0, 0, 0);
  add(box, hint);
  showWhile(hint, {Settings::useFixedCardHeight.key()},
            [] { return Settings::useFixedCardHeight.get(); });
  return box;
}

QWidget* AppearanceSection::buildImagePreview() {
  QWidget* box = vbox(this, 8);
  add(box, switchLine(Settings::showImagePreviewInList, tr("Show image preview in list"),
                      tr("Display image preview or just show file name and size"), box));
  QWidget* nested = vbox(box, 8, 16);
  add(nested,
      switchLine(Settings::imagePreviewFillCard, localized("settings.preview.imagefillcard.label"),
                 localized("settings.preview.imagefillcard.desc"), nested));
  add(nested, switchLine(Settings::showImageFileName, tr("Show Image File Name"),
                         tr("Display the file name on image previews"), nested));
  auto* slider = new SteppedSlider(Settings::imagePreviewSize, 0.3, 2.0, 0.05, nested);
  slider->setAccessibleName(localized("settings.preview.imagesize.label"));
  QLabel* value = label(QString(), nested, true);
  value->setObjectName(QStringLiteral("imagePreviewSizeValue"));
  value->setFixedWidth(45);
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  connect(slider, &SteppedSlider::shownValueChanged, value,
          [value](double size) { value->setText(percent(size)); });
  value->setText(percent(slider->shownValue()));
  add(nested, hbox(nested, {titled(localized("settings.preview.imagesize.label"),
                                   localized("settings.preview.imagesize.desc"), nested),
                            value}));
  add(nested, slider);
  add(box, nested);
  showWhile(nested, {Settings::showImagePreviewInList.key()},
            [] { return Settings::showImagePreviewInList.get(); });
  return box;
}

QWidget* AppearanceSection::buildLinkPreview() {
  QWidget* box = vbox(this, 8);
  add(box, switchLine(Settings::enableLinkPreviews, localized("settings.general.linkpreview.label"),
                      localized("settings.general.linkpreview.desc"), box));
  QWidget* nested = vbox(box, 8, 16);
  add(nested, switchLine(Settings::showLinkTextOverlay, tr("Show Link Text Overlay"),
                         tr("Display URL and title over link preview images"), nested));
  add(nested, switchLine(Settings::linkPreviewFillCard,
                         localized("settings.general.linkpreview.fillcard.label"),
                         localized("settings.general.linkpreview.fillcard.desc"), nested));
  QWidget* size = vbox(nested, 8);
  size->setObjectName(QStringLiteral("linkPreviewSizePart"));
  auto* slider = new SteppedSlider(Settings::linkPreviewSize, 0.25, 2.0, 0.05, size);
  slider->setAccessibleName(localized("settings.general.linkpreview.size.label"));
  QLabel* value = label(QString(), size, true);
  value->setFixedWidth(45);
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  connect(slider, &SteppedSlider::shownValueChanged, value,
          [value](double v) { value->setText(percent(v)); });
  value->setText(percent(slider->shownValue()));
  add(size, hbox(size, {titled(localized("settings.general.linkpreview.size.label"),
                               localized("settings.general.linkpreview.size.desc"), size),
                        value}));
  add(size, slider);
  add(nested, size);
  add(box, nested);
  showWhile(nested, {Settings::enableLinkPreviews.key()},
            [] { return Settings::enableLinkPreviews.get(); });
  showWhile(size, {Settings::linkPreviewFillCard.key()},
            [] { return !Settings::linkPreviewFillCard.get(); });
  return box;
}

QWidget* AppearanceSection::buildMinimalList() {
  QWidget* box = vbox(this, 8);
  box->setObjectName(QStringLiteral("minimalListEnhancements"));
  QLabel* heading = label(tr("Minimal List Enhancements"), box);
  QFont font = heading->font();
  font.setBold(true);
  heading->setFont(font);
  add(box, heading);
  add(box, label(tr("Optional additions to minimal list rows"), box, true));
  add(box, switchLine(Settings::minimalSuperCompact, tr("Super Compact"),
                      tr("Remove cell padding and borders for a flush list"), box));
  add(box, switchLine(Settings::minimalShowSourceAppIcon, tr("Show Source App Icon"),
                      tr("Display a small app icon inline"), box));
  add(box, switchLine(Settings::minimalShowCopyTime, tr("Show Copy Time"),
                      tr("Display compact time like \"5m\", \"2h\""), box));
  add(box, switchLine(Settings::minimalShowImagePreview, tr("Show Image Thumbnail"),
                      tr("Show a small preview instead of the photo icon"), box));
  add(box,
      resettableHeader(
          {Settings::minimalItemPadding.key()},
          [] {
            return tr("Item Height: %1")
                .arg(wholePart(Settings::minimalItemPadding.getUnchecked()));
          },
          tr("Vertical padding for each row"), [] { Settings::minimalItemPadding.set(4.0); }, box));
  auto* slider = new SteppedSlider(Settings::minimalItemPadding, 0, 12, 1, box);
  slider->setMaximumWidth(200);
  slider->setAccessibleName(tr("Item Height"));
  add(box, slider);
  return box;
}

QWidget* AppearanceSection::buildTitleBar() {
  QWidget* box = vbox(this, 8);
  add(box, switchLine(Settings::showListEntryTitleBar, localized("settings.preview.titlebar.show"),
                      localized("settings.preview.titlebar.desc"), box));
  QWidget* nested = vbox(box, 8, 16);

  QList<QPair<QString, QString>> styles;
  for (CardTitleBarStyle style : CardTitleBarStyle::allCases())
    styles.append({style.rawValue(), style.displayName()});
  QButtonGroup* group = nullptr;
  QWidget* picker = segmented(styles, QStringLiteral("cardTitleBarStylePicker"), &group, nested);
  picker->setAccessibleName(localized("settings.preview.titlebar.style"));
  LayoutControls::follow(picker,
                         {Settings::useCardBasedLayout.key(), Settings::cardTitleBarStyle.key(),
                          Settings::cardTitleBarStyleForCardLayout.key()},
                         [group] {
                           const QSignalBlocker block(group);
                           group->button(int(CardTitleBarStyle::current(defaults()).value()))
                               ->setChecked(true);
                         });
  connect(group, &QButtonGroup::idToggled, picker, [](int id, bool checked) {
    if (checked)
      CardTitleBarStyle::setCurrent(defaults(),
                                    CardTitleBarStyle::allCases().value(id, CardTitleBarStyle::minimal));
  });
  QWidget* style = vbox(nested, 8);
  add(style, titled(localized("settings.preview.titlebar.style"),
                    localized("settings.preview.titlebar.style.desc"), style));
  add(style, picker);
  add(nested, style);
  add(nested, switchLine(Settings::showSourceAppIcon, localized("settings.preview.sourceapp.show"),
                         localized("settings.preview.sourceapp.desc"), nested));
  QWidget* size = vbox(nested, 8, 16);
  size->setObjectName(QStringLiteral("sourceAppIconSizePart"));
  add(size, resettableHeader(
                {Settings::sourceAppIconSize.key()},
                [] {
                  return localized("settings.preview.appicon.size")
                      .arg(wholePart(Settings::sourceAppIconSize.getUnchecked()));
                },
                localized("settings.preview.appicon.desc"),
                [] { Settings::sourceAppIconSize.set(32.0); }, size));
  add(size, new SteppedValueRow(Settings::sourceAppIconSize, 10, 64, 2, 2, size));
  add(nested, size);
  add(box, nested);
  showWhile(nested, {Settings::showListEntryTitleBar.key()},
            [] { return Settings::showListEntryTitleBar.get(); });
  showWhile(size, {Settings::showSourceAppIcon.key()},
            [] { return Settings::showSourceAppIcon.get(); });
  return box;
}
