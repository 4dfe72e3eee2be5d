// SPDX-License-Identifier: GPL-3.0-or-later
// What the keyring process's failures say: in English for the log, and in the user's language
// for a window. Each case fails before a Secret Service would be asked (no helper, a request the
// exchange cannot carry) or through a stand-in helper script that answers an error.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>

#include "Base/Translations.h"
#include "Platform/Linux/DBus/SecretServiceProcess.h"
#include "Support/TestEnvironment.h"

namespace {

struct Case {
  const char* name;
  const char* script;  // the stand-in helper's body; nullptr: no helper at that path
  QString account;
  QByteArray secret;  // written when not empty, else the entry is read
  QString english;
  QString german;
};

QList<Case> cases() {
  return {
      {"no helper", nullptr, QStringLiteral("entry"), {},
       QStringLiteral("The keyring helper could not be started: No such file or directory"),
       QStringLiteral("Der Schlüsselbund-Helfer konnte nicht gestartet werden: No such file or "
                      "directory")},
      {"a name the exchange cannot carry", nullptr, QString::fromUtf8("en\0try", 6), {},
       QStringLiteral("The entry's name cannot be kept in the secret service"),
       QStringLiteral("Der Name des Eintrags kann im Geheimnisdienst nicht gespeichert werden")},
      {"a secret too large", nullptr, QStringLiteral("entry"), QByteArray((8 << 20) + 1, 's'),
       QStringLiteral("The secret is too large for the secret service"),
       QStringLiteral("Das Geheimnis ist zu groß für den Geheimnisdienst")},
      {"the helper's own error",
       "cat >/dev/null; printf 'error 33\\nThe entry is too large to be read' >&0",
       QStringLiteral("entry"), {}, QStringLiteral("The entry is too large to be read"),
       QStringLiteral("Der Eintrag ist zu groß, um gelesen zu werden")},
      {"an error without a text", "cat >/dev/null; printf 'error 0\\n' >&0",
       QStringLiteral("entry"), {}, QStringLiteral("The secret service failed"),
       QStringLiteral("Der Geheimnisdienst ist fehlgeschlagen")},
      // The Secret Service's own message is shown as it came.
      {"the service's error", "cat >/dev/null; printf 'error 18\\nNo such collection' >&0",
       QStringLiteral("entry"), {}, QStringLiteral("No such collection"),
       QStringLiteral("No such collection")},
      {"a helper that ends without an answer", "exit 0", QStringLiteral("entry"), {},
       QStringLiteral("The keyring helper ended without an answer"),
       QStringLiteral("Der Schlüsselbund-Helfer wurde ohne Antwort beendet")},
  };
}

void runCases(bool german) {
  int index = 0;
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    const QString folder = TestEnvironment::home() +
                           QStringLiteral("/keyring-texts/%1-%2").arg(german).arg(++index);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/helper");
    if (c.script) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QByteArray("#!/bin/sh\n") + c.script + "\n");
      file.close();
      file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    SecretServiceProcess store(path, 15000);
    const QString service = QStringLiteral("com.brellow.Zelkora.test");
    const SecretStore::Result result =
        c.secret.isEmpty() ? store.read(service, c.account)
                           : store.write(service, c.account, c.secret);
    EXPECT_EQ(result.status, SecretStore::Status::unavailable);
    // The log's text is English whatever the language.
    EXPECT_EQ(result.errorString, c.english);
    EXPECT_EQ(result.errorForUser(), german ? c.german : c.english);
  }
}

// The default locale as it was, given back when the case ends (Translations::install sets it).
struct DefaultLocaleRestore {
  QLocale before;
  ~DefaultLocaleRestore() { QLocale::setDefault(before); }
};

TEST(SecretServiceProcess, ItsFailuresAreEnglishForTheLogAndTheUsersLanguageForAWindow) {
  runCases(false);
  const DefaultLocaleRestore restore;
  QObject catalogs;
  ASSERT_EQ(Translations::install(QLocale(QLocale::German, QLocale::Germany),
                                  QStringLiteral(ZELKORA_TRANSLATION_DIR), &catalogs),
            QStringLiteral("de"));
  runCases(true);
}

}  // namespace
