#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "Platform/LinkMetadataFetcher.h"
#include "Platform/NetworkStatus.h"

struct NetworkModule;

// Opens the network library on first use (safe on any thread; it stays loaded).
namespace NetworkLibrary {

// Its functions; nullptr when it cannot be opened, with `error` saying why (logged once).
const NetworkModule* get(QString* error = nullptr);
// The library's link fetcher, working with the program's clock and main-thread queue; null when
// the library cannot be opened. Main thread.
std::unique_ptr<LinkMetadataFetcher> makeLinkMetadataFetcher();

}  // namespace NetworkLibrary

// The link fetcher the program installs: the network library's, made on the first fetch (on
// the main thread). When the library cannot be opened, fetches fail with cannotConnectToHost
// and images come back null.
class LazyLinkMetadataFetcher : public QObject, public LinkMetadataFetcher {
 public:
  LazyLinkMetadataFetcher();
  ~LazyLinkMetadataFetcher() override;

  void fetchMetadata(const QUrl& url, int timeoutMs, Completion completion) override;
  void loadImage(const QUrl& url, ImageCompletion completion) override;

 private:
  LinkMetadataFetcher* loaded();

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
