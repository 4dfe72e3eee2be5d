// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/About/UpdateController.h"

#include <sodium.h>

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cstdio>

#include "Base/Clock.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/LogText.h"
#include "Language/LanguageModelServer.h"

namespace {

// Runs one appcast check at a time, for the user or for the timer, and turns the outcome into a
// Result. beginCheck settles what it can without the network, then fetch gathers the body and
// feedArrived takes it through signature, parsing, serial and choice of release, in that order.
// Each path of a check ends in finish, which clears m_checking and tells the listeners. Timers are
// not cancelled: they and the network callbacks carry the generation they were started with and do
// nothing once it has moved on.
QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// A debug line of the update checks, off unless debug logging is on. It names the feed and the
// archives by kind ("default", "custom", "a link (57 characters)"), never by their address.
void log(const QString& message) {
  // Made once, at first use. The QtWarningMsg threshold is what keeps debug lines off until a
  // logging rule enables them.
  static const QLoggingCategory category("zelkora.general", QtWarningMsg);
  // Tested first so that scrubbing and converting the message cost nothing while debug logging is
  // off.
  if (category.isDebugEnabled())
    QMessageLogger(nullptr, 0, nullptr, category.categoryName())
        .debug(category, "[Updates] %s", LogText::scrubbed(message).toUtf8().constData());
}

QString linkText(const QUrl& url) {
  return url.isEmpty() ? QStringLiteral("none") : LogText::link(url.toString());
}

// The namespace of the feed's own elements and attributes.
const QString kAppcastNamespace = QStringLiteral("https://zelkora.app/xmlns/appcast");

// The prefix ends at the colon, without the blank that follows it in a feed; splitSignedFeed trims
// what lies between prefix and suffix, so blanks around the base64 do not matter.
const QByteArray kSignaturePrefix = "<!-- zelkora-feed-signature:";
const QByteArray kSignatureSuffix = "-->";

// Takes exactly 64 lower-case hex digits, the text form of 32 bytes. Upper-case digits would fail
// here, but parseAppcast lower-cases the attribute first; a release without the attribute has an
// empty digest and fails on the length.
bool isSha256Hex(const QByteArray& text) {
  if (text.size() != 64) return false;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

// Decoded to raw bytes here because verifySignature compares the key's length with
// crypto_sign_PUBLICKEYBYTES and hands the bytes to libsodium as they are.
const QByteArray UpdateController::kPublicKey =
    QByteArray::fromBase64("uAbDvc4ylfF03+bx3iBT37KAOOYmIkEtruE7781tFQY=");

UpdateController::UpdateController(Config config, QObject* parent)
    : QObject(parent), m_config(std::move(config)) {}

// Calls `done` at most once: at once when there is no client, from `finished`, or from the queued
// step after an oversized body. For a check that has already ended it is not called at all.
void UpdateController::fetch(
    const QUrl& url, int timeoutMs, qint64 maxBytes,
    std::function<void(const QByteArray& body, const std::optional<QString>& error)> done) {
  HttpStreamClient* http = m_config.http ? m_config.http : HttpStreamClient::shared();
  if (!http) {
    // This answer comes before fetch returns, so the whole check may be over by the time
    // beginCheck gets control back.
    done({}, tr("the network is not available"));
    return;
  }
  HttpStreamClient::Request request;
  request.url = url;
  request.method = "GET";
  request.idleTimeoutMs = timeoutMs;
  request.followHttpsRedirects = true;
  request.useSystemProxy = true;
  request.maxBodyBytes = maxBytes;
  struct State {
    QByteArray body;
    int status = 0;
    bool tooLarge = false;
  };
  // Shared by the three callbacks, which run after this function has returned.
  auto state = std::make_shared<State>();
  QPointer<UpdateController> self(this);
  // Only the answer of the check still running counts: one cut off by its deadline is dropped.
  const quint64 generation = m_checkGeneration;
  // All three tests are needed. If check 4 runs into its deadline and the user starts check 5,
  // m_checking is true again, but a late callback of check 4 still holds generation 4 and is
  // dropped.
  const auto current = [self, generation] {
    return self && self->m_checking && self->m_checkGeneration == generation;
  };
  HttpStreamClient::Callbacks callbacks;
  callbacks.started = [state](int status, const QByteArray&) { state->status = status; };
  callbacks.received = [state, maxBytes, self, done, current](const QByteArray& bytes) {
    if (state->tooLarge) return;
    // The sum is tested before the bytes are added, so the buffer never grows past the limit. With
    // kMaxFeedBytes a body of exactly 1048576 bytes passes and one more byte ends the check.
    if (state->body.size() + bytes.size() > maxBytes) {
      state->tooLarge = true;
      state->body.clear();
      if (self && self->m_call) self->m_call->cancel();
      // A cancelled call reports nothing more: the check ends here.
      if (self)
        QMetaObject::invokeMethod(
            self,
            [self, done, current] {
              // By the time the event loop gets here the deadline may have ended the check, or
              // another may have begun; then this one has nothing to report.
              if (!current()) return;
              // Released in the queued step rather than in `received`, where the client is still
              // in the middle of calling us.
              self->m_call.reset();
              done({}, tr("the answer is too large"));
            },
            Qt::QueuedConnection);
      return;
    }
    state->body += bytes;
  };
  callbacks.finished = [state, done, self, current](const std::optional<QString>& error) {
    // An oversized body is reported by the queued step above; going on here would call `done` a
    // second time.
    if (!current() || state->tooLarge) return;
    // Released before `done` runs. `done` leads to finish, whose listeners may start another check
    // and store a new call in m_call; a reset after that would drop the new one.
    self->m_call.reset();
    if (error) {
      done({}, error);
    } else if (state->status < 200 || state->status > 299) {
      // A status that was never reported is still 0 and ends here too, as does a redirect that was
      // not followed.
      done({}, tr("the server answered HTTP %1").arg(state->status));
    } else {
      done(state->body, std::nullopt);
    }
  };
  // Kept so that the deadline and the size limit can cancel the transfer.
  m_call = http->post(request, std::move(callbacks));
}

// Trailing slashes of the site are cut so that the path is joined with a single one. An empty site
// gives an empty text, which feedUrl passes on as an empty address and beginCheck reports as
// noFeed.
const QString UpdateController::kDefaultFeed = [] {
  QString site = QStringLiteral(ZELKORA_HOMEPAGE_URL);
  if (site.isEmpty()) return QString();
  while (site.endsWith(QLatin1Char('/'))) site.chop(1);
  return site + QStringLiteral("/appcast.xml");
}();

QUrl UpdateController::feedUrl() const {
  const QString configured = Settings::updateFeedURL.get();
  if (configured.startsWith(QStringLiteral("https://"))) return QUrl(configured);
  // A loopback test server, checked by acceptable().
  if (!m_config.requireHttps && !configured.isEmpty()) return QUrl(configured);
  return QUrl(kDefaultFeed);
}

// Compares addresses, not whether the setting is filled: a setting that spells out the default
// feed is still logged as "default".
QString UpdateController::feedText() const {
  return feedUrl() == QUrl(kDefaultFeed) ? QStringLiteral("default") : QStringLiteral("custom");
}

// Lists only the extra channels. Releases without a channel are taken regardless, so an empty list
// means the default channel alone.
QStringList UpdateController::allowedChannels() const {
  if (Settings::receiveBetaUpdates.get()) return {kBetaChannel};
  return {};
}

// Applied to the feed's address and to both addresses of the chosen release. HTTPS passes for any
// host, plain HTTP only for a loopback host with requireHttps off, and other schemes are refused.
bool UpdateController::acceptable(const QUrl& url) const {
  // A relative link has no host and stops here.
  if (!url.isValid() || url.host().isEmpty()) return false;
  if (url.scheme() == QStringLiteral("https")) return true;
  if (m_config.requireHttps || url.scheme() != QStringLiteral("http")) return false;
  return LanguageModelServer::isLoopbackHost(url.host());
}

void UpdateController::checkForUpdates() {
  const QStringList channels = allowedChannels();
  log(QStringLiteral("manual update check requested; feed=%1 allowedChannels=[%2] beta=%3 "
                     "automaticChecks=%4")
          .arg(feedText(),
               channels.isEmpty()
                   ? QString()
                   : QLatin1Char('"') + channels.join(QStringLiteral("\", \"")) + QLatin1Char('"'),
               flag(Settings::receiveBetaUpdates.get()),
               flag(Settings::automaticUpdateChecks.get())));
  if (m_checking) {
    // The user waits for the check that is already going, whoever started it.
    m_userInitiated = true;
    return;
  }
  beginCheck(true);
}

void UpdateController::startAutomaticChecks() {
  // A second call must not connect again, or each change of the setting would be handled twice.
  if (m_followingSetting) return;
  m_followingSetting = true;
  connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this, [this](const QString& key) {
    if (key == Settings::automaticUpdateChecks.key()) followAutomaticChecksSetting();
  });
  // The signal only tells of later changes, so a setting that is already on has to be picked up
  // here.
  followAutomaticChecksSetting();
}

void UpdateController::followAutomaticChecksSetting() {
  const bool on = Settings::automaticUpdateChecks.get();
  // Writing the same value again must not restart the delay. m_automaticOn starts as false, so a
  // setting that is off at the start changes nothing.
  if (on == m_automaticOn) return;
  m_automaticOn = on;
  // Disarms the timers already booked. Turned on, off and on again within a minute, the generation
  // goes 1, 2, 3: the timer holding 1 does nothing and only the chain of 3 goes on.
  ++m_scheduleGeneration;
  if (!on) {
    log(QStringLiteral("automatic update checks off"));
    return;
  }
  if (m_config.installedFromPackage) {
    log(QStringLiteral("automatic update checks left to the package manager"));
    return;
  }
  log(QStringLiteral("automatic update checks on; first check in %1 s")
          .arg(kFirstAutomaticCheckDelayMs / 1000));
  scheduleAutomaticCheck(kFirstAutomaticCheckDelayMs);
}

// The generation is copied into the timer, so it tells under which state of the setting the timer
// was booked.
void UpdateController::scheduleAutomaticCheck(int delayMs) {
  const quint64 generation = m_scheduleGeneration;
  Clock::shared().callAfter(delayMs, this, [this, generation] {
    if (generation == m_scheduleGeneration) automaticCheck();
  });
}

void UpdateController::automaticCheck() {
  // The next turn is booked before anything else, so the chain goes on when this turn is skipped
  // or its check fails. The interval therefore counts from the start of a turn, not from the end
  // of its check.
  scheduleAutomaticCheck(kAutomaticCheckIntervalMs);
  if (m_checking) {
    log(QStringLiteral("automatic update check skipped; a check is running"));
    return;
  }
  log(QStringLiteral("automatic update check; feed=%1").arg(feedText()));
  beginCheck(false);
}

// Must not be called while a check runs; both callers test m_checking first. The three members are
// set before the early exits because finish reads m_userInitiated and clears m_checking.
void UpdateController::beginCheck(bool userInitiated) {
  m_checking = true;
  m_userInitiated = userInitiated;
  const quint64 generation = ++m_checkGeneration;
  const QUrl feed = feedUrl();
  // Comes before the tests of the feed, so a packaged program gets this answer whatever its feed
  // setting says, and no request is sent.
  if (m_config.installedFromPackage) {
    finish({Result::Kind::managedByPackage, {}, {}, {}, {}});
    return;
  }
  if (feed.isEmpty()) {
    finish({Result::Kind::noFeed, {}, {}, {}, tr("no update feed is set")});
    return;
  }
  if (!acceptable(feed)) {
    finish({Result::Kind::insecureUrl, {}, {}, {}, feed.toString()});
    return;
  }
  // However the server answers (slowly, a byte at a time), the check ends by its deadline.
  Clock::shared().callAfter(m_config.checkDeadlineMs, this, [this, generation] {
    // The timer outlives a check that ends early. m_checking covers the case that nothing runs any
    // more, the generation the case that a newer check is running, which must keep its own full
    // deadline.
    if (!m_checking || generation != m_checkGeneration) return;
    // finish clears m_checking right after this, so a callback still on its way from the cancelled
    // call is ignored by fetch.
    if (m_call) m_call->cancel();
    m_call.reset();
    finish(
        {Result::Kind::networkError, {}, {}, {}, tr("the update server did not answer in time")});
  });
  // The 30000 ms limit only ends a silent connection. Capturing a bare `this` works because fetch
  // calls back either at once or after finding the controller still alive.
  fetch(feed, 30000, kMaxFeedBytes, [this](const QByteArray& body, const std::optional<QString>& error) {
    if (error)
      finish({Result::Kind::networkError, {}, {}, {}, *error});
    else
      feedArrived(body);
  });
}

std::optional<std::pair<QByteArray, QByteArray>> UpdateController::splitSignedFeed(
    const QByteArray& body) {
  QByteArray text = body;
  // A file saved with line ends after the signature still has the signature as its last line.
  while (!text.isEmpty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.chop(1);
  // Without any line break lastIndexOf gives -1 and lineStart becomes 0: there is nothing before
  // the signature to sign. With a break at offset 4, lineStart is 5 and the signed part is the
  // first five bytes, the break included.
  const qsizetype lineStart = text.lastIndexOf('\n') + 1;
  if (lineStart <= 0) return std::nullopt;
  const QByteArray line = text.mid(lineStart).trimmed();
  if (!line.startsWith(kSignaturePrefix) || !line.endsWith(kSignatureSuffix)) return std::nullopt;
  const QByteArray signature =
      line.mid(kSignaturePrefix.size(),
               line.size() - kSignaturePrefix.size() - kSignatureSuffix.size())
          .trimmed();
  if (signature.isEmpty()) return std::nullopt;
  // The signed part is returned untrimmed. The signature covers each of its bytes, so dropping
  // even the last line break would make it fail.
  return std::make_pair(text.left(lineStart), signature);
}

void UpdateController::feedArrived(const QByteArray& body) {
  // Nothing of the feed is read before its signature verifies.
  const auto signedFeed = splitSignedFeed(body);
  if (!signedFeed) {
    finish({Result::Kind::badSignature, {}, {}, {}, tr("the feed is not signed")});
    return;
  }
  if (!verifySignature(signedFeed->first, signedFeed->second, m_config.publicKey)) {
    finish({Result::Kind::badSignature, {}, {}, {}, tr("the feed's signature does not verify")});
    return;
  }
  // Only the signed part is parsed, so nothing outside the signature can reach a Result.
  const std::optional<Feed> feed = parseAppcast(signedFeed->first);
  if (!feed) {
    finish({Result::Kind::feedUnreadable, {}, {}, {}, tr("the feed is not an appcast")});
    return;
  }
  // parseAppcast leaves -1 for a serial that is missing, negative or not a number.
  if (feed->serial < 0) {
    finish({Result::Kind::feedUnreadable, {}, {}, {}, tr("the feed has no serial number")});
    return;
  }
  const qint64 seen = Settings::updateFeedSerial.get();
  // An equal serial passes, since an unchanged feed is read again at each check. With 12 seen, 11
  // is refused, 12 goes on without a write, and 13 goes on and is stored.
  if (feed->serial < seen) {
    finish({Result::Kind::staleFeed,
            {},
            {},
            {},
            tr("its serial %1 is older than %2, already seen").arg(feed->serial).arg(seen)});
    return;
  }
  // Stored before a release is chosen, so the floor rises even when the feed offers nothing new or
  // its release is refused below.
  if (feed->serial > seen) Settings::updateFeedSerial.set(feed->serial);
  log(QStringLiteral("loaded appcast; itemCount=%1 serial=%2 signature=valid")
          .arg(feed->items.size())
          .arg(feed->serial));
  const QStringList channels = allowedChannels();
  // Points into feed->items, which stays unchanged during the loop. Of two items with the same
  // version the earlier one is kept, because only a strictly newer one replaces it.
  const Item* best = nullptr;
  for (const Item& item : feed->items) {
    log(QStringLiteral("appcast item; title=%1 version=%2 displayVersion=%3 channel=%4 fileURL=%5")
            .arg(item.title.isEmpty() ? QStringLiteral("none") : LogText::summary(item.title),
                 item.version, item.displayVersion,
                 item.channel.isEmpty() ? QStringLiteral("default") : item.channel,
                 linkText(item.fileUrl)));
    if (!item.channel.isEmpty() && !channels.contains(item.channel)) continue;
    // Only newer releases: an older or equal version is never offered.
    if (compareVersions(item.version, m_config.currentVersion) <= 0) continue;
    if (!best || compareVersions(item.version, best->version) > 0) best = &item;
  }
  if (!best) {
    finish({Result::Kind::upToDate, {}, {}, {}, {}});
    return;
  }
  const Item item = *best;
  // Only the chosen release is tested. If it is refused the check ends here and does not fall back
  // to an older release that is still newer than the running one.
  if (!acceptable(item.fileUrl) || !acceptable(item.downloadPage)) {
    finish({Result::Kind::insecureUrl, item.displayVersion, {}, {},
            (acceptable(item.fileUrl) ? item.downloadPage : item.fileUrl).toString()});
    return;
  }
  // Tested before the offer, because describe shows the digest to the user as the means to check
  // the archive.
  if (!isSha256Hex(item.sha256)) {
    finish({Result::Kind::feedUnreadable,
            item.displayVersion,
            {},
            {},
            tr("the release names no archive digest")});
    return;
  }
  log(QStringLiteral("valid update found; version=%1 displayVersion=%2 channel=%3 fileURL=%4")
          .arg(item.version, item.displayVersion,
               item.channel.isEmpty() ? QStringLiteral("default") : item.channel,
               linkText(item.fileUrl)));
  finish({Result::Kind::updateAvailable, item.displayVersion, item.downloadPage, item.sha256, {}});
}

// The single way out of a check. The origin is stamped here and not at the start, since
// checkForUpdates may have turned a running automatic check into the user's.
void UpdateController::finish(Result result) {
  result.userInitiated = m_userInitiated;
  // Cleared before report and the signal, so that a listener may start the next check from there.
  m_checking = false;
  const auto [title, text] = describe(result);
  // A network error names the feed's host ("Host zelkora.app not found"): the log says "<host>".
  QString detail = result.detail;
  // The test for an empty host matters: replacing an empty text would put "<host>" between all the
  // characters of the detail.
  if (const QString host = feedUrl().host(); !host.isEmpty())
    detail.replace(host, QStringLiteral("<host>"), Qt::CaseInsensitive);
  log(QStringLiteral("update check finished; %1 %2").arg(title, detail));
  if (m_config.report) m_config.report(result);
  emit finished(result);
}

// Walks the document once; `current` holds a value exactly while the reader is inside an item,
// which is how a title of the feed itself is told from a release's.
std::optional<UpdateController::Feed> UpdateController::parseAppcast(const QByteArray& xml) {
  QXmlStreamReader reader(xml);
  Feed feed;
  QList<Item>& items = feed.items;
  bool sawChannel = false;
  std::optional<Item> current;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      const QStringView name = reader.name();
      // Compares the namespace, not the prefix, so a feed may bind any prefix to it. It also
      // separates the feed's plain "channel" element from a release's own "channel".
      const bool own = reader.namespaceUri() == kAppcastNamespace;
      if (name == u"channel" && !own) {
        sawChannel = true;
      } else if (own && name == u"serial" && !current) {
        bool ok = false;
        // readElementText moves on to the closing tag and raises a reader error when it meets a
        // child element, which makes the whole feed unreadable at the end.
        const qint64 serial = reader.readElementText().trimmed().toLongLong(&ok);
        feed.serial = ok && serial >= 0 ? serial : -1;
      } else if (name == u"item") {
        current = Item{};
      } else if (current) {
        if (name == u"title") {
          current->title = reader.readElementText().trimmed();
        } else if (name == u"link") {
          current->downloadPage = QUrl(reader.readElementText().trimmed());
        } else if (own && name == u"version") {
          current->version = reader.readElementText().trimmed();
        } else if (own && name == u"shortVersionString") {
          current->displayVersion = reader.readElementText().trimmed();
        } else if (own && name == u"channel") {
          current->channel = reader.readElementText().trimmed();
        } else if (name == u"enclosure") {
          const QXmlStreamAttributes attributes = reader.attributes();
          current->fileUrl = QUrl(attributes.value(QStringLiteral("url")).toString());
          current->sha256 =
              attributes.value(kAppcastNamespace, QStringLiteral("sha256")).toLatin1().toLower();
          // Elements win over the enclosure's attributes in either order: one read earlier is not
          // empty here, and one read later overwrites the attribute.
          if (current->version.isEmpty())
            current->version = attributes.value(kAppcastNamespace, QStringLiteral("version")).toString();
          if (current->displayVersion.isEmpty())
            current->displayVersion =
                attributes.value(kAppcastNamespace, QStringLiteral("shortVersionString")).toString();
        }
      }
    } else if (reader.isEndElement() && reader.name() == u"item" && current) {
      // The gaps are filled only at the closing tag because the children may come in any order. An
      // item without a version is dropped, as it could not be compared.
      if (current->displayVersion.isEmpty()) current->displayVersion = current->version;
      if (current->downloadPage.isEmpty()) current->downloadPage = current->fileUrl;
      if (!current->version.isEmpty()) items.append(*current);
      current.reset();
    }
  }
  if (reader.hasError() || !sawChannel) return std::nullopt;
  return feed;
}

