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
// share no store file, settings file or cache. TMPDIR points into that folder too.
//
// The desktop around the test is its own too, whatever the machine has installed:
// - XDG_DATA_DIRS holds the machine's data (icons, MIME types, schemas, ...) but only the test's
//   desktop entries (in its applications/): the programs the tests run, and a browser of the
//   test's own that notes each address it is given in $HOME/browser.log (BROWSER, and the default
//   for web addresses in the mimeapps.list of XDG_CONFIG_DIRS, which holds only that and the
//   machine's menus);
// - the variables by which programs recognise a desktop (XDG_CURRENT_DESKTOP, ...) are unset;
// - where a session bus is, the program gets one of its own (busConfig()), on which none of the
//   machine's session services can be started; it ends with the program.
namespace TestEnvironment {
// The temporary home of this test program.
QString home();
// Called once by the test main before the Qt application exists.
void setUp();
// The configuration of the tests' session buses (for dbus-daemon and dbus-run-session).
QString busConfig();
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
// Ends every process still left of the process session `session` (started with setsid(), as
// ProgramSession's sessions are): what a script started and did not end, or everything when the
// script itself was stopped. Asks them to end, and kills what is left after `graceMs`.
void endProcessSession(qint64 session, int graceMs = 2000);
// The process ids of the processes this one started that still exist (ended ones not yet waited
// for included) whose name is `name` (cut as the kernel cuts it).
QStringList childProcesses(const QString& name);
// The program's own log lines at every level, as the cases read them: its debug and info lines
// on, and the journal's every level. The test main calls it, and so does the end of each case.
void showProgramLogLines();
// From now on the lines of the program's own logging categories go to standard output as they
// are (the cases capture it); Qt's others as before. The test main calls it once.
void printProgramLogLines();
// The permission bits of the file at `path` (-1 when it cannot be looked at).
int fileMode(const QString& path);
// The user's usual mode of a new file: 0666 less this process's umask.
int usualFileMode();
}  // namespace TestEnvironment
