// SPDX-License-Identifier: GPL-3.0-or-later
#include "Language/ApertiumTranslator.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include "Platform/PasteboardOutlet.h"

namespace {

// Runs the apertium program as a child process, to list the installed pairs and to translate a
// text, and hands the results back through callbacks. translate() checks the shape of the pair,
// waits for installedPairs() to say whether it is installed, and then run() starts the process,
// feeds it the text and reports through a ProcessJob. The caller's handle keeps that job alive
// while the lambdas hold weak pointers, so dropping the handle ends the work. The list of pairs is
// kept in the translator and shared by all requests until refresh().
QProcessEnvironment utf8Environment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // LC_ALL outranks the other locale variables, so the child works in UTF-8 whatever the user's
  // locale; its output is decoded as UTF-8 below.
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  return env;
}

class ProcessJob : public ApertiumTranslator::Job {
 public:
  explicit ProcessJob(ApertiumTranslator::Done done) : done(std::move(done)) {}
  ~ProcessJob() override { cancel(); }
  void cancel() override {
    // Cleared first, so a result that is still on its way finds no callback.
    done = nullptr;
    if (QProcess* p = process.data()) {
      process = nullptr;
      // Disconnected before the kill, otherwise waitForFinished() could emit finished and run the
      // handlers for a job that is being cancelled.
      p->disconnect();
      p->kill();
      p->waitForFinished(1000);
      p->deleteLater();
    }
  }
  void report(const ApertiumTranslator::Result& result) {
    // The callback is taken out before it is called: a second report does nothing, and the
    // callback may cancel the job.
    if (ApertiumTranslator::Done d = std::exchange(done, nullptr)) d(result);
  }

  ApertiumTranslator::Done done;
  QPointer<QProcess> process;
};

}  // namespace

ApertiumTranslator::ApertiumTranslator(QString program, QObject* parent)
    : QObject(parent), m_program(std::move(program)) {
  if (m_program.isEmpty())
    m_program = QStandardPaths::findExecutable(QStringLiteral("apertium"));
}

ApertiumTranslator::~ApertiumTranslator() {
  // A listing or translation still running ends with the translator (at quit).
  for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
    // The handlers use the translator's members, so they must not run while it is being destroyed.
    // Each wait lasts at most one second.
    process->disconnect();
    process->kill();
    process->waitForFinished(1000);
  }
}

ApertiumTranslator& ApertiumTranslator::shared() {
  // The application object owns the translator; the QPointer turns null when it is deleted instead
  // of dangling.
  static QPointer<ApertiumTranslator> translator;
  if (!translator) translator = new ApertiumTranslator(QString(), QCoreApplication::instance());
  return *translator;
}

bool ApertiumTranslator::isInstalled() const {
  return !m_program.isEmpty() && QFileInfo(m_program).isExecutable();
}

bool ApertiumTranslator::isWellFormedPair(const QString& pair) {
  // At least two parts are required and a part cannot be empty: "eng-spa" passes, "eng" and "-u"
  // do not. As a name cannot begin with a hyphen, it cannot be taken for an option on the command
  // line.
  static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9_]+(-[A-Za-z0-9_]+)+$"));
  return pair.size() <= 64 && shape.match(pair).hasMatch();
}

// A listing already under way is not stopped; its result fills m_pairs again when it ends.
void ApertiumTranslator::refresh() { m_pairs.reset(); }

void ApertiumTranslator::installedPairs(PairsDone done) {
  if (m_pairs) {
    if (done) done(*m_pairs);
    return;
  }
  if (done) m_waiting << std::move(done);
  // One listing serves all callers that arrive while it runs; they wait in m_waiting.
  if (m_listing) return;
  const auto deliver = [this](const QStringList& pairs) {
    m_listing = false;
    m_pairs = pairs;
    // The queue is emptied and m_pairs set before the callbacks run, so one that asks for the
    // pairs again is answered from the kept list.
    const QList<PairsDone> waiting = std::exchange(m_waiting, {});
    for (const PairsDone& d : waiting) d(pairs);
  };
  // The empty list is kept too, so pairs installed later show up only after refresh().
  if (!isInstalled()) return deliver({});
  m_listing = true;
  auto* process = new QProcess(this);
  process->setProcessEnvironment(utf8Environment());
  process->setStandardInputFile(QProcess::nullDevice());
  connect(process, &QProcess::errorOccurred, this, [process, deliver](QProcess::ProcessError e) {
    // A crash emits finished as well, so handling it here would deliver twice; finished does not
    // follow only when the start failed.
    if (e != QProcess::FailedToStart) return;
    process->deleteLater();
    deliver({});
  });
  connect(process, &QProcess::finished, this, [process, deliver](int, QProcess::ExitStatus) {
    QStringList pairs;
    for (const QString& line : QString::fromUtf8(process->readAllStandardOutput()).split('\n')) {
      const QString pair = line.trimmed();
      if (isWellFormedPair(pair) && !pairs.contains(pair)) pairs << pair;
    }
    process->deleteLater();
    deliver(pairs);
  });
  process->start(m_program, {QStringLiteral("-l")});
}