// Goes through the parts pairwise and pads the shorter version with "0", so 1.2 equals 1.2.0.
// Numbers compare by value, which puts 1.10 after 1.9. For 2.0 against 2.0-beta the third pair is
// "0" and "beta", and the number wins.
int UpdateController::compareVersions(const QString& a, const QString& b) {
  static const QRegularExpression separators(QStringLiteral("[.\\-+ ]"));
  const QStringList left = a.split(separators, Qt::SkipEmptyParts);
  const QStringList right = b.split(separators, Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
    const QString x = i < left.size() ? left[i] : QStringLiteral("0");
    const QString y = i < right.size() ? right[i] : QStringLiteral("0");
    bool xNumber = false, yNumber = false;
    const qulonglong xValue = x.toULongLong(&xNumber);
    const qulonglong yValue = y.toULongLong(&yNumber);
    int order = 0;
    if (xNumber && yNumber)
      order = xValue < yValue ? -1 : xValue > yValue ? 1 : 0;
    else if (xNumber != yNumber)
      order = xNumber ? 1 : -1;  // 2.0 is newer than 2.0-beta
    else
      order = QString::compare(x, y);
    // QString::compare promises only a sign, so the result is brought to -1 or 1.
    if (order != 0) return order < 0 ? -1 : 1;
  }
  return 0;
}

