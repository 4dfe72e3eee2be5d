// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/LayoutControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "Base/LocalizedStrings.h"
#include "Base/UserDefaults.h"
#include "Ui/Kit/SymbolIcon.h"

namespace LayoutControls {

// Builds small widgets for settings pages and keeps them in step with the user defaults. The
// slider and showWhile() register through follow(), which updates them once and again when one of
// their keys changes. In the other direction, a slider move becomes a pending value, which a
// timer, the release of the handle or a button press turns into a write. The change notice of a
// write redraws the slider, and m_syncing keeps that redraw from counting as a new move.
// SteppedValueRow flushes the slider before it reads the stored value.
QString localized(const char* key) { return LocalizedStrings::localized(QLatin1String(key)); }

QLabel* label(const QString& text, QWidget* parent, bool secondary) {
  auto* result = new QLabel(text, parent);
  result->setTextFormat(Qt::PlainText);
  result->setWordWrap(true);
  if (secondary) {
    // A palette role, unlike a fixed colour, follows a theme change. The size is scaled from the
    // label's own font, so 10 points become 8.5.
    result->setForegroundRole(QPalette::PlaceholderText);
    QFont font = result->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    result->setFont(font);
  }
  return result;
}

QWidget* titled(const QString& title, const QString& caption, QWidget* parent,
                QLabel** titleLabel) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  QLabel* heading = label(title, box);
  column->addWidget(heading);
  if (!caption.isEmpty()) column->addWidget(label(caption, box, true));
  if (titleLabel) *titleLabel = heading;
  return box;
}

QToolButton* resetButton(const QString& help, QWidget* parent, std::function<void()> reset) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setIcon(QIcon(SymbolIcon::pixmap(QStringLiteral("arrow.counterclockwise"), 14,
                                           QColor(0x0a, 0x84, 0xff))));
  button->setToolTip(help);
  button->setAccessibleName(help);
  QObject::connect(button, &QToolButton::clicked, button, [reset] { reset(); });
  return button;
}

QWidget* divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setForegroundRole(QPalette::Mid);
  return line;
}

void follow(QObject* owner, const QStringList& keys, std::function<void()> update) {
  // The first run happens inside this call, so whatever `update` uses must be set up before
  // follow() is called.
  update();
  // With `owner` as the connection's context, Qt drops the connection when the owner is destroyed,
  // so `update` may hold a bare pointer to it.
  QObject::connect(&UserDefaults::standard(), &UserDefaults::valueChanged, owner,
                   [keys, update](const QString& key) {
                     if (keys.contains(key)) update();
                   });
}

void showWhile(QWidget* widget, const QStringList& keys, std::function<bool()> visible) {
  follow(widget, keys, [widget, visible] { widget->setVisible(visible()); });
}

}  // namespace LayoutControls

// ---- SteppedSlider -----------------------------------------------------------------------------

// The slider shows the stored value unchecked: it brings a value out of range to its own ends,
// never writing it back.
SteppedSlider::SteppedSlider(const Settings::Setting<double>& setting, double minimum,
                             double maximum, double step, QWidget* parent)
    : QSlider(Qt::Horizontal, parent),
      m_key(setting.key()),
      m_setting(setting),
      m_minimum(minimum),
      m_step(step) {
  setObjectName(m_key);
  // Positions are whole ticks: 0.5 to 2.0 in steps of 0.1 gives 0 to 15. Rounding matters because
  // the division may land just below 15.
  setRange(0, int(std::lround((maximum - minimum) / step)));
  setSingleStep(1);
  setPageStep(qMax(1, QSlider::maximum() / 10));
  m_writeTimer = new QTimer(this);
  m_writeTimer->setSingleShot(true);
  m_writeTimer->setInterval(kWriteDelayMs);
  connect(m_writeTimer, &QTimer::timeout, this, &SteppedSlider::flush);
  connect(this, &QSlider::valueChanged, this, &SteppedSlider::moved);
  connect(this, &QSlider::sliderReleased, this, &SteppedSlider::flush);
  // While a move is pending, a change from elsewhere does not pull the handle away; the next flush
  // stores the pending value over it.
  LayoutControls::follow(this, {m_key}, [this] {
    if (!m_hasPending) showStored();
  });
}

double SteppedSlider::shownValue() const { return m_hasPending ? m_pending : storedValue(); }

