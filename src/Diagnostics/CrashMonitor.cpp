// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics/CrashMonitor.h"

#include "Base/BuildInfo.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QSysInfo>
#include <cmath>
#include <cstdio>

#include "Base/Clock.h"
#include "Base/DateFormatting.h"
#include "Base/Dispatch.h"
#include "Base/Paths.h"
#include "Base/SaveFileWriting.h"
#include "Base/TemporaryFileArea.h"
#include "Diagnostics/CrashReportJournal.h"

namespace {

// Seconds between 1970-01-01 and 2001-01-01, the reference date of the stored launch date.
constexpr double kReferenceDateOffset = 978307200.0;

// "[crash] " lines go to standard output, not to the debug log.
void crashLog(const QString& line) {
  // The byte count is passed explicitly, and the flush follows each line because a redirected
  // stdout is block-buffered: without it the last lines would be lost if the process died.
  const QByteArray utf8 = line.toUtf8() + '\n';
  std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stdout);
  std::fflush(stdout);
}

// Writes the attachment as a new private file of the temporary-file area, under a name of our
// own making, in the folder of a support mail's attachments: the report holds journal lines and
// a core dump's summary, so the file is the user's alone (0600), as the debug tools' mail is.
QString writePrivateAttachment(const QString& name, const QString& text) {
  // The random UUID keeps two reports from sharing a name; "coredump.txt" becomes
  // "Zelkora-<UUID>-coredump.txt". When the file can't be written the result is an empty string,
  // which callers test with isEmpty().
  const QString fileName = QStringLiteral("Zelkora-") +
                           QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() +
                           QLatin1Char('-') + name;
  return TemporaryFileArea::writeFile(TemporaryFileArea::Purpose::mailAttachment, fileName,
                                      text.toUtf8())
      .value_or(QString());
}

// Runs a program to its end and blocks the calling thread meanwhile: up to 5 s for the start, 30 s
// for the run and 1 s after a kill. It therefore belongs on the queue, not on the main thread.
// `started` tells a program that could not be launched from one that ran and failed.
CrashMonitor::CommandResult runProcess(const QString& program, const QStringList& arguments) {
  CrashMonitor::CommandResult result;
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  // With the null device as input, a program that asks a question reads end-of-file instead of
  // waiting for an answer.
  process.setStandardInputFile(QProcess::nullDevice());
  process.start();
  if (!process.waitForStarted(5000)) return result;
  result.started = true;
  if (!process.waitForFinished(30000)) {
    // A run that takes too long is killed and its output is not collected. The short second wait
    // lets the process be reaped before QProcess is destroyed.
    process.kill();
    process.waitForFinished(1000);
    return result;
  }
  // After a crash exitCode() has no meaning, so -1 stands in for it and callers need only compare
  // with 0.
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.standardOutput = process.readAllStandardOutput();
  return result;
}

// applicationFilePath() needs an application object; before there is one, the kernel's link to the
// running binary is resolved instead. The path must be the full one, since findSystemCrashReport()
// matches core dumps by it.
QString currentExecutablePath() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

}  // namespace

// Connects the monitor to the real system; each member can be replaced to run the same logic
// without processes, mail or a clipboard. `prompts` is not set here, and showNoCrashLogAlert()
// only logs while it is null.
CrashMonitor::Services CrashMonitor::Services::system() {
  Services services;
  services.runCommand = runProcess;
  services.journalLines = CrashReportJournal::warningsAndErrors;
  services.writeAttachment = writePrivateAttachment;
  services.writePasteboard = [](const QString& text) {
    // The clipboard exists only with a GUI application. The cast yields null for a console
    // application or none at all, and the text is then not copied.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QGuiApplication::clipboard()->setText(text);
  };
  services.startDetached = [](const QString& program, const QStringList& arguments) {
    // True means that the program was launched, not that it succeeded.
    return QProcess::startDetached(program, arguments);
  };
  services.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  services.executablePath = currentExecutablePath();
  services.supportAddress = supportEmailAddress();
  return services;
}

