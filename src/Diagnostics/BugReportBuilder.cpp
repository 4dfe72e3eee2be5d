// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics/BugReportBuilder.h"

#include <sys/utsname.h>
#include <systemd/sd-journal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>
#include <deque>
#include <memory>

#include "Base/Settings.h"
#include "Base/SettingsDefaults.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Diagnostics/DebugLogger.h"

namespace {

// Builds a plain-text bug report and saves it to a file. The header, system, settings and debug
// sections are put together at once; the sync diagnostics arrive through a callback, and only then
// are the recent journal lines read and appended. Log lines that contain the start of a clipboard
// item are replaced whole before they join the text, and maskSecrets runs last, over settings and
// diagnostics as well as logs. Saving is a separate step that takes the finished text.
QString readSmallFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.read(64 * 1024)).trimmed();
}

// Reads KEY=value lines into a map and prefers PRETTY_NAME, then NAME with VERSION_ID, then
// "Unknown". A file that cannot be opened also gives "Unknown".
QString osReleaseName(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("Unknown");
  QHash<QString, QString> fields;
  for (const QByteArray& raw : file.read(64 * 1024).split('\n')) {
    const QString line = QString::fromUtf8(raw).trimmed();
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0 || line.startsWith(QLatin1Char('#'))) continue;
    QString value = line.mid(eq + 1);
    // Strips one pair of matching quotes. The length test keeps a lone quote character from
    // counting as its own pair.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
      value = value.mid(1, value.size() - 2);
    fields.insert(line.left(eq), value);
  }
  if (!fields.value(QStringLiteral("PRETTY_NAME")).isEmpty())
    return fields.value(QStringLiteral("PRETTY_NAME"));
  const QString name = (fields.value(QStringLiteral("NAME")) + QLatin1Char(' ') +
                        fields.value(QStringLiteral("VERSION_ID")))
                           .trimmed();
  return name.isEmpty() ? QStringLiteral("Unknown") : name;
}

// Joins the readable fields with spaces. A value equal to one already taken is dropped, so a
// version that repeats the product name appears once.
QString machineName(const QString& dmiFolder) {
  QStringList parts;
  for (const char* name : {"sys_vendor", "product_name", "product_version"}) {
    const QString value = readSmallFile(dmiFolder + QLatin1Char('/') + QLatin1String(name));
    // Firmware fills unset fields with placeholders.
    if (value.isEmpty() || value.contains(QLatin1String("To Be Filled"), Qt::CaseInsensitive) ||
        value.compare(QLatin1String("Not Specified"), Qt::CaseInsensitive) == 0 ||
        value.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0 || parts.contains(value))
      continue;
    parts << value;
  }
  return parts.isEmpty() ? QStringLiteral("Unknown (no readable DMI data)")
                         : parts.join(QLatin1Char(' '));
}

QString orUnknown(const std::function<QString()>& source) {
  const QString value = source ? source() : QString();
  return value.isEmpty() ? QStringLiteral("Unknown") : value;
}

QString settingText(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
      return value.toStringList().join(QStringLiteral(", "));
    default:
      return value.toString();
  }
}

const QString& withheldLine() {
  static const QString line = QStringLiteral("[line withheld: it quotes clipboard item text]");
  return line;
}

// Cuts each item to its first 12 characters after trimming: "  meeting notes for May" becomes
// "meeting note", while an item of 6 to 11 characters is used whole.
QStringList itemNeedles(const BugReportBuilder::Sources& sources) {
  QStringList needles;
  if (!sources.itemTexts) return needles;
  for (const QString& text : sources.itemTexts()) {
    const QString trimmed = text.trimmed();
    // Log lines quote items cut short, so the beginning is what is looked for. Very short
    // texts ("ok", "1") would withhold unrelated lines.
    if (trimmed.size() < 6) continue;
    needles << trimmed.left(12);
  }
  return needles;
}

}  // namespace

