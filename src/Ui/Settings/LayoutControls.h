// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSlider>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "Base/Settings.h"

class QAbstractButton;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

// Small controls of the appearance, category and copy preview pages, each bound to one setting
// of the standard user defaults.
namespace LayoutControls {

// A looked-up text (the key itself when the table has none).
QString localized(const char* key);
// A plain-text label (no markup, no mnemonic); `secondary` draws it smaller and greyed.
QLabel* label(const QString& text, QWidget* parent, bool secondary = false);
// A title over a caption, as a settings row's leading side.
QWidget* titled(const QString& title, const QString& caption, QWidget* parent,
                QLabel** titleLabel = nullptr);
// A borderless "arrow.counterclockwise" button with `help` as its tooltip.
QToolButton* resetButton(const QString& help, QWidget* parent, std::function<void()> reset);
// A horizontal line.
QWidget* divider(QWidget* parent);
// Shows `widget` only while `visible` answers true, asked again whenever one of `keys` changes.
void showWhile(QWidget* widget, const QStringList& keys, std::function<bool()> visible);
// Runs `update` now and whenever one of `keys` changes, while `owner` lives.
void follow(QObject* owner, const QStringList& keys, std::function<void()> update);

}  // namespace LayoutControls

// A slider over whole ticks of `step` from `minimum` to `maximum`, bound to a number setting. It
// shows the stored value (a value out of range sits at the nearest end, and is never written
// back); a move by the user is written after a short pause or when the handle is let go, so a
// drag writes the settings file once and relayouts the lists once.
class SteppedSlider : public QSlider {
  Q_OBJECT
 public:
  SteppedSlider(const Settings::Setting<double>& setting, double minimum, double maximum,
                double step, QWidget* parent = nullptr);

  const QString& key() const { return m_key; }
  // The value being moved to, else the stored value (as stored, also when out of range).
  double shownValue() const;
  // The stored value (as stored, also when out of range), else the setting's default.
  double storedValue() const { return m_setting.getUnchecked(); }
  // Writes `value` through the setting, brought into its range.
  void store(double value) const { m_setting.set(value); }
  // Writes a pending move now.
  void flush();

  static constexpr int kWriteDelayMs = 150;

 signals:
  // The value shown changed: a move, or the key changed elsewhere.
  void shownValueChanged(double value);
  // A move by the user was stored.
  void written(double value);

 private:
  SteppedSlider(const QString& key, std::function<double()> read, std::function<bool(double)> write,
                double minimum, double maximum, double step, QWidget* parent);
  void showStored();
  void moved(int tick);

  QString m_key;
  Settings::Setting<double> m_setting;
  double m_minimum;
  double m_step;
  bool m_syncing = false;
  bool m_hasPending = false;
  double m_pending = 0;
  QTimer* m_writeTimer = nullptr;
};

// A minus button, a stepped slider and a plus button. The buttons move the stored value by
// `buttonStep` within the range and are disabled at its ends.
class SteppedValueRow : public QWidget {
  Q_OBJECT
 public:
  SteppedValueRow(const Settings::Setting<double>& setting, double minimum, double maximum,
                  double sliderStep, double buttonStep, QWidget* parent = nullptr);
  SteppedSlider* slider() const { return m_slider; }
  QPushButton* minus() const { return m_minus; }
  QPushButton* plus() const { return m_plus; }

 private:
  void updateButtons();

  SteppedSlider* m_slider;
  QPushButton* m_minus;
  QPushButton* m_plus;
  double m_minimum;
  double m_maximum;
};

// A button with a chevron that opens and closes the content below it.
class DisclosureButton : public QWidget {
  Q_OBJECT
 public:
  DisclosureButton(const QString& title, QWidget* content, QWidget* parent = nullptr);
  bool isOpen() const;
  void setOpen(bool open);
  QToolButton* button() const { return m_button; }

 signals:
  void toggled(bool open);

 private:
  void updateChevron();

  QToolButton* m_button;
  QWidget* m_content;
};
