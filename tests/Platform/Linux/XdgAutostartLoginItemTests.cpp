// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "Base/KeyFile.h"
#include "Base/Translations.h"
#include "Platform/Linux/Xdg/XdgAutostartLoginItem.h"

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
  const KeyFile::Groups groups = KeyFile::parse(file.readAll());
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
        KeyFile::parse(contents).value(QStringLiteral("Desktop Entry"));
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

// An installed program writes its installed template with the launcher in the Exec line; a
// template that cannot be used gives the entry built in.
TEST(XdgAutostartLoginItem, TheTemplateIsWrittenWithTheProgramInItsExecLine) {
  const QString program = QStringLiteral("/usr/bin/zelkora");
  struct Case {
    const char* name;
    QByteArray templateText;
    QString icon;  // of the written entry: only the template's has one
  };
  const Case cases[] = {
      {"an Exec line and TryExec",
       "[Desktop Entry]\nType=Application\nName=Zelkora\nIcon=zelkora\nTryExec=zelkora\n"
       "Exec=zelkora --old\n\n[Desktop Action open]\nExec=zelkora --action open\n",
       QStringLiteral("zelkora")},
      {"no Exec line", "# comment\n[Desktop Entry]\nType=Application\nName=Zelkora\nIcon=zelkora",
       QStringLiteral("zelkora")},
      {"no [Desktop Entry] group", "[Something Else]\nExec=zelkora\n", QString()},
      {"no template", QByteArray(), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray contents = XdgAutostartLoginItem::entryContents(program, c.templateText);
    const KeyFile::Groups groups = KeyFile::parse(contents);
    const QHash<QString, QString> entry = groups.value(QStringLiteral("Desktop Entry"));
    EXPECT_EQ(unquoteExec(entry.value(QStringLiteral("Exec"))), program) << contents.toStdString();
    EXPECT_EQ(entry.value(QStringLiteral("Name")), QStringLiteral("Zelkora"));
    EXPECT_EQ(entry.value(QStringLiteral("Icon")), c.icon);
    EXPECT_FALSE(entry.contains(QStringLiteral("TryExec")));
    EXPECT_EQ(contents.count("Exec="), c.templateText.contains("[Desktop Action") ? 2 : 1);
    // Other groups are left as they are.
    if (c.templateText.contains("[Desktop Action open]")) {
      EXPECT_EQ(groups.value(QStringLiteral("Desktop Action open")).value(QStringLiteral("Exec")),
                QStringLiteral("zelkora --action open"));
    }
  }

  // Through the item: the template file is read when the start is turned on; a path in the
  // template's place that cannot be read gives the entry built in.
  QTemporaryDir config;
  const QString templatePath = config.filePath(QStringLiteral("template.desktop"));
  QFile file(templatePath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Desktop Entry]\nType=Application\nName=Zelkora\nIcon=zelkora\nExec=zelkora\n");
  file.close();
  for (const QString& path : {templatePath, config.filePath(QStringLiteral("missing.desktop"))}) {
    XdgAutostartLoginItem item(program, config.filePath(QStringLiteral("autostart")), path);
    ASSERT_TRUE(item.setEnabled(true));
    QFile written(item.entryPath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QHash<QString, QString> entry =
        KeyFile::parse(written.readAll()).value(QStringLiteral("Desktop Entry"));
    EXPECT_EQ(unquoteExec(entry.value(QStringLiteral("Exec"))), program);
    EXPECT_EQ(entry.value(QStringLiteral("Icon")),
              path == templatePath ? QStringLiteral("zelkora") : QString());
  }
}

// Why the entry could not be written: in English for the log, in the user's language for the
// settings window.
TEST(XdgAutostartLoginItem, ItsFailuresAreEnglishForTheLogAndGermanForAGermanWindow) {
  QTemporaryDir home;
  QFile blocker(home.filePath(QStringLiteral("a-file")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString unmakeable = blocker.fileName() + QStringLiteral("/autostart");
  const struct {
    const char* name;
    QString program;
    QString folder;
    QString english;
    QString german;
  } cases[] = {
      {"a program path no entry can start", QStringLiteral("/tmp/x\nExec=/bin/evil"),
       home.filePath(QStringLiteral("autostart")),
       QStringLiteral("the program's path cannot be started from an entry"),
       QStringLiteral("der Pfad des Programms kann aus keinem Starteintrag gestartet werden")},
      {"a folder that cannot be made", QStringLiteral("/usr/bin/zelkora"), unmakeable,
       QStringLiteral("cannot make %1").arg(unmakeable),
       QStringLiteral("%1 kann nicht angelegt werden").arg(unmakeable)},
  };
  // Translations::install sets the default locale; it is given back however the case ends.
  const struct Restore {
    QLocale before;
    ~Restore() { QLocale::setDefault(before); }
  } restore;
  for (const bool german : {false, true}) {
    QObject catalogs;
    if (german) {
      ASSERT_EQ(Translations::install(QLocale(QLocale::German, QLocale::Germany),
                                      QStringLiteral(ZELKORA_TRANSLATION_DIR), &catalogs),
                QStringLiteral("de"));
    }
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      XdgAutostartLoginItem item(c.program, c.folder);
      QString error;
      QString shown;
      EXPECT_FALSE(item.setEnabled(true, &error, &shown));
      EXPECT_EQ(error, c.english);
      EXPECT_EQ(shown, german ? c.german : c.english);
    }
  }
}
