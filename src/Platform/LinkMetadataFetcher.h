// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// Fetches what a web page says about itself (title, preview image, icon). Each fetch answers
// exactly once, on the main thread, with metadata or with an error.
class LinkMetadataFetcher {
 public:
  // Error domains and codes, as the link-preview service judges them.
  static constexpr const char* kURLErrorDomain = "NetworkErrorDomain";
  static constexpr const char* kWebKitErrorDomain = "WebKitErrorDomain";
  enum URLErrorCode : int {
    cancelled = -999,
    badURL = -1000,
    timedOut = -1001,
    unsupportedURL = -1002,
    cannotFindHost = -1003,
    cannotConnectToHost = -1004,
    networkConnectionLost = -1005,
    httpTooManyRedirects = -1007,
    notConnectedToInternet = -1009,
    badServerResponse = -1011,
    userAuthenticationRequired = -1013,
    cannotDecodeContentData = -1016,
    fileDoesNotExist = -1100,
    secureConnectionFailed = -1200,
  };

  struct Error {
    QString domain;
    int code = 0;
    QString description;
  };

  struct Metadata {
    std::optional<QString> title;
    // The link the metadata describes (after redirects).
    QUrl url;
    // The page's preview image and its icon, when it names them (absolute http/https links).
    std::optional<QUrl> imageURL;
    std::optional<QUrl> iconURL;
  };

  // Exactly one of the two is set.
  using Completion =
      std::function<void(const std::optional<Metadata>&, const std::optional<Error>&)>;
  // A null image when nothing could be loaded or decoded.
  using ImageCompletion = std::function<void(const QImage&)>;

  virtual ~LinkMetadataFetcher() = default;

  // Starts a fetch of `url` that gives up with `timedOut` after `timeoutMs` (measured by the
  // shared Clock). May be called on any thread.
  virtual void fetchMetadata(const QUrl& url, int timeoutMs, Completion completion) = 0;
  // Loads and decodes one image (an image or icon link of a Metadata). Any thread; answers on
  // the main thread.
  virtual void loadImage(const QUrl& url, ImageCompletion completion) = 0;

  // The process-wide fetcher (not owned): the network one that LinuxPlatform installs, or a
  // test's. Asking for it before one is installed stops the program.
  static LinkMetadataFetcher& shared();
  static void setShared(LinkMetadataFetcher* fetcher);
};
