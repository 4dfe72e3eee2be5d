// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics/DebugLogCapture.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QPointer>
#include <QStringList>
#include <QThread>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/LogText.h"

DebugLogCapture& DebugLogCapture::shared() {
  // Never destroyed: loggers may still run while static objects are torn down at exit.
  static DebugLogCapture* const instance = [] {
    auto* capture = new DebugLogCapture();
    if (auto* app = QCoreApplication::instance(); app && capture->thread() != app->thread())
      capture->moveToThread(app->thread());
    return capture;
  }();
  instance->readStoredSettingIfPending();
  return *instance;
}

void DebugLogCapture::resetShared() {
  DebugLogCapture& capture = shared();
  capture.setCapturingNow(false);
  capture.clearNow();
  capture.setFilterText(QString());
  capture.setSelectedCategories({});
  if (capture.enabled_.exchange(false)) emit capture.isEnabledChanged(false);
  capture.settingPending_.store(true, std::memory_order_release);
}

DebugLogCapture::DebugLogCapture() { ring_.reserve(maxEntries); }

void DebugLogCapture::readStoredSettingIfPending() {
  if (!settingPending_.load(std::memory_order_acquire)) return;
  QMutexLocker lock(&settingMutex_);
  if (!settingPending_.load(std::memory_order_relaxed)) return;
  enabled_.store(Settings::debugLogCaptureEnabled.get());
  settingPending_.store(false, std::memory_order_release);
}

void DebugLogCapture::log(DebugConfig::LogType category, const QString& message) {
  if (!isEnabled() || !isCapturing()) return;
  DebugLogEntry entry{QUuid::createUuid(), Clock::shared().now(), category,
                      LogText::scrubbed(message)};
  if (Dispatch::isMainThread()) {
    appendEntry(entry);
    return;
  }
  Dispatch::mainAsync(this, [this, entry = std::move(entry)] { appendEntry(entry); });
}

void DebugLogCapture::appendEntry(const DebugLogEntry& entry) {
  {
    QMutexLocker lock(&mutex_);
    if (ring_.size() < static_cast<std::size_t>(maxEntries)) {
      ring_.push_back(entry);
    } else {
      ring_[head_] = entry;
      head_ = (head_ + 1) % ring_.size();
    }
  }
  emit entriesChanged();
}

void DebugLogCapture::setEnabled(bool enabled) {
  if (Dispatch::isMainThread()) {
    applyEnabled(enabled);
    return;
  }
  Dispatch::mainAsync(this, [this, enabled] { applyEnabled(enabled); });
}

void DebugLogCapture::applyEnabled(bool enabled) {
  Settings::debugLogCaptureEnabled.set(enabled);
  const bool changed = enabled_.exchange(enabled) != enabled;
  if (changed) emit isEnabledChanged(enabled);
  if (!enabled) {
    setCapturingNow(false);
    clearNow();
  }
}

void DebugLogCapture::startCapturing() {
  if (!isEnabled()) return;
  Dispatch::mainAsync(this, [this] { setCapturingNow(true); });
}

void DebugLogCapture::stopCapturing() {
  Dispatch::mainAsync(this, [this] { setCapturingNow(false); });
}

void DebugLogCapture::clearEntries() {
  Dispatch::mainAsync(this, [this] { clearNow(); });
}

void DebugLogCapture::setCapturingNow(bool capturing) {
  if (capturing_.exchange(capturing) != capturing) emit isCapturingChanged(capturing);
}

void DebugLogCapture::clearNow() {
  {
    QMutexLocker lock(&mutex_);
    if (ring_.empty()) return;
    ring_.clear();
    head_ = 0;
  }
  emit entriesChanged();
}

QList<DebugLogEntry> DebugLogCapture::entries() const {
  QMutexLocker lock(&mutex_);
  QList<DebugLogEntry> result;
  result.reserve(static_cast<qsizetype>(ring_.size()));
  for (std::size_t i = 0; i < ring_.size(); ++i) result.append(ring_[(head_ + i) % ring_.size()]);
  return result;
}

int DebugLogCapture::entryCount() const {
  QMutexLocker lock(&mutex_);
  return static_cast<int>(ring_.size());
}

QString DebugLogCapture::filterText() const {
  QMutexLocker lock(&mutex_);
  return filterText_;
}

void DebugLogCapture::setFilterText(const QString& text) {
  {
    QMutexLocker lock(&mutex_);
    if (filterText_ == text) return;
    filterText_ = text;
  }
  emit filterTextChanged(text);
}

QSet<DebugConfig::LogType> DebugLogCapture::selectedCategories() const {
  QMutexLocker lock(&mutex_);
  return selectedCategories_;
}

void DebugLogCapture::setSelectedCategories(const QSet<DebugConfig::LogType>& categories) {
  {
    QMutexLocker lock(&mutex_);
    if (selectedCategories_ == categories) return;
    selectedCategories_ = categories;
  }
  emit selectedCategoriesChanged();
}

QList<DebugLogEntry> DebugLogCapture::filteredEntries() const {
  const QList<DebugLogEntry> all = entries();
  QString text;
  QSet<DebugConfig::LogType> categories;
  {
    QMutexLocker lock(&mutex_);
    text = filterText_;
    categories = selectedCategories_;
  }
  QList<DebugLogEntry> result;
  for (const DebugLogEntry& entry : all) {
    if (!categories.isEmpty() && !categories.contains(entry.category)) continue;
    if (!text.isEmpty() && !entry.message.contains(text, Qt::CaseInsensitive)) continue;
    result.append(entry);
  }
  return result;
}

QString DebugLogCapture::formatTimestamp(const QDateTime& timestamp) {
  return timestamp.toLocalTime().time().toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString DebugLogCapture::exportText() const {
  QStringList lines;
  for (const DebugLogEntry& entry : filteredEntries()) {
    lines.append(QLatin1Char('[') + formatTimestamp(entry.timestamp) + QStringLiteral("] [") +
                 DebugConfig::displayName(entry.category) + QStringLiteral("] ") + entry.message);
  }
  return lines.join(QLatin1Char('\n'));
}
