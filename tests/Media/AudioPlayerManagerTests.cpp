// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "Media/AudioPlayerManager.h"
#include "Platform/Linux/QtAudioPlayback.h"
#include "Support/Fakes/MemoryAudioPlayback.h"
#include "Support/MediaTestFiles.h"
#include "Support/TestEnvironment.h"

namespace {

// Runs the manager against a playback factory held in memory. Test and manager share the factory:
// the test enters durations and errors by URL beforehand, then reads which players were asked for.
// Player events are sent through the fake player and reach the manager once events are processed.
class AudioPlayerTest : public ::testing::Test {
 protected:
  // Creates a real file, because the manager checks the disk before it asks the factory, and
  // enters a duration, without which the fake factory refuses the URL as not being audio.
  QUrl file(const QString& name, double duration) {
    const QString path = TestEnvironment::home() + u'/' + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("audio");
    const QUrl url = QUrl::fromLocalFile(path);
    factory->durations.insert(url, duration);
    return url;
  }

  std::shared_ptr<MemoryAudioPlaybackFactory> factory =
      std::make_shared<MemoryAudioPlaybackFactory>();
  AudioPlayerManager manager{factory};
};

}  // namespace

TEST_F(AudioPlayerTest, PlayPauseResumeAndSwitchFiles) {
  const QUrl a = file("a.mp3", 30);
  const QUrl b = file("b.mp3", 12);
  manager.play(a);
  MemoryAudioPlayback* playerA = factory->last;
  ASSERT_TRUE(playerA);
  EXPECT_TRUE(playerA->prepared && playerA->playing);
  EXPECT_TRUE(manager.isPlaying());
  EXPECT_FALSE(manager.isLoading());
  EXPECT_EQ(manager.duration(), 30);
  EXPECT_TRUE(manager.isProgressTimerRunning());
  EXPECT_TRUE(manager.isPlayingURL(a));

  playerA->position = 4.2;
  // The manager copies the player's position from its progress timer, so the new value shows up
  // only after the event loop has run for a while.
  TestEnvironment::waitUntil([&] { return manager.currentTime() == 4.2; }, 1000);
  EXPECT_EQ(manager.currentTime(), 4.2);

  // Pausing keeps the current URL and the player but stops the timer. isPlayingURL is true only
  // while the file is current and also playing.
  manager.togglePlayback(a);  // pause
  EXPECT_FALSE(manager.isPlaying());
  EXPECT_FALSE(manager.isPlayingURL(a));
  EXPECT_FALSE(manager.isProgressTimerRunning());
  EXPECT_EQ(manager.currentURL(), a);
  manager.togglePlayback(a);  // resume the same player
  EXPECT_TRUE(manager.isPlayingURL(a));
  // Still one player: the resume did not go back to the factory.
  EXPECT_EQ(factory->created.size(), 1);

  manager.play(b);
  EXPECT_EQ(manager.currentURL(), b);
  // Switching starts from fresh values: the time goes from 4.2 back to 0 and the duration from 30
  // to 12.
  EXPECT_EQ(manager.currentTime(), 0);
  EXPECT_EQ(manager.duration(), 12);
  EXPECT_FALSE(manager.isPlayingURL(a));
  EXPECT_EQ(factory->created.size(), 2);
}

TEST_F(AudioPlayerTest, StartFailuresSetTheirMessages) {
  const QUrl gone = QUrl::fromLocalFile(TestEnvironment::home() + "/gone.mp3");
  manager.play(gone);
  EXPECT_EQ(manager.error(),
            QStringLiteral("Audio file not found. The file may have been moved or deleted."));
  // The missing file is noticed before the factory is asked, so no player is created, yet the URL
  // still becomes the current one.
  EXPECT_FALSE(manager.isPlaying() || manager.isLoading() || manager.hasPlayer());
  EXPECT_EQ(manager.currentURL(), gone);
  EXPECT_TRUE(factory->created.isEmpty());

  const QString textPath = TestEnvironment::home() + "/notes.mp3";
  QFile f(textPath);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("text");
  f.close();
  // The file exists but has no duration entered, so the refusal comes from the factory, and the
  // manager puts its own prefix before the factory's text.
  manager.play(QUrl::fromLocalFile(textPath));
  EXPECT_EQ(manager.error(), QStringLiteral("Failed to play audio: The data isn\u2019t audio."));

  // The player's own file errors map to the same messages.
  const QUrl denied = QUrl::fromLocalFile(textPath);
  // An error from the file domain is translated by its code: the text "no" does not appear in the
  // message, and neither does the usual prefix.
  factory->errors.insert(denied, MediaError{FileError::domain, 257, "no"});
  manager.play(denied);  // a failed start of the same file starts afresh
  EXPECT_EQ(manager.error(),
            QStringLiteral(
                "File access denied. The file location may require permission after app restart."));
  // Refused attempts count as well: none for the missing file, one for the text file and one for
  // the denied file make 2.
  EXPECT_EQ(factory->created.size(), 2);

  if (geteuid() != 0) {  // root reads anything
    // With the entered errors cleared, the factory would again say that the data isn't audio. The
    // access message must therefore come from the manager's own look at the file, which its owner
    // can now write but not read.
    QFile::setPermissions(textPath, QFileDevice::WriteOwner);
    factory->errors.clear();
    manager.play(QUrl::fromLocalFile(textPath + "x"));
    manager.play(denied);
    EXPECT_EQ(manager.error(),
              QStringLiteral("File access denied. The file location may require permission "
                             "after app restart."));
  }
}

