// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/FastTooltip.h"

#include <QCursor>
#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

// Shows a widget's tooltip the moment the pointer enters, by watching the widget's events from a
// child object. set() and of() find or create that child, and setText() stores the text that the
// event filter shows on Enter, hides on Leave and shows again on a ToolTip event. As a child of
// the widget, the object is deleted with it.
FastTooltip::FastTooltip(QWidget* widget) : QObject(widget), m_widget(widget) {
  setObjectName(QStringLiteral("FastTooltip"));
  widget->setAttribute(Qt::WA_AlwaysShowToolTips);
  widget->installEventFilter(this);
}

FastTooltip* FastTooltip::of(QWidget* widget) {
  if (!widget) return nullptr;
  // The name set in the constructor is the key of this lookup: if the two differed, every call
  // would install another filter on the same widget.
  if (auto* existing = widget->findChild<FastTooltip*>(QStringLiteral("FastTooltip"),
                                                      Qt::FindDirectChildrenOnly))
    return existing;
  return new FastTooltip(widget);
}

void FastTooltip::set(QWidget* widget, const QString& text) {
  if (FastTooltip* tooltip = of(widget)) tooltip->setText(text);
}

void FastTooltip::setText(const QString& text) {
  m_text = text;
  // Screen readers read the description as plain text; the tooltip's markup is for the tooltip
  // alone.
  if (m_widget) {
    m_widget->setToolTip(text.isEmpty() ? QString() : displayText(text));
    m_widget->setAccessibleDescription(text);
  }
  // Leave hides the tooltip only while the text is not empty, so a text emptied while shown has to
  // be hidden here.
  if (text.isEmpty() && QToolTip::isVisible()) QToolTip::hideText();
}

QString FastTooltip::displayText(const QString& text) {
  return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
         QStringLiteral("</p>");
}

bool FastTooltip::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_widget) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::Enter:
      if (!m_text.isEmpty()) {
        QToolTip::showText(QCursor::pos(), displayText(m_text), m_widget, m_widget->rect());
      }
      break;
    case QEvent::Leave:
      if (!m_text.isEmpty()) QToolTip::hideText();
      break;
    case QEvent::ToolTip:
      // The delayed tooltip of Qt would show the same text again; this one is already up.
      if (m_text.isEmpty()) return true;
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), displayText(m_text),
                         m_widget, m_widget->rect());
      // Ends the event here, so that QWidget's own handling does not follow.
      return true;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}
