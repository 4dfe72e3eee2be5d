// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Portal/PortalSystemAppearance.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

namespace {
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// Unwraps the variant-in-variant the portal's Read answers with.
QVariant unwrap(QVariant value) {
  for (int depth = 0; depth < 3; ++depth) {
    if (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
      value = value.value<QDBusVariant>().variant();
    } else if (value.userType() == qMetaTypeId<QDBusArgument>()) {
      QDBusVariant inner;
      value.value<QDBusArgument>() >> inner;
      value = inner.variant();
    } else {
      break;
    }
  }
  return value;
}
}  // namespace

PortalSystemAppearance::PortalSystemAppearance(QObject* parent) : SystemAppearance(parent) {
  // The palette as the desktop gave it, before any theme replaced the application palette.
  m_paletteScheme = QGuiApplication::palette().color(QPalette::Window).lightnessF() < 0.5
                        ? ColorScheme::dark
                        : ColorScheme::light;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QDBusMessage)));
    readPortal();
  }
}

void PortalSystemAppearance::readPortal() {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                     QStringLiteral("Read"));
  call << kNamespace << kKey;
  // Asked without waiting: a portal that the bus first has to start (at login, say) takes a
  // few hundred milliseconds, and the start must not wait for it. Until it answers the
  // palette decides; its answer then counts as a change.
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
  const quint64 askedAt = m_changesSeen;
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, askedAt](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            const QDBusMessage reply = finished->reply();
            // A change signalled meanwhile is newer than this answer.
            if (m_changesSeen != askedAt) return;
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
            const ColorScheme before = colorScheme();
            m_portalScheme = schemeFromPortalValue(unwrap(reply.arguments().constFirst()));
            if (colorScheme() != before) emit changed();
          });
}

std::optional<ColorScheme> PortalSystemAppearance::schemeFromPortalValue(const QVariant& value) {
  bool ok = false;
  const uint number = value.toUInt(&ok);
  if (!ok) return std::nullopt;
  if (number == 1) return ColorScheme::dark;
  if (number == 2) return ColorScheme::light;
  return std::nullopt;
}

void PortalSystemAppearance::settingChanged(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  if (arguments.size() != 3 || arguments[0].toString() != kNamespace ||
      arguments[1].toString() != kKey)
    return;
  ++m_changesSeen;
  const std::optional<ColorScheme> before = m_portalScheme;
  m_portalScheme = schemeFromPortalValue(unwrap(arguments[2]));
  if (m_portalScheme != before) emit changed();
}

ColorScheme PortalSystemAppearance::colorScheme() const {
  return m_portalScheme.value_or(m_paletteScheme);
}
