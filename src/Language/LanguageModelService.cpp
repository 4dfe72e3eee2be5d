// SPDX-License-Identifier: GPL-3.0-or-later
#include "Language/LanguageModelService.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

#include "Base/Dispatch.h"
#include "Base/UserDefaults.h"
#include "Language/ChatCompletionReply.h"
#include "Language/LanguageModelServer.h"
#include "Platform/HttpStreamClient.h"
#include "Platform/PasteboardOutlet.h"

namespace {

// Sends a prompt to the configured chat server and passes the growing answer to the caller.
// streamChat() resolves the server, checks that the history is open and starts a ChatStream, whose
// HTTP callbacks feed a ChatCompletionReply; streamAnalysis() does the same with a prompt built
// from a task. Snapshots carry the text so far and are followed by one end call, with an error or
// without, unless the stream is cancelled. A stream counts as open while m_end is set, and callers
// must keep the returned handle, since the callbacks hold only weak pointers to it.
constexpr qsizetype kMaxErrorBody = 64 * 1024;
constexpr int kSnapshotIntervalMs = 40;

// One request and its answer. The callbacks are dropped on cancel, so nothing arrives after it.
class ChatStream : public AnalysisStream, public std::enable_shared_from_this<ChatStream> {
 public:
  ChatStream(LanguageModelService::Snapshot snapshot, LanguageModelService::End end)
      : m_snapshot(std::move(snapshot)), m_end(std::move(end)) {}
  // Dropping the last handle stops the request in the same way as an explicit cancel().
  ~ChatStream() override { cancel(); }

  void cancel() override {
    m_snapshot = nullptr;
    m_end = nullptr;
    // The snapshot and end callbacks are already gone here, so whatever the client reports while
    // cancelling goes no further.
    if (std::shared_ptr<HttpStreamClient::Call> call = std::exchange(m_call, nullptr)) call->cancel();
  }

  void fail(const AIError& error) {
    // What came before the error is shown with it.
    if (m_end) flushSnapshot();
    // m_end is looked at again after the flush, because the snapshot callback may have cancelled
    // the stream. Taking it out makes a second failure do nothing.
    if (LanguageModelService::End end = std::exchange(m_end, nullptr)) {
      m_snapshot = nullptr;
      m_call.reset();
      end(error);
    }
  }

  void start(HttpStreamClient& client, HttpStreamClient::Request request) {
    // Needs the stream to be owned by a shared_ptr already, so this cannot be called from the
    // constructor. Strong pointers in the callbacks would keep the stream and its call alive
    // through each other.
    std::weak_ptr<ChatStream> weak = weak_from_this();
    HttpStreamClient::Callbacks callbacks;
    callbacks.started = [weak](int status, const QByteArray& contentType) {
      if (std::shared_ptr<ChatStream> self = weak.lock()) {
        self->m_status = status;
        // An event stream wins over JSON, and a type that is neither is read as events.
        // "application/json; charset=utf-8" is taken as one JSON object.
        self->m_reply.setPlainJson(!contentType.toLower().contains("text/event-stream") &&
                                   contentType.toLower().contains("json"));
      }
    };
    callbacks.received = [weak](const QByteArray& bytes) {
      if (std::shared_ptr<ChatStream> self = weak.lock()) self->receive(bytes);
    };
    callbacks.finished = [weak](const std::optional<QString>& error) {
      if (std::shared_ptr<ChatStream> self = weak.lock()) self->finish(error);
    };
    m_call = client.post(request, std::move(callbacks));
  }

 private:
  // The status is 0 until the started callback, which does not count as success.
  bool ok() const { return m_status >= 200 && m_status < 300; }

  void receive(const QByteArray& bytes) {
    if (!ok()) {
      // The size is tested before adding, so the buffer can pass the limit by up to one capped
      // piece; errorMessage() reads only the first 64 KiB of it.
      if (m_errorBody.size() < kMaxErrorBody) m_errorBody += bytes.left(kMaxErrorBody);
      return;
    }
    if (m_reply.append(bytes)) scheduleSnapshot();
    // A server can report an error inside a successful stream; the answer ends there, after the
    // text that came before it.
    if (m_reply.serverError()) return fail(AIError::response(*m_reply.serverError()));
    // A cut answer ends here: what came so far and the line that says so.
    if (m_reply.wasCut()) {
      // Dropped after this callback returns, not from inside it.
      if (std::shared_ptr<HttpStreamClient::Call> call = std::exchange(m_call, nullptr))
        QTimer::singleShot(0, [call] { call->cancel(); });
      complete();
    }
  }

