// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis service: its tasks and prompts, the server setting, and answers streamed from a
// chat-completions server on 127.0.0.1 through the program's network library.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>

#include "Base/UserDefaults.h"
#include "Base/Settings.h"
#include "Language/AIModelTask.h"
#include "Language/LanguageModelService.h"
#include "Language/ChatCompletionReply.h"
#include "Language/LanguageModelServer.h"
#include "Platform/Linux/NetworkLibrary.h"
#include "Platform/PasteboardOutlet.h"
#include "Support/ChatCompletionServer.h"
#include "Support/TestEnvironment.h"

namespace {

TEST(AIModelTaskTest, RawValuesAreExactAndInOrder) {
  ASSERT_EQ(AIModelTasks::allCases().size(), 8);
  EXPECT_EQ(AIModelTasks::allCases().first(), AIModelTask::generalInformation);
  EXPECT_EQ(AIModelTasks::allCases().last(), AIModelTask::convertStructured);
  EXPECT_EQ(AIModelTasks::fromRawValue(QStringLiteral("summarize")), AIModelTask::summarize);
  EXPECT_EQ(AIModelTasks::fromRawValue(QStringLiteral("Summarize")), std::nullopt);
  EXPECT_EQ(AIModelTasks::fromRawValue(QString()), std::nullopt);
  for (AIModelTask task : AIModelTasks::allCases())
    EXPECT_EQ(AIModelTasks::fromRawValue(AIModelTasks::rawValue(task)), task);
  EXPECT_EQ(AIModelTasks::icon(AIModelTask::summarize), QString::fromUtf8("\xF0\x9F\xA7\xA0"));
}

TEST(AIModelTaskTest, PromptHasItsLinesAndTheTrimmedCustomRequest) {
  const QString header = QStringLiteral(
      "Task: Summarize\nGoal: Summarize long text into concise overviews\n\nInstructions:\n");
  const QString tail = QStringLiteral("\n\nClipboard Content:\n  two\nlines ");
  const QString plain = LanguageModelService::buildPrompt(
      AIModelTask::summarize, QStringLiteral("  two\nlines "), std::nullopt);
  EXPECT_EQ(plain, header + AIModelTasks::promptTemplate(AIModelTask::summarize) + tail);
  EXPECT_EQ(plain.count(QLatin1Char('\n')), 8);
  // Blanks only: as no request; blanks around one: trimmed, those inside kept.
  EXPECT_EQ(LanguageModelService::buildPrompt(AIModelTask::summarize,
                                                  QStringLiteral("  two\nlines "),
                                                  QStringLiteral(" \n\t ")),
            plain);
  const QString custom = LanguageModelService::buildPrompt(
      AIModelTask::summarize, QStringLiteral("  two\nlines "), QStringLiteral("\n in  French \n"));
  EXPECT_TRUE(custom.contains(QStringLiteral(
      "\n\nCustom Request:\nin  French\nFollow the custom request while using the clipboard "
      "content below, even if it is brief.\n\nClipboard Content:\n")));
  // Empty content still ends with the content's (empty) line.
  EXPECT_TRUE(LanguageModelService::buildPrompt(AIModelTask::classify, QString(), std::nullopt)
                  .endsWith(QStringLiteral("\nClipboard Content:\n")));
}

TEST(LanguageModelServerTest, LoopbackHosts) {
  const struct {
    const char* host;
    bool loopback;
  } cases[] = {
      {"localhost", true},       {"LOCALHOST.", true},       {"127.0.0.1", true},
      {"127.9.8.7", true},       {"::1", true},              {"[::1]", true},
      {"0:0:0:0:0:0:0:1", true}, {"::ffff:127.0.0.1", true}, {"128.0.0.1", false},
      {"192.168.1.10", false},   {"10.0.0.1", false},        {"localhost.example", false},
      {"127.0.0.1.nip.io", false}, {"::ffff:10.0.0.1", false}, {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LanguageModelServer::isLoopbackHost(QString::fromLatin1(c.host)), c.loopback) << c.host;
}

TEST(LanguageModelServerTest, EndpointOfAnAddress) {
  const struct {
    const char* address;
    const char* endpoint;  // empty: refused
  } cases[] = {
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080/v1/chat/completions"},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/v1/chat/completions"},
      {" http://localhost:11434/v1 ", "http://localhost:11434/v1/chat/completions"},
      {"http://localhost:11434/v1/", "http://localhost:11434/v1/chat/completions"},
      {"https://ai.example/api/v1/chat/completions?x=1#y",
       "https://ai.example/api/v1/chat/completions"},
      {"http://[::1]:9000", "http://[::1]:9000/v1/chat/completions"},
      {"ftp://127.0.0.1/", ""},
      {"file:///etc/passwd", ""},
      {"http://user:secret@127.0.0.1:8080", ""},
      {"127.0.0.1:8080", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const std::optional<QUrl> endpoint = LanguageModelServer::endpointFor(QString::fromLatin1(c.address));
    if (!*c.endpoint)
      EXPECT_EQ(endpoint, std::nullopt) << c.address;
    else
      EXPECT_EQ(endpoint.value_or(QUrl()).toString(), QString::fromLatin1(c.endpoint)) << c.address;
  }
}

class LanguageModelSettingsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const QString& key : {Settings::languageModelServerURL.key(), Settings::languageModelName.key(),
                               Settings::languageModelConfirmedRemoteServer.key()})
      defaults.remove(key);
  }
  UserDefaults& defaults = UserDefaults::standard();
};

