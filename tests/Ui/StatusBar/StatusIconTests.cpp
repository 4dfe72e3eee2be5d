// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon: which icon, the preview text, the animation frames and their timing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "Items/AppNotifications.h"
#include "Support/Fakes/MemoryPasswordPrompt.h"
#include "Support/Fakes/MemoryPasswordVerifier.h"
#include "Support/IconThemeScope.h"
#include "Support/SharedSeams.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/StatusBar/PopoverSizing.h"
#include "Ui/StatusBar/StatusIcon.h"
#include "Ui/StatusBar/StatusBarTestSupport.h"
#include "Vault/PasswordAuthenticationManager.h"

namespace {

// Asks for frames 1 ms apart so that each whole millisecond up to the end can be looked up. A time
// with no frame fails the test but still returns a default frame, so the caller's remaining checks
// run.
StatusIcon::Frame frameAt(const StatusIcon::Animation& animation, int ms) {
  for (const StatusIcon::Frame& frame : StatusIcon::frames(animation, 1))
    if (frame.atMs == ms) return frame;
  ADD_FAILURE() << "no frame at " << ms;
  return {};
}

}  // namespace

TEST(StatusIcon, IconNamesFollowTheSettingAndTheCaptureSwitch) {
  // An empty setting means the default icon, and an explicit "menubar-icon" is treated the same
  // way: both give way to the slashed star while capture is off.
  EXPECT_EQ(StatusIcon::iconName(QString(), true), QStringLiteral("menubar-icon"));
  EXPECT_EQ(StatusIcon::iconName(QString(), false), QStringLiteral("star.slash.fill"));
  EXPECT_EQ(StatusIcon::iconName(QStringLiteral("menubar-icon"), false),
            QStringLiteral("star.slash.fill"));
  // An icon the user picked is kept even with capture off; only the default one is swapped.
  EXPECT_EQ(StatusIcon::iconName(QStringLiteral("edit-paste"), false), QStringLiteral("edit-paste"));
  // A name from imported settings that reads as a path, or holds anything but an icon name's
  // characters, shows the program's own icon.
  for (const char* name : {"../../../etc/passwd", "/usr/share/icons/x.png", ".hidden", "a b",
                           "icon\nname"})
    EXPECT_EQ(StatusIcon::iconName(QLatin1String(name), true), QStringLiteral("menubar-icon"))
        << name;
  // Both bundled icons load without any icon theme.
  for (const QString& name : {StatusIcon::kDefaultIconName, StatusIcon::kCaptureOffIconName}) {
    const QIcon icon = StatusIcon::iconForName(name);
    ASSERT_FALSE(icon.isNull()) << name.toStdString();
    const QImage image = icon.pixmap(22, 22).toImage();
    EXPECT_FALSE(image.isNull()) << name.toStdString();
    // A pixmap can be non-null and still fully transparent, so the centre pixel must have some
    // paint in it.
    EXPECT_GT(qAlpha(image.pixel(11, 11)), 0) << name.toStdString();
  }
  // A symbol of the views' table names an icon too, bundled where the theme has none.
  for (const QString& name : SymbolIcon::names())
    if (SymbolIcon::hasBundledGlyph(name)) {
      // Only names with a bundled glyph are checked, because the others depend on the icon theme
      // of the machine running the test.
      EXPECT_FALSE(StatusIcon::iconForName(name).isNull()) << name.toStdString();
    }
  // A well-formed name that nothing provides gives a null icon here, not the default one.
  EXPECT_TRUE(StatusIcon::iconForName(QStringLiteral("no.such.symbol-zelkora")).isNull());
  // A symbol drawn for the panel shows on a light and on a dark panel whatever the windows'
  // colours: it has dark and light pixels (a near-white window text under a dark theme once
  // made it vanish on a light panel).
  QPalette palette = QGuiApplication::palette();
  const QPalette original = palette;
  // The near-white text colour is set for the whole application, so the original palette is put
  // back right after the glyph is drawn and before any check.
  palette.setColor(QPalette::WindowText, QColor(0xf2, 0xf2, 0xf2));
  QGuiApplication::setPalette(palette);
  const QImage glyph = StatusIcon::panelGlyph(QStringLiteral("doc.on.clipboard")).toImage();
  QGuiApplication::setPalette(original);
  int dark = 0, light = 0;
  for (int y = 0; y < glyph.height(); ++y)
    for (int x = 0; x < glyph.width(); ++x) {
      const QColor c = glyph.pixelColor(x, y);
      // Translucent pixels, such as smoothed edges, are left out because their colour would mix
      // with the panel behind them. Of the rest, a lightness from 60 to 200 counts as neither dark
      // nor light.
      if (c.alpha() < 200) continue;
      if (c.lightness() < 60) ++dark;
      if (c.lightness() > 200) ++light;
    }
  // Both counts must pass 20 pixels, so a few stray ones do not make the glyph count as visible on
  // either kind of panel.
  EXPECT_GT(dark, 20);
  EXPECT_GT(light, 20);
}

