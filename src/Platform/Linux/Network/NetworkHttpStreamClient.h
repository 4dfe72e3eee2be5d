// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <memory>

#include "Platform/HttpStreamClient.h"

class QNetworkAccessManager;

// Streamed POSTs with Qt's network access manager (in the network library): no proxy, no
// redirects, no cookies or stored credentials; the idle limit is Qt's transfer timeout.
class NetworkHttpStreamClient : public QObject, public HttpStreamClient {
  Q_OBJECT
 public:
  NetworkHttpStreamClient();
  ~NetworkHttpStreamClient() override;

  std::shared_ptr<Call> post(const Request& request, Callbacks callbacks) override;

 private:
  std::unique_ptr<QNetworkAccessManager> m_manager;
};