bool UpdateController::verifySignature(const QByteArray& data, const QByteArray& signature,
                                       const QByteArray& publicKey) {
  // sodium_init may be called again and again: it gives 1 when the library is already set up, and
  // a negative value only on failure.
  if (sodium_init() < 0) return false;
  // With this option a stray character yields an empty array, which the length test then refuses.
  const QByteArray raw = QByteArray::fromBase64(signature.trimmed(),
                                                QByteArray::AbortOnBase64DecodingErrors);
  // libsodium reads a fixed number of bytes through both pointers, so the lengths must be right
  // before the call.
  if (raw.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
    return false;
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(raw.constData()),
                                     reinterpret_cast<const unsigned char*>(data.constData()),
                                     static_cast<unsigned long long>(data.size()),
                                     reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

// Depends on result.userInitiated for the text of an available update, so it has to be set before
// the call, as finish does.
std::pair<QString, QString> UpdateController::describe(const Result& result) {
  using Kind = Result::Kind;
  // Without a default branch the compiler can warn when a new Kind has no text here.
  switch (result.kind) {
    case Kind::upToDate:
      return {tr("You're up to date"),
              tr("Zelkora %1 is the newest version.").arg(QStringLiteral(ZELKORA_VERSION))};
    case Kind::updateAvailable:
      return {tr("Zelkora %1 is available").arg(result.version),
              tr("%1 The archive's SHA-256 digest is %2.")
                  .arg(result.userInitiated
                           ? tr("Its download page is open in your browser.")
                           : tr("Choose \"Check for Updates...\" in the tray menu to open its "
                                "download page."),
                       QString::fromLatin1(result.sha256))};
    case Kind::managedByPackage:
      return {tr("Updates come from your package manager"),
              tr("Zelkora was installed from a package; your distribution's package "
                 "manager updates it.")};
    case Kind::noFeed:
      return {tr("No update feed"),
              tr("This build of Zelkora names no update feed: its updates come from "
                 "where you got it.")};
    case Kind::feedUnreadable:
      return {tr("Couldn't read the update feed"), result.detail};
    case Kind::networkError:
      return {tr("Couldn't check for updates"), result.detail};
    case Kind::insecureUrl:
      return {tr("Update refused"), tr("Updates are only taken over HTTPS: %1").arg(result.detail)};
    case Kind::badSignature:
      return {tr("Update refused"),
              tr("The update feed could not be trusted: %1").arg(result.detail)};
    case Kind::staleFeed:
      return {tr("Update refused"),
              tr("The update feed was an old one played back: %1").arg(result.detail)};
  }
  return {};
}