CrashMonitor& CrashMonitor::shared() {
  // The one-word form of the product's name is its display name, so the earlier location of
  // the state file is the current one and there is nothing to migrate.
  static CrashMonitor* monitor = new CrashMonitor(Paths::productFolder());
  return *monitor;
}

// The order of the body matters: the folder must exist before anything is copied into it, the path
// must be set before the migration compares against it, and the state is read last so that a file
// just migrated is picked up.
CrashMonitor::CrashMonitor(const QString& productFolder, const QString& runningVersion,
                           const QString& legacyFolder, Services services)
    : runningVersion_(runningVersion),
      context_(std::make_unique<QObject>()),
      queue_(std::make_unique<DispatchQueue>(QLatin1String(kQueueLabel))),
      services_(std::move(services)) {
  QDir().mkpath(productFolder);  // a failure shows later as a failed write
  stateFilePath_ = QDir(productFolder).filePath(QLatin1String(kStateFileName));
  migrateLegacyState(legacyFolder);
  // Until beginSession() replaces it, this is the record of the previous run, or nullopt when
  // there is none that can be read.
  currentState_ = readState();
}

CrashMonitor::~CrashMonitor() = default;

DispatchQueue& CrashMonitor::queue() { return *queue_; }

// Only the queue's work reads the services, so these are queued, not waited for: the work queued
// after them sees them. (At launch the wait was for the queue's thread to start.)
void CrashMonitor::setServices(Services services) {
  queue_->async([this, services = std::move(services)]() mutable {
    services_ = std::move(services);
  });
}

void CrashMonitor::migrateLegacyState(const QString& legacyFolder) {
  if (legacyFolder.isEmpty()) return;
  const QString legacyPath = QDir(legacyFolder).filePath(QLatin1String(kStateFileName));
  if (QFileInfo(legacyPath).absoluteFilePath() == QFileInfo(stateFilePath_).absoluteFilePath())
    return;
  // A state file already in the product folder wins, so an old record can't replace a newer one at
  // a later launch.
  if (QFileInfo::exists(legacyPath) && !QFileInfo::exists(stateFilePath_))
    QFile::copy(legacyPath, stateFilePath_);  // the legacy file stays; a failure is ignored
}

QString CrashMonitor::appVersionString() {
  QString version = QCoreApplication::applicationVersion();
  // The application version is empty until someone sets it; the version compiled in then takes its
  // place.
  if (version.isEmpty()) version = QStringLiteral(ZELKORA_VERSION);
  const QString build = BuildInfo::id();
  return version + QStringLiteral(" (") + build + QLatin1Char(')');
}

QString CrashMonitor::supportEmailAddress() {
#ifdef ZELKORA_SUPPORT_EMAIL
  return QStringLiteral(ZELKORA_SUPPORT_EMAIL);
#else
  return QString();  // none set when the program was built
#endif
}

