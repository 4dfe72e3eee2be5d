// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

// Lets automated UI tests see what the program did. Active only when the process was started
// with the argument "-UITestMode"; when inactive every record call is ignored.
// The fields are observed by views, so every call is made on the main thread.
class TestProbe : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kLaunchArgument = "-UITestMode";

  // Created on first use from the process's arguments.
  static TestProbe& shared();

  // A probe judged from `arguments` (the shared one uses the process's arguments).
  explicit TestProbe(const QStringList& arguments, QObject* parent = nullptr);

  bool isActive() const { return isActive_; }
  QString lastAction() const { return lastAction_; }
  QString eventLog() const { return eventLog_; }
  QString lastDragPreviewInfo() const { return lastDragPreviewInfo_; }

  // Direct writes, ignored when the probe is inactive.
  void setLastAction(const QString& text);
  void setEventLog(const QString& text);
  void setLastDragPreviewInfo(const QString& text);

  // Appends `event` to the event log, separated by "|".
  void record(const QString& event);
  // "dragStart:count=<count>,id=<first 8 characters of identifier>"
  void recordDragStart(int count, const QString& identifier);
  // "cardPreview:w=<width>,h=<height>", fractions dropped. A non-finite size is ignored.
  void recordDragPreview(double width, double height);
  // "audioPlayToggle:<file name>"
  void recordAudioToggle(const QUrl& fileUrl);

 signals:
  void lastActionChanged(const QString& text);
  void eventLogChanged(const QString& text);
  void lastDragPreviewInfoChanged(const QString& text);

 private:
  const bool isActive_;
  QString lastAction_;
  QString eventLog_;
  QString lastDragPreviewInfo_;
};
