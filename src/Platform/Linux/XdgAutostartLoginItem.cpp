#include "Platform/Linux/XdgAutostartLoginItem.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include "Base/SaveFileWriting.h"

XdgAutostartLoginItem::XdgAutostartLoginItem(QString program, QString autostartFolder)
    : m_program(std::move(program)), m_folder(std::move(autostartFolder)) {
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

QByteArray XdgAutostartLoginItem::entryContents(const QString& program) {
  if (program.isEmpty()) return {};
  for (const QChar c : program)
    if (c.category() == QChar::Other_Control) return {};
  QString text = QStringLiteral(
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=Zelkora\n"
      "Comment=Clipboard history\n");
  text += QStringLiteral("Exec=") + quoteExecArgument(program) + QLatin1Char('\n');
  text += QStringLiteral(
      "Terminal=false\n"
      "X-GNOME-Autostart-enabled=true\n");
  return text.toUtf8();
}

bool XdgAutostartLoginItem::setEnabled(bool enabled, QString* error) {
  const QString path = entryPath();
  if (!enabled) {
    if (!QFile::exists(path) || QFile::remove(path)) return true;
    if (error) *error = QStringLiteral("cannot remove %1").arg(path);
    return false;
  }
  const QByteArray contents = entryContents(m_program);
  if (contents.isEmpty()) {
    if (error) *error = QStringLiteral("the program's path cannot be started from an entry");
    return false;
  }
  if (!QDir().mkpath(m_folder)) {
    if (error) *error = QStringLiteral("cannot make %1").arg(m_folder);
    return false;
  }
  QSaveFile file(path);
  QString reason;
  if (!file.open(QIODevice::WriteOnly))
    reason = file.errorString();
  else
    SaveFileWriting::writeAndCommit(file, contents, &reason);
  if (!reason.isEmpty()) {
    if (error) *error = QStringLiteral("cannot write %1: %2").arg(path, reason);
    return false;
  }
  return true;
}
