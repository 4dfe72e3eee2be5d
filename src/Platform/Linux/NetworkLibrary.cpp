// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/NetworkLibrary.h"

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/LoadableModule.h"
#include "Platform/Linux/NetworkModule.h"
#include "Platform/Linux/PublicAddress.h"

#include <QCoreApplication>

namespace NetworkLibrary {

const NetworkModule* get(QString* error) {
  struct Loaded {
    const NetworkModule* module = nullptr;
    QString error;  // the loader's own message
  };
  static const Loaded loaded = [] {
    Loaded result;
    using Entry = const NetworkModule* (*)();
    if (auto entry = reinterpret_cast<Entry>(LoadableModule::resolve(
            ZELKORA_NETWORK_LIBRARY, ZELKORA_NETWORK_SYMBOL, &result.error)))
      result.module = entry();
    if (!result.module)
      qWarning("link previews and the network's state are off: The network library cannot be "
               "opened: %s",
               qPrintable(result.error));
    return result;
  }();
  if (!loaded.module && error)
    *error =
        QCoreApplication::translate("NetworkLibrary", "The network library cannot be opened: %1")
            .arg(loaded.error);
  return loaded.module;
}

std::unique_ptr<LinkMetadataFetcher> makeLinkMetadataFetcher(AddressRule mayConnectTo) {
  const NetworkModule* module = get();
  if (!module) return nullptr;
  NetworkModuleServices services;
  services.callAfter = [](int delayMs, QObject* context, std::function<void()> work) {
    Clock::shared().callAfter(delayMs, context, std::move(work));
  };
  services.mainAsync = [](QObject* context, std::function<void()> work) {
    Dispatch::mainAsync(context, std::move(work));
  };
  services.mayConnectTo = std::move(mayConnectTo);
  return std::unique_ptr<LinkMetadataFetcher>(module->makeLinkMetadataFetcher(services));
}

}  // namespace NetworkLibrary

LazyLinkMetadataFetcher::LazyLinkMetadataFetcher(NetworkLibrary::AddressRule mayConnectTo)
    : m_mayConnectTo(mayConnectTo ? std::move(mayConnectTo) : PublicAddress::mayFetchFrom) {}
LazyLinkMetadataFetcher::~LazyLinkMetadataFetcher() = default;

LinkMetadataFetcher* LazyLinkMetadataFetcher::loaded() {
  if (!m_tried) {
    m_tried = true;
    m_fetcher = NetworkLibrary::makeLinkMetadataFetcher(m_mayConnectTo);
  }
  return m_fetcher.get();
}

void LazyLinkMetadataFetcher::fetchMetadata(const QUrl& url, int timeoutMs,
                                            Completion completion) {
  Dispatch::mainAsync(this, [this, url, timeoutMs, completion = std::move(completion)]() mutable {
    if (LinkMetadataFetcher* fetcher = loaded()) {
      fetcher->fetchMetadata(url, timeoutMs, std::move(completion));
      return;
    }
    completion(std::nullopt,
               Error{QString::fromLatin1(kURLErrorDomain), cannotConnectToHost,
                     QCoreApplication::translate("NetworkLibrary",
                                                 "The network library cannot be opened.")});
  });
}

void LazyLinkMetadataFetcher::loadImage(const QUrl& url, ImageCompletion completion) {
  Dispatch::mainAsync(this, [this, url, completion = std::move(completion)]() mutable {
    if (LinkMetadataFetcher* fetcher = loaded()) {
      fetcher->loadImage(url, std::move(completion));
      return;
    }
    completion(QImage());
  });
}

LazyNetworkStatus::LazyNetworkStatus() = default;
LazyNetworkStatus::~LazyNetworkStatus() = default;

bool LazyNetworkStatus::start() {
  if (!m_tried) {
    m_tried = true;
    if (const NetworkModule* module = NetworkLibrary::get())
      m_status.reset(module->makeNetworkStatus());
  }
  return m_status && m_status->start();
}

NetworkStatus::Reachability LazyNetworkStatus::reachability() const {
  return m_status ? m_status->reachability() : Reachability::unknown;
}

void LazyNetworkStatus::observe(QObject* context,
                                std::function<void(Reachability)> reachabilityChanged,
                                std::function<void()> mediumChanged) {
  if (m_status) m_status->observe(context, std::move(reachabilityChanged), std::move(mediumChanged));
}

LazyHttpStreamClient::LazyHttpStreamClient() = default;
LazyHttpStreamClient::~LazyHttpStreamClient() = default;

std::shared_ptr<HttpStreamClient::Call> LazyHttpStreamClient::post(const Request& request,
                                                                   Callbacks callbacks) {
  if (!m_tried) {
    m_tried = true;
    if (const NetworkModule* module = NetworkLibrary::get())
      m_client.reset(module->makeHttpStreamClient());
  }
  if (m_client) return m_client->post(request, std::move(callbacks));
  struct Failed : Call {
    bool cancelled = false;
    void cancel() override { cancelled = true; }
  };
  auto call = std::make_shared<Failed>();
  std::weak_ptr<Failed> weak = call;
  Dispatch::mainAsync(this, [weak, done = std::move(callbacks.finished)] {
    const std::shared_ptr<Failed> alive = weak.lock();
    if (alive && !alive->cancelled && done)
      done(QCoreApplication::translate("NetworkLibrary", "The network library cannot be opened."));
  });
  return call;
}
