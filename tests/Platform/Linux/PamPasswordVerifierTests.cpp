// SPDX-License-Identifier: GPL-3.0-or-later
// The PAM password check against the real PAM library: each case runs this program again with
// pam_wrapper loaded, which reads the service files of a folder of the case's own (a "zelkora"
// service on pam_matrix with a password file of the case's own) instead of /etc/pam.d.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "Platform/Linux/PamPasswordVerifier.h"

namespace {

const char* outcomeName(PasswordVerifier::Outcome outcome) {
  switch (outcome) {
    case PasswordVerifier::Outcome::accepted:
      return "accepted";
    case PasswordVerifier::Outcome::refused:
      return "refused";
    case PasswordVerifier::Outcome::unavailable:
      return "unavailable";
  }
  return "?";
}

bool writeFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

}  // namespace

// Runs only in the child process that the table below starts under pam_wrapper.
TEST(PamUnderWrapper, DISABLED_Verify) {
  ASSERT_EQ(qgetenv("PAM_WRAPPER"), "1");
  PamPasswordVerifier verifier;
  QByteArray password = qgetenv("ZELKORA_PAM_PASSWORD");
  const PasswordVerifier::Result result = verifier.verify(password);
  std::printf("outcome=%s\nmessage=%s\nleft=%d\n", outcomeName(result.outcome),
              qUtf8Printable(result.message), static_cast<int>(password.size()));
  std::fflush(stdout);
}

TEST(PamPasswordVerifier, ChecksThePasswordThroughTheZelkoraServiceAndWipesIt) {
  ASSERT_TRUE(QFile::exists(QStringLiteral(PAM_WRAPPER_LIBRARY))) << PAM_WRAPPER_LIBRARY;
  ASSERT_TRUE(QFile::exists(QStringLiteral(PAM_MATRIX_MODULE))) << PAM_MATRIX_MODULE;
  const QByteArray user = PamPasswordVerifier::currentUserName();
  ASSERT_FALSE(user.isEmpty());

  struct Case {
    const char* name;
    // The password file's lines ("user:password:service"); null: no password file.
    const char* passwords;
    // The "zelkora" service's options for pam_matrix; null: no "zelkora" service file.
    const char* options;
    const char* typed;
    const char* outcome;
    const char* message;  // a part of the message, or ""
  };
  const Case cases[] = {
      {"the right password", "USER:s3cret pass:zelkora\n", "", "s3cret pass", "accepted", ""},
      {"a wrong password", "USER:s3cret pass:zelkora\n", "", "s3cret", "refused",
       "Authentication failure"},
      {"a user the system does not know", "someone:s3cret pass:zelkora\n", "", "s3cret pass",
       "refused", ""},
      {"no password source", nullptr, "", "s3cret pass", "unavailable", ""},
      {"no zelkora service", "USER:s3cret pass:zelkora\n", nullptr, "s3cret pass", "not accepted",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString services = dir.filePath(QStringLiteral("services"));
    ASSERT_TRUE(QDir().mkpath(services));
    const QString passdb = dir.filePath(QStringLiteral("passdb"));
    if (c.passwords) {
      ASSERT_TRUE(writeFile(passdb, QByteArray(c.passwords).replace("USER", user)));
    }
    if (c.options) {
      ASSERT_TRUE(writeFile(services + QStringLiteral("/zelkora"),
                            QByteArray("auth required " PAM_MATRIX_MODULE " passdb=") +
                                passdb.toUtf8() + c.options + '\n'));
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PAM_WRAPPER_LIBRARY));
    env.insert(QStringLiteral("PAM_WRAPPER"), QStringLiteral("1"));
    env.insert(QStringLiteral("PAM_WRAPPER_SERVICE_DIR"), services);
    env.insert(QStringLiteral("ZELKORA_PAM_PASSWORD"), QString::fromUtf8(c.typed));
    env.remove(QStringLiteral("PAM_MATRIX_PASSWD"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=PamUnderWrapper.DISABLED_Verify")});
    ASSERT_TRUE(child.waitForFinished(30000));
    const QString output = QString::fromUtf8(child.readAll());
    ASSERT_EQ(child.exitCode(), 0) << output.toStdString();
    if (QByteArray(c.outcome) == "not accepted")
      EXPECT_FALSE(output.contains(QStringLiteral("outcome=accepted"))) << output.toStdString();
    else
      EXPECT_TRUE(output.contains(QStringLiteral("outcome=") + QLatin1String(c.outcome)))
          << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("message=") + QLatin1String(c.message)))
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("left=0"))) << "the password was not wiped\n"
                                                           << output.toStdString();
  }
}