// The fake factory answers for the remote URL, so nothing is fetched. An existence check on this
// URL would fail and keep it from playing.
TEST_F(AudioPlayerTest, NonFileUrlsSkipTheFileChecks) {
  const QUrl remote(QStringLiteral("https://example.com/a.mp3"));
  factory->durations.insert(remote, 5);
  manager.play(remote);
  EXPECT_TRUE(manager.isPlayingURL(remote));
}

TEST_F(AudioPlayerTest, FinishInterruptAndDecodeErrors) {
  const QUrl a = file("a.mp3", 30);
  manager.play(a);
  MemoryAudioPlayback* player = factory->last;
  // An unsuccessful finish stops playback but keeps the player and the URL, so the user can
  // resume. The events must be processed first, because the manager handles the report from the
  // event loop.
  player->finish(false);
  TestEnvironment::processEvents();
  EXPECT_EQ(manager.error(), QStringLiteral("Playback interrupted"));
  EXPECT_FALSE(manager.isPlaying());
  EXPECT_TRUE(manager.hasPlayer());
  EXPECT_EQ(manager.currentURL(), a);

  manager.togglePlayback(a);  // resumes the same player; the message stays
  EXPECT_TRUE(manager.isPlaying());
  EXPECT_EQ(manager.error(), QStringLiteral("Playback interrupted"));
  EXPECT_EQ(factory->created.size(), 1);

  // Without an error object the manager falls back to a general message; with one, as below, it
  // shows that error's description.
  player->decodeError(nullptr);
  TestEnvironment::processEvents();
  EXPECT_EQ(manager.error(), QStringLiteral("Decode error occurred"));
  EXPECT_FALSE(manager.isPlaying());
  const MediaError bad{"X", 9, "Broken frame"};
  player->decodeError(&bad);
  TestEnvironment::processEvents();
  EXPECT_EQ(manager.error(), QStringLiteral("Broken frame"));

  manager.play(a);  // play resumes and clears the message
  // Here play differs from togglePlayback, which resumed above and left the old message standing.
  EXPECT_FALSE(manager.error().has_value());
  // A successful finish lets go of everything: URL, player, timer, time and duration return to
  // their empty state.
  player->finish(true);
  TestEnvironment::processEvents();
  EXPECT_FALSE(manager.currentURL().has_value());
  EXPECT_FALSE(manager.isPlaying() || manager.hasPlayer() || manager.isProgressTimerRunning());
  EXPECT_EQ(manager.currentTime(), 0);
  EXPECT_EQ(manager.duration(), 0);
}

TEST_F(AudioPlayerTest, LateCallbacksOfAReplacedPlayerAreIgnored) {
  const QUrl a = file("a.mp3", 30);
  const QUrl b = file("b.mp3", 12);
  manager.play(a);
  MemoryAudioPlayback* playerA = factory->last;
  // A reports its end from its own thread just as the user switches to B.
  playerA->finish(true);
  // The order matters: A's report is already queued when B becomes current and is delivered by
  // processEvents afterwards. If the manager took it for B's, the successful finish would clear
  // the URL and stop B.
  manager.play(b);
  TestEnvironment::processEvents();
  EXPECT_TRUE(manager.isPlayingURL(b));
}

#if ZELKORA_WITH_GSTREAMER
TEST(QtAudioPlaybackFactory, ProbesTheFileBeforeCreatingAPlayer) {
  const QString wav = MediaTestFiles::writeWav(QStringLiteral("tone.wav"), 1.5);
  MediaError error;
  // Probing reads the length from the file without a player. The tolerance leaves room for
  // rounding in the reported duration.
  const auto duration = QtAudioPlaybackFactory::probe(wav, &error);
  ASSERT_TRUE(duration.has_value());
  EXPECT_NEAR(*duration, 1.5, 0.05);

  const QString text = TestEnvironment::home() + "/text.mp3";
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("certainly not audio");
  f.close();
  QtAudioPlaybackFactory factory;
  // A refusal is a null player together with a filled-in error, which the manager below turns into
  // its message.
  EXPECT_EQ(factory.create(QUrl::fromLocalFile(text), &error), nullptr);
  EXPECT_FALSE(error.description.isEmpty());

  AudioPlayerManager manager{std::make_shared<QtAudioPlaybackFactory>()};
  manager.play(QUrl::fromLocalFile(text));
  ASSERT_TRUE(manager.error());
  EXPECT_TRUE(manager.error()->startsWith(QStringLiteral("Failed to play audio: ")));
}