// How far two pictures of one size are apart: the largest difference of a channel, and the mean
// difference of all channels.
struct Difference {
  int worst = 0;
  double mean = 0;
};
// Reads b at the coordinates of a, so b must be at least as large as a. The size test below
// asserts equal sizes before it calls this.
Difference differenceOf(const QImage& a, const QImage& b) {
  Difference result;
  qint64 total = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      for (const int d : {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))}) {
        result.worst = std::max(result.worst, d);
        total += d;
      }
    }
  // Four channels a pixel: a 22 x 22 picture has 1936 values, so a mean below 0.5 allows a total
  // difference of less than 968. The lower bound of 1 makes an empty picture give 0 instead of
  // dividing by zero.
  result.mean = double(total) / std::max<qint64>(1, 4LL * a.width() * a.height());
  return result;
}

// The shipped icons are drawn in code: at every size they look like their SVG files as the SVG
// icon engine renders them (only edge pixels of the rounded corners differ, by a shade).
TEST(StatusIcon, BundledIconsLookLikeTheirSvgFiles) {
  // Registers the resources explicitly. When they are compiled into a static library the linker
  // can drop their initialiser, and the ":/statusbar/" paths below would then not resolve.
  Q_INIT_RESOURCE(StatusBar);
  const struct {
    QString name;
    QString svg;
  } icons[] = {{StatusIcon::kDefaultIconName, QStringLiteral(":/statusbar/menubar-icon.svg")},
               {StatusIcon::kCaptureOffIconName,
                QStringLiteral(":/statusbar/menubar-icon-off.svg")}};
  // The last size is the only one that is not square; it checks that the drawn icon fits itself
  // into such a rectangle as the SVG engine does.
  const QSize sizes[] = {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {44, 44},
                         {48, 48}, {64, 64}, {128, 128}, {30, 20}};
  for (const auto& icon : icons) {
    const QIcon drawn = StatusIcon::iconForName(icon.name);
    const QIcon svg(icon.svg);
    // Stops early if the SVG icon engine plugin is not available, since there would be no
    // reference picture to compare with.
    ASSERT_FALSE(svg.pixmap(22, 22).isNull()) << "no SVG icon engine for " << icon.svg.toStdString();
    for (const QSize size : sizes) {
      const std::string where =
          icon.name.toStdString() + " at " + std::to_string(size.width()) + "x" +
          std::to_string(size.height());
      EXPECT_EQ(drawn.actualSize(size), svg.actualSize(size)) << where;
      const QImage expected = svg.pixmap(size).toImage();
      const QImage actual = drawn.pixmap(size).toImage();
      // This has to be an assertion and not an expectation, because differenceOf() relies on the
      // sizes being equal.
      ASSERT_EQ(actual.size(), expected.size()) << where;
      const Difference difference = differenceOf(actual, expected);
      // The two limits catch different faults. A few edge pixels may be off by up to 24 of 255,
      // while a whole picture off by one shade in each channel has a worst difference of only 1
      // but a mean of 1, and fails the second check.
      EXPECT_LE(difference.worst, 24) << where;
      EXPECT_LT(difference.mean, 0.5) << where;
    }
    // A disabled icon is greyed as the style greys any icon.
    const Difference disabled = differenceOf(drawn.pixmap(QSize(22, 22), QIcon::Disabled).toImage(),
                                             svg.pixmap(QSize(22, 22), QIcon::Disabled).toImage());
    EXPECT_LE(disabled.worst, 24) << icon.name.toStdString();
    EXPECT_LT(disabled.mean, 0.5) << icon.name.toStdString();
  }
}

