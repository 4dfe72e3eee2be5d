// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/TextSelectionHooks.h"

#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"

TextSelectionHooks::TextSelectionHooks(UserDefaults& defaults, Services services, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_services(std::move(services)) {}

TextSelectionHooks::~TextSelectionHooks() { stopTextSelectionMonitor(); }

void TextSelectionHooks::updateTextSelectionMonitoring() {
  const bool enabled = Settings::enableTextSelectionPopup.get(m_defaults);
  if (m_lastTextSelectionPopupSetting == enabled) return;
  m_lastTextSelectionPopupSetting = enabled;
  if (enabled)
    startTextSelectionMonitor();
  else
    stopTextSelectionMonitor();
}

void TextSelectionHooks::startTextSelectionMonitor() {
  if (m_monitor) return;
  m_monitor = std::make_unique<TextSelectionMonitor>(m_services.monitor);
  m_monitor->onTextSelectionComplete = [this](QPointF point, QString text) {
    // After the event in progress.
    Dispatch::mainAsync(this, [this, point, text] { showTextSelectionPopup(point, text); });
  };
  if (!m_monitor->startMonitoring())
    qWarning("zelkora: the pointer cannot be followed; the text selection popup stays off");
}

void TextSelectionHooks::stopTextSelectionMonitor() {
  if (m_monitor) m_monitor->stopMonitoring();
  m_monitor.reset();
  closeTextSelectionPopup();
}

void TextSelectionHooks::showTextSelectionPopup(QPointF point, const QString& text) {
  closeTextSelectionPopup();
  TextSelectionPopupController::Actions actions;
  if (m_services.actionsFor) actions = m_services.actionsFor(text);
  m_popup = std::make_unique<TextSelectionPopupController>(point, std::move(actions),
                                                           m_services.popup);
  m_popup->showWindow();
}

void TextSelectionHooks::closeTextSelectionPopup() {
  if (!m_popup) return;
  std::unique_ptr<TextSelectionPopupController> popup = std::move(m_popup);
  popup->cleanup();
  popup->close();
  if (popup->onDismiss) popup->onDismiss();
}
