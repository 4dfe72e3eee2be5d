#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Platform/Linux/DesktopEntry.h"
#include "Platform/Linux/XdgAutostartLoginItem.h"

namespace {

// The one argument of an Exec value written in double quotes, as a launcher reads it after the
// key file's string escapes.
QString unquoteExec(const QString& exec) {
  if (exec.size() < 2 || !exec.startsWith(QLatin1Char('"')) || !exec.endsWith(QLatin1Char('"')))
    return QStringLiteral("<not quoted: %1>").arg(exec);
  QString argument;
  const QString inner = exec.mid(1, exec.size() - 2);
  for (qsizetype i = 0; i < inner.size(); ++i) {
    if (inner.at(i) == QLatin1Char('\\') && i + 1 < inner.size()) {
      argument += inner.at(++i);
    } else if (inner.at(i) == QLatin1Char('%') && i + 1 < inner.size() &&
               inner.at(i + 1) == QLatin1Char('%')) {
      argument += QLatin1Char('%');
      ++i;
    } else if (inner.at(i) == QLatin1Char('"')) {
      return QStringLiteral("<unescaped quote>");
    } else {
      argument += inner.at(i);
    }
  }
  return argument;
}

}  // namespace

TEST(XdgAutostartLoginItem, TurningOnWritesAnEntryThatStartsTheProgramAndOffRemovesIt) {
  QTemporaryDir config;
  const QString folder = config.filePath(QStringLiteral("autostart"));
  XdgAutostartLoginItem item(QStringLiteral("/opt/zelkora/bin/zelkora"), folder);
  EXPECT_FALSE(item.isEnabled());
  EXPECT_TRUE(item.setEnabled(false)) << "turning off what is off is no error";

  QString error;
  ASSERT_TRUE(item.setEnabled(true, &error)) << error.toStdString();
  EXPECT_TRUE(item.isEnabled());
  EXPECT_EQ(item.entryPath(), QDir(folder).filePath(QStringLiteral("com.brellow.Zelkora.desktop")));
  QFile file(item.entryPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const DesktopEntry::Groups groups = DesktopEntry::parseKeyFile(file.readAll());
  const QHash<QString, QString> entry = groups.value(QStringLiteral("Desktop Entry"));
  EXPECT_EQ(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
  EXPECT_EQ(entry.value(QStringLiteral("Name")), QStringLiteral("Zelkora"));
  EXPECT_EQ(unquoteExec(entry.value(QStringLiteral("Exec"))),
            QStringLiteral("/opt/zelkora/bin/zelkora"));
  EXPECT_TRUE(item.setEnabled(true)) << "turning on again rewrites the entry";

  ASSERT_TRUE(item.setEnabled(false, &error)) << error.toStdString();
  EXPECT_FALSE(item.isEnabled());
  EXPECT_FALSE(QFile::exists(item.entryPath()));
}

TEST(XdgAutostartLoginItem, APathWithReservedCharactersStaysOneLiteralArgument) {
  const QStringList paths = {
      QStringLiteral("/home/ann/My Apps/zelkora"),
      QStringLiteral("/home/ann/$HOME/`id`/zelkora"),
      QStringLiteral("/home/ann/\"quoted\"/back\\slash/zelkora"),
      QStringLiteral("/home/ann/100%u/zelkora"),
  };
  for (const QString& path : paths) {
    SCOPED_TRACE(path.toStdString());
    const QByteArray contents = XdgAutostartLoginItem::entryContents(path);
    const QHash<QString, QString> entry =
        DesktopEntry::parseKeyFile(contents).value(QStringLiteral("Desktop Entry"));
    EXPECT_EQ(unquoteExec(entry.value(QStringLiteral("Exec"))), path) << contents.toStdString();
  }
  // A line break would end the Exec line and start a key of its own: no entry is written.
  QTemporaryDir config;
  XdgAutostartLoginItem item(QStringLiteral("/tmp/x\nExec=/bin/evil"), config.path());
  QString error;
  EXPECT_FALSE(item.setEnabled(true, &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(item.isEnabled());
}