QString BugReportBuilder::fileName(const QDateTime& when) {
  return QStringLiteral("Zelkora_BugReport_") + when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
         QStringLiteral(".txt");
}

QString BugReportBuilder::reportsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty()) return QString();
  return QDir(documents).filePath(QStringLiteral("Zelkora Bug Reports"));
}

std::optional<QString> BugReportBuilder::save(const QString& report, const QString& folder,
                                              const QDateTime& when, QString* error) {
  if (!QFileInfo::exists(folder)) QDir().mkpath(folder);
  const QString path = QDir(folder).filePath(fileName(when));
  QSaveFile file(path);
  const QByteArray bytes = report.toUtf8();
  // QSaveFile writes to a temporary file and moves it to the path only on commit, so a failed
  // write leaves no half report there. The chain stops at the first failing step. A folder that
  // mkpath could not create shows up here as a failing open.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    if (error) *error = file.errorString();
    return std::nullopt;
  }
  return path;
}

QString BugReportBuilder::systemLines(const Sources& sources) {
  QString text;
  text += QStringLiteral("System: ") + osReleaseName(sources.osReleasePath) + QLatin1Char('\n');
  utsname names{};
  if (::uname(&names) == 0)
    text += QStringLiteral("Kernel: ") + QString::fromUtf8(names.release) + QLatin1Char(' ') +
            QString::fromUtf8(names.machine) + QLatin1Char('\n');
  text += QStringLiteral("Machine: ") + machineName(sources.dmiFolder) + QLatin1Char('\n');
  QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
  if (desktop.isEmpty()) desktop = QStringLiteral("Unknown");
  const QString session = qEnvironmentVariable("XDG_SESSION_TYPE");
  if (!session.isEmpty()) desktop += QStringLiteral(" (") + session + QLatin1Char(')');
  text += QStringLiteral("Desktop: ") + desktop + QLatin1Char('\n');
  text += QStringLiteral("Window Manager: ") + orUnknown(sources.windowManagerName) + QLatin1Char('\n');
  text += QStringLiteral("Tray Host: ") + orUnknown(sources.trayHost) + QLatin1Char('\n');
  // qVersion is the library loaded at run time and QT_VERSION_STR the one compiled against; they
  // can differ after a system update.
  text += QStringLiteral("Qt Version: ") + QString::fromLatin1(qVersion()) +
          QStringLiteral(" (built with ") + QStringLiteral(QT_VERSION_STR) + QStringLiteral(")\n");
  return text;
}

// Writes a line for a report key that has both a value and a name; without settingName the result
// is empty. With hotkeyText set, two keys with a shared prefix, such as "pasteKeyCode" and
// "pasteModifiers", come out as one line under the key code.
QString BugReportBuilder::userSettingsLines(
    const std::function<QString(const QString& key)>& settingName,
    const std::function<QString(qint64 modifiers, qint64 keyCode)>& hotkeyText) {
  static const QLatin1String kKeyCode("KeyCode");
  static const QLatin1String kModifiers("Modifiers");
  QString text;
  const UserDefaults& defaults = UserDefaults::standard();
  const QStringList keys = SettingsDefaults::keysWith(SettingsDefaults::kReport);
  for (const QString& key : keys) {
    const QVariant value = defaults.value(key);
    if (!value.isValid() || value.isNull()) continue;
    const QString name = settingName ? settingName(key) : QString();
    if (name.isEmpty()) continue;
    QString shown = settingText(value);
    // Skipped only when the matching key code is in the report list too; otherwise the modifiers
    // are printed as a plain value.
    if (hotkeyText && key.endsWith(kModifiers) &&
        keys.contains(key.chopped(kModifiers.size()) + kKeyCode))
      continue;  // on its key code's line
    if (hotkeyText && key.endsWith(kKeyCode)) {
      const QString modifiersKey = key.chopped(kKeyCode.size()) + kModifiers;
      if (keys.contains(modifiersKey))
        shown = hotkeyText(defaults.value(modifiersKey).toLongLong(), value.toLongLong());
    }
    text += name + QStringLiteral(" [") + key + QStringLiteral("]: ") + shown + QLatin1Char('\n');
  }
  return text;
}