// Writes the four fields decode() expects; a key or type changed here must change there too, or
// the next launch takes the record for unreadable and reports no crash.
QByteArray CrashMonitor::encode(const CrashState& state) {
  QJsonObject object;
  object.insert(QStringLiteral("sessionId"),
                state.sessionId.toString(QUuid::WithoutBraces).toUpper());
  // Stored as seconds since 2001 with milliseconds as the fraction: 978307201500 ms since 1970
  // becomes 978307201.5 - 978307200 = 1.5.
  object.insert(QStringLiteral("lastLaunchDate"),
                state.lastLaunchDate.toMSecsSinceEpoch() / 1000.0 - kReferenceDateOffset);
  object.insert(QStringLiteral("exitedCleanly"), state.exitedCleanly);
  object.insert(QStringLiteral("appVersion"), state.appVersion);
  return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// All or nothing: a missing field, a wrong type or broken JSON gives nullopt, never a half-filled
// state. Callers treat that like a first launch.
std::optional<CrashMonitor::CrashState> CrashMonitor::decode(const QByteArray& json) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const QJsonObject object = document.object();
  const QJsonValue sessionId = object.value(QStringLiteral("sessionId"));
  const QJsonValue launch = object.value(QStringLiteral("lastLaunchDate"));
  const QJsonValue clean = object.value(QStringLiteral("exitedCleanly"));
  const QJsonValue version = object.value(QStringLiteral("appVersion"));
  if (!sessionId.isString() || !launch.isDouble() || !clean.isBool() || !version.isString())
    return std::nullopt;
  // Text that is no UUID gives a null QUuid, which is refused below along with a null id that was
  // stored as such.
  const QUuid uuid(sessionId.toString());
  const double seconds = launch.toDouble();
  if (uuid.isNull() || !std::isfinite(seconds)) return std::nullopt;
  CrashState state;
  state.sessionId = uuid;
  // Reverses encode(): 1.5 gives (1.5 + 978307200) * 1000 = 978307201500 ms. Rounding rather than
  // truncating matters, because a sum that lands just under a whole millisecond would otherwise
  // lose one.
  state.lastLaunchDate = QDateTime::fromMSecsSinceEpoch(
      std::llround((seconds + kReferenceDateOffset) * 1000.0), Qt::UTC);
  state.exitedCleanly = clean.toBool();
  state.appVersion = version.toString();
  return state;
}

std::optional<CrashMonitor::CrashState> CrashMonitor::readState() const {
  QFile file(stateFilePath_);
  // A first launch has no file yet, so failing to open it is an ordinary result and not logged.
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return decode(file.readAll());
}

bool CrashMonitor::writeState(const CrashState& state) const {
  // QSaveFile writes to a temporary file and renames it on commit, so a process that dies midway
  // leaves the earlier record whole. The permissions are set on that temporary file before any
  // content goes in.
  QSaveFile file(stateFilePath_);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // Private like every other file of the program, also when an earlier one was not.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return SaveFileWriting::writeAndCommit(file, encode(state));
}

// Decides whether the previous run crashed and opens the record of this one. Call it once per run:
// a second call would find this run's own record, still marked unclean, and return it as a crash.
std::optional<CrashReport> CrashMonitor::beginSession() {
  std::optional<CrashReport> result;
  CrashState fresh;
  queue_->sync([&] {
    // Must be taken before currentState_ is overwritten below, as it is the only copy in memory of
    // how the last run ended.
    const std::optional<CrashState> previous = currentState_ ? currentState_ : readState();
    if (previous && !previous->exitedCleanly) {
      // A crash is reported only for the version now running. After an update the old record is
      // logged and then replaced like any other, so that crash isn't offered again later.
      if (previous->appVersion == runningVersion_) {
        result = CrashReport{previous->sessionId, previous->lastLaunchDate, previous->appVersion};
      } else {
        crashLog(QStringLiteral("[crash] ℹ️ Skipping crash report: app version changed from ") +
                 previous->appVersion + QStringLiteral(" to ") + runningVersion_);
      }
    }
    fresh.sessionId = QUuid::createUuid();
    fresh.lastLaunchDate = Clock::shared().now();
    // Marked unclean from the start: a crash gets no chance to write anything, so only
    // markCleanExit() turns this to true, and a record still false at the next launch means that
    // the run ended some other way.
    fresh.exitedCleanly = false;
    fresh.appVersion = runningVersion_;
    currentState_ = fresh;
    sessionBegun_ = true;
  });
  // The record of this run goes to disk on the queue: the launch does not wait for the disk (a
  // busy one took half a second to flush it). The clean exit's record is written after it.
  queue_->async([this, fresh] {
    // `fresh` is captured by value because this task may run after beginSession() has returned.
    writeState(fresh);  // a failed write is not reported; the run goes on
  });
  return result;
}

void CrashMonitor::markCleanExit() {
  // Written before returning: a queued write can be lost when the process ends right after.
  queue_->sync([&] {
    // Without a begun session, currentState_ still describes the previous run; marking that one
    // clean would hide its crash from the next launch.
    if (!sessionBegun_ || !currentState_) return;
    currentState_->exitedCleanly = true;
    writeState(*currentState_);
  });
}

