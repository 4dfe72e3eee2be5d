// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <memory>

#include "Platform/LinkMetadataFetcher.h"
#include "Platform/Linux/NetworkModule.h"

class QNetworkAccessManager;
class QNetworkReply;

// Fetches page metadata over HTTP(S) with Qt's network access manager, on the main thread (in
// the network library, see NetworkModule).
// Only http and https links are fetched (also after redirects, at most 10 of them), and only
// from addresses the services' rule allows (public ones), checked once the name is resolved and
// for every redirect, and connected to as checked; no cookies, stored credentials or user info
// of the link are sent. At most 512 KiB of a page and 10 MiB of
// an image are read. The page's Open Graph title (else its <title>) is the title; its Open Graph
// image (else its icon link) is the image.
class NetworkLinkMetadataFetcher : public QObject, public LinkMetadataFetcher {
  Q_OBJECT
 public:
  static constexpr qint64 kMaxPageBytes = 512 * 1024;
  static constexpr qint64 kMaxImageBytes = 10 * 1024 * 1024;
  static constexpr int kMaxRedirects = 10;
  static constexpr int kImageTimeoutMs = 15000;

  explicit NetworkLinkMetadataFetcher(NetworkModuleServices services);
  ~NetworkLinkMetadataFetcher() override;

  void fetchMetadata(const QUrl& url, int timeoutMs, Completion completion) override;
  void loadImage(const QUrl& url, ImageCompletion completion) override;

  // The error for a failed reply (fixed English descriptions that never quote the link).
  static Error errorFor(QNetworkReply* reply);
  static Error makeError(int code);

 private:
  class CheckedGet;

  QNetworkAccessManager* manager();

  NetworkModuleServices m_services;
  std::unique_ptr<QNetworkAccessManager> m_manager;
};