namespace {

// Icon themes made for a test: QIcon's search paths, theme names and the platform-theme
// variables are the test's until it ends.
struct IconThemeFolders {
  // Declared before the folder, so it is constructed before the constructor body changes QIcon's
  // global settings and destroyed after the temporary folder has been removed.
  IconThemeScope scope;
  QTemporaryDir root;
  IconThemeFolders() {
    QDir(root.path()).mkpath(QStringLiteral("icons"));
    QDir(root.path()).mkpath(QStringLiteral("pixmaps"));
    // The search paths are replaced, not extended, so themes installed on the machine cannot
    // supply an icon and change a result.
    QIcon::setThemeSearchPaths({icons()});
    QIcon::setFallbackSearchPaths({root.filePath(QStringLiteral("pixmaps"))});
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
    QIcon::setThemeName(QStringLiteral("zelkora-test"));
  }
  QString icons() const { return root.filePath(QStringLiteral("icons")); }
  // A theme with a 22 x 22 and a scalable folder of application icons.
  QString addTheme(const QString& name, const QString& inherits = QString()) const {
    // The folder's path is returned so that the caller can put pictures into its apps folders. The
    // index file is flushed and closed when it goes out of scope, so it is complete by then.
    const QString folder = icons() + u'/' + name;
    QDir().mkpath(folder + QStringLiteral("/22x22/apps"));
    QDir().mkpath(folder + QStringLiteral("/scalable/apps"));
    QFile index(folder + QStringLiteral("/index.theme"));
    EXPECT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=" + name.toUtf8() + "\n");
    // Has to come before the next section header, because Inherits belongs to the [Icon Theme]
    // group.
    if (!inherits.isEmpty()) index.write("Inherits=" + inherits.toUtf8() + "\n");
    // The loader searches just the folders named under Directories, each described by a section of
    // its own, so a new subfolder would have to be added in both places.
    index.write("Directories=22x22/apps,scalable/apps\n\n[22x22/apps]\nSize=22\nType=Fixed\n\n"
                "[scalable/apps]\nSize=22\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    return folder;
  }
  // The folder must already exist, as saving does not create it. The solid red lets the test below
  // recognise the picture by its centre pixel.
  static void addPicture(const QString& path) {
    QImage picture(22, 22, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
  }
};

}  // namespace

// The icon theme's "zelkora-tray" overrides the shipped icon wherever the theme loader finds it;
// the quick look at the theme folders that comes first answers as the loader does.
TEST(StatusIcon, TheIconThemeOverridesTheShippedIconWhereTheLoaderFindsOne) {
  struct Row {
    const char* name;
    std::function<void(const IconThemeFolders&)> setUp;
    QString themedName;  // empty: the shipped icon
  };
  // The row functions capture this by reference, which is fine because they are called only within
  // this test body.
  const QString tray = QStringLiteral("zelkora-tray");
  const Row rows[] = {
      {"no theme has it", [](const IconThemeFolders& f) { f.addTheme(QStringLiteral("zelkora-test")); },
       QString()},
      {"the theme's own icon",
       [&](const IconThemeFolders& f) {
         // The simplest override: the picture lies in the current theme itself, under the exact
         // name.
         f.addPicture(f.addTheme(QStringLiteral("zelkora-test")) + "/22x22/apps/" + tray + ".png");
       },
       tray},
      {"a name that only starts like it",
       [&](const IconThemeFolders& f) {
         // The file here is "zelkora-tray-large.png". A quick look that matched by prefix would
         // take it for an override, although the loader finds nothing.
         f.addPicture(f.addTheme(QStringLiteral("zelkora-test")) + "/22x22/apps/" + tray +
                      "-large.png");
       },
       QString()},
      {"the program's icon, which the loader falls back to at the dash",
       [](const IconThemeFolders& f) {
         // When "zelkora-tray" is missing, the loader cuts the name at the dash and tries
         // "zelkora". The icon then reports that shorter name, so the expected name differs from
         // the one asked for.
         f.addPicture(f.addTheme(QStringLiteral("zelkora-test")) + "/scalable/apps/zelkora.png");
       },
       QStringLiteral("zelkora")},
      {"an inherited theme's icon",
       [&](const IconThemeFolders& f) {
         // The current theme has no picture of its own here and names the parent in its index, so
         // the icon is reached only by following Inherits.
         f.addTheme(QStringLiteral("zelkora-test"), QStringLiteral("zelkora-parent"));
         f.addPicture(f.addTheme(QStringLiteral("zelkora-parent")) + "/22x22/apps/" + tray + ".png");
       },
       tray},
      {"hicolor's icon",
       [&](const IconThemeFolders& f) {
         f.addTheme(QStringLiteral("zelkora-test"));
         // The current theme's index does not inherit hicolor in this row; it is reached as the
         // fallback theme set in the constructor.
         f.addPicture(f.addTheme(QStringLiteral("hicolor")) + "/22x22/apps/" + tray + ".png");
       },
       tray},
      {"a folder of unthemed icons",
       [&](const IconThemeFolders& f) {
         f.addTheme(QStringLiteral("zelkora-test"));
         // This folder lies outside any theme and has no index; it is searched because the
         // constructor made it the fallback search path.
         f.addPicture(f.root.filePath(QStringLiteral("pixmaps/")) + tray + ".png");
       },
       tray},
  };
  for (const Row& row : rows) {
    // Each row gets new folders, which are deleted at the end of the pass, so a picture added by
    // one row cannot be found by the next.
    const IconThemeFolders folders;
    row.setUp(folders);
    // What the theme loader itself finds.
    const QIcon loaded = QIcon::fromTheme(tray);
    // Being non-null is not taken as enough: the loader counts as having found an icon only if
    // that icon also offers at least one size.
    const bool loaderFinds = !loaded.isNull() && !loaded.availableSizes().isEmpty();
    EXPECT_EQ(loaderFinds, !row.themedName.isEmpty()) << row.name;
    const QIcon icon = StatusIcon::iconForName(StatusIcon::kDefaultIconName);
    // The shipped icon has no theme name, so the empty string in a row stands for both "nothing
    // found" and the name expected here.
    EXPECT_EQ(icon.name(), row.themedName) << row.name;
    const QImage picture = icon.pixmap(22, 22).toImage();
    // The name alone would not prove which picture is drawn. The centre is pure red exactly when
    // the test's own picture is used.
    EXPECT_EQ(picture.pixelColor(11, 11) == QColor(Qt::red), !row.themedName.isEmpty()) << row.name;
  }
}

TEST(StatusIcon, AnimationsForClicksAndCopies) {
  using Style = StatusIcon::Style;
  // The result is an optional, and "none" leaves it empty, so callers must check it before using
  // the animation.
  EXPECT_FALSE(StatusIcon::clickAnimation(QStringLiteral("none")));
  EXPECT_FALSE(StatusIcon::copyAnimation(QStringLiteral("none")));
  const auto click = StatusIcon::clickAnimation(QStringLiteral("spin"));
  ASSERT_TRUE(click);
  EXPECT_EQ(click->durationMs, 200);
  EXPECT_DOUBLE_EQ(click->turns, 0.25);
  const auto copy = StatusIcon::copyAnimation(QStringLiteral("spin"));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->durationMs, 500);
  EXPECT_DOUBLE_EQ(copy->turns, 1.0);
  // An unknown style falls back to spin instead of switching the animation off.
  EXPECT_EQ(StatusIcon::clickAnimation(QStringLiteral("wobble"))->style, Style::spin);
  EXPECT_EQ(StatusIcon::copyAnimation(QStringLiteral("flyUp"))->durationMs, 500);
  EXPECT_EQ(StatusIcon::copyAnimation(QStringLiteral("blink"))->durationMs, 300);
  EXPECT_EQ(StatusIcon::copyAnimation(QStringLiteral("pulse"))->durationMs, 360);

