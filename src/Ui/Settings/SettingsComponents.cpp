// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/SettingsComponents.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "Base/UserDefaults.h"

namespace {

// Provides the rows, titled boxes and bound controls that settings pages are made of. A bound
// control has a `show` lambda that copies the setting into the widget with signals blocked, and
// follow() runs it at once and on each change of the key. User input goes the other way, through
// the setting's set(), and `show` runs again if a switch or picker value is refused, or after each
// write of a number. SettingsRow then takes the finished control, places it beside its title and
// fills in missing accessible texts.
QLabel* secondaryLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setForegroundRole(QPalette::PlaceholderText);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * 0.85);
  label->setFont(font);
  return label;
}

// Runs `update` now and again whenever `key` changes, while `widget` lives.
void follow(QWidget* widget, const QString& key, std::function<void()> update) {
  // Runs before the caller connects its write handler, so the control starts out with the stored
  // value.
  update();
  QObject::connect(&UserDefaults::standard(), &UserDefaults::valueChanged, widget,
                   [key, update](const QString& changed) {
                     if (changed == key) update();
                   });
}

// A reader on this desktop names a menu by the item chosen and says what the menu is for through
// a label beside it that points to it (Qt looks among the menu's siblings). A menu inside a block
// of controls has no such label, so it gets one that is not shown.
void labelMenusForReaders(QWidget* control, const QString& title) {
  // Looks through nested children too, but not at `control` itself; a control that is a menu
  // already has the row's title label as its buddy.
  for (QComboBox* menu : control->findChildren<QComboBox*>()) {
    QWidget* parent = menu->parentWidget();
    bool labelled = false;
    for (QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      labelled = labelled || label->buddy() == menu;
    // Skipping labelled menus also prevents a second hidden label if the same block is handled
    // again.
    if (labelled) continue;
    auto* label = new QLabel(menu->accessibleName().isEmpty() ? title : menu->accessibleName(),
                             parent);
    label->setObjectName(QStringLiteral("readerLabel"));
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(menu);
    // An explicit hide() keeps Qt from showing the label along with its parent. It is in no layout
    // and takes no space.
    label->hide();
  }
}

}  // namespace

// ---- SettingsRow -------------------------------------------------------------------------------

SettingsRow::SettingsRow(const QString& anchorId, const QString& title, const QString& help,
                         QWidget* control, QWidget* parent)
    : QFrame(parent), m_anchorId(anchorId) {
  if (!anchorId.isEmpty()) setObjectName(QStringLiteral("settingsRow.") + anchorId);
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(8, 6, 8, 6);
  auto* text = new QVBoxLayout;
  text->setSpacing(2);
  auto* titleLabel = new QLabel(title, this);
  titleLabel->setTextFormat(Qt::PlainText);
  titleLabel->setWordWrap(true);
  text->addWidget(titleLabel);
  if (!help.isEmpty()) text->addWidget(secondaryLabel(help, this));
  line->addLayout(text, 1);
  // A null control is allowed and gives a row of text alone.
  if (control) {
    control->setParent(this);
    line->addWidget(control, 0, Qt::AlignRight | Qt::AlignVCenter);
    titleLabel->setBuddy(control);
    if (!qobject_cast<QComboBox*>(control)) labelMenusForReaders(control, title);
    // Names and descriptions set by the caller are kept, so they must be set before the control is
    // passed in.
    if (control->accessibleName().isEmpty()) control->setAccessibleName(title);
    if (!help.isEmpty() && control->accessibleDescription().isEmpty())
      control->setAccessibleDescription(help);
  }
  setAccessibleName(title);
}

// `content` must not be null. Its accessible name is copied once, so a later change of it does not
// reach the row.
SettingsRow::SettingsRow(const QString& anchorId, QWidget* content, QWidget* parent)
    : QFrame(parent), m_anchorId(anchorId), m_cornerRadius(8) {
  if (!anchorId.isEmpty()) setObjectName(QStringLiteral("settingsRow.") + anchorId);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 8, 8, 8);
  content->setParent(this);
  column->addWidget(content);
  if (!content->accessibleName().isEmpty()) setAccessibleName(content->accessibleName());
}

void SettingsRow::setHighlighted(bool highlighted) {
  if (m_highlighted == highlighted) return;
  m_highlighted = highlighted;
  update();
}

void SettingsRow::setIndentLevel(int level) {
  QMargins margins = layout()->contentsMargins();
  // The level is absolute, not added up: 0 gives 8, 1 gives 32, 2 gives 56, and setting 1 twice
  // still gives 32. The 8 repeats the left margin set in the constructors.
  margins.setLeft(8 + 24 * level);
  layout()->setContentsMargins(margins);
}

void SettingsRow::paintEvent(QPaintEvent* event) {
  // The painter lives in this block so that it is finished before QFrame::paintEvent() paints on
  // the same widget. The tint is 20% opaque and lies behind the child widgets, which are drawn
  // later.
  if (m_highlighted) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor accent = palette().color(QPalette::Highlight);
    accent.setAlphaF(0.2);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    painter.fillPath(path, accent);
  }
  QFrame::paintEvent(event);
}

// ---- SettingsGroupBox --------------------------------------------------------------------------

