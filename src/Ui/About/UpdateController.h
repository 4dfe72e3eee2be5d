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

#include "Base/Dispatch.h"
#include "Platform/HttpStreamClient.h"

// Checks the appcast feed for a newer release and tells the user about it. The feed and every
// archive it offers come over HTTPS; an archive is offered only when its Ed25519 signature
// verifies against the program's public key (on a worker thread). A newer release is announced
// and its download page opened: nothing is installed (a program from a package is updated by the
// package manager). Besides the checks the user asks for, it checks by itself while
// "automaticUpdateChecks" is on: a minute after it starts following the setting, then once a day.
// Main thread.
class UpdateController : public QObject {
  Q_OBJECT
 public:
  // Settings: the feed (used only when it begins with "https://") and the beta channel.
  static inline const QString kFeedKey = QStringLiteral("updateFeedURL");
  static inline const QString kBetaKey = QStringLiteral("receiveBetaUpdates");
  // Whether the program checks by itself (missing: on).
  static inline const QString kAutomaticChecksKey = QStringLiteral("automaticUpdateChecks");
  static constexpr int kFirstAutomaticCheckDelayMs = 60 * 1000;
  static constexpr int kAutomaticCheckIntervalMs = 24 * 60 * 60 * 1000;
  static inline const QString kDefaultFeed = QStringLiteral("https://zelkora.app/appcast.xml");
  static inline const QString kBetaChannel = QStringLiteral("beta");
  // The public half of the release signing key (Ed25519, base64).
  static const QByteArray kPublicKey;
  // Archives larger than this are not downloaded.
  static constexpr qint64 kMaxArchiveBytes = qint64(1) << 30;

  struct Item {
    QString title;
    QString version;         // the version compared (its "version")
    QString displayVersion;  // shown to the user (its "shortVersionString")
    QString channel;         // empty: the feed's default channel
    QUrl fileUrl;
    QByteArray signature;    // base64 as in the feed
    QUrl downloadPage;       // the item's link, else the archive
  };

  struct Result {
    enum class Kind {
      upToDate,
      updateAvailable,
      managedByPackage,
      feedUnreadable,
      networkError,
      insecureUrl,
      badSignature,
    };
    Kind kind = Kind::upToDate;
    QString version;  // the newer version's display text
    QUrl downloadPage;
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
  };

  explicit UpdateController(Config config, QObject* parent = nullptr);

  QUrl feedUrl() const;
  QStringList allowedChannels() const;

  // A user-initiated check. A check already running is left to finish, and its result is then
  // told as the user's.
  void checkForUpdates();
  // Follows "automaticUpdateChecks" from now on: while it is on, checks by itself
  // kFirstAutomaticCheckDelayMs after it was turned on (or after this call) and then every
  // kAutomaticCheckIntervalMs, skipping a turn while a check runs; turning it off stops them.
  // A program installed from a package never checks by itself. Times come from the shared Clock.
  void startAutomaticChecks();

  // The items of an appcast feed in feed order; none for a feed that is not one.
  static std::optional<QList<Item>> parseAppcast(const QByteArray& xml);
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
  void signatureChecked(const Item& item, bool valid);
  // GETs `url`, gathering at most `maxBytes` of its body; `done` gets the body, or the error.
  void fetch(const QUrl& url, int timeoutMs, qint64 maxBytes,
             std::function<void(const QByteArray& body, const std::optional<QString>& error)> done);
  void feedArrived(const QByteArray& body);
  void archiveArrived(const Item& item, const QByteArray& archive);
  void finish(Result result);

  Config m_config;
  std::shared_ptr<HttpStreamClient::Call> m_call;
  bool m_checking = false;
  bool m_userInitiated = true;
  bool m_followingSetting = false;
  bool m_automaticOn = false;
  // Bumped when the schedule changes: a scheduled check of an older generation does nothing.
  quint64 m_scheduleGeneration = 0;
  // Last, so it is gone (its work finished) before the rest of the controller.
  std::unique_ptr<DispatchQueue> m_verifier;
};
