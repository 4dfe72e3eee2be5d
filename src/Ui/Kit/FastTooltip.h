// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// A tooltip that shows as soon as the pointer enters its widget, without the usual wait, also
// while the program is not the active one. The text is always shown as plain text. Setting the
// text again replaces it (one tooltip per widget); an empty text shows nothing. The text is also
// the widget's description for screen readers, as plain text.
class FastTooltip : public QObject {
  Q_OBJECT
 public:
  // The widget's tooltip, created on first use and owned by the widget.
  static FastTooltip* of(QWidget* widget);
  static void set(QWidget* widget, const QString& text);

  QString text() const { return m_text; }
  void setText(const QString& text);
  // The text as the tooltip shows it: escaped, so that it is never read as rich text.
  static QString displayText(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit FastTooltip(QWidget* widget);

  QPointer<QWidget> m_widget;
  QString m_text;
};