  // The view hears of the answer at most every kSnapshotIntervalMs: a server sending a
  // thousand deltas a second would otherwise have it re-laid out a thousand times.
  void scheduleSnapshot() {
    // Further growth joins the snapshot already due: pieces at 0, 10 and 30 ms give one snapshot
    // at about 40 ms with the text of all three.
    if (m_snapshotPending) return;
    m_snapshotPending = true;
    std::weak_ptr<ChatStream> weak = weak_from_this();
    QTimer::singleShot(kSnapshotIntervalMs, [weak] {
      if (std::shared_ptr<ChatStream> self = weak.lock()) self->flushSnapshot();
    });
  }
  void flushSnapshot() {
    // fail() and complete() flush early; the timer that is still running then finds the flag
    // cleared and sends nothing twice.
    if (!m_snapshotPending) return;
    m_snapshotPending = false;
    // The whole text so far, not just the new part, so the receiver replaces what it shows.
    if (m_snapshot) m_snapshot(m_reply.text());
  }

  void complete() {
    // The last text has to go out before the end call, as no snapshot may follow it. The callback
    // may cancel the stream, so m_end is read only afterwards.
    flushSnapshot();
    LanguageModelService::End end = std::exchange(m_end, nullptr);
    m_snapshot = nullptr;
    m_call.reset();
    if (end) end(std::nullopt);
  }

  void finish(const std::optional<QString>& error) {
    // The stream has already ended or been cancelled, for example after a cut answer.
    if (!m_end) return;
    if (error) return fail(AIError::response(*error));
    // A refused request has its body in m_errorBody, not in m_reply; without a readable message
    // there, the user is given the status number.
    if (!ok()) {
      const std::optional<QString> message = ChatCompletionReply::errorMessage(m_errorBody);
      return fail(AIError::response(message.value_or(
          QCoreApplication::translate("LanguageModelService", "The server answered with status %1.")
              .arg(m_status))));
    }
    // finish() does not say whether it added text, so the text is compared. A plain JSON answer
    // appears only at this point, and setting the flag makes complete() send it.
    const QString before = m_reply.text();
    m_reply.finish();
    if (m_reply.serverError()) return fail(AIError::response(*m_reply.serverError()));
    if (m_reply.text() != before) m_snapshotPending = true;
    complete();
  }

  LanguageModelService::Snapshot m_snapshot;
  LanguageModelService::End m_end;
  std::shared_ptr<HttpStreamClient::Call> m_call;
  ChatCompletionReply m_reply;
  int m_status = 0;
  QByteArray m_errorBody;
  // Set while the text has grown since the last snapshot.
  bool m_snapshotPending = false;
};

}  // namespace

// A null client or null defaults means the shared ones, which are looked up at each use and not
// stored.
LanguageModelService::LanguageModelService(HttpStreamClient* client,
                                                   UserDefaults* defaults, QObject* parent,
                                                   int idleTimeoutMs)
    : QObject(parent), m_client(client), m_defaults(defaults), m_idleTimeoutMs(idleTimeoutMs) {}

LanguageModelService::~LanguageModelService() = default;

LanguageModelService& LanguageModelService::shared() {
  // The application object owns the service; if it was deleted, the pointer is null and the next
  // call makes a new one.
  static QPointer<LanguageModelService> service;
  if (!service) service = new LanguageModelService(nullptr, nullptr, QCoreApplication::instance());
  return *service;
}

HttpStreamClient* LanguageModelService::client() const {
  return m_client ? m_client : HttpStreamClient::shared();
}

UserDefaults& LanguageModelService::defaults() const {
  return m_defaults ? *m_defaults : UserDefaults::standard();
}

