// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Base/UserDefaults.h"
#include "History/CopySound.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemorySoundPlayer.h"

namespace {

class CopySoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UserDefaults::standard().removeAll();
    Clock::setShared(&clock);
  }
  void TearDown() override { Clock::setShared(nullptr); }

  MemoryClock clock;
  MemorySoundPlayer player;
  bool enabled = true;
  CopySound sound{[this] { return enabled; }, [] { return qint64(7); }, &player};
};

}  // namespace

TEST_F(CopySoundTest, DebouncesTheSameItemWithinOneSecond) {
  const QUuid item = QUuid::createUuid();
  EXPECT_TRUE(sound.playCopySound(item, std::nullopt));
  clock.advance(250);
  EXPECT_FALSE(sound.playCopySound(item, std::nullopt));
  EXPECT_TRUE(sound.playCopySound(QUuid::createUuid(), std::nullopt)) << "another item plays";
  clock.advance(1200);
  EXPECT_TRUE(sound.playCopySound(item, std::nullopt));
  // Without an item identifier nothing is debounced.
  EXPECT_TRUE(sound.playCopySound(std::nullopt, CopySound::kPasteboardMonitorReason));
  EXPECT_TRUE(sound.playCopySound(std::nullopt, CopySound::kPasteboardMonitorReason));
  EXPECT_EQ(player.played.size(), 5);
  EXPECT_EQ(player.played.first().sound, "name:message") << "Purr by default";
}

TEST_F(CopySoundTest, SuppressionSettingsAndSoundChoice) {
  sound.suppressNextUserCopySound = true;
  EXPECT_TRUE(sound.playCopySound(std::nullopt, CopySound::kPasteboardMonitorReason));
  EXPECT_TRUE(sound.suppressNextUserCopySound) << "the monitor neither reads nor clears it";
  EXPECT_FALSE(sound.playCopySound(std::nullopt, std::nullopt));
  EXPECT_FALSE(sound.suppressNextUserCopySound);

  enabled = false;
  EXPECT_FALSE(sound.playCopySound(std::nullopt, std::nullopt));
  enabled = true;

  UserDefaults::standard().set("playCopySound", false);
  const QUuid item = QUuid::createUuid();
  EXPECT_FALSE(sound.playCopySound(item, std::nullopt));
  EXPECT_EQ(sound.lastCopySoundItemId(), item) << "the debounce state is updated anyway";
  UserDefaults::standard().remove("playCopySound");

  UserDefaults::standard().set("copySound", "Tink");
  UserDefaults::standard().set("copySoundVolume", -2.0);
  player.played.clear();
  EXPECT_TRUE(sound.playCopySound(std::nullopt, std::nullopt));
  EXPECT_EQ(player.played.last().sound, "name:bell");
  EXPECT_EQ(player.played.last().volume, 1.0f);

  UserDefaults::standard().set("copySound", "Custom");
  EXPECT_FALSE(sound.playCopySound(std::nullopt, std::nullopt)) << "no path set";
  QTemporaryDir folder;
  const QString path = folder.filePath("ding.wav");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("this is no sound\n");
  file.close();
  UserDefaults::standard().set("customCopySoundPath", path);
  UserDefaults::standard().set("copySoundVolume", 0.5);
  // A path from imported settings is played only when it is a sound file.
  player.played.clear();
  EXPECT_FALSE(sound.playCopySound(std::nullopt, std::nullopt));
  EXPECT_TRUE(player.played.isEmpty());
  UserDefaults::standard().set("customCopySoundPath", folder.path());
  EXPECT_FALSE(sound.playCopySound(std::nullopt, std::nullopt)) << "a folder";
  UserDefaults::standard().set("customCopySoundPath", path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // A RIFF/WAVE header without samples.
  file.write(QByteArray("RIFF") + QByteArray::fromHex("24000000") + "WAVEfmt " +
             QByteArray::fromHex("10000000010001004" "4ac000088580100020010") + "data" +
             QByteArray::fromHex("00000000"));
  file.close();
  EXPECT_TRUE(sound.playCopySound(std::nullopt, std::nullopt));
  EXPECT_EQ(player.played.last().sound, "file:" + path);
  EXPECT_EQ(player.played.last().volume, 0.5f);
}
