// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/DebugTools/SupportMail.h"

#include <QDesktopServices>
#include <QProcess>

#include "Base/TemporaryFileArea.h"
#include "Diagnostics/CrashMonitor.h"

// Builds the real mail hooks and uses them to put a log or report in front of the user as a mail
// draft. The caller first stores the text with writeAttachment, then passes the returned path to
// compose. That asks hasMailProgram, tries xdg-email and falls back to a mailto link.
SupportMail SupportMail::system() {
  SupportMail mail;
  mail.startDetached = [](const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
  };
  mail.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  // xdg-email starts whether or not a mail program is set up, and then fails on its own: the
  // desktop is asked first.
  mail.hasMailProgram = [] {
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"),
                 QStringLiteral("x-scheme-handler/mailto")});
    // A query that cannot start, or runs past three seconds, counts as no mail program. The caller
    // is blocked meanwhile.
    if (!query.waitForFinished(3000)) {
      query.kill();
      query.waitForFinished(500);
      return false;
    }
    // Exit code 0 alone is not enough: empty output means no handler is registered.
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
  };
  mail.address = supportAddress();
  return mail;
}

QString SupportMail::supportAddress() { return CrashMonitor::supportEmailAddress(); }

std::optional<QString> SupportMail::writeAttachment(const QString& fileName, const QString& text,
                                                    QString* error) {
  return TemporaryFileArea::writeFile(TemporaryFileArea::Purpose::mailAttachment, fileName,
                                      text.toUtf8(), error);
}

bool SupportMail::compose(const QString& subject, const QString& attachment) const {
  if (address.isEmpty()) return false;
  if (hasMailProgram && !hasMailProgram()) return false;
  QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), subject};
  if (!attachment.isEmpty()) arguments << QStringLiteral("--attach") << attachment;
  arguments << address;
  // True means only that xdg-email started, not that a draft appeared.
  if (startDetached && startDetached(QStringLiteral("xdg-email"), arguments)) return true;
  // Encoding keeps the subject from breaking the link: "Log & trace" becomes "Log%20%26%20trace".
  // The "@" of the address stays readable.
  const QUrl url = QUrl::fromEncoded("mailto:" + QUrl::toPercentEncoding(address, "@") +
                                     "?subject=" + QUrl::toPercentEncoding(subject));
  if (!url.isValid() || !openUrl) return false;
  openUrl(url);
  return true;
}