  // A quarter turn half way is 45 degrees (ease in and out), and the icon ends upright.
  EXPECT_NEAR(frameAt(*click, 100).rotationDegrees, 45.0, 1e-9);
  // A frame with only its time set is the icon at rest. The last frame must equal that even after
  // a quarter turn, which would otherwise leave the icon lying on its side.
  EXPECT_EQ(frameAt(*click, 200), StatusIcon::Frame{200});
  // One turn ends where it started.
  EXPECT_NEAR(frameAt(*copy, 250).rotationDegrees, 180.0, 1e-9);

  const auto fly = *StatusIcon::copyAnimation(QStringLiteral("flyUp"));
  // The flight has two halves of 250 ms. At 125 ms the first is half done, and easing in gives 0.5
  // x 0.5 = 0.25: a quarter of the way up, which is negative, with the opacity down from 1 to
  // 0.75.
  EXPECT_NEAR(frameAt(fly, 125).offsetY, -0.25, 1e-9);  // up, easing in
  EXPECT_NEAR(frameAt(fly, 125).opacity, 0.75, 1e-9);
  EXPECT_NEAR(frameAt(fly, 250).offsetY, 1.0, 1e-9);  // out of sight, back in from below
  EXPECT_NEAR(frameAt(fly, 250).opacity, 0.0, 1e-9);
  // Half way through the second half, easing out has covered 1 - 0.5 x 0.5 = 0.75 of the way back,
  // which leaves the icon 0.25 below its place.
  EXPECT_NEAR(frameAt(fly, 375).offsetY, 0.25, 1e-9);  // easing out
  EXPECT_EQ(frameAt(fly, 500), StatusIcon::Frame{500});

  const auto blink = *StatusIcon::copyAnimation(QStringLiteral("blink"));
  // The blink fades out until the middle of its 300 ms and back in after it, so it is half faded
  // at 75 ms.
  EXPECT_NEAR(frameAt(blink, 150).opacity, 0.0, 1e-9);
  EXPECT_NEAR(frameAt(blink, 75).opacity, 0.5, 1e-9);
  EXPECT_NEAR(frameAt(blink, 300).opacity, 1.0, 1e-9);

  const auto pulse = *StatusIcon::copyAnimation(QStringLiteral("pulse"));
  // The peak lies at 0.42 x 360 = 151.2 ms, between two whole milliseconds. The frame at 151 is
  // just short of it, hence the wider tolerance of 1e-3 below.
  const StatusIcon::Frame peak = frameAt(pulse, 151);  // 0.42 of 0.36 s
  EXPECT_NEAR(peak.scale, 1.08, 1e-3);
  EXPECT_NEAR(peak.opacity, 0.94, 1e-3);
  EXPECT_EQ(frameAt(pulse, 360), StatusIcon::Frame{360});