TEST_F(LanguageModelSettingsTest, ARemoteServerIsUsedOnlyAtTheAddressConfirmed) {
  using Status = LanguageModelServer::Status;
  EXPECT_EQ(LanguageModelServer::resolve(defaults).status, Status::none);
  defaults.set(Settings::languageModelServerURL.key(), QStringLiteral("not an address"));
  EXPECT_EQ(LanguageModelServer::resolve(defaults).status, Status::invalid);
  defaults.set(Settings::languageModelServerURL.key(), QStringLiteral("http://127.0.0.1:8080"));
  EXPECT_EQ(LanguageModelServer::resolve(defaults).status, Status::usable);
  defaults.set(Settings::languageModelServerURL.key(), QStringLiteral("http://gpu.lan:8080"));
  EXPECT_EQ(LanguageModelServer::resolve(defaults).status, Status::remoteUnconfirmed);
  defaults.set(Settings::languageModelConfirmedRemoteServer.key(), QStringLiteral("http://gpu.lan:8080"));
  const LanguageModelServer::Resolved confirmed = LanguageModelServer::resolve(defaults);
  EXPECT_EQ(confirmed.status, Status::usable);
  EXPECT_EQ(confirmed.endpoint.toString(), QStringLiteral("http://gpu.lan:8080/v1/chat/completions"));
  // Another machine than the one confirmed asks again.
  defaults.set(Settings::languageModelServerURL.key(), QStringLiteral("http://gpu2.lan:8080"));
  EXPECT_EQ(LanguageModelServer::resolve(defaults).status, Status::remoteUnconfirmed);
}

TEST(ChatCompletionReplyTest, EventsSplitAnywhereGiveTheWholeText) {
  const QByteArray body = ChatCompletionServer::event(QStringLiteral("Grüße ")) + ": comment\n\n" +
                          "event: message\r\n" + ChatCompletionServer::event(QStringLiteral("aus ")) +
                          ChatCompletionServer::event(QStringLiteral("Köln")) +
                          ChatCompletionServer::done() +
                          ChatCompletionServer::event(QStringLiteral("after the end"));
  // Every split point, also inside a multi-byte character.
  for (qsizetype cut = 0; cut <= body.size(); ++cut) {
    ChatCompletionReply reply;
    reply.append(body.left(cut));
    reply.append(body.mid(cut));
    reply.finish();
    ASSERT_EQ(reply.text(), QStringLiteral("Grüße aus Köln")) << cut;
    ASSERT_TRUE(reply.isDone());
  }
}

