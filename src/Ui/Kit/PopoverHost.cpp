// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/PopoverHost.h"

#include <QAbstractButton>

#include "Ui/Kit/AccessibleRoles.h"

// Keeps one popover in step with a presented flag. Setting the flag builds the popover at once and
// queues showStep to place it at the anchor. Every close comes back through popoverClosed, which
// resets the state and signals the view if the flag was still set. The host is a child of the
// anchor, so it is destroyed with it.
PopoverHost::PopoverHost(QWidget* anchor, PopoverPlacement::ArrowEdge edge,
                         ContentFactory content, const ThemeManager* themeManager,
                         Popover::Flavour flavour)
    : QObject(anchor),
      m_anchor(anchor),
      m_edge(edge),
      m_content(std::move(content)),
      m_themeManager(themeManager),
      m_flavour(flavour) {
  // The menu's button holds the menu for the readers while it is open (see showStep).
  if (auto* button = qobject_cast<QAbstractButton*>(anchor); button && flavour == Popover::Flavour::menu)
    AccessibleRoles::setPopup(button, nullptr);
}

PopoverHost::~PopoverHost() {
  // Disconnect before deleting, so that a close signal during the deletion can't reach a host that
  // is being destroyed.
  if (m_popover) {
    m_popover->disconnect(this);
    delete m_popover;
  }
}

void PopoverHost::setPresented(bool presented) {
  m_presented = presented;
  if (presented && !m_popover) {
    Popover* popover = new Popover(m_flavour, m_themeManager, nullptr);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setContent(m_content ? m_content() : nullptr);
    // The pointer is captured so that popoverClosed can tell this popover from a later one.
    connect(popover, &Popover::closed, this, [this, popover] { popoverClosed(popover); });
    m_popover = popover;
    // The popover may be deleted before the queued call runs; the QPointer then reads null and
    // showStep returns.
    QMetaObject::invokeMethod(
        this, [this, target = QPointer<Popover>(popover)] { showStep(target); },
        Qt::QueuedConnection);
  } else if (presented && m_popover) {
    m_popover->setContent(m_content ? m_content() : nullptr);
  } else if (!presented && m_popover) {
    // m_presented is already false and m_popover is cleared before close(), so popoverClosed still
    // detaches the button but emits nothing: the view asked for this close itself.
    Popover* popover = m_popover;
    m_popover = nullptr;
    popover->close();
  }
}

void PopoverHost::showStep(QPointer<Popover> popover) {
  if (!popover || !m_anchor || !m_anchor->isVisible()) return;
  popover->showAt(m_anchor, m_edge);
  // A menu reaches the readers through the button that opened it.
  if (auto* button = qobject_cast<QAbstractButton*>(m_anchor.data());
      button && m_flavour == Popover::Flavour::menu) {
    if (popover->accessibleName().isEmpty()) popover->setAccessibleName(button->accessibleName());
    AccessibleRoles::setPopup(button, popover);
  }
}

void PopoverHost::popoverClosed(Popover* popover) {
  if (popover != m_popover && m_popover) return;  // an earlier popover
  m_popover = nullptr;
  if (auto* button = qobject_cast<QAbstractButton*>(m_anchor.data());
      button && m_flavour == Popover::Flavour::menu)
    AccessibleRoles::setPopup(button, nullptr);
  // Both members are reset before the signal, so a slot may call setPresented(true) again and get
  // a new popover.
  const bool wasPresented = m_presented;
  m_presented = false;
  if (wasPresented) emit presentedChanged(false);
}
