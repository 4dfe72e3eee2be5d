// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "Platform/HttpStreamClient.h"
#include "Platform/LinkMetadataFetcher.h"
#include "Platform/NetworkStatus.h"

struct NetworkModule;

// Opens the network library on first use (safe on any thread; it stays loaded).
namespace NetworkLibrary {

// Its functions; nullptr when it cannot be opened, with `error` saying why (logged once).
const NetworkModule* get(QString* error = nullptr);
// Which addresses a link fetch may connect to (bytes in network order, 4 or 16 of them).
using AddressRule = std::function<bool(const QByteArray& address)>;

// The library's link fetcher, working with the program's clock and main-thread queue and
// connecting only to addresses `mayConnectTo` allows; null when the library cannot be opened.
// Main thread.
std::unique_ptr<LinkMetadataFetcher> makeLinkMetadataFetcher(AddressRule mayConnectTo);

}  // namespace NetworkLibrary

// The link fetcher the program installs: the network library's, made on the first fetch (on
// the main thread). It fetches only from public addresses that are not this computer's
// (PublicAddress::mayFetchFrom), checked after the name is resolved and for every redirect, and
// connects to the address it checked; tests of fetches from a local server pass
// a rule of their own. When the library cannot be opened, fetches fail with cannotConnectToHost
// and images come back null.
class LazyLinkMetadataFetcher : public QObject, public LinkMetadataFetcher {
 public:
  explicit LazyLinkMetadataFetcher(NetworkLibrary::AddressRule mayConnectTo = {});
  ~LazyLinkMetadataFetcher() override;

  void fetchMetadata(const QUrl& url, int timeoutMs, Completion completion) override;
  void loadImage(const QUrl& url, ImageCompletion completion) override;

 private:
  LinkMetadataFetcher* loaded();

  NetworkLibrary::AddressRule m_mayConnectTo;
  bool m_tried = false;
  std::unique_ptr<LinkMetadataFetcher> m_fetcher;
};

// The network status the program installs: the network library's, made on start(). Main thread.
class LazyNetworkStatus : public NetworkStatus {
 public:
  LazyNetworkStatus();
  ~LazyNetworkStatus() override;

  bool start() override;
  Reachability reachability() const override;
  void observe(QObject* context, std::function<void(Reachability)> reachabilityChanged,
               std::function<void()> mediumChanged) override;

 private:
  bool m_tried = false;
  std::unique_ptr<NetworkStatus> m_status;
};

// The streamed POSTs the program installs: the network library's, made on the first call (on
// the main thread). When the library cannot be opened, calls end at once with an error.
class LazyHttpStreamClient : public QObject, public HttpStreamClient {
 public:
  LazyHttpStreamClient();
  ~LazyHttpStreamClient() override;

  std::shared_ptr<Call> post(const Request& request, Callbacks callbacks) override;

 private:
  bool m_tried = false;
  std::unique_ptr<HttpStreamClient> m_client;
};
