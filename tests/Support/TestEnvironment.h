// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QProcess;

// Every test program runs in a private home: HOME and the XDG folders point into one
// temporary folder that is removed when the program ends. Each test case gets a fresh home of its
// own inside it (the test main starts one before every case), so that cases run in one process
// share no store file, settings file or cache.
namespace TestEnvironment {
// The temporary home of this test program.
QString home();
// Called once by the test main before the Qt application exists.
void setUp();
// Points HOME and the XDG folders at a new, empty home for the next test case.
void startCaseHome();
// Runs the event loop until `condition` holds or `timeoutMs` passes; returns the condition.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// Lets queued main-thread work run.
void processEvents();
// Runs the event loop until `process` has ended, adding what it writes to standard output to
// `output` (when given). After `timeoutMs` the process is killed and false returned, so a
// child that hangs fails the test instead of stalling it.
bool waitForProcess(QProcess& process, int timeoutMs = 20000, QByteArray* output = nullptr);
// The process ids of the processes this one started that still exist (ended ones not yet waited
// for included) whose name is `name` (cut as the kernel cuts it).
QStringList childProcesses(const QString& name);
// The permission bits of the file at `path` (-1 when it cannot be looked at).
int fileMode(const QString& path);
// The user's usual mode of a new file: 0666 less this process's umask.
int usualFileMode();
}  // namespace TestEnvironment