TEST(ChatCompletionReplyTest, PlainJsonAndErrors) {
  ChatCompletionReply plain;
  plain.setPlainJson(true);
  plain.append(R"({"choices":[{"message":{"role":"assistant","content":"whole answer"}}]})");
  EXPECT_EQ(plain.text(), QString());
  plain.finish();
  EXPECT_EQ(plain.text(), QStringLiteral("whole answer"));

  ChatCompletionReply failed;
  failed.append("data: {\"error\":{\"message\":\"model not loaded\"}}\n\n");
  EXPECT_EQ(failed.serverError(), QStringLiteral("model not loaded"));
  EXPECT_EQ(ChatCompletionReply::errorMessage(R"({"error":"busy"})"), QStringLiteral("busy"));
  EXPECT_EQ(ChatCompletionReply::errorMessage("<html>oops</html>"), std::nullopt);
}

class AnalysisServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    defaults.set(Settings::languageModelServerURL.key(), server.address());
  }
  void TearDown() override {
    for (const QString& key : {Settings::languageModelServerURL.key(), Settings::languageModelName.key(),
                               Settings::languageModelConfirmedRemoteServer.key()})
      defaults.remove(key);
  }

  struct Outcome {
    QStringList snapshots;
    int ends = 0;
    std::optional<AIError> error;
  };
  std::shared_ptr<Outcome> run(std::shared_ptr<AnalysisStream>* keep = nullptr,
                               AIModelTask task = AIModelTask::summarize,
                               const QString& content = QStringLiteral("the item's text")) {
    auto outcome = std::make_shared<Outcome>();
    std::shared_ptr<AnalysisStream> stream = service.streamAnalysis(
        task, content, std::nullopt,
        [outcome](const QString& s) { outcome->snapshots << s; },
        [outcome](const std::optional<AIError>& e) {
          ++outcome->ends;
          outcome->error = e;
        });
    if (keep) {
      *keep = stream;
    } else {
      EXPECT_TRUE(TestEnvironment::waitUntil([&] { return outcome->ends > 0; }, 10000));
    }
    return outcome;
  }

  UserDefaults& defaults = UserDefaults::standard();
  ChatCompletionServer server;
  LazyHttpStreamClient client;
  LanguageModelService service{&client, &UserDefaults::standard(), nullptr, 10000};
};

TEST_F(AnalysisServiceTest, StreamsTheGrowingAnswerOfTheRequestedTask) {
  defaults.set(Settings::languageModelName.key(), QStringLiteral("tiny-model"));
  server.setReply(ChatCompletionServer::streamed({QStringLiteral("One"), QStringLiteral(" two"),
                                                  QStringLiteral(" three")}));
  const auto outcome = run();
  EXPECT_EQ(outcome->error, std::nullopt);
  ASSERT_FALSE(outcome->snapshots.isEmpty());
  // Every element is the whole answer so far.
  EXPECT_EQ(outcome->snapshots.last(), QStringLiteral("One two three"));
  for (const QString& s : outcome->snapshots)
    EXPECT_TRUE(QStringLiteral("One two three").startsWith(s)) << s.toStdString();
  ASSERT_EQ(server.requests().size(), 1);
  const ChatCompletionServer::Request& request = server.requests().first();
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/v1/chat/completions");
  EXPECT_EQ(request.contentType, "application/json");
  EXPECT_EQ(request.body.value(QStringLiteral("stream")).toBool(), true);
  EXPECT_EQ(request.body.value(QStringLiteral("model")).toString(), QStringLiteral("tiny-model"));
  const QJsonArray messages = request.body.value(QStringLiteral("messages")).toArray();
  ASSERT_EQ(messages.size(), 2);
  EXPECT_EQ(messages[0][QStringLiteral("role")].toString(), QStringLiteral("system"));
  EXPECT_EQ(messages[0][QStringLiteral("content")].toString(), LanguageModelService::kInstructions);
  EXPECT_EQ(messages[1][QStringLiteral("content")].toString(),
            LanguageModelService::buildPrompt(AIModelTask::summarize,
                                                  QStringLiteral("the item's text"), std::nullopt));
}

