// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

#include <memory>

#include "Base/Settings.h"
#include "Platform/HttpStreamClient.h"

// Checks the appcast feed for a newer release and tells the user about it. The feed comes over
// HTTPS (redirects only to HTTPS, through the system's proxy), at most kMaxFeedBytes of it, and
// the whole check ends within its deadline. The feed is signed as a whole (Ed25519, the program's
// public key): its last line is the comment "<!-- zelkora-feed-signature: BASE64 -->" signing
// every byte before that line. Nothing of a feed whose signature does not verify is believed;
// a signed feed carries its serial number, and one older than a feed already seen is refused
// (an old feed played back). Each release names its archive's SHA-256 digest, which the user is
// told along with its download page: the archive itself is never downloaded. Nothing is
// installed (a program from a package is updated by the package manager).
// The program checks by itself only while "automaticUpdateChecks" is on, which it is not until
// the user turns it on: a minute after it starts following the setting, then once a day.
// Main thread.
class UpdateController : public QObject {
  Q_OBJECT
 public:
  // Settings: the feed (used only when it begins with "https://") and the beta channel.
  // Whether the program checks by itself (missing: off).
  // The serial of the newest signed feed seen.
  static constexpr int kFirstAutomaticCheckDelayMs = 60 * 1000;
  static constexpr int kAutomaticCheckIntervalMs = 24 * 60 * 60 * 1000;
  // The feed when the setting names none: appcast.xml on the program's web site, as the build
  // names it (ZELKORA_HOMEPAGE_URL); none when the build names no web site.
  static const QString kDefaultFeed;
  static inline const QString kBetaChannel = QStringLiteral("beta");
  // The public half of the release signing key (Ed25519, base64).
  static const QByteArray kPublicKey;
  // A feed larger than this is refused before it is read.
  static constexpr qint64 kMaxFeedBytes = 1024 * 1024;
  // A whole check, from asking to the last byte of the feed.
  static constexpr int kCheckDeadlineMs = 60 * 1000;

  struct Item {
    QString title;
    QString version;         // the version compared (its "version")
    QString displayVersion;  // shown to the user (its "shortVersionString")
    QString channel;         // empty: the feed's default channel
    QUrl fileUrl;
    QByteArray sha256;       // the archive's digest, lower-case hex
    QUrl downloadPage;       // the item's link, else the archive
  };

  // A feed as published: its serial and its items in feed order.
  struct Feed {
    qint64 serial = -1;
    QList<Item> items;
  };

  struct Result {
    enum class Kind {
      upToDate,
      updateAvailable,
      managedByPackage,
      // Neither the setting nor the build names a feed.
      noFeed,
      feedUnreadable,
      networkError,
      insecureUrl,
      // The feed is unsigned or its signature does not verify.
      badSignature,
      // A signed feed older than one seen before.
      staleFeed,
    };
    Kind kind = Kind::upToDate;
    QString version;  // the newer version's display text
    QUrl downloadPage;
    QByteArray sha256;  // the newer release's archive digest
    QString detail;   // what went wrong
    // False for a check the program made by itself, whose failures are only logged.
    bool userInitiated = true;
  };

  struct Config {
    QByteArray publicKey = kPublicKey;
    QString currentVersion;
    bool installedFromPackage = false;
    // Only a loopback test server may be plain HTTP, and only when this is off.
    bool requireHttps = true;
    // Null: the program's (HttpStreamClient::shared()).
    HttpStreamClient* http = nullptr;
    // Told every result of a check; the user's way of seeing it.
    std::function<void(const Result&)> report;
    int checkDeadlineMs = kCheckDeadlineMs;
  };

  explicit UpdateController(Config config, QObject* parent = nullptr);

  QUrl feedUrl() const;
  // How the log names the feed: "default", or "custom" for one set in the settings.
  QString feedText() const;
  QStringList allowedChannels() const;

  // A user-initiated check. A check already running is left to finish, and its result is then
  // told as the user's.
  void checkForUpdates();
  // Follows "automaticUpdateChecks" from now on: while it is on, checks by itself
  // kFirstAutomaticCheckDelayMs after it was turned on (or after this call) and then every
  // kAutomaticCheckIntervalMs, skipping a turn while a check runs; turning it off stops them.
  // A program installed from a package never checks by itself. Times come from the shared Clock.
  void startAutomaticChecks();

  // The feed of an appcast document; none for a document that is not one.
  static std::optional<Feed> parseAppcast(const QByteArray& xml);
  // The signed part of a published feed and its signature (base64), or none when its last line
  // is not the signature comment.
  static std::optional<std::pair<QByteArray, QByteArray>> splitSignedFeed(const QByteArray& body);
  // -1, 0 or 1 as `a` is older, the same or newer than `b` (dotted numbers, then text).
  static int compareVersions(const QString& a, const QString& b);
  // Whether `signature` (base64) signs `data` under `publicKey` (raw 32 bytes).
  static bool verifySignature(const QByteArray& data, const QByteArray& signature,
                              const QByteArray& publicKey);
  // The user-visible title and text of a result.
  static std::pair<QString, QString> describe(const Result& result);

 signals:
  void finished(const UpdateController::Result& result);

 private:
  bool acceptable(const QUrl& url) const;
  void beginCheck(bool userInitiated);
  void followAutomaticChecksSetting();
  void scheduleAutomaticCheck(int delayMs);
  void automaticCheck();
  // GETs `url`, gathering at most `maxBytes` of its body; `done` gets the body, or the error.
  void fetch(const QUrl& url, int timeoutMs, qint64 maxBytes,
             std::function<void(const QByteArray& body, const std::optional<QString>& error)> done);
  void feedArrived(const QByteArray& body);
  void finish(Result result);

  Config m_config;
  std::shared_ptr<HttpStreamClient::Call> m_call;
  bool m_checking = false;
  // Bumped by every check: the deadline of an earlier check does nothing.
  quint64 m_checkGeneration = 0;
  bool m_userInitiated = true;
  bool m_followingSetting = false;
  bool m_automaticOn = false;
  // Bumped when the schedule changes: a scheduled check of an older generation does nothing.
  quint64 m_scheduleGeneration = 0;
};
