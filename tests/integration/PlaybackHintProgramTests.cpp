// SPDX-License-Identifier: GPL-3.0-or-later
// Playback is a suggestion of the package, not a dependency: where a copied sound would play and
// the system lacks what plays it (here GStreamer without its plugins), the real program's Quick
// Look says which packages to install instead of playing.
#include <gtest/gtest.h>

#include <QJsonObject>

#include "Support/ProgramSession.h"

namespace {

const char* kSession = R"SH(
reader="$1"; theme="$2"
# GStreamer finds no plugins: as on a system without the suggested packages.
mkdir -p "$HOME/no-plugins"
export GST_PLUGIN_SYSTEM_PATH_1_0="$HOME/no-plugins" GST_PLUGIN_SYSTEM_PATH="$HOME/no-plugins"
export GST_REGISTRY_1_0="$HOME/gst-registry.bin" GST_REGISTRY="$HOME/gst-registry.bin"
unset GST_PLUGIN_PATH GST_PLUGIN_PATH_1_0
start_desktop
write_wav "$HOME/Evening tone.wav" 2
copy --target "text/uri-list=file://$HOME/Evening%20tone.wav"
kill "$clip"; clip=""
open_history
wait_window_settled "$(shown)"
atspi "$reader" "$(shown)" || { tail -30 "$HOME/program.log"; exit 1; }
shot "playback-hint-$theme"
)SH";

const char* kReader = R"PY(
window = sys.argv[1]

def hint():
    for app in program_apps():
        for node in walk(app):
            name = node.name or ""
            if node.getRole() == pyatspi.ROLE_LABEL and "Playback needs" in name and showing(node):
                return name
    return None

if not activate(window):
    sys.exit(1)
subprocess.run(["xdotool", "key", "--window", window, "space"], check=True)
text = wait_for(hint, 20)
print("hint: " + str(text), flush=True)
sys.exit(0 if text else 1)
)PY";

}  // namespace

TEST(PlaybackHintProgram, WithoutThePlaybackPackagesQuickLookSaysWhatToInstall) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer"), QStringLiteral("xdotool")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  // In either theme the hint is a text of the window, as a screen reader reads it.
  for (const char* theme : {"Light", "Dark"}) {
    SCOPED_TRACE(theme);
    const QString home = ProgramSession::freshHome(QStringLiteral("playback-hint"));
    ProgramSession::writeSettings(home, QJsonObject{{"selectedTheme", QLatin1String(theme)}});
    QByteArray output;
    const bool ran = ProgramSession::runProgram(home, QString::fromUtf8(kSession),
                                                {QString::fromUtf8(kReader), QString::fromLatin1(theme).toLower()},
                                                90000, &output);
    const std::string text = output.toStdString();
    ASSERT_TRUE(ran) << text;
    const QString out = QString::fromUtf8(output);
    EXPECT_TRUE(out.contains(QStringLiteral("hint: Playback needs the packages "))) << text;
    for (const char* package : {"gstreamer1.0-plugins-good", "gstreamer1.0-libav", "libqt6multimedia6"})
      EXPECT_TRUE(out.contains(QLatin1String(package))) << package << "\n" << text;
  }
}