TEST_F(AnalysisServiceTest, ArrivesPieceByPieceWhileTheServerStreams) {
  ChatCompletionServer::Reply reply;
  reply.hold = true;
  reply.pieces << ChatCompletionServer::event(QStringLiteral("Hel"));
  server.setReply(reply);
  std::shared_ptr<AnalysisStream> stream;
  const auto outcome = run(&stream);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !outcome->snapshots.isEmpty(); }, 10000));
  EXPECT_EQ(outcome->snapshots.last(), QStringLiteral("Hel"));
  EXPECT_EQ(outcome->ends, 0);
  server.send(ChatCompletionServer::event(QStringLiteral("lo")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return outcome->snapshots.size() >= 2; }, 10000));
  EXPECT_EQ(outcome->snapshots.last(), QStringLiteral("Hello"));
  server.send(ChatCompletionServer::done());
  server.finish();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return outcome->ends > 0; }, 10000));
  EXPECT_EQ(outcome->error, std::nullopt);
}

TEST_F(AnalysisServiceTest, AnAnswerWithoutTextEndsNormally) {
  server.setReply(ChatCompletionServer::streamed({}));
  const auto outcome = run();
  EXPECT_EQ(outcome->ends, 1);
  EXPECT_EQ(outcome->error, std::nullopt);
  EXPECT_TRUE(outcome->snapshots.isEmpty());
}

TEST_F(AnalysisServiceTest, ServerErrorsEndWithTheirMessage) {
  ChatCompletionServer::Reply failing;
  failing.status = 500;
  failing.contentType = "application/json";
  failing.pieces << R"({"error":{"message":"the model is not loaded"}})";
  server.setReply(failing);
  auto outcome = run();
  ASSERT_TRUE(outcome->error);
  EXPECT_EQ(outcome->error->errorDescription(),
            QStringLiteral("Error generating response: the model is not loaded"));

  failing.pieces = {"<html>Bad Gateway</html>"};
  failing.status = 502;
  failing.contentType = "text/html";
  server.setReply(failing);
  outcome = run();
  ASSERT_TRUE(outcome->error);
  EXPECT_EQ(outcome->error->message, QStringLiteral("The server answered with status 502."));

  // An error event in the middle keeps what came before it.
  ChatCompletionServer::Reply broken;
  broken.pieces << ChatCompletionServer::event(QStringLiteral("partial"))
                << "data: {\"error\":{\"message\":\"out of memory\"}}\n\n";
  server.setReply(broken);
  outcome = run();
  EXPECT_EQ(outcome->snapshots, QStringList{QStringLiteral("partial")});
  ASSERT_TRUE(outcome->error);
  EXPECT_EQ(outcome->error->message, QStringLiteral("out of memory"));
  EXPECT_EQ(outcome->ends, 1);
}

TEST_F(AnalysisServiceTest, ANonStreamingServerIsReadWhole) {
  ChatCompletionServer::Reply whole;
  whole.contentType = "application/json";
  whole.pieces << R"({"choices":[{"message":{"role":"assistant","content":"all at once"}}]})";
  server.setReply(whole);
  const auto outcome = run();
  EXPECT_EQ(outcome->error, std::nullopt);
  EXPECT_EQ(outcome->snapshots, QStringList{QStringLiteral("all at once")});
}