// Reads the settings only and does not contact the server, so available does not mean that it
// answers.
AIAvailability LanguageModelService::checkAvailability() const {
  switch (LanguageModelServer::resolve(defaults()).status) {
    case LanguageModelServer::Status::usable: return AIAvailability::available;
    case LanguageModelServer::Status::none: return AIAvailability::notEnabled;
    case LanguageModelServer::Status::invalid:
    case LanguageModelServer::Status::remoteUnconfirmed: break;
  }
  return AIAvailability::unavailable;
}

QString LanguageModelService::buildPrompt(AIModelTask task, const QString& content,
                                              const std::optional<QString>& customRequest) {
  QStringList lines;
  lines << QStringLiteral("Task: ") + AIModelTasks::promptTitle(task);
  lines << QStringLiteral("Goal: ") + AIModelTasks::promptDescription(task);
  lines << QString();
  lines << QStringLiteral("Instructions:");
  lines << AIModelTasks::promptTemplate(task);
  // A request of nothing but spaces counts as none, and the whole section is left out.
  if (customRequest) {
    const QString trimmed = customRequest->trimmed();
    if (!trimmed.isEmpty()) {
      lines << QString() << QStringLiteral("Custom Request:") << trimmed
            << QStringLiteral(
                   "Follow the custom request while using the clipboard content below, even if "
                   "it is brief.");
    }
  }
  lines << QString();
  lines << QStringLiteral("Clipboard Content:");
  // The content goes last and unchanged, not trimmed like the custom request.
  lines << content;
  return lines.join(QLatin1Char('\n'));
}

std::shared_ptr<AnalysisStream> LanguageModelService::streamAnalysis(
    AIModelTask task, const QString& content, const std::optional<QString>& customRequest,
    Snapshot snapshot, End end) {
  return streamChat(kInstructions, buildPrompt(task, content, customRequest), std::move(snapshot),
                    std::move(end));
}

// Returns a stream in every case; a server that cannot be used or a locked history is reported
// through `end`, not by a null result.
std::shared_ptr<AnalysisStream> LanguageModelService::streamChat(const QString& instructions,
                                                                     const QString& prompt,
                                                                     Snapshot snapshot, End end) {
  auto stream = std::make_shared<ChatStream>(std::move(snapshot), std::move(end));
  // Resolved for each request, so a changed address, model or confirmation counts from the next
  // one on.
  const LanguageModelServer::Resolved server = LanguageModelServer::resolve(defaults());
  HttpStreamClient* http = client();
  if (server.status != LanguageModelServer::Status::usable || !http) {
    // Like an answer, the failure comes on a later turn.
    std::weak_ptr<ChatStream> weak = stream;
    // The weak pointer lets a caller that drops or cancels the stream before that turn hear
    // nothing.
    Dispatch::mainAsync(this, [weak] {
      if (std::shared_ptr<ChatStream> self = weak.lock()) self->fail(AIError::notAvailable());
    });
    return stream;
  }
  // Item text leaves the machine only through the one way out: never while the history is
  // locked, whichever window asked.
  if (!PasteboardOutlet::isOpen()) {
    std::weak_ptr<ChatStream> weak = stream;
    Dispatch::mainAsync(this, [weak] {
      if (std::shared_ptr<ChatStream> self = weak.lock())
        self->fail(AIError::response(tr(kLockedMessage.toUtf8().constData())));
    });
    return stream;
  }
  QJsonObject body;
  // With no model set the key is left out altogether rather than sent empty, which leaves the
  // choice to the server.
  if (!server.model.isEmpty()) body.insert(QStringLiteral("model"), server.model);
  body.insert(QStringLiteral("stream"), true);
  body.insert(QStringLiteral("messages"),
              QJsonArray{QJsonObject{{QStringLiteral("role"), QStringLiteral("system")},
                                     {QStringLiteral("content"), instructions}},
                         QJsonObject{{QStringLiteral("role"), QStringLiteral("user")},
                                     {QStringLiteral("content"), prompt}}});
  HttpStreamClient::Request request;
  request.url = server.endpoint;
  // Both types are accepted because a server may ignore "stream" and answer with one JSON object;
  // the content type of the answer decides how it is read.
  request.headers = {{"Content-Type", "application/json"},
                     {"Accept", "text/event-stream, application/json"}};
  request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
  request.idleTimeoutMs = m_idleTimeoutMs;
  stream->start(*http, std::move(request));
  return stream;
}
