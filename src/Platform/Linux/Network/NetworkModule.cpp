// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of libzelkora_network.so (see Platform/Linux/NetworkModule.h).

#include "Platform/Linux/NetworkModule.h"

#include <QNetworkInformation>

#include "Platform/Linux/Network/NetworkHttpStreamClient.h"
#include "Platform/Linux/Network/NetworkLinkMetadataFetcher.h"
#include "Platform/NetworkStatus.h"

namespace {

NetworkStatus::Reachability toReachability(QNetworkInformation::Reachability reachability) {
  using Qt = QNetworkInformation::Reachability;
  using Ours = NetworkStatus::Reachability;
  switch (reachability) {
    case Qt::Disconnected: return Ours::disconnected;
    case Qt::Local: return Ours::local;
    case Qt::Site: return Ours::site;
    case Qt::Online: return Ours::online;
    case Qt::Unknown: break;
  }
  return Ours::unknown;
}

// Qt's network information: its backend (NetworkManager's, over D-Bus) is a plugin that loads
// on start().
class QtNetworkStatus : public NetworkStatus {
 public:
  bool start() override {
    if (!m_started) {
      m_started = true;
      m_available = QNetworkInformation::instance() ||
                    QNetworkInformation::loadBackendByFeatures(
                        QNetworkInformation::Feature::Reachability);
    }
    return m_available;
  }

  Reachability reachability() const override {
    const QNetworkInformation* information = QNetworkInformation::instance();
    return information ? toReachability(information->reachability()) : Reachability::unknown;
  }

  void observe(QObject* context, std::function<void(Reachability)> reachabilityChanged,
               std::function<void()> mediumChanged) override {
    QNetworkInformation* information = QNetworkInformation::instance();
    if (!information || !context) return;
    if (reachabilityChanged)
      QObject::connect(information, &QNetworkInformation::reachabilityChanged, context,
                       [changed = std::move(reachabilityChanged)](
                           QNetworkInformation::Reachability reachability) {
                         changed(toReachability(reachability));
                       });
    if (mediumChanged)
      QObject::connect(information, &QNetworkInformation::transportMediumChanged, context,
                       [changed = std::move(mediumChanged)] { changed(); });
  }

 private:
  bool m_started = false;
  bool m_available = false;
};

LinkMetadataFetcher* makeLinkMetadataFetcher(const NetworkModuleServices& services) {
  return new NetworkLinkMetadataFetcher(services);
}

NetworkStatus* makeNetworkStatus() { return new QtNetworkStatus; }

HttpStreamClient* makeHttpStreamClient() { return new NetworkHttpStreamClient; }

const NetworkModule kModule{makeLinkMetadataFetcher, makeNetworkStatus, makeHttpStreamClient};

}  // namespace

extern "C" Q_DECL_EXPORT const NetworkModule* zelkora_network_module() { return &kModule; }