std::shared_ptr<ApertiumTranslator::Job> ApertiumTranslator::translate(const QString& pair,
                                                                      const QString& text,
                                                                      Done done) {
  auto job = std::make_shared<ProcessJob>(std::move(done));
  std::weak_ptr<ProcessJob> weak = job;
  if (!isWellFormedPair(pair)) {
    // Reported on a later turn of the event loop, when the caller already holds the job; if it was
    // dropped by then, nothing is reported.
    QTimer::singleShot(0, this, [weak] {
      if (auto j = weak.lock())
        j->report({std::nullopt, tr("That language pair is not installed.")});
    });
    return job;
  }
  installedPairs([this, weak, pair, text](const QStringList& pairs) {
    std::shared_ptr<ProcessJob> j = weak.lock();
    // The listing may take a while: the job can have been dropped or cancelled meanwhile, and then
    // no process is started.
    if (!j || !j->done) return;
    // Tested before the list, because a missing program also gives an empty list and the user
    // should get the install hint instead.
    if (!isInstalled()) return j->report({std::nullopt, tr(kInstallHint.toUtf8().constData())});
    if (!pairs.contains(pair))
      return j->report({std::nullopt, tr("That language pair is not installed.")});
    run(pair, text, j);
  });
  return job;
}

void ApertiumTranslator::run(const QString& pair, const QString& text,
                             const std::shared_ptr<Job>& base) {
  auto job = std::static_pointer_cast<ProcessJob>(base);
  // The item's text goes to another program only through the one way out: never while the
  // history is locked, whichever window asked.
  if (!PasteboardOutlet::isOpen())
    return job->report({std::nullopt, tr("The clipboard history is locked.")});
  std::weak_ptr<ProcessJob> weak = job;
  auto* process = new QProcess(this);
  job->process = process;
  process->setProcessEnvironment(utf8Environment());
  // A child of the process, so the timer goes away with it.
  auto* timer = new QTimer(process);
  timer->setSingleShot(true);
  connect(timer, &QTimer::timeout, process, [weak, process] {
    // Without this, the kill would reach the finished handler first and be reported as a failed
    // translation rather than a timeout.
    process->disconnect();
    process->kill();
    process->waitForFinished(1000);
    process->deleteLater();
    if (auto j = weak.lock()) {
      j->process = nullptr;
      j->report({std::nullopt, tr("Apertium did not finish the translation in time.")});
    }
  });
  connect(process, &QProcess::errorOccurred, process, [weak, process](QProcess::ProcessError e) {
    if (e != QProcess::FailedToStart) return;
    process->deleteLater();
    if (auto j = weak.lock()) {
      // Forgotten before the report, so that a cancel() from the callback does not touch a process
      // already due for deletion.
      j->process = nullptr;
      j->report({std::nullopt, tr("Apertium could not be started.")});
    }
  });
  const bool endsWithNewline = text.endsWith(QLatin1Char('\n'));
  connect(process, &QProcess::finished, process,
          [weak, process, endsWithNewline](int code, QProcess::ExitStatus status) {
            QString out = QString::fromUtf8(process->readAllStandardOutput());
            process->deleteLater();
            std::shared_ptr<ProcessJob> j = weak.lock();
            if (!j) return;
            j->process = nullptr;
            if (status != QProcess::NormalExit || code != 0)
              return j->report({std::nullopt, tr("Apertium could not translate the text.")});
            // A line feed the text did not have is taken off: for "Hola", an output of "Hello\n"
            // becomes "Hello".
            if (!endsWithNewline && out.endsWith(QLatin1Char('\n'))) out.chop(1);
            j->report({out, std::nullopt});
          });
  // -u: no marks on unknown words; the text is plain text.
  process->start(m_program, {QStringLiteral("-u"), QStringLiteral("-f"), QStringLiteral("txt"), pair});
  timer->start(kTimeoutMs);
  process->write(text.toUtf8());
  // The channel closes once the buffered text is written; the end of input tells the program that
  // no more text follows.
  process->closeWriteChannel();
}