QString BugReportBuilder::debugSettingsLines() {
  const auto word = [](bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
  };
  const UserDefaults& defaults = UserDefaults::standard();
  const DebugLogCapture& capture = DebugLogCapture::shared();
  return QStringLiteral("debugLoggingRuntimeGates: removed\n") +
         QStringLiteral("debugLogCaptureEnabled: ") + word(capture.isEnabled()) +
         QLatin1Char('\n') + QStringLiteral("debugLogCaptureActive: ") +
         word(capture.isCapturing()) + QLatin1Char('\n') +
         QStringLiteral("debugShowHorizontalListStats: ") +
         word(Settings::debugShowHorizontalListStats.get(defaults)) +
         QLatin1Char('\n') + QStringLiteral("debugShowLinkPreviewQueueOverlay: ") +
         word(Settings::debugShowLinkPreviewQueueOverlay.get(defaults)) +
         QLatin1Char('\n');
}

// A line that quotes an item is replaced by the notice, not removed, so the reader can see that
// something was logged there.
QString BugReportBuilder::logLines(const Sources& sources) {
  const JournalReader reader = sources.journal ? sources.journal : JournalReader(&readOwnJournal);
  QStringList lines =
      reader(QDateTime::currentDateTime().addSecs(-kLogSeconds), kLogLimit);
  // A reader passed in may return more than asked. Lines are taken as oldest first, so the tail is
  // kept: with a limit of 500, 520 lines lose their first 20.
  if (lines.size() > kLogLimit) lines = lines.mid(lines.size() - kLogLimit);
  if (lines.isEmpty()) return QLatin1String(kNoLogsLine) + QLatin1Char('\n');
  const QStringList needles = itemNeedles(sources);
  QString text;
  for (const QString& line : lines) {
    bool quotesItem = false;
    for (const QString& needle : needles)
      if (line.contains(needle)) {
        quotesItem = true;
        break;
      }
    text += (quotesItem ? withheldLine() : line) + QLatin1Char('\n');
  }
  return text;
}

