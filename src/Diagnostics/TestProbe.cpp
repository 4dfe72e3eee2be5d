// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics/TestProbe.h"

#include <QCoreApplication>
#include <cmath>

// Keeps three texts about the latest action, the events so far and the last drag preview, and
// signals each write. The record calls format their text and hand it to the setters, which store
// it and then emit. Whether the probe is active is settled once, at construction.
TestProbe& TestProbe::shared() {
  // Without an application object the argument list is empty and the probe stays inactive for the
  // whole process, so the first call must come after the application is created.
  static TestProbe* probe =
      new TestProbe(QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList());
  return *probe;
}

TestProbe::TestProbe(const QStringList& arguments, QObject* parent)
    : QObject(parent), isActive_(arguments.contains(QLatin1String(kLaunchArgument))) {
  if (isActive_) eventLog_ = QStringLiteral("idle");
}

void TestProbe::setLastAction(const QString& text) {
  if (!isActive_) return;
  lastAction_ = text;
  emit lastActionChanged(lastAction_);
}

void TestProbe::setEventLog(const QString& text) {
  if (!isActive_) return;
  eventLog_ = text;
  emit eventLogChanged(eventLog_);
}

void TestProbe::setLastDragPreviewInfo(const QString& text) {
  if (!isActive_) return;
  lastDragPreviewInfo_ = text;
  emit lastDragPreviewInfoChanged(lastDragPreviewInfo_);
}

void TestProbe::record(const QString& event) {
  if (!isActive_) return;
  // The log starts as "idle", so a first event "copy" gives "idle|copy".
  setEventLog(eventLog_.isEmpty() ? event : eventLog_ + QLatin1Char('|') + event);
}

void TestProbe::recordDragStart(int count, const QString& identifier) {
  if (!isActive_) return;
  setLastAction(QStringLiteral("dragStart:count=%1,id=%2").arg(count).arg(identifier.left(8)));
}

void TestProbe::recordDragPreview(double width, double height) {
  // Converting a NaN or infinite value to an integer is undefined, so such sizes stop here.
  if (!isActive_ || !std::isfinite(width) || !std::isfinite(height)) return;
  const auto w = static_cast<qint64>(std::trunc(width));
  const auto h = static_cast<qint64>(std::trunc(height));
  setLastDragPreviewInfo(QStringLiteral("cardPreview:w=%1,h=%2").arg(w).arg(h));
}

void TestProbe::recordAudioToggle(const QUrl& fileUrl) {
  if (!isActive_) return;
  setLastAction(QStringLiteral("audioPlayToggle:") + fileUrl.fileName());
}
