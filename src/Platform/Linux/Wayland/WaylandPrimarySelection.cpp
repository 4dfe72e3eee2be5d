// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Wayland/WaylandPrimarySelection.h"

#include <QCoreApplication>
#include <QPointer>

WaylandPrimarySelection::WaylandPrimarySelection(std::shared_ptr<WaylandSession> session)
    : m_session(std::move(session)) {}

void WaylandPrimarySelection::readText(QObject* context, Done done) {
  QPointer<QObject> guard = context;
  const bool hasContext = context != nullptr;
  QObject* receiver = context ? context : QCoreApplication::instance();
  QPointer<QObject> target = receiver;
  m_session->readPrimaryText([guard, hasContext, target, done = std::move(done)](
                                 std::optional<QString> text) {
    if (!target) return;
    QMetaObject::invokeMethod(
        target.data(),
        [guard, hasContext, done, text] {
          if (hasContext && !guard) return;
          done(text);
        },
        Qt::QueuedConnection);
  });
}

quint64 WaylandPrimarySelection::changeCount() { return m_session->primaryChangeCount(); }