// Returns at once. The search for the core dump can block for many seconds, so it runs on the
// queue, and the result comes back to the main thread as a draft or an alert.
void CrashMonitor::share(const CrashReport& report) {
  crashLog(QStringLiteral("[crash] 📧 share() called"));
  queue_->async([this, report] { sendReport(report); });
}

// Asks coredumpctl for the crash and saves its answer as an attachment. Empty content means that
// nothing was found, whatever the reason; sendReport() tests only that. Runs a process, so call it
// on the queue.
CrashMonitor::SystemCrashReport CrashMonitor::findSystemCrashReport(const QDateTime& crashDate) {
  crashLog(QStringLiteral("[crash] 🔍 Starting system crash report retrieval..."));
  crashLog(QStringLiteral("[crash] 📅 Target crash date: ") +
           crashDate.toUTC().toString(Qt::ISODate));
  // The executable path is the only thing that ties a dump to this program, so without it no
  // search is made.
  if (!services_.runCommand || services_.executablePath.isEmpty()) return {};

  // The newest core dump of our executable since the crashed run began.
  const QStringList arguments{
      QStringLiteral("--no-pager"),
      QStringLiteral("-1"),
      QStringLiteral("--since=@") + QString::number(crashDate.toSecsSinceEpoch()),
      QStringLiteral("info"),
      QStringLiteral("COREDUMP_EXE=") + services_.executablePath,
  };
  const CommandResult result = services_.runCommand(QStringLiteral("coredumpctl"), arguments);
  if (!result.started) {
    crashLog(QStringLiteral("[crash] ❌ coredumpctl is not available"));
    return {};
  }
  const QString content = QString::fromUtf8(result.standardOutput);
  // A non-zero code covers both a search without a match and a run that was itself killed (-1).
  // Blank output counts as no report as well.
  if (result.exitCode != 0 || content.trimmed().isEmpty()) {
    crashLog(QStringLiteral("[crash] ⚠️ No crash reports found"));
    return {};
  }
  crashLog(
      QStringLiteral("[crash] ✅ Successfully read crash report (%1 chars)").arg(content.size()));

  SystemCrashReport report;
  report.content = content;
  // A failed attachment doesn't void the report: the content is still returned and goes into the
  // body text, and only the path stays empty.
  report.attachmentPath = prepareAttachment(content);
  if (report.attachmentPath.isEmpty())
    crashLog(QStringLiteral("[crash] ⚠️ Failed to prepare crash report attachment"));
  else
    crashLog(QStringLiteral("[crash] 📎 Prepared crash report attachment at ") +
             report.attachmentPath);
  return report;
}

QString CrashMonitor::prepareAttachment(const QString& content) {
  return services_.writeAttachment
             ? services_.writeAttachment(QStringLiteral("coredump.txt"), content)
             : QString();
}

// Runs on the queue, where currentState_ may be read without a lock. Without a system report the
// user gets an alert and no mail; otherwise the journal lines are fetched, the body is built here,
// and only the finished text goes to the main thread.
void CrashMonitor::sendReport(const CrashReport& report) {
  const SystemCrashReport systemReport = findSystemCrashReport(report.lastLaunchDate);
  if (systemReport.content.isEmpty()) {
    crashLog(QStringLiteral("[crash] ⚠️ No system crash report found - not sending email"));
    Dispatch::mainAsync(context_.get(), [this] { showNoCrashLogAlert(); });
    return;
  }
  // Our own warnings and errors from the crashed run: from its launch to this run's launch.
  const QDateTime until =
      sessionBegun_ && currentState_ ? currentState_->lastLaunchDate : Clock::shared().now();
  // The upper bound keeps this run's own warnings out of the tail. For a crashed run launched at
  // 10:00 and this one at 10:20, only lines from 10:00 to 10:20 are asked for; if no session was
  // begun, the bound is the present moment.
  const QStringList tail = services_.journalLines ? services_.journalLines(report.lastLaunchDate,
                                                                           until, kJournalTailLines)
                                                  : QStringList();
  const QString text = reportBody(report, systemReport.content, true, tail);
  Dispatch::mainAsync(context_.get(),
                      [this, text, systemReport] { presentReport(text, systemReport); });
}

