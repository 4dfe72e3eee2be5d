// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

#include "Base/Settings.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QVBoxLayout;

// A row of a settings page: the title over a smaller help text on the leading side, the control
// on the trailing side. A row that settings search can reach carries its anchor id and is drawn
// on the accent colour while search points at it.
class SettingsRow : public QFrame {
  Q_OBJECT
 public:
  SettingsRow(const QString& anchorId, const QString& title, const QString& help,
              QWidget* control, QWidget* parent = nullptr);
  // A row around a whole block of controls (`content` is laid out as it is), highlighted with
  // wider rounded corners.
  SettingsRow(const QString& anchorId, QWidget* content, QWidget* parent = nullptr);
  const QString& anchorId() const { return m_anchorId; }
  bool isHighlighted() const { return m_highlighted; }
  void setHighlighted(bool highlighted);
  // Indents a row that depends on a switch above it (one level per call of 24 pixels).
  void setIndentLevel(int level);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_anchorId;
  bool m_highlighted = false;
  double m_cornerRadius = 6;
};

// A titled box holding rows, with a thin divider between consecutive rows.
class SettingsGroupBox : public QFrame {
  Q_OBJECT
 public:
  explicit SettingsGroupBox(const QString& title, QWidget* parent = nullptr);
  const QString& title() const { return m_title; }
  void addRow(QWidget* row);
  void addDivider();
  // A caption-sized line in the secondary colour.
  QLabel* addHelpText(const QString& text);

 private:
  QString m_title;
  QVBoxLayout* m_rows = nullptr;
};

// Controls bound to one setting of the standard user defaults: each shows the setting's value
// (its default while nothing is stored), writes the new value at once through the setting, and
// follows changes of it made elsewhere; a value the setting refuses is not written and the control
// shows the stored value again. A `guard` is asked before a change is written; it calls `apply`
// when the change may go ahead (possibly later) and drops it otherwise, and the control keeps
// showing the stored value meanwhile.
namespace SettingsControls {
using Guard = std::function<void(const QVariant& newValue, std::function<void()> apply)>;
using Options = QList<QPair<QString, QString>>;  // stored value, label

QCheckBox* makeSwitch(const Settings::Setting<bool>& setting, const QString& accessibleName,
                      QWidget* parent, Guard guard = {});
QComboBox* makePicker(const Settings::Setting<QString>& setting, const Options& options,
                      const QString& accessibleName, QWidget* parent, Guard guard = {});
QDoubleSpinBox* makeNumber(const Settings::Setting<double>& setting, double minimum, double maximum,
                           double step, int decimals, const QString& suffix,
                           const QString& accessibleName, QWidget* parent);
}  // namespace SettingsControls
