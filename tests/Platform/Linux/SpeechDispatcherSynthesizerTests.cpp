// SPDX-License-Identifier: GPL-3.0-or-later
// Speech through the desktop's speech service: the notices of the service's messages come under
// the synthesizer's own numbers, a reading replaced or stopped hears nothing more, and where the
// service cannot be reached (none running, none to start) the fallback engine reads.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>

#include "Platform/Linux/SpeechDispatcherSynthesizer.h"
#include "Support/Fakes/MemorySpeechSynthesizer.h"
#include "Support/SpeechServiceStandIn.h"
#include "Support/TestEnvironment.h"

namespace {

using Notice = SpeechSynthesizer::Notice;

struct Heard {
  QMutex mutex;
  QList<std::pair<Notice, quint64>> notices;
  QList<std::pair<Notice, quint64>> all() {
    QMutexLocker locker(&mutex);
    return notices;
  }
  bool has(Notice notice, quint64 utterance) { return all().contains({notice, utterance}); }
};

// The service's address for libspeechd, and the command it would start a service with.
class ServiceEnvironment {
 public:
  ServiceEnvironment(const QString& socket) {
    qputenv("SPEECHD_ADDRESS", QByteArray("unix_socket:") + QFile::encodeName(socket));
    qputenv("SPEECHD_CMD", "/bin/false");
  }
  ~ServiceEnvironment() {
    qunsetenv("SPEECHD_ADDRESS");
    qunsetenv("SPEECHD_CMD");
  }
};

std::unique_ptr<SpeechDispatcherSynthesizer> synthesizer(MemorySpeechSynthesizer** fallback,
                                                         Heard& heard) {
  auto memory = std::make_unique<MemorySpeechSynthesizer>();
  *fallback = memory.get();
  auto made = std::make_unique<SpeechDispatcherSynthesizer>(std::move(memory));
  made->setNoticeHandler([&heard](Notice notice, quint64 utterance) {
    QMutexLocker locker(&heard.mutex);
    heard.notices << std::make_pair(notice, utterance);
  });
  return made;
}

SpeechUtterance utterance(const QString& text) {
  SpeechUtterance u;
  u.text = text;
  return u;
}

}  // namespace

TEST(SpeechDispatcherSynthesizerTest, WithoutAServiceTheFallbackReadsUnderTheSameNumbers) {
  TestEnvironment::setUp();
  QTemporaryDir folder;
  ServiceEnvironment service(folder.filePath(QStringLiteral("none.sock")));
  Heard heard;
  MemorySpeechSynthesizer* fallback = nullptr;
  auto speech = synthesizer(&fallback, heard);

  const quint64 first = speech->speak(utterance(QStringLiteral("first words")));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return fallback->spoken.size() == 1; }));
  EXPECT_EQ(fallback->spoken[0].text, QStringLiteral("first words"));
  fallback->deliver(Notice::Started);
  fallback->deliver(Notice::Finished);
  EXPECT_TRUE(heard.has(Notice::Started, first));
  EXPECT_TRUE(heard.has(Notice::Finished, first));

  // Once found missing, the service is not looked for again: the next text goes to the
  // fallback at once, and a stop reaches it.
  const quint64 second = speech->speak(utterance(QStringLiteral("second words")));
  EXPECT_EQ(fallback->spoken.size(), 2);
  EXPECT_NE(second, first);
  fallback->deliver(Notice::Started);
  fallback->deliver(Notice::Paused);
  EXPECT_TRUE(heard.has(Notice::Paused, second));
  speech->stopImmediately();
  EXPECT_EQ(fallback->stopCount, 1) << "the stop reaches the fallback";
  EXPECT_TRUE(heard.has(Notice::Cancelled, second));
}

// A build without libspeechd has every text read by the fallback (the test above).
#if ZELKORA_WITH_SPEECHD
TEST(SpeechDispatcherSynthesizerTest, TheServiceReadsAndItsNoticesNameTheUtterance) {
  TestEnvironment::setUp();
  QTemporaryDir folder;
  const QString socket = folder.filePath(QStringLiteral("speechd.sock"));
  const QString log = folder.filePath(QStringLiteral("service.log"));
  QProcess standIn;
  standIn.start(QStringLiteral("python3"),
                {QStringLiteral("-c"), QString::fromUtf8(SpeechServiceStandIn::kScript), socket, log});
  ASSERT_TRUE(standIn.waitForStarted());
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return QFile::exists(socket); }));
  ServiceEnvironment service(socket);
  const auto logged = [&] {
    QFile file(log);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  };
  {
    Heard heard;
    MemorySpeechSynthesizer* fallback = nullptr;
    auto speech = synthesizer(&fallback, heard);

    const quint64 first = speech->speak(utterance(QStringLiteral("a line\n.\nwith a dot")));
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return heard.has(Notice::Finished, first); }));
    EXPECT_TRUE(heard.has(Notice::Started, first));
    EXPECT_TRUE(logged().contains(QStringLiteral("TEXT a line . with a dot"))) << logged().toStdString();

    // A reading replaced before the service answered is cancelled at once and hears nothing
    // more; only the newest one's notices come.
    const quint64 replaced = speech->speak(utterance(QStringLiteral("replaced")));
    const quint64 newest = speech->speak(utterance(QStringLiteral("newest")));
    EXPECT_TRUE(heard.has(Notice::Cancelled, replaced));
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return heard.has(Notice::Finished, newest); }));
    const QList<std::pair<Notice, quint64>> notices = heard.all();
    const qsizetype cancelled = notices.indexOf(std::make_pair(Notice::Cancelled, replaced));
    for (qsizetype i = cancelled + 1; i < notices.size(); ++i)
      EXPECT_NE(notices[i].second, replaced) << "a notice of the replaced reading after its cancel";
    EXPECT_TRUE(fallback->spoken.isEmpty()) << "the service read, not the fallback";
  }
  // The synthesizer gone, its connection is closed.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return logged().contains(QStringLiteral("CLOSED 1")); }))
      << logged().toStdString();
  standIn.kill();
  standIn.waitForFinished();
}
#endif