SettingsGroupBox::SettingsGroupBox(const QString& title, QWidget* parent)
    : QFrame(parent), m_title(title) {
  setAccessibleName(title);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto* heading = new QLabel(title, this);
  heading->setTextFormat(Qt::PlainText);
  QFont font = heading->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * 1.1);
  heading->setFont(font);
  column->addWidget(heading);
  auto* box = new QFrame(this);
  box->setFrameShape(QFrame::StyledPanel);
  box->setAutoFillBackground(true);
  box->setBackgroundRole(QPalette::AlternateBase);
  // Rows go into the inner frame's layout, which keeps the heading outside the coloured box.
  m_rows = new QVBoxLayout(box);
  m_rows->setContentsMargins(8, 6, 8, 6);
  m_rows->setSpacing(2);
  column->addWidget(box);
}

// The inner box becomes the row's parent and so owns it. No divider is added; the caller uses
// addDivider() or brings its own.
void SettingsGroupBox::addRow(QWidget* row) { m_rows->addWidget(row); }

void SettingsGroupBox::addDivider() {
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setForegroundRole(QPalette::Mid);
  m_rows->addWidget(line);
}

QLabel* SettingsGroupBox::addHelpText(const QString& text) {
  QLabel* label = secondaryLabel(text, this);
  label->setContentsMargins(8, 0, 8, 4);
  m_rows->addWidget(label);
  // Returned so that the caller can change the text later; the box keeps ownership.
  return label;
}

// ---- bound controls ----------------------------------------------------------------------------

namespace SettingsControls {

QCheckBox* makeSwitch(const Settings::Setting<bool>& setting, const QString& accessibleName,
                      QWidget* parent, Guard guard) {
  auto* box = new QCheckBox(parent);
  box->setAccessibleName(accessibleName);
  box->setObjectName(setting.key());
  // Captures the setting by value, since the lambda outlives the reference passed in. The blocker
  // stops setChecked() from emitting toggled and writing back what was just read.
  const auto show = [box, setting] {
    const QSignalBlocker block(box);
    box->setChecked(setting.get());
  };
  follow(box, setting.key(), show);
  QObject::connect(box, &QCheckBox::toggled, box, [setting, guard, show](bool on) {
    const auto apply = [setting, on, show] {
      // On success nothing is drawn here; the change notice reaches `show` through follow().
      if (!setting.set(on)) show();
    };
    if (!guard) return apply();
    show();  // the stored value until the guard lets the change through
    // For example, ticking a box whose setting is off first shows it off again, then calls the
    // guard with true. If the guard runs `apply`, the setting turns on and the change notice ticks
    // the box.
    guard(on, apply);
  });
  return box;
}

QComboBox* makePicker(const Settings::Setting<QString>& setting, const Options& options,
                      const QString& accessibleName, QWidget* parent, Guard guard) {
  auto* combo = new QComboBox(parent);
  combo->setAccessibleName(accessibleName);
  combo->setObjectName(setting.key());
  for (const auto& [value, label] : options) combo->addItem(label, value);
  const auto show = [combo, setting] {
    const QSignalBlocker block(combo);
    const int index = combo->findData(setting.get());
    // A stored text that is none of the options shows the setting's default.
    combo->setCurrentIndex(index >= 0 ? index : qMax(0, combo->findData(setting.defaultValue())));
  };
  follow(combo, setting.key(), show);
  // activated comes from the user's choice and not from setCurrentIndex(). It also fires when the
  // shown item is chosen again, so a default shown in place of an unknown stored text can be
  // picked and written.
  QObject::connect(combo, &QComboBox::activated, combo, [combo, setting, guard, show](int index) {
    const QString value = combo->itemData(index).toString();
    // Holds the chosen text rather than the index, because `show` resets the menu before a guard
    // may call this.
    const auto apply = [setting, value, show] {
      if (!setting.set(value)) show();
    };
    if (!guard) return apply();
    show();
    guard(value, apply);
  });
  return combo;
}

QDoubleSpinBox* makeNumber(const Settings::Setting<double>& setting, double minimum, double maximum,
                           double step, int decimals, const QString& suffix,
                           const QString& accessibleName, QWidget* parent) {
  auto* spin = new QDoubleSpinBox(parent);
  spin->setAccessibleName(accessibleName);
  spin->setObjectName(setting.key());
  // Range and decimals are set before the first `show`, because setValue() clamps and rounds to
  // them: under Qt's default maximum of 99.99, a stored 150 would appear as 99.99.
  spin->setRange(minimum, maximum);
  spin->setSingleStep(step);
  spin->setDecimals(decimals);
  spin->setSuffix(suffix);
  // Written when the user confirms a typed value or steps, never on each keystroke.
  spin->setKeyboardTracking(false);
  const auto show = [spin, setting] {
    // With signals blocked, rounding for display does not reach the setting: a stored 2.346 at two
    // decimals shows 2.35 and stays 2.346.
    const QSignalBlocker block(spin);
    spin->setValue(setting.get());
  };
  follow(spin, setting.key(), show);
  // The stored value is shown again after each write: the value brought into the setting's range.
  QObject::connect(spin, &QDoubleSpinBox::valueChanged, spin, [setting, show](double value) {
    setting.set(value);
    // Needed even when set() changes nothing, as no change notice may come then and the field
    // would keep the refused number.
    show();
  });
  return spin;
}

}  // namespace SettingsControls