// Puts the report together as plain text: the facts of the session, then the journal tail, then
// the system report if wanted. It sends nothing and changes no state.
QString CrashMonitor::reportBody(const CrashReport& report, const QString& systemReport,
                                 bool includeSystemReport, const QStringList& journalTail) const {
  crashLog(QStringLiteral("[crash] 📝 Building crash report body (includeSystemReport: %1)...")
               .arg(includeSystemReport ? QStringLiteral("true") : QStringLiteral("false")));
  // Read while the report is built, so it describes the system as it runs now; after a system
  // update it can differ from the one that crashed.
  const QString osVersion = QSysInfo::prettyProductName() + QStringLiteral(" (kernel ") +
                            QSysInfo::kernelVersion() + QLatin1Char(')');
  QString text = QStringLiteral("Zelkora detected an unexpected quit on the previous launch.\n\n");
  text += QStringLiteral("Session ID: ") +
          report.crashedSessionId.toString(QUuid::WithoutBraces).toUpper();
  text += QStringLiteral("\nApp Version: ") + report.appVersion;
  text += QStringLiteral("\nLinux: ") + osVersion;
  text += QStringLiteral("\nLast Launch (crashed): ") +
          DateFormatting::mediumDateTime(report.lastLaunchDate);
  text += QStringLiteral("\n\nDiagnostics Log (tail):\n");
  // The section keeps its heading without any journal lines, and a fixed sentence fills it.
  text += journalTail.isEmpty() ? QStringLiteral("Diagnostics logging removed.")
                                : journalTail.join(QLatin1Char('\n'));
  if (includeSystemReport) {
    crashLog(
        QStringLiteral("[crash] 📊 System crash report length: %1 chars").arg(systemReport.size()));
    if (!systemReport.isEmpty()) {
      crashLog(QStringLiteral("[crash] ✅ Adding system crash report to body"));
      text += QStringLiteral("\n\nSystem Crash Report:\n") + systemReport;
    } else {
      crashLog(QStringLiteral("[crash] ⚠️ No system crash report to include"));
    }
  }
  crashLog(QStringLiteral("[crash] 📧 Final body length: %1 chars").arg(text.size()));
  return text;
}

// The clipboard comes first because everything after it relies on it: without a support address it
// is the only way the report reaches the user, and the mail texts refer to it for the whole
// report.
void CrashMonitor::presentReport(const QString& text, const SystemCrashReport& systemReport) {
  if (services_.writePasteboard) services_.writePasteboard(text);
  if (services_.supportAddress.isEmpty()) {
    crashLog(QStringLiteral(
        "[crash] ℹ️ No support address set for this build: the report is on the clipboard, no "
        "mail draft opens"));
    return;
  }
  QStringList attachments;
  if (!systemReport.attachmentPath.isEmpty()) attachments << systemReport.attachmentPath;
  // Queued again rather than called, so the draft is composed in a later main-thread task, after
  // this one has returned.
  Dispatch::mainAsync(context_.get(), [this, text, attachments] {
    composeEmail(services_.supportAddress, QLatin1String(kMailSubject), text, attachments);
  });
}

namespace {

// The body as one program argument: whole when short, else its beginning and a pointer to the
// whole text.
QString bodyArgument(const QString& body) {
  // Lengths here are UTF-16 units, as QString counts them, not bytes.
  if (body.size() <= CrashMonitor::kMaxBodyArgumentLength) return body;
  const QString note = QStringLiteral(
      "\n\n[The report is longer than a mail draft can carry; the whole text is on the "
      "clipboard.]");
  // Room for the note is taken out of the limit, so the result never exceeds it. With a limit of
  // 1000, say, the 89 characters of the note leave cut = 911, and 911 + 89 = 1000.
  qsizetype cut = CrashMonitor::kMaxBodyArgumentLength - note.size();
  // An emoji takes two units. If the last one kept is the first half of such a pair, it is dropped
  // too (911 becomes 910), since half a pair is not valid text.
  if (cut > 0 && body.at(cut - 1).isHighSurrogate()) --cut;
  return body.left(cut) + note;
}

}  // namespace

