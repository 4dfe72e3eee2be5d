// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Xdg/XdgAutostartLoginItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include "Base/SaveFileWriting.h"

XdgAutostartLoginItem::XdgAutostartLoginItem(QString program, QString autostartFolder,
                                             QString templatePath)
    : m_program(std::move(program)),
      m_folder(std::move(autostartFolder)),
      m_template(std::move(templatePath)) {
  if (m_folder.isEmpty())
    m_folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/autostart");
}

QString XdgAutostartLoginItem::entryPath() const {
  return QDir(m_folder).filePath(kFileName);
}

bool XdgAutostartLoginItem::isEnabled() const { return QFile::exists(entryPath()); }

QString XdgAutostartLoginItem::quoteExecArgument(const QString& argument) {
  // Inside double quotes the Exec format reserves " ` $ and \ (each takes a backslash); the
  // string escapes of the key file then double every backslash, and a % is written twice.
  QString quoted;
  for (const QChar c : argument) {
    if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
      quoted += QStringLiteral("\\\\") + c;
    else if (c == QLatin1Char('\\'))
      quoted += QStringLiteral("\\\\\\\\");
    else if (c == QLatin1Char('%'))
      quoted += QStringLiteral("%%");
    else
      quoted += c;
  }
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {

// `templateText` with the Exec line of its [Desktop Entry] group set to `exec` (added when it
// has none, TryExec dropped); empty when it has no such group.
QString withExecLine(const QString& templateText, const QString& exec) {
  QStringList lines = templateText.split(QLatin1Char('\n'));
  qsizetype header = -1;
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines.at(i).trimmed() == QLatin1String("[Desktop Entry]")) header = i;
  if (header < 0) return {};
  qsizetype end = header + 1;
  while (end < lines.size() && !lines.at(end).trimmed().startsWith(QLatin1Char('['))) ++end;
  bool written = false;
  for (qsizetype i = end - 1; i > header; --i) {
    const QString key = lines.at(i).section(QLatin1Char('='), 0, 0).trimmed();
    if (key == QLatin1String("TryExec") || (key == QLatin1String("Exec") && written)) {
      lines.removeAt(i);
    } else if (key == QLatin1String("Exec")) {
      lines[i] = exec;
      written = true;
    }
  }
  if (!written) lines.insert(header + 1, exec);
  QString text = lines.join(QLatin1Char('\n'));
  if (!text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
  return text;
}

}  // namespace

QByteArray XdgAutostartLoginItem::entryContents(const QString& program,
                                                const QByteArray& templateText) {
  if (program.isEmpty()) return {};
  for (const QChar c : program)
    if (c.category() == QChar::Other_Control) return {};
  const QString exec = QStringLiteral("Exec=") + quoteExecArgument(program);
  if (!templateText.isEmpty()) {
    const QString text = withExecLine(QString::fromUtf8(templateText), exec);
    if (!text.isEmpty()) return text.toUtf8();
  }
  QString text = QStringLiteral(
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=Zelkora\n"
      "Comment=Clipboard history\n");
  text += exec + QLatin1Char('\n');
  text += QStringLiteral(
      "Terminal=false\n"
      "X-GNOME-Autostart-enabled=true\n");
  return text.toUtf8();
}

bool XdgAutostartLoginItem::setEnabled(bool enabled, QString* error, QString* shown) {
  // `text` is marked with QT_TRANSLATE_NOOP; its %1 and %2 are a path and the system's reason.
  const auto fail = [error, shown](const char* text, const QString& first = QString(),
                                   const QString& second = QString()) {
    const auto filled = [&](QString message) {
      if (message.contains(QLatin1String("%2"))) return message.arg(first, second);
      if (message.contains(QLatin1String("%1"))) return message.arg(first);
      return message;
    };
    if (error) *error = filled(QString::fromUtf8(text));
    if (shown) *shown = filled(QCoreApplication::translate("XdgAutostartLoginItem", text));
    return false;
  };
  const QString path = entryPath();
  if (!enabled) {
    if (!QFile::exists(path) || QFile::remove(path)) return true;
    return fail(QT_TRANSLATE_NOOP("XdgAutostartLoginItem", "cannot remove %1"), path);
  }
  QByteArray templateText;
  if (!m_template.isEmpty()) {
    QFile file(m_template);
    if (file.open(QIODevice::ReadOnly)) templateText = file.readAll();
  }
  const QByteArray contents = entryContents(m_program, templateText);
  if (contents.isEmpty())
    return fail(QT_TRANSLATE_NOOP("XdgAutostartLoginItem",
                                  "the program's path cannot be started from an entry"));
  if (!QDir().mkpath(m_folder))
    return fail(QT_TRANSLATE_NOOP("XdgAutostartLoginItem", "cannot make %1"), m_folder);
  QSaveFile file(path);
  QString reason;
  if (!file.open(QIODevice::WriteOnly))
    reason = file.errorString();
  else
    SaveFileWriting::writeAndCommit(file, contents, &reason);
  if (!reason.isEmpty())
    return fail(QT_TRANSLATE_NOOP("XdgAutostartLoginItem", "cannot write %1: %2"), path, reason);
  return true;
}
