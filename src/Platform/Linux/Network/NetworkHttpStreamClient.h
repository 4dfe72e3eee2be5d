// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <memory>

#include "Platform/HttpStreamClient.h"

class QNetworkAccessManager;

// Streamed POSTs with Qt's network access manager (in the network library): no cookies or stored
// credentials; no proxy and no redirects unless a request asks for the system's proxy or for
// HTTPS redirects; the idle limit is Qt's transfer timeout.
class NetworkHttpStreamClient : public QObject, public HttpStreamClient {
  Q_OBJECT
 public:
  NetworkHttpStreamClient();
  ~NetworkHttpStreamClient() override;

  std::shared_ptr<Call> post(const Request& request, Callbacks callbacks) override;

 private:
  std::unique_ptr<QNetworkAccessManager> m_manager;
  // The manager for requests through the system's proxy; made on first use.
  std::unique_ptr<QNetworkAccessManager> m_proxied;
};