void SteppedSlider::showStored() {
  const double value = storedValue();
  // A value between ticks goes to the nearest one: with minimum 10 and step 5, 23 gives 2.6 and so
  // tick 3. NaN and infinity fall to tick 0.
  const double ticks = std::isfinite(value) ? std::round((value - m_minimum) / m_step) : 0;
  m_syncing = true;
  // The clamp comes before the cast, since converting a double beyond int's range is undefined.
  setValue(int(std::clamp<double>(ticks, QSlider::minimum(), QSlider::maximum())));
  m_syncing = false;
  // Listeners get the stored 23 of that example, not the 25 the handle stands at.
  emit shownValueChanged(value);
}

void SteppedSlider::moved(int tick) {
  if (m_syncing) return;
  m_pending = m_minimum + tick * m_step;
  // Set before the signal, so that a listener calling shownValue() reads the new value.
  m_hasPending = true;
  emit shownValueChanged(m_pending);
  m_writeTimer->start();
}

void SteppedSlider::flush() {
  m_writeTimer->stop();
  if (!m_hasPending) return;
  // Cleared before the write, because the follow() callback skips showStored() while a move is
  // pending.
  m_hasPending = false;
  store(m_pending);
  emit written(m_pending);
}

// ---- SteppedValueRow ---------------------------------------------------------------------------

SteppedValueRow::SteppedValueRow(const Settings::Setting<double>& setting, double minimum,
                                 double maximum, double sliderStep, double buttonStep,
                                 QWidget* parent)
    : QWidget(parent), m_minimum(minimum), m_maximum(maximum) {
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(12);
  m_minus = new QPushButton(LayoutControls::localized("button.minus"), this);
  m_plus = new QPushButton(LayoutControls::localized("button.plus"), this);
  m_slider = new SteppedSlider(setting, minimum, maximum, sliderStep, this);
  m_slider->setMaximumWidth(150);
  m_minus->setAccessibleName(tr("Decrease"));
  m_plus->setAccessibleName(tr("Increase"));
  for (QPushButton* button : {m_minus, m_plus}) button->setMaximumWidth(32);
  line->addWidget(m_minus);
  line->addWidget(m_slider);
  line->addWidget(m_plus);
  line->addStretch(1);
  const auto press = [this, buttonStep](double direction) {
    // A move still waiting for its timer is stored first; otherwise the step would start from the
    // old value and the timer would later overwrite the result.
    m_slider->flush();
    const double now = m_slider->storedValue();
    // With a range of 10 to 50 and a step of 5, plus at 48 stores 50, and minus at a stored 60
    // also stores 50.
    m_slider->store(std::clamp(now + direction * buttonStep, m_minimum, m_maximum));
  };
  connect(m_minus, &QPushButton::clicked, this, [press] { press(-1); });
  connect(m_plus, &QPushButton::clicked, this, [press] { press(1); });
  connect(m_slider, &SteppedSlider::shownValueChanged, this, &SteppedValueRow::updateButtons);
  // The slider sent its first shownValueChanged in its own constructor, before this connection
  // existed.
  updateButtons();
}

void SteppedValueRow::updateButtons() {
  const double value = m_slider->shownValue();
  // The negated comparison leaves both buttons enabled for NaN, where `value > m_minimum` would
  // disable them.
  m_minus->setEnabled(!(value <= m_minimum));
  m_plus->setEnabled(!(value >= m_maximum));
}

// ---- DisclosureButton --------------------------------------------------------------------------

DisclosureButton::DisclosureButton(const QString& title, QWidget* content, QWidget* parent)
    : QWidget(parent), m_content(content) {
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(0, 0, 0, 0);
  m_button = new QToolButton(this);
  m_button->setText(title);
  m_button->setAccessibleName(title);
  m_button->setCheckable(true);
  m_button->setAutoRaise(true);
  m_button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  line->addWidget(m_button);
  line->addStretch(1);
  // Matches the unchecked button. The content is neither reparented nor laid out here, so the
  // caller places it and keeps it alive as long as this button.
  content->setVisible(false);
  connect(m_button, &QToolButton::toggled, this, [this](bool open) {
    m_content->setVisible(open);
    updateChevron();
    emit toggled(open);
  });
  updateChevron();
}

bool DisclosureButton::isOpen() const { return m_button->isChecked(); }

// Goes through the button's toggled signal, so content, chevron and listeners are updated as for a
// click, and nothing happens when the state is unchanged.
void DisclosureButton::setOpen(bool open) { m_button->setChecked(open); }

void DisclosureButton::updateChevron() {
  m_button->setIcon(QIcon(SymbolIcon::pixmap(
      isOpen() ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"), 12,
      palette().color(QPalette::WindowText))));
}
