// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/PsiMemoryPressureSource.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

namespace {
// Each list is tried in order: kernels refuse windows that are not a multiple of two seconds
// for unprivileged users, so the second form keeps the same ratio on a two-second window.
const char* const kWarningTriggers[] = {"some 150000 1000000", "some 300000 2000000", nullptr};
const char* const kCriticalTriggers[] = {"full 150000 1000000", "full 300000 2000000", nullptr};
}  // namespace

PsiMemoryPressureSource::PsiMemoryPressureSource(const QString& path, QObject* parent)
    : MemoryPressureSource(parent) {
  m_warning = install(path, Level::Warning, kWarningTriggers);
  m_critical = install(path, Level::Critical, kCriticalTriggers);
}

PsiMemoryPressureSource::~PsiMemoryPressureSource() {
  for (Trigger* trigger : {&m_warning, &m_critical}) {
    delete trigger->notifier;
    if (trigger->fd >= 0) ::close(trigger->fd);
  }
}

bool PsiMemoryPressureSource::isActive() const { return m_warning.fd >= 0 || m_critical.fd >= 0; }

PsiMemoryPressureSource::Trigger PsiMemoryPressureSource::install(const QString& path, Level level,
                                                                  const char* const* triggerLines) {
  Trigger trigger;
  const QByteArray nativePath = QFile::encodeName(path);
  for (const char* const* line = triggerLines; *line; ++line) {
    const int fd = ::open(nativePath.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return trigger;  // no pressure information here
    // The kernel reads the trigger including its terminating zero.
    const size_t length = std::strlen(*line) + 1;
    ssize_t written;
    do {
      written = ::write(fd, *line, length);
    } while (written < 0 && errno == EINTR);
    if (written == ssize_t(length)) {
      trigger.fd = fd;
      break;
    }
    ::close(fd);
  }
  if (trigger.fd < 0) return trigger;
  // Pressure events arrive as priority data (POLLPRI).
  trigger.notifier = new QSocketNotifier(trigger.fd, QSocketNotifier::Exception, this);
  connect(trigger.notifier, &QSocketNotifier::activated, this, [this, level] { raise(level); });
  return trigger;
}