// Masks in three passes: passwords in URLs, then bearer tokens, then name and value pairs. Names
// and separators stay, so the report still shows what was there: password=apple becomes
// password=***, while password=missing is kept as a status.
QString BugReportBuilder::maskSecrets(const QString& text) {
  static const QRegularExpression userInfo(QStringLiteral(R"(([A-Za-z][A-Za-z0-9+.-]*://[^\s:/@]*):[^\s@/]+@)"));
  // Names whose value is a secret, and names (a token, a key) whose value is one only when it
  // looks like one: quoted, or a long run of key characters with a digit in it. A status in
  // their place ("NOT FOUND", "✅ EXISTS", "present") is a diagnostic and stays.
  static const QRegularExpression assignment(
      QStringLiteral(R"(\b(password|passwd|pwd|secret|(?:api|access|private|secret)[_-]?key|(?:access|auth|refresh)[_-]?token|token|key)(\s*[=:]\s*)('[^']*'|"[^"]*"|[^\s,;&]+))"),
      QRegularExpression::CaseInsensitiveOption);
  // An unquoted value ends at the first space, so of "NOT FOUND" only "NOT" is tested here; that
  // is why the bare word is in the list.
  static const QRegularExpression status(
      QStringLiteral(R"(^(not|none|nil|null|missing|present|exists|set|unset|yes|no|true|false|\(none\)|(?:✅|❌|⚠).*)$)"),
      QRegularExpression::CaseInsensitiveOption);
  // The lookahead demands a digit and the class at least 8 characters: "a1b2c3d4" matches, while
  // "settings" has no digit and does not.
  static const QRegularExpression keyLike(QStringLiteral(R"(^(?=.*[0-9])[A-Za-z0-9_+/=.\-]{8,}$)"));
  static const QRegularExpression bearer(QStringLiteral(R"(\b(Bearer\s+)[A-Za-z0-9._~+/=\-]+)"),
                                         QRegularExpression::CaseInsensitiveOption);
  QString masked = text;
  masked.replace(userInfo, QStringLiteral("\\1:***@"));
  masked.replace(bearer, QStringLiteral("\\1***"));
  QString out;
  qsizetype last = 0;
  QRegularExpressionMatchIterator it = assignment.globalMatch(masked);
  while (it.hasNext()) {
    const QRegularExpressionMatch match = it.next();
    const QString name = match.captured(1).toLower();
    const QString value = match.captured(3);
    const bool quoted = value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\''));
    const bool weakName = name == QLatin1String("token") || name == QLatin1String("key");
    bool secret = quoted || !status.match(value).hasMatch();
    // For the bare names token and key, the shape of an unquoted value decides alone and overrides
    // the status test; "key: present" stays because it has no digit.
    if (weakName && !quoted) secret = keyLike.match(value).hasMatch();
    // last is not moved here, so an unmasked match is copied along with the next stretch of text.
    if (!secret) continue;
    out += masked.mid(last, match.capturedStart(3) - last) + QStringLiteral("***");
    last = match.capturedEnd(3);
  }
  out += masked.mid(last);
  return out;
}

namespace {

// How a log line's time is written: the locale's time with seconds, without the zone.
QString logTimeFormat(const QLocale& locale) {
  // The long time format can carry a zone, written with t: "HH:mm:ss t" ends up as "HH:mm:ss".
  // Putting a space in its place keeps the neighbours apart when the zone stands in the middle.
  QString format = locale.timeFormat(QLocale::LongFormat);
  static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
  format.replace(zone, QStringLiteral(" "));
  return format.trimmed();
}

}  // namespace

QStringList BugReportBuilder::readOwnJournal(const QDateTime& since, int limit) {
  return readJournal(QString(), ::getpid(), since, limit);
}

// Returns up to limit formatted entries, oldest first, starting at since. An empty directory means
// the local machine's journal. Failure to open, filter or seek gives an empty list, which logLines
// turns into its no-logs line.
QStringList BugReportBuilder::readJournal(const QString& directory, qint64 processId,
                                          const QDateTime& since, int limit) {
  sd_journal* journal = nullptr;
  const int opened = directory.isEmpty()
                         ? sd_journal_open(&journal, SD_JOURNAL_LOCAL_ONLY)
                         : sd_journal_open_directory(&journal, QFile::encodeName(directory).constData(), 0);
  if (opened < 0 || !journal) return {};
  // Placed right after the open so that the early returns below also close the journal.
  const std::unique_ptr<sd_journal, void (*)(sd_journal*)> closer(journal, sd_journal_close);
  const QByteArray pid = "_PID=" + QByteArray::number(processId);
  const QByteArray subsystem = "ZELKORA_SUBSYSTEM=" + DebugLogger::subsystem().toUtf8();
  // Matches on different fields are combined with AND: an entry must carry both this process id
  // and the app's subsystem. Size 0 makes the library take the length from the terminating zero.
  if (sd_journal_add_match(journal, pid.constData(), 0) < 0 ||
      sd_journal_add_match(journal, subsystem.constData(), 0) < 0)
    return {};
  // The journal counts in microseconds, Qt in milliseconds. Seeking only sets the position; the
  // first sd_journal_next in the loop lands on an entry.
  if (sd_journal_seek_realtime_usec(journal, static_cast<uint64_t>(since.toMSecsSinceEpoch()) * 1000) < 0)
    return {};
  const auto field = [journal](const char* name) {
    const void* data = nullptr;
    size_t length = 0;
    if (sd_journal_get_data(journal, name, &data, &length) < 0) return QString();
    // The data belongs to the journal and may be gone after the next read, so the bytes are
    // copied. They come as NAME=value; cutting at the first equals sign keeps later ones in the
    // message.
    const QByteArray raw(static_cast<const char*>(data), static_cast<qsizetype>(length));
    const qsizetype eq = raw.indexOf('=');
    return QString::fromUtf8(raw.mid(eq + 1));
  };
  std::deque<QString> kept;
  const QLocale locale;
  const QString timeFormat = logTimeFormat(locale);
  while (sd_journal_next(journal) > 0) {
    uint64_t usec = 0;
    sd_journal_get_realtime_usec(journal, &usec);
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(usec / 1000));
    kept.push_back(QLatin1Char('[') + locale.toString(time.time(), timeFormat) +
                   QStringLiteral("] [") + field("ZELKORA_CATEGORY") + QStringLiteral("] ") +
                   field("MESSAGE"));
    // Dropping from the front keeps the newest entries and bounds the memory used: with limit 2,
    // entries A, B, C leave B, C.
    if (static_cast<int>(kept.size()) > limit) kept.pop_front();
  }
  return QStringList(kept.begin(), kept.end());
}