TEST_F(AnalysisServiceTest, AServerThatDoesNotAnswerTimesOut) {
  ChatCompletionServer::Reply silent;
  silent.hang = true;
  server.setReply(silent);
  LanguageModelService impatient(&client, &UserDefaults::standard(), nullptr, 300);
  auto outcome = std::make_shared<Outcome>();
  const auto stream = impatient.streamAnalysis(
      AIModelTask::summarize, QStringLiteral("text"), std::nullopt, {},
      [outcome](const std::optional<AIError>& e) {
        ++outcome->ends;
        outcome->error = e;
      });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return outcome->ends > 0; }, 10000));
  ASSERT_TRUE(outcome->error);
  EXPECT_EQ(outcome->error->errorDescription(),
            QStringLiteral("Error generating response: The server did not answer in time."));
}

TEST_F(AnalysisServiceTest, NothingIsSentWithoutAUsableServer) {
  for (const QString& address : {QString(), QStringLiteral("nonsense"),
                                 // A remote address nobody confirmed (this test's server, by
                                 // another name than loopback would be refused the same way).
                                 QStringLiteral("http://192.0.2.1:8080")}) {
    defaults.set(Settings::languageModelServerURL.key(), address);
    const auto outcome = run();
    ASSERT_TRUE(outcome->error) << address.toStdString();
    EXPECT_EQ(outcome->error->kind, AIError::Kind::modelNotAvailable);
    EXPECT_EQ(outcome->error->errorDescription(), QStringLiteral("The language model is not available"));
  }
  EXPECT_TRUE(server.requests().isEmpty());
  defaults.set(Settings::languageModelServerURL.key(), QString());
  EXPECT_EQ(service.checkAvailability(), AIAvailability::notEnabled);
  defaults.set(Settings::languageModelServerURL.key(), QStringLiteral("http://192.0.2.1:8080"));
  EXPECT_EQ(service.checkAvailability(), AIAvailability::unavailable);
  defaults.set(Settings::languageModelServerURL.key(), server.address());
  EXPECT_EQ(service.checkAvailability(), AIAvailability::available);
}

// A server that never stops: an endless line, or endless well-formed deltas. The answer ends
// at the reply's caps with the line that says it was cut, the program hangs up, and the
// process does not grow by more than a few times the caps.
TEST_F(AnalysisServiceTest, AnEndlessAnswerIsCutAndSaysSo) {
  const auto peakKb = [] {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0LL;
    for (const QByteArray& line : status.readAll().split('\n'))
      if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0LL;
  };
  const QByteArray endlessLine = "data: {\"choices\":[{\"delta\":{\"content\":\"" + QByteArray(64 * 1024, 'x');
  const QByteArray manyDeltas = [] {
    QByteArray block;
    for (int i = 0; i < 2000; ++i) block += ChatCompletionServer::event(QStringLiteral("word "));
    return block;
  }();
  for (const QByteArray& first : {endlessLine, manyDeltas}) {
    SCOPED_TRACE(first == endlessLine ? "endless line" : "endless deltas");
    const long long before = peakKb();
    ChatCompletionServer::Reply reply;
    reply.hold = true;
    reply.pieces << first;
    server.setReply(reply);
    std::shared_ptr<AnalysisStream> stream;
    const auto outcome = run(&stream);
    // The server keeps sending as fast as the loop lets it, up to 400 MB.
    qint64 sent = 0;
    const QByteArray more = first == endlessLine ? QByteArray(64 * 1024, 'x') : manyDeltas;
    ASSERT_TRUE(TestEnvironment::waitUntil(
        [&] {
          if (outcome->ends > 0 && server.clientClosed()) return true;
          if (sent < 400LL * 1024 * 1024) {
            server.send(more);
            sent += more.size();
          }
          return false;
        },
        60000));
    EXPECT_EQ(outcome->error, std::nullopt);
    ASSERT_FALSE(outcome->snapshots.isEmpty());
    EXPECT_TRUE(outcome->snapshots.last().endsWith(ChatCompletionReply::cutMessage()));
    EXPECT_LE(outcome->snapshots.last().size(),
              ChatCompletionReply::kMaxAnswer + ChatCompletionReply::cutMessage().size() + 2);
    EXPECT_LT(sent, 400LL * 1024 * 1024);
    EXPECT_LT(peakKb() - before, 300 * 1024);
    server.finish();
  }
}

