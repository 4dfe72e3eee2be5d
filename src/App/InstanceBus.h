// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The program's service on the session bus: one name per user session marks the running
// instance. A later start asks it over the bus to show its history (the same version) or to give
// way (another version); `zelkora --action NAME` runs the five actions through it. Every call is
// answered only for a caller of the same user running our own executable.
namespace InstanceBus {

inline const QString kServiceName = QStringLiteral("com.brellow.Zelkora");
inline const QString kObjectPath = QStringLiteral("/com/brellow/Zelkora");
inline const QString kInterface = QStringLiteral("com.brellow.Zelkora.Application");
// The signal a caller of RunAction gets while its action waits for the user (the desktop asks
// whether the program may type the paste): one text argument that says so. The caller then
// waits for the answer as long as the user is given (the launcher does).
inline const QString kActionWaitingSignal = QStringLiteral("ActionWaiting");

// The executable a process runs, without the "(deleted)" mark of a replaced file.
QString executableOf(qint64 pid);
// Whether `executable` is a Zelkora program: the very file this process runs (same device and
// inode, whatever it is called), or the launcher of an installation (this program's own, or
// the packaged /usr/bin/zelkora). A file merely named "zelkora" is not.
bool isZelkoraExecutable(const QString& executable);
// Whether `pid` is a process of this user running a Zelkora program: its executable is the file
// this process runs, or an installation's launcher (also one an update has since replaced).
bool isOurProgram(qint64 pid);

// The peer that holds the name.
struct Peer {
  qint64 pid = 0;
  uint uid = 0;
  QString version;
};
// The running instance; nothing when no process holds the name (or there is no session bus).
std::optional<Peer> runningInstance();
// Takes the name for this process (serve the object first: a start that finds the name must
// find the object); false when another holds it.
bool claimName();

// Calls on the running instance. False (and `error`) when the call failed or was refused.
// `locked`: the instance's history is locked, so it asks for the password before its window.
bool callReopen(QString* error, bool* locked = nullptr);
bool callPrepareForTermination(QString* error);
// How a call of an action ended.
enum class ActionCall { answered, failed, noInstance };
// Runs `action` on the running instance in one call: its answer text (answered), or the error
// text (failed); noInstance when no process holds the name or there is no session bus.
ActionCall callAction(const QString& action, QString* answer);

// Ends the process `pid` through a pidfd after checking that it is ours: SIGTERM, up to
// `graceMs` for it to go, then SIGKILL. True once it is gone.
bool endInstance(qint64 pid, int graceMs);

}  // namespace InstanceBus

// The object served under kObjectPath. The handlers run on the main thread.
class InstanceService : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "com.brellow.Zelkora.Application")
 public:
  struct Handlers {
    std::function<void()> reopen;
    std::function<void()> prepareForTermination;
    // Runs an action and calls `answer` with the answer text, or an error text with ok false,
    // at once or later (an action whose work is on disk only later answers then).
    std::function<void(const QString& action,
                       std::function<void(bool ok, const QString& answer)> answer)>
        runAction;
  };

  explicit InstanceService(Handlers handlers = {}, QObject* parent = nullptr);
  // The handlers, once the program that answers exists; a Reopen that came before runs now.
  void setHandlers(Handlers handlers);
  // Serves the object on the session bus; false when that failed.
  bool registerObject();
  // Answers the calls that have come in and wait for the main thread's event loop, now. Until
  // startAnsweringEveryCall(), only Version is answered: the other calls, the check of their
  // caller included, wait for the launch, which the steps of the launch run between.
  void answerPendingCalls();
  // From now on every call is answered as it comes; the ones held so far run now, in order.
  void startAnsweringEveryCall();
  // Both: the held calls, then the ones that came in.
  void answerEveryPendingCall();

 public slots:
  Q_SCRIPTABLE QString Version();
  // Shows the history window; answers whether the history is locked (the password is asked
  // for first).
  Q_SCRIPTABLE bool Reopen();
  Q_SCRIPTABLE void PrepareForTermination();
  Q_SCRIPTABLE QString RunAction(const QString& action);

 private:
  // Refuses the call (with a D-Bus error) unless it comes from our own program of this user.
  bool callerIsTrusted();
  // The user and process of the connection `sender`; false when the bus does not tell.
  bool senderCredentials(const QString& sender, uint* uid, qint64* pid);
  // Whether the connection `sender` is our own program of this user (another process).
  bool isTrusted(const QString& sender);

  // Tells every caller whose RunAction is still running that it waits for the user.
  void tellCallersTheyWait();
  // While the launch goes on, keeps the call being answered for later (a delayed reply); true
  // then.
  bool holdUntilLaunched();
  bool reopen();
  // Runs `action` for the bus name `caller` (empty when not called over the bus) and answers the
  // call `call` (none when not called over the bus) when the action has its answer. The answer
  // when it came at once; nothing when it comes later (the call is then answered as a delayed
  // reply).
  struct ActionAnswer {
    bool answered = false;
    bool ok = false;
    QString text;
  };
  ActionAnswer runAction(const QString& caller, const QString& action,
                         const std::optional<QDBusMessage>& call);

  Handlers m_handlers;
  bool m_reopenPending = false;
  bool m_launched = false;
  QList<QDBusMessage> m_held;
  // The callers (bus names) of the RunAction calls being run, innermost last.
  QStringList m_actionCallers;
};