// Opens a draft by one of two routes: xdg-email with attachments, or a mailto link without them
// when that can't be started. The user still has to send it.
void CrashMonitor::composeEmail(const QString& recipient, const QString& subject,
                                const QString& body, const QStringList& attachmentPaths) {
  // One argument may not exceed 128 KiB: the body travels as the first attachment.
  const QString bodyPath = services_.writeAttachment
                               ? services_.writeAttachment(QStringLiteral("crash-report.txt"), body)
                               : QString();
  QStringList attachments = attachmentPaths;
  QString draftBody;
  // If no file could be written, the text itself goes into the draft, shortened to the limit;
  // otherwise the draft just names the file.
  if (bodyPath.isEmpty()) {
    draftBody = bodyArgument(body);
  } else {
    // Put in front so that the report comes before the core dump summary.
    attachments.prepend(bodyPath);
    draftBody = QStringLiteral(
                    "Zelkora detected an unexpected quit on the previous launch. The crash "
                    "report is attached (") +
                QFileInfo(bodyPath).fileName() +
                QStringLiteral("); its text is also on the clipboard.");
  }
  QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), subject,
                        QStringLiteral("--body"), draftBody};
  // xdg-email takes one file per --attach, so the option is repeated; the recipient follows last,
  // after all options.
  for (const QString& path : attachments) arguments << QStringLiteral("--attach") << path;
  arguments << recipient;
  // Success here means that xdg-email was launched. What it does afterwards isn't known, and the
  // fallback is then not tried.
  if (services_.startDetached && services_.startDetached(QStringLiteral("xdg-email"), arguments)) {
    if (!attachments.isEmpty())
      crashLog(QStringLiteral("[crash] 📎 Attaching %1 file(s) to email").arg(attachments.size()));
    return;
  }

  // Every character outside the unreserved set is encoded, so an "&" or "=" in the text
  // cannot end the body early.
  const QByteArray encodedSubject = QUrl::toPercentEncoding(subject);
  // Uses `body` and not `draftBody`, which may speak of an attached file that a mailto link can't
  // carry. The text is shortened before it is encoded, so no escape such as %26 is cut in half.
  const QByteArray encodedBody = QUrl::toPercentEncoding(bodyArgument(body));
  // "@" is left unencoded so that the recipient still reads as an address.
  const QUrl url = QUrl::fromEncoded("mailto:" + QUrl::toPercentEncoding(recipient, "@") +
                                     "?subject=" + encodedSubject + "&body=" + encodedBody);
  // With no usable link nothing opens; presentReport() has already put the text on the clipboard.
  if (!url.isValid()) return;
  crashLog(QStringLiteral(
      "[crash] ⚠️ xdg-email unavailable, falling back to mailto (no attachments)"));
  if (services_.openUrl) services_.openUrl(url);
}

// Reached through a main-thread task from sendReport(), as a window may open here. Without prompts
// the message is only logged, untranslated.
void CrashMonitor::showNoCrashLogAlert() {
  if (!services_.prompts) {
    crashLog(QStringLiteral("[crash] ") + QLatin1String(kNoCrashLogMessage));
    return;
  }
  CrashReportPrompts::Alert alert;
  // The constants hold the source text and are translated at the moment of showing, so the alert
  // follows the language in use then.
  alert.message = QCoreApplication::translate("CrashMonitor", kNoCrashLogMessage);
  alert.informativeText = QCoreApplication::translate("CrashMonitor", kNoCrashLogInformativeText);
  alert.buttons = {QCoreApplication::translate("CrashMonitor", "OK")};
  services_.prompts->showAlert(alert);
}
