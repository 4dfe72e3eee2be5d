// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>

class HttpStreamClient;
class LinkMetadataFetcher;
class NetworkStatus;

// What the network library uses of the program: its clock and its main-thread queue, so that
// tests that move the clock move the fetches' time limits too.
struct NetworkModuleServices {
  // Runs `work` on the main thread after `delayMs`, unless `context` is destroyed first.
  std::function<void(int delayMs, QObject* context, std::function<void()> work)> callAfter;
  // Runs `work` on the main thread soon, unless `context` is destroyed first.
  std::function<void(QObject* context, std::function<void()> work)> mainAsync;
  // Whether a fetch may connect to `address` (its bytes in network order, 4 or 16 of them);
  // unset: to none.
  std::function<bool(const QByteArray& address)> mayConnectTo;
};

// What the network library (libzelkora_network.so: Qt Network, with the Kerberos, proxy and
// compression libraries it brings in) gives the program, which opens it the first time a link's
// page is fetched or the network is followed (see NetworkLibrary): none of it loads at start.
// The objects it makes belong to the caller and live on the main thread.
struct NetworkModule {
  // The fetcher of link previews over HTTP(S).
  LinkMetadataFetcher* (*makeLinkMetadataFetcher)(const NetworkModuleServices& services);
  // The network's state from Qt's network information backends (not started yet).
  NetworkStatus* (*makeNetworkStatus)();
  // Streamed POSTs to a server the user named (the language model's).
  HttpStreamClient* (*makeHttpStreamClient)();
};

#define ZELKORA_NETWORK_LIBRARY "libzelkora_network.so"
// extern "C" const NetworkModule* zelkora_network_module();
#define ZELKORA_NETWORK_SYMBOL "zelkora_network_module"
