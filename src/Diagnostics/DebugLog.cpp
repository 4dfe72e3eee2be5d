// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics/DebugLog.h"

#include <QLoggingCategory>
#include <cstdio>
#include <cstring>

#include "Diagnostics/DebugLogger.h"
#include "Diagnostics/LogText.h"

namespace DebugLog {

namespace {

// One line of `category` at `type` through Qt's logging, when the category lets it through.
void write(QtMsgType type, const QLoggingCategory& category, const QString& message) {
  if (!category.isEnabled(type)) return;
  const QByteArray utf8 = LogText::scrubbed(message).toUtf8();
  QMessageLogger logger(nullptr, 0, nullptr, category.categoryName());
  switch (type) {
    case QtDebugMsg:
      logger.debug(category, "%s", utf8.constData());
      break;
    case QtInfoMsg:
      logger.info(category, "%s", utf8.constData());
      break;
    case QtWarningMsg:
      logger.warning(category, "%s", utf8.constData());
      break;
    default:
      logger.critical(category, "%s", utf8.constData());
      break;
  }
}

bool isOwnCategory(const char* name) { return name && std::strncmp(name, "zelkora.", 8) == 0; }

// The journal's levels: warnings and errors, and every level while debug lines are on.
void applyJournalLevels(bool verbose) {
  using Level = DebugLogger::LogLevel;
  if (verbose)
    DebugLogger::setEnabledLevels(
        {Level::debug, Level::info, Level::warning, Level::error, Level::trace});
  else
    DebugLogger::setEnabledLevels({Level::warning, Level::error});
}

void applyDebugSetting(bool enabled) {
  // Rules set here come before QT_LOGGING_RULES, which thus has the last word.
  QLoggingCategory::setFilterRules(enabled ? QStringLiteral("zelkora.*.debug=true\n"
                                                            "zelkora.*.info=true")
                                           : QString());
  applyJournalLevels(DebugConfig::category(DebugConfig::LogType::general).isDebugEnabled());
}

}  // namespace

void console(const QString& message) {
  write(QtDebugMsg, DebugConfig::category(DebugConfig::LogType::general), message);
}

void warning(DebugConfig::LogType category, const QString& message) {
  write(QtWarningMsg, DebugConfig::category(category), message);
}

void system(const QString& message) {
  DebugLogger::logGeneral(message, DebugLogger::LogLevel::info);
}

void syncConsole(const QString& message, DebugConfig::LogType category) {
  const QString line = QStringLiteral("[SYNC-CONSOLE] ") + message;
  write(QtDebugMsg, DebugConfig::category(category), line);
  DebugLogCapture::shared().log(category, line);
}

void filterQtMessages() {
  static QtMessageHandler next = nullptr;
  static bool installed = false;
  if (installed) return;
  installed = true;
  next = qInstallMessageHandler(
      [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (isOwnCategory(context.category)) {
          const QByteArray utf8 = LogText::scrubbed(message).toUtf8() + '\n';
          std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stderr);
          std::fflush(stderr);
          return;
        }
        // Qt's own lines and other libraries' (a file's path, an image reader's or the
        // clipboard's format names, a quoted name) are worded by others: their paths and quoted
        // texts go.
        if (next) next(type, context, LogText::redacted(message));
      });
}

void followDebugSetting() {
  DebugLogCapture& capture = DebugLogCapture::shared();
  applyDebugSetting(capture.isEnabled());
  QObject::connect(&capture, &DebugLogCapture::isEnabledChanged, &capture,
                   [](bool enabled) { applyDebugSetting(enabled); });
}

QString boolText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString idText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

QString shortId(const QUuid& id) { return idText(id).left(8); }

}  // namespace DebugLog