TEST(ChatCompletionReplyTest, ALongLineOrAnswerIsCutOnce) {
  ChatCompletionReply line;
  line.append("data: " + QByteArray(ChatCompletionReply::kMaxLine, 'x'));
  EXPECT_TRUE(line.wasCut());
  EXPECT_TRUE(line.isDone());
  EXPECT_EQ(line.text(), QStringLiteral("\n\n") + ChatCompletionReply::cutMessage());
  EXPECT_FALSE(line.append(ChatCompletionServer::event(QStringLiteral("more"))));

  ChatCompletionReply answer;
  const QByteArray event = ChatCompletionServer::event(QString(1000, QLatin1Char('a')));
  for (int i = 0; i < 300 && !answer.wasCut(); ++i) answer.append(event);
  EXPECT_TRUE(answer.wasCut());
  EXPECT_TRUE(answer.text().startsWith(QString(ChatCompletionReply::kMaxAnswer, QLatin1Char('a'))));
  EXPECT_TRUE(answer.text().endsWith(ChatCompletionReply::cutMessage()));

  ChatCompletionReply plain;
  plain.setPlainJson(true);
  EXPECT_TRUE(plain.append(QByteArray(ChatCompletionReply::kMaxPlainBody + 1, ' ')));
  EXPECT_TRUE(plain.wasCut());
}

TEST_F(AnalysisServiceTest, ACancelledAnswerSaysNothingMoreAndHangsUp) {
  ChatCompletionServer::Reply reply;
  reply.hold = true;
  reply.pieces << ChatCompletionServer::event(QStringLiteral("first"));
  server.setReply(reply);
  std::shared_ptr<AnalysisStream> stream;
  const auto outcome = run(&stream);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !outcome->snapshots.isEmpty(); }, 10000));
  stream->cancel();
  server.send(ChatCompletionServer::event(QStringLiteral(" second")));
  server.send(ChatCompletionServer::done());
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return server.clientClosed(); }, 10000));
  TestEnvironment::waitUntil([] { return false; }, 200);
  EXPECT_EQ(outcome->snapshots, QStringList{QStringLiteral("first")});
  EXPECT_EQ(outcome->ends, 0);
}

}  // namespace

// While the history is locked no item text reaches the server, whichever window asks (the
// analysis, the Writing Tools' chat): the answer ends with the lock's message; opened again,
// the same request goes out.
TEST_F(AnalysisServiceTest, NothingIsSentWhileTheHistoryIsLocked) {
  bool open = false;
  PasteboardOutlet::Gates gates;
  gates.isOpen = [&open] { return open; };
  PasteboardOutlet::setGates(gates);
  const auto locked = run();
  ASSERT_TRUE(locked->error);
  EXPECT_EQ(locked->error->message, LanguageModelService::kLockedMessage);
  EXPECT_TRUE(locked->snapshots.isEmpty());
  auto chat = std::make_shared<Outcome>();
  const auto stream = service.streamChat(
      QStringLiteral("instructions"), QStringLiteral("the item's text"),
      [chat](const QString& s) { chat->snapshots << s; },
      [chat](const std::optional<AIError>& e) {
        ++chat->ends;
        chat->error = e;
      });
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return chat->ends > 0; }));
  ASSERT_TRUE(chat->error);
  EXPECT_EQ(chat->error->message, LanguageModelService::kLockedMessage);
  EXPECT_TRUE(server.requests().isEmpty());
  open = true;
  const auto unlocked = run();
  EXPECT_FALSE(unlocked->error);
  EXPECT_EQ(server.requests().size(), 1);
  PasteboardOutlet::setGates({});
}