// done runs during this call when there is no diagnostics source, otherwise when that source calls
// finish; if it does not, done is not called.
void BugReportBuilder::build(const Sources& sources,
                             std::function<void(const QString& report)> done) {
  QString head;
  head += QStringLiteral("Zelkora Bug Report\n======================\n\n");
  const QLocale locale;
  const QDateTime now = QDateTime::currentDateTime();
  head += QStringLiteral("Generated: ") + locale.toString(now.date(), QLocale::LongFormat) +
          QLatin1Char(' ') + locale.toString(now.time(), QLocale::ShortFormat) +
          QStringLiteral("\n\n");
  head += QStringLiteral("APP INFORMATION:\n----------------\n");
  if (!sources.version.isEmpty()) head += QStringLiteral("Version: ") + sources.version + QLatin1Char('\n');
  if (!sources.build.isEmpty()) head += QStringLiteral("Build: ") + sources.build + QLatin1Char('\n');
  if (sources.buildDate) head += QStringLiteral("Build Date: ") + *sources.buildDate + QLatin1Char('\n');
  head += QLatin1Char('\n');
  head += QStringLiteral("SYSTEM INFORMATION:\n-------------------\n") + systemLines(sources) +
          QLatin1Char('\n');
  head += QStringLiteral("USER SETTINGS:\n-------------\n") + userSettingsLines(sources.settingName, sources.hotkeyText) +
          QLatin1Char('\n');
  head += QStringLiteral("DEBUG SETTINGS:\n---------------\n") + debugSettingsLines() +
          QLatin1Char('\n');
  head += QStringLiteral("SYNC DIAGNOSTICS:\n") + QString(17, QLatin1Char('-')) + QLatin1Char('\n');

  // Captures by value because the diagnostics may arrive after build has returned and its locals
  // are gone. The log is read in here, so entries written while the diagnostics were gathered can
  // be included.
  auto finish = [sources, head, done](const QString& diagnostics) {
    QString report = head + diagnostics;
    if (!report.endsWith(QLatin1Char('\n'))) report += QLatin1Char('\n');
    report += QLatin1Char('\n');
    report += QStringLiteral("RECENT CONSOLE LOGS (Last 500 entries):\n") + QString(40, QLatin1Char('-')) + QLatin1Char('\n');
    report += logLines(sources);
    report += QLatin1Char('\n');
    done(maskSecrets(report));
  };
  if (sources.syncDiagnostics)
    sources.syncDiagnostics(finish);
  else
    finish(QStringLiteral("Sync diagnostics are not available.\n"));
}