  // Frames come every interval from 0, and the last one at the end.
  const QList<StatusIcon::Frame> frames = StatusIcon::frames(*click, 33);
  // Steps of 33 ms fit into 200 ms as 0, 33 and so on to 198, which is seven frames. The end at
  // 200 is not a multiple of 33 and is added as the eighth.
  ASSERT_EQ(frames.size(), 8);
  EXPECT_EQ(frames.at(6).atMs, 198);
  EXPECT_EQ(frames.last().atMs, 200);
}

TEST(StatusIcon, AFrameDrawsTheIconMovedAndFaded) {
  QImage base(20, 20, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised memory, so the lower half has to be cleared for the checks of
  // zero alpha to mean anything.
  base.fill(Qt::transparent);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) base.setPixel(x, y, qRgba(0, 0, 255, 255));  // top half
  // A default frame has no turn, shift or fade, so the picture must come out as it went in.
  const QImage still = StatusIcon::renderFrame(base, {});
  EXPECT_EQ(qAlpha(still.pixel(10, 2)), 255);
  EXPECT_EQ(qAlpha(still.pixel(10, 17)), 0);
  StatusIcon::Frame half;
  half.rotationDegrees = 180;  // upside down: the bottom half is painted
  half.opacity = 0.5;
  const QImage turned = StatusIcon::renderFrame(base, half);
  // A half turn about the centre sends row 2 to row 19 - 2 = 17, so the two sample rows swap their
  // roles.
  EXPECT_EQ(qAlpha(turned.pixel(10, 2)), 0);
  // Half of 255 is 127.5; the margin of 2 leaves room for rounding while blending.
  EXPECT_NEAR(qAlpha(turned.pixel(10, 17)), 128, 2);
  StatusIcon::Frame gone;
  // The offset is counted in icon heights, so -1 moves the 20-pixel picture up by all of its
  // height and leaves nothing in view. A shift of a single pixel would still leave paint in the
  // upper rows.
  gone.offsetY = -1;
  const QImage out = StatusIcon::renderFrame(base, gone);
  for (int y = 0; y < 20; ++y) EXPECT_EQ(qAlpha(out.pixel(10, y)), 0);
}

TEST(PopoverSizing, LimitsOfWidthAndHeight) {
  using PopoverSizing::Screen;
  const Screen none;
  // The limits expected for this screen fit 1440 - 40 = 1400 for the width and 875 - 24 - 20 = 831
  // for the height.
  const Screen wide{QSizeF(1440, 875), 24.0};
  // Without the second value the expected height limit is 787.5, which is 0.9 x 875.
  const Screen noButton{QSizeF(1440, 875), std::nullopt};
  const Screen narrow{QSizeF(300, 875), 24.0};
  const Screen low{QSizeF(1440, 300), 24.0};
  struct Row {
    const char* name;
    QSizeF requested;
    Screen screen;
    QSizeF expected;
  };
  // In the last two rows the screen leaves less room than the minimum size of 280 x 300, and the
  // minimum wins, so the popover may be larger than the space available.
  const Row rows[] = {
      {"narrow request", {200, 500}, wide, {280, 500}},
      {"wide request", {5000, 500}, wide, {1400, 500}},
      {"wide request without a screen", {5000, 500}, none, {960, 500}},
      {"low request", {400, 100}, wide, {400, 300}},
      {"tall request", {400, 2000}, wide, {400, 831}},
      {"tall request without the icon's window", {400, 2000}, noButton, {400, 787.5}},
      {"tall request without a screen", {400, 2000}, none, {400, 720}},
      {"a screen narrower than the minimum", {5000, 500}, narrow, {280, 500}},
      {"a screen lower than the minimum", {400, 2000}, low, {400, 300}},
  };
  for (const Row& row : rows)
    EXPECT_EQ(PopoverSizing::clamp(row.requested, row.screen), row.expected) << row.name;
  EXPECT_DOUBLE_EQ(PopoverSizing::maxHeight(wide), 831);
  EXPECT_DOUBLE_EQ(PopoverSizing::maxHeight(none), 720);
}

TEST(PopoverSizing, FirstSizeFromTheStoredValues) {
  const PopoverSizing::Screen tall{QSizeF(1440, 900), std::nullopt};
  // A stored 0 counts as not set. The width becomes 350 and the height three quarters of the
  // screen, 0.75 x 900 = 675. Both flags ask for the values to be written back.
  const PopoverSizing::Initial first = PopoverSizing::initial(0, 0, tall);
  EXPECT_EQ(first.size, QSizeF(350, 675));
  EXPECT_TRUE(first.writeWidth);
  EXPECT_TRUE(first.writeHeight);
  // Three quarters of 300 would be 225, so the height is raised to the minimum of 300.
  EXPECT_EQ(PopoverSizing::initial(0, 0, {QSizeF(1440, 300), std::nullopt}).size,
            QSizeF(350, 300));
  EXPECT_EQ(PopoverSizing::initial(0, 0, {}).size, QSizeF(350, 400));
  // A negative height counts as not set, just like 0, and is replaced and marked for writing. The
  // width of 5000 is kept although it is wider than the screen, because the first size is not
  // clamped.
  const PopoverSizing::Initial stored = PopoverSizing::initial(5000, -3, tall);
  EXPECT_EQ(stored.size, QSizeF(5000, 675));  // stored values are used as they are
  EXPECT_FALSE(stored.writeWidth);
  EXPECT_TRUE(stored.writeHeight);
}

// ---- the controller ----------------------------------------------------------------------------

TEST_F(StatusBarTest, PreviewTextOfTheNewestItem) {
  // The manager is made first, so that makeController() picks it up and the items set below reach
  // this controller.
  ClipboardManager& history = makeManager();
  StatusBarController& status = makeController();
  UserDefaults& settings = UserDefaults::standard();
  EXPECT_EQ(status.title(), QString());  // preview off
  settings.set("showLastCopiedInMenuBar", true);
  struct Row {
    const char* name;
    ClipboardItemPtr item;
    qint64 limit;
    QString title;
  };
  // The limit counts characters as a reader sees them. The thumb with its skin tone is two code
  // points but only the third character, and an "e" with 100 combining marks is one, so a limit of
  // 2 still lets the "f" through. Each title starts with one space. A concealed item shows six
  // dots whatever its length, so even the length of its text stays hidden.
  const Row rows[] = {
      {"white space folded and trimmed", text(QStringLiteral("  hello\nworld\t ")), 30,
       QStringLiteral(" hello world")},
      {"a limit of 0 reads as 30", text(QString(40, QLatin1Char('x'))), 0,
       QLatin1Char(' ') + QString(30, QLatin1Char('x'))},
      {"cut without an ellipsis", text(QStringLiteral("abcdefgh")), 5, QStringLiteral(" abcde")},
      {"an emoji stays whole", text(QStringLiteral("ab👍🏽cd")), 3, QStringLiteral(" ab👍🏽")},
      // A long text: only its start is looked at, with the same result.
      {"a long text after many line breaks",
       text(QString(5000, QLatin1Char('\n')) + QStringLiteral("start\tof\ra long text ") +
            QString(3 * 1024 * 1024, QLatin1Char('y'))),
       20, QStringLiteral(" start of a long text")},
      {"a short text with a long tail of spaces",
       text(QStringLiteral("short") + QString(2 * 1024 * 1024, QLatin1Char(' '))), 30,
       QStringLiteral(" short")},
      {"combining marks beyond twice the limit",
       text(QStringLiteral("e") + QString(100, QChar(0x0301)) + QStringLiteral("fg")), 2,
       QStringLiteral(" e") + QString(100, QChar(0x0301)) + QStringLiteral("f")},
      {"concealed", concealedText(QStringLiteral("hunter2")), 30, QStringLiteral(" ••••••")},
      {"three files",
       files({QUrl::fromLocalFile("/tmp/a"), QUrl::fromLocalFile("/tmp/b"),
              QUrl::fromLocalFile("/tmp/c")}),
       30, QStringLiteral(" 3 files")},
      {"one file", file(QUrl::fromLocalFile("/tmp/report.pdf")), 30, QStringLiteral(" report.pdf")},
      {"an image", image(), 30, QStringLiteral(" Screenshot")},
  };
  for (const Row& row : rows) {
    // The limit is set before the items, so the update they cause already uses it.
    settings.set("menuBarPreviewMaxChars", row.limit);
    history.setClipboardItems({row.item});
    TestEnvironment::processEvents();
    EXPECT_EQ(status.title(), row.title) << row.name;
    // The tooltip carries the same text as the title without its leading space.
    EXPECT_EQ(status.trayIcon().toolTip(), row.title.mid(1)) << row.name;
  }
  // A pinned item leads the list but was copied long ago: the preview is the last copy.
  settings.set("menuBarPreviewMaxChars", 30);
  // The expected item is in the middle of the list, so neither the position nor the pin can be
  // what decides.
  history.setClipboardItems({text(QStringLiteral("pinned long ago"), 3600, true),
                             text(QStringLiteral("just copied"), 1),
                             text(QStringLiteral("before that"), 60)});
  TestEnvironment::processEvents();
  EXPECT_EQ(status.title(), QStringLiteral(" just copied"));
  // Dates of either kind (stored items' in UTC, this session's copies in local time) and items
  // without a date: the latest instant wins.
  const auto dated = [](const QString& content, const QDateTime& date) {
    ClipboardItemPtr item = text(content);
    item->setDate(date);
    return item;
  };
  // Read once, so the offsets in the rows below are exact in relation to each other.
  const QDateTime now = Clock::shared().now();
  // Times have to be compared as instants and not as displayed. At two hours ahead of UTC, an item
  // from one second ago stored in UTC shows a clock time two hours earlier than a local one from
  // five seconds ago, yet it is the newer. An undated item must lose to a dated one even when it
  // leads the list.
  const struct {
    const char* name;
    ClipboardItemList items;
    QString title;
  } newest[] = {
      {"a stored item newer than a local one",
       {dated(QStringLiteral("no date"), QDateTime()),
        dated(QStringLiteral("local, older"), now.addSecs(-5)),
        dated(QStringLiteral("stored, newer"), now.addSecs(-1).toUTC())},
       QStringLiteral(" stored, newer")},
      {"a local item newer than a stored one",
       {dated(QStringLiteral("stored, older"), now.addSecs(-5).toUTC()),
        dated(QStringLiteral("no date"), QDateTime()),
        dated(QStringLiteral("local, newer"), now.addSecs(-1))},
       QStringLiteral(" local, newer")},
      {"no item with a date: the first",
       {dated(QStringLiteral("first"), QDateTime()), dated(QStringLiteral("second"), QDateTime())},
       QStringLiteral(" first")},
  };
  for (const auto& row : newest) {
    history.setClipboardItems(row.items);
    TestEnvironment::processEvents();
    EXPECT_EQ(status.title(), row.title) << row.name;
  }
  // Markup in a copied text is shown as text.
  history.setClipboardItems({text(QStringLiteral("<b>bold</b>"))});
  TestEnvironment::processEvents();
  // Tooltips can be read as rich text, so the angle brackets have to arrive escaped.
  EXPECT_TRUE(status.trayIcon().toolTip().contains(QStringLiteral("&lt;b&gt;")));
  history.setClipboardItems({});
  TestEnvironment::processEvents();
  EXPECT_EQ(status.title(), QString());
  // With nothing to preview, the title is empty and the tooltip falls back to the program's name.
  EXPECT_EQ(status.trayIcon().toolTip(), QStringLiteral("Zelkora"));
}

// With the password to open on, the tooltip shows no item until the history is unlocked, and
// none again once it is locked.
TEST_F(StatusBarTest, ALockedHistoryShowsNothingInTheTooltip) {
  ClipboardManager& history = makeManager();
  StatusBarController& status = makeController();
  UserDefaults& settings = UserDefaults::standard();
  settings.set("showLastCopiedInMenuBar", true);
  settings.set("requireAuthOnOpen", true);
  MemoryPasswordPrompt prompt;
  PasswordAuthenticationManager authentication(std::make_shared<MemoryPasswordVerifier>("pw"),
                                               prompt, settings);
  // Declared after the authentication object, so it is destroyed first and the shared instance no
  // longer points at that object when it goes.
  ScopedRestore authScope = installShared(
      &AuthenticationManager::setShared, static_cast<AuthenticationManager*>(&authentication));
  history.setClipboardItems({ClipboardItem::initWithText({}, "private words")});
  TestEnvironment::processEvents();
  // The preview setting is on and there is an item, so only the lock can be holding the text back.
  EXPECT_EQ(status.trayIcon().toolTip(), QStringLiteral("Zelkora"));

  authentication.unlockHistory(AuthenticationManager::kOpenReason, [](bool) {});
  prompt.type(QStringLiteral("pw"));
  // Checking the password may take a while, so the test waits for the unlocked state itself, for
  // at most five seconds, instead of relying on a single pass of the event loop.
  ASSERT_TRUE(QTest::qWaitFor([&] { return authentication.isHistoryUnlocked(); }, 5000));
  TestEnvironment::processEvents();
  EXPECT_EQ(status.trayIcon().toolTip(), QStringLiteral("private words"));

  authentication.lockHistory();
  TestEnvironment::processEvents();
  EXPECT_EQ(status.trayIcon().toolTip(), QStringLiteral("Zelkora"));
  // The history was locked just above. Turning the requirement off is enough to bring the text
  // back, with no new unlock.
  settings.set("requireAuthOnOpen", false);
  TestEnvironment::processEvents();
  EXPECT_EQ(status.trayIcon().toolTip(), QStringLiteral("private words"));
}

TEST_F(StatusBarTest, TheIconFollowsTheCaptureSwitchAndIsAppliedOnce) {
  ClipboardManager& history = makeManager();
  StatusBarController& status = makeController();
  EXPECT_EQ(status.lastAppliedIconName(), QStringLiteral("menubar-icon|false"));
  // The cache key identifies an icon's data: an icon built anew gets another key even if it looks
  // the same. That is how the test notices a needless update.
  const qint64 key = status.trayIcon().icon().cacheKey();
  status.updateStatusBarIcon();
  status.updateStatusBarIcon();
  EXPECT_EQ(status.trayIcon().icon().cacheKey(), key);  // unchanged: not applied again

  history.setIsEnabled(false);
  TestEnvironment::processEvents();
  EXPECT_EQ(status.lastAppliedIconName(), QStringLiteral("star.slash.fill|false"));
  EXPECT_NE(status.trayIcon().icon().cacheKey(), key);

  UserDefaults::standard().set("customStatusBarIcon", "edit-paste");
  NotificationCenter::defaultCenter().post(AppNotifications::statusBarIconChanged());
  TestEnvironment::processEvents();
  // Capture is still off at this point, so this also shows that a chosen icon is not replaced by
  // the slashed star.
  EXPECT_EQ(status.lastAppliedIconName(), QStringLiteral("edit-paste|false"));
  EXPECT_FALSE(status.trayIcon().icon().isNull());  // no such theme icon: the bundled one
}

TEST_F(StatusBarTest, AnimationFramesRunOnTheClockAndEndOnTheIcon) {
  StatusBarController& status = makeController();
  // The key of the icon at rest. Finding it again after an animation proves that this very icon
  // was put back and not a redrawn lookalike.
  const qint64 rest = status.trayIcon().icon().cacheKey();
  status.playCopyAnimation();  // spin: a quarter turn in 0.2 s
  EXPECT_TRUE(status.isAnimating());
  clock.advance(100);
  EXPECT_EQ(status.framesShown(), 4);  // 0, 33, 66 and 99 ms
  EXPECT_NE(status.trayIcon().icon().cacheKey(), rest);
  clock.advance(100);
  // The second 100 ms add the frames at 132, 165 and 198 ms and the closing one at 200 ms.
  EXPECT_EQ(status.framesShown(), 8);
  EXPECT_FALSE(status.isAnimating());
  EXPECT_EQ(status.trayIcon().icon().cacheKey(), rest);

  // A second animation replaces the first one's remaining frames.
  status.playCopyNotificationAnimation(QStringLiteral("spin"));
  clock.advance(100);
  // Starts 100 ms into a spin of 500 ms, so the spin still has most of its frames to come.
  status.playCopyNotificationAnimation(QStringLiteral("blink"));
  clock.advance(1000);
  // The count starts again with each animation. Any leftover frame of the spin would push it above
  // 11.
  EXPECT_EQ(status.framesShown(), 11);  // the blink's 0..297 every 33 ms and its end
  EXPECT_EQ(status.trayIcon().icon().cacheKey(), rest);

  UserDefaults::standard().set("copyAnimationStyle", "none");
  // The style is read when the animation is asked for, so the changed setting applies to the
  // existing controller.
  status.playCopyAnimation();
  EXPECT_FALSE(status.isAnimating());
}

TEST_F(StatusBarTest, EveryCopyShowsTheSameFramesAgain) {
  // The tray keeps scaled copies of each pixmap it was shown: a copy's animation drawn anew each
  // time would leave more of them with every copy.
  StatusBarController& status = makeController();
  // Records which icon is shown at the start of each 33 ms step. The 19 steps cover 627 ms, longer
  // than the 500 ms spin, so each run ends at rest and the next starts from the same state.
  const auto framesOfOneCopy = [&] {
    QList<qint64> keys;
    status.playCopyNotificationAnimation(QStringLiteral("spin"));
    for (int ms = 0; ms < 600; ms += 33) {
      keys.append(status.trayIcon().icon().cacheKey());
      clock.advance(33);
    }
    return keys;
  };
  const QList<qint64> first = framesOfOneCopy();
  // Enough runs in between to show that the frames are kept for good and not just from one copy to
  // the next.
  for (int copy = 0; copy < 20; ++copy) framesOfOneCopy();
  EXPECT_EQ(framesOfOneCopy(), first);
  // Guards against an empty success: the keys would also match if the icon never changed during
  // the animation.
  EXPECT_GT(QSet<qint64>(first.begin(), first.end()).size(), 10);
}

TEST_F(StatusBarTest, ACopyNotificationUpdatesThePreviewEvenWithoutAnimation) {
  ClipboardManager& history = makeManager();
  UserDefaults::standard().set("showLastCopiedInMenuBar", true);
  UserDefaults::standard().set("copyAnimationStyle", "none");
  StatusBarController& status = makeController();
  const ClipboardItemPtr copied = text(QStringLiteral("copied back"));
  Q_UNUSED(history);
  // The history itself is never given this item, so the title can only have come from the one
  // carried in the notification.
  NotificationCenter::defaultCenter().post(AppNotifications::triggerStatusBarIconAnimation(),
                                           nullptr,
                                           {{QStringLiteral("copiedItem"), QVariant::fromValue(copied)}});
  // No events are processed in between, so the title must already be updated when post() returns.
  EXPECT_EQ(status.title(), QStringLiteral(" copied back"));
  EXPECT_FALSE(status.isAnimating());
}

TEST_F(StatusBarTest, TheFlyUpKeepsTheTitleUntilTheIconComesBack) {
  ClipboardManager& history = makeManager();
  UserDefaults::standard().set("showLastCopiedInMenuBar", true);
  UserDefaults::standard().set("copyAnimationStyle", "flyUp");
  history.setClipboardItems({text(QStringLiteral("old"))});
  StatusBarController& status = makeController();
  EXPECT_EQ(status.title(), QStringLiteral(" old"));
  status.playCopyAnimation();
  // The new item arrives while the icon is still flying up, which is the moment the title must
  // hold back.
  history.setClipboardItems({text(QStringLiteral("new")), text(QStringLiteral("old"))});
  TestEnvironment::processEvents();
  EXPECT_EQ(status.title(), QStringLiteral(" old"));
  // One millisecond before the middle of the 500 ms flight. At 250 ms the icon is fully faded, and
  // the title changes there together with it.
  clock.advance(249);
  EXPECT_EQ(status.title(), QStringLiteral(" old"));
  clock.advance(1);
  EXPECT_EQ(status.title(), QStringLiteral(" new"));
  clock.advance(250);
  EXPECT_FALSE(status.isAnimating());
}

TEST_F(StatusBarTest, TheHistoryWindowsVisibilityAsPosted) {
  StatusBarController& status = makeController();
  NotificationCenter& center = NotificationCenter::defaultCenter();
  const QString name = AppNotifications::clipboardHistoryWindowVisibilityChanged();
  // Both values travel in the notification's data; the controller takes them from there and needs
  // no real window.
  center.post(name, nullptr, {{"visible", true}, {"openedViaHotEdge", true}});
  EXPECT_TRUE(status.isWindowVisible());
  EXPECT_TRUE(status.windowOpenedViaHotEdge());
  // Converting the text "yes" to a Boolean would give true, so the type of the value has to be
  // checked as well. The hot edge entry is missing and reads as false.
  center.post(name, nullptr, {{"visible", "yes"}});  // not a Boolean: false
  EXPECT_FALSE(status.isWindowVisible());
  EXPECT_FALSE(status.windowOpenedViaHotEdge());
  // A missing entry also resets the hot edge flag; it is not carried over from an earlier
  // notification.
  center.post(name, nullptr, {{"visible", true}});
  EXPECT_TRUE(status.isWindowVisible());
  EXPECT_FALSE(status.windowOpenedViaHotEdge());
}

TEST_F(StatusBarTest, ALeftClickAsksForTheHistoryWindowAndPopoverSizesAreStored) {
  StatusBarController& status = makeController();
  // Declared before the context object, so the counter still exists while that object is being
  // destroyed.
  int toggles = 0;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(
      QStringLiteral("ToggleClipboardHistoryWindow"), &context,
      [&toggles](const Notification&) { ++toggles; });
  // A request for the context menu must neither toggle the window nor start the click animation.
  status.handleActivation(QSystemTrayIcon::Context);
  EXPECT_EQ(toggles, 0);
  EXPECT_FALSE(status.isAnimating());
  // Trigger is the plain click on the tray icon. It posts the toggle and plays the animation.
  status.handleActivation(QSystemTrayIcon::Trigger);
  EXPECT_EQ(toggles, 1);
  EXPECT_TRUE(status.isAnimating());
  NotificationCenter::defaultCenter().post(AppNotifications::showStatusBarPopover());
  TestEnvironment::processEvents();
  // The request to show the popover is answered with the same toggle notification as a click, so
  // one observer counts both.
  EXPECT_EQ(toggles, 2);
  // Asked to show a history that is already on screen, it leaves it there.
  NotificationCenter::defaultCenter().post(AppNotifications::clipboardHistoryWindowVisibilityChanged(),
                                           nullptr, {{"visible", true}});
  // The request is sent as a toggle, which would hide a window already shown. The controller
  // therefore has to know the visibility posted above and send nothing.
  NotificationCenter::defaultCenter().post(AppNotifications::showStatusBarPopover());
  TestEnvironment::processEvents();
  EXPECT_EQ(toggles, 2);

  // The first sizes were written at creation.
  UserDefaults& settings = UserDefaults::standard();
  EXPECT_DOUBLE_EQ(settings.doubleForKey("statusBarMenuWidth"), 350);
  // The first height depends on the screen of the machine running the test, so only the minimum of
  // 300 can be relied on, while the width is a fixed 350.
  EXPECT_GE(settings.doubleForKey("popoverHeight"), 300);
  // The two requests above went to the history window, so the popover itself was never opened.
  EXPECT_FALSE(status.isPopoverShown());
}
