// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>

#include "Platform/Linux/CanberraSoundPlayer.h"
#include "Platform/Linux/DynamicLibrary.h"
#include "Support/TestEnvironment.h"

TEST(DynamicLibrary, SaysWhichLibraryOrFunctionIsMissing) {
  DynamicLibrary missing("libnothing", "libzelkora-no-such-library.so.0");
  void (*function)() = nullptr;
  missing.resolve(function, "anything");
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(function, nullptr);
  EXPECT_TRUE(missing.error().startsWith(QStringLiteral("libnothing cannot be loaded: ")))
      << missing.error().toStdString();

#if ZELKORA_WITH_CANBERRA
  DynamicLibrary canberra("libcanberra", "libcanberra.so.0");
  int (*create)(void**) = nullptr;
  int (*absent)() = nullptr;
  canberra.resolve(create, "ca_context_create");
  EXPECT_TRUE(canberra.ok()) << canberra.error().toStdString();
  EXPECT_NE(create, nullptr);
  canberra.resolve(absent, "ca_no_such_function");
  EXPECT_FALSE(canberra.ok());
  EXPECT_EQ(canberra.error(), QStringLiteral("libcanberra lacks the function ca_no_such_function"));
#endif
}

TEST(CanberraSoundPlayer, WithoutItsLibraryPlaysNothingAndDoesNotCrash) {
  CanberraSoundPlayer player("libzelkora-no-such-canberra.so.0");
  EXPECT_FALSE(player.playNamed(QStringLiteral("bell"), 1.0f));
  EXPECT_FALSE(player.playFile(QStringLiteral(__FILE__), 0.5f));
  player.stop();
}

#if ZELKORA_WITH_CANBERRA
// With the library there, plays are accepted at once (the sound thread starts them, or warns when
// there is no sound device to start them on); a player let go with sounds still waiting and one
// stopped before it played anything end without hanging.
TEST(CanberraSoundPlayer, PlaysAreHandedToItsThreadAndItEndsWithSoundsWaiting) {
  {
    CanberraSoundPlayer player;
    for (int i = 0; i < 20; ++i) {
      EXPECT_TRUE(player.playNamed(QStringLiteral("bell"), 0.5f));
      if (i % 5 == 0) player.stop();
    }
    EXPECT_FALSE(player.playNamed(QString(), 1.0f));
    EXPECT_FALSE(player.playFile(QStringLiteral("/nonexistent/sound.oga"), 1.0f));
  }
  CanberraSoundPlayer quiet;
  quiet.stop();
}

namespace {
bool mapped(const char* part) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(part);
}
}  // namespace

// The library, its sound driver and decoders are loaded for a sound and unloaded once it ended
// and no other came for a while; the next sound loads them again.
TEST(CanberraSoundPlayer, TheLibraryIsLoadedOnlyWhileSoundsPlay) {
  // The library itself stays when something else here holds it open.
  const bool heldElsewhere = mapped("/libcanberra.so");
  CanberraSoundPlayer player(nullptr, 50);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(player.playNamed(QStringLiteral("bell"), 0.5f));
    // Its driver is loaded to play, also when there is no sound device to play on.
    EXPECT_TRUE(TestEnvironment::waitUntil([] { return mapped("/libcanberra-0.30/"); }));
    EXPECT_TRUE(TestEnvironment::waitUntil([&] {
      return !mapped("/libcanberra-0.30/") && (heldElsewhere || !mapped("/libcanberra.so"));
    }));
  }
}

#endif

// Each library opened on first use is opened by the file this build found for it, and holds the
// function the program resolves first.
TEST(DynamicLibrary, TheBuildsFileNamesOpenTheirLibraries) {
  const struct {
    const char* what;
    const char* soname;
    const char* function;
  } libraries[] = {
#if ZELKORA_WITH_TESSERACT
      {"Tesseract", ZELKORA_SONAME_TESSERACT, "TessBaseAPICreate"},
#endif
#if ZELKORA_WITH_ESPEAK
      {"eSpeak NG", ZELKORA_SONAME_ESPEAK, "espeak_Initialize"},
#endif
#if ZELKORA_WITH_SPEECHD
      {"libspeechd", ZELKORA_SONAME_SPEECHD, "spd_open2"},
#endif
#if ZELKORA_WITH_CANBERRA
      {"libcanberra", ZELKORA_SONAME_CANBERRA, "ca_context_create"},
#endif
      {"libpq", ZELKORA_SONAME_PQ, "PQconnectdb"},
  };
  for (const auto& library : libraries) {
    DynamicLibrary opened(library.what, library.soname);
    void (*function)() = nullptr;
    opened.resolve(function, library.function);
    EXPECT_TRUE(opened.ok()) << library.what << " (" << library.soname
                             << "): " << opened.error().toStdString();
  }
}
