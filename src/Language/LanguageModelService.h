// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "Language/AIModelTask.h"

class HttpStreamClient;
class UserDefaults;

// One running answer of the language model; cancelling it (or dropping the last handle) stops
// the request, and no callback comes after that.
class AnalysisStream {
 public:
  virtual ~AnalysisStream() = default;
  virtual void cancel() = 0;
};

// The analysis of item text by the language model of the server the settings name (see
// LanguageModelServer): the prompt of a task, and the answer streamed back as it grows. The
// item text goes only to that server; neither it nor an answer is ever logged. Main thread.
class LanguageModelService : public QObject {
  Q_OBJECT
 public:
  // Every element is the whole answer so far.
  using Snapshot = std::function<void(const QString& answerSoFar)>;
  // Once: no error, or the error the answer ended with.
  using End = std::function<void(const std::optional<AIError>& error)>;

  static constexpr int kDefaultIdleTimeoutMs = 60000;
  // How an answer asked for while the history is locked ends: nothing is sent.
  static inline const QString kLockedMessage = QString::fromUtf8(QT_TRANSLATE_NOOP(
      "LanguageModelService", "The clipboard history is locked. Type your password to use it."));
  static inline const QString kInstructions =
      QStringLiteral("You are a helpful AI assistant working with clipboard content.\n"
                     "Follow the provided task instructions carefully and keep responses "
                     "concise, accurate, and immediately useful to the user.");

  // `client` and `defaults` default to the program's (HttpStreamClient::shared(), the
  // standard settings).
  // `idleTimeoutMs`: a server that sends nothing for this long ends the answer with an error.
  explicit LanguageModelService(HttpStreamClient* client = nullptr,
                                    UserDefaults* defaults = nullptr, QObject* parent = nullptr,
                                    int idleTimeoutMs = kDefaultIdleTimeoutMs);
  ~LanguageModelService() override;

  // The program's service, made on first use.
  static LanguageModelService& shared();

  // Read from the settings at the moment of the call.
  AIAvailability checkAvailability() const;
  static QString buildPrompt(AIModelTask task, const QString& content,
                             const std::optional<QString>& customRequest);
  std::shared_ptr<AnalysisStream> streamAnalysis(AIModelTask task, const QString& content,
                                                 const std::optional<QString>& customRequest,
                                                 Snapshot snapshot, End end);
  // The same for instructions and a prompt of the caller's (the Writing Tools).
  std::shared_ptr<AnalysisStream> streamChat(const QString& instructions, const QString& prompt,
                                             Snapshot snapshot, End end);

 private:
  HttpStreamClient* client() const;
  UserDefaults& defaults() const;

  HttpStreamClient* m_client = nullptr;
  UserDefaults* m_defaults = nullptr;
  const int m_idleTimeoutMs;
};
