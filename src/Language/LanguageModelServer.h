// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>
#include <optional>
#include "Base/Settings.h"

class UserDefaults;

// The language-model server the analysis and the Writing Tools talk to: one that speaks the
// OpenAI-compatible chat-completions API (llama.cpp's server, Ollama, LocalAI, ...), at the
// address the user sets. Nothing is sent while no address is set; an address on another
// machine is used only once the user has confirmed that very address.
namespace LanguageModelServer {

// The address is Settings::languageModelServerURL, the model Settings::languageModelName; the
// one address on another machine the user agreed to send item text to is
// Settings::languageModelConfirmedRemoteServer.

enum class Status { none, invalid, remoteUnconfirmed, usable };

struct Resolved {
  Status status = Status::none;
  // The chat-completions endpoint, when usable.
  QUrl endpoint;
  // The model to name in requests (empty: the server's own choice).
  QString model;
};

// Whether a host name or address is this machine: "localhost", 127.0.0.0/8, ::1 and
// ::ffff:127.x.y.z.
bool isLoopbackHost(const QString& host);
// The endpoint for an address the user typed: http or https with a host, no user info; a bare
// address gets "/v1/chat/completions", one ending in "/v1" gets "/chat/completions", one that
// already ends in "/chat/completions" is kept. Query and fragment are dropped. Nothing for an
// address that is not such a link.
std::optional<QUrl> endpointFor(const QString& address);
// Whether using `address` needs the user's confirmation (a valid address on another machine).
bool needsConfirmation(const QString& address);
// The server as the settings describe it now.
Resolved resolve(const UserDefaults& defaults);

}  // namespace LanguageModelServer