// Walks a real player through its calls in the usual order. Apart from the duration, it checks
// only that they return and leave a time that is not negative, so it does not depend on sound
// being heard.
TEST(QtAudioPlaybackFactory, OpensAPlayerForARealWav) {
  const QString wav = MediaTestFiles::writeWav(QStringLiteral("short.wav"), 0.3);
  QtAudioPlaybackFactory factory;
  MediaError error;
  std::unique_ptr<AudioPlayback> player = factory.create(QUrl::fromLocalFile(wav), &error);
  ASSERT_TRUE(player) << error.description.toStdString();
  EXPECT_NEAR(player->duration(), 0.3, 0.05);
  player->prepareToPlay();
  player->play();
  player->pause();
  player->stop();
  EXPECT_GE(player->currentTime(), 0.0);
}

// Not a test on its own: run by the one below with GStreamer's plugin folders emptied.
TEST(QtAudioPlaybackChild, CreateWithoutTheBackendsElements) {
  // In an ordinary run the variable is absent and the test is skipped, since the plugins would be
  // found and a player created.
  if (qEnvironmentVariableIsEmpty("ZELKORA_CHILD_NO_GSTREAMER_PLUGINS"))
    GTEST_SKIP()
        << "runs only as the child of QtAudioPlaybackFactory.RefusesWhenTheBackendLacksItsElements";
  // The sound file is valid, so the refusal can only be due to the missing elements.
  const QString wav = MediaTestFiles::writeWav(QStringLiteral("lonely.wav"), 0.3);
  QtAudioPlaybackFactory factory;
  MediaError error;
  EXPECT_EQ(factory.create(QUrl::fromLocalFile(wav), &error), nullptr);
  // The user is told which packages give playback (the missing elements go to the log).
  EXPECT_TRUE(error.description.startsWith(QStringLiteral("Playback needs the packages ")))
      << error.description.toStdString();
  EXPECT_TRUE(error.description.contains(QStringLiteral("gstreamer1.0-plugins-base")))
      << error.description.toStdString();

  AudioPlayerManager manager{std::make_shared<QtAudioPlaybackFactory>()};
  manager.play(QUrl::fromLocalFile(wav));
  ASSERT_TRUE(manager.error());
  EXPECT_TRUE(manager.error()->startsWith(QStringLiteral("Failed to play audio: ")));
  EXPECT_FALSE(manager.isPlayingURL(QUrl::fromLocalFile(wav)));
}

TEST(QtAudioPlaybackFactory, RefusesWhenTheBackendLacksItsElements) {
  // A machine without GStreamer's plugin packages: the player is refused with an error instead
  // of crashing inside Qt Multimedia.
  QTemporaryDir folder;
  ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("plugins")));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("ZELKORA_CHILD_NO_GSTREAMER_PLUGINS"), QStringLiteral("1"));
  // Both plugin paths point to an empty folder. The registry is moved too, because GStreamer
  // caches the plugins it has found there: the child must neither read the user's list nor
  // overwrite it.
  environment.insert(QStringLiteral("GST_PLUGIN_SYSTEM_PATH"), folder.filePath("plugins"));
  environment.insert(QStringLiteral("GST_PLUGIN_PATH"), folder.filePath("plugins"));
  environment.insert(QStringLiteral("GST_REGISTRY"), folder.filePath("registry.bin"));
  // A backend chosen in the caller's environment would otherwise carry over to the child and could
  // bypass the one under test.
  environment.remove(QStringLiteral("QT_MEDIA_BACKEND"));
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  // Starts this same test program again, filtered to the child test. A separate process is needed
  // because GStreamer reads these variables when it is initialised, which may already have
  // happened here.
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=QtAudioPlaybackChild.*")});
  QByteArray output;
  ASSERT_TRUE(TestEnvironment::waitForProcess(child, 60000, &output)) << output.toStdString();
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  // The exit code is 0 for a skipped test as well. This line of output proves that the child test
  // really ran and passed.
  EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
#else
// A build without playback plays nothing and tells the user which packages a build needs.
TEST(QtAudioPlaybackFactory, WithoutGStreamerSaysWhichPackagesPlaybackNeeds) {
  // The file is valid audio, so the refusal comes from the build and not from the contents.
  const QString wav = MediaTestFiles::writeWav(QStringLiteral("tone.wav"), 0.3);
  QtAudioPlaybackFactory factory;
  MediaError error;
  EXPECT_EQ(factory.create(QUrl::fromLocalFile(wav), &error), nullptr);
  for (const char* package : {"qt6-multimedia-dev", "libgstreamer1.0-dev"})
    EXPECT_TRUE(error.description.contains(QLatin1String(package))) << error.description.toStdString();

  AudioPlayerManager manager{std::make_shared<QtAudioPlaybackFactory>()};
  manager.play(QUrl::fromLocalFile(wav));
  ASSERT_TRUE(manager.error());
  // The package names must survive the manager's wrapping, as its message is what the user gets to
  // read.
  EXPECT_TRUE(manager.error()->contains(QStringLiteral("libgstreamer1.0-dev")))
      << manager.error()->toStdString();
  EXPECT_FALSE(manager.isPlayingURL(QUrl::fromLocalFile(wav)));
}
#endif
