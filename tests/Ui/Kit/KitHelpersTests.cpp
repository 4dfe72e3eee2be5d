// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDataStream>
#include <functional>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "Categories/Category.h"
#include "Support/IconThemeScope.h"
#include "Ui/Kit/WorkAreaFit.h"
#include "Ui/Kit/AppIcon.h"
#include "Ui/Kit/ColorMath.h"
#include "Ui/Kit/IconThemeProbe.h"
#include "Ui/Kit/KeptRenderings.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Kit/ScreenProvider.h"
#include "Ui/Kit/ScreensLeft.h"
#include "Ui/Kit/SymbolIcon.h"

namespace {

class FixedScreens : public ScreenProvider {
 public:
  QList<Screen> list;
  QList<Screen> screens() const override { return list; }
};

// An icon theme of the test's own (with hicolor beside it): QIcon's search paths, theme names
// and the platform-theme variables are the test's until it ends.
struct TestIconTheme {
  IconThemeScope scope;
  QTemporaryDir root;
  TestIconTheme() {
    QIcon::setThemeSearchPaths({root.path()});
    QIcon::setFallbackSearchPaths({});
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
    QIcon::setThemeName(QStringLiteral("zelkora-test"));
    for (const char* name : {"zelkora-test", "hicolor"}) {
      const QString folder = root.filePath(QLatin1String(name));
      QDir().mkpath(folder + QStringLiteral("/16x16/actions"));
      QFile index(folder + QStringLiteral("/index.theme"));
      EXPECT_TRUE(index.open(QIODevice::WriteOnly));
      index.write("[Icon Theme]\nName=" + QByteArray(name) +
                  "\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n");
    }
    SymbolIcon::clearCache();
  }
  ~TestIconTheme() { SymbolIcon::clearCache(); }
  // A 16 x 16 picture filled edge to edge, so that it tells apart from the shipped glyph.
  void add(const char* theme, const QString& file) const {
    QImage square(16, 16, QImage::Format_ARGB32);
    square.fill(Qt::red);
    const QString path =
        root.filePath(QLatin1String(theme) + QStringLiteral("/16x16/actions/") + file);
    EXPECT_TRUE(square.save(path, "PNG")) << path.toStdString();
  }
};

}  // namespace

// A theme's icon of the symbol's very name stands in for its shipped glyph (its symbolic variant
// first); a shorter name the loader falls back to at a dash ("edit" for "edit-find") is a more
// general picture, and the shipped glyph is drawn instead. The check that spares the loader
// where the theme has none answers as the loader does.
TEST(SymbolIcon, TheIconThemeOverridesTheShippedGlyphWithAnIconOfItsName) {
  struct Row {
    const char* name;
    const char* theme;
    const char* file;  // null: none
    bool loaderFinds;
    bool drawnFromTheme;
  };
  const Row rows[] = {
      {"no theme has it", "zelkora-test", nullptr, false, false},
      {"the symbolic icon", "zelkora-test", "edit-find-symbolic.png", true, true},
      {"the plain icon", "zelkora-test", "edit-find.png", true, true},
      {"the name the loader falls back to at a dash", "zelkora-test", "edit.png", true, false},
      {"a name that only starts like it", "zelkora-test", "edit-find-large.png", false, false},
      {"hicolor's icon", "hicolor", "edit-find.png", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TestIconTheme theme;
    if (row.file) theme.add(row.theme, QLatin1String(row.file));
    EXPECT_EQ(!QIcon::fromTheme(QStringLiteral("edit-find-symbolic")).isNull() ||
                  !QIcon::fromTheme(QStringLiteral("edit-find")).isNull(),
              row.loaderFinds)
        << "the loader";
    EXPECT_EQ(IconThemeProbe::mayHave(QStringLiteral("edit-find-symbolic")), row.loaderFinds);
    EXPECT_EQ(IconThemeProbe::mayHave(QStringLiteral("edit-find-symbolic"),
                                      IconThemeProbe::Fallbacks::none) ||
                  IconThemeProbe::mayHave(QStringLiteral("edit-find"),
                                          IconThemeProbe::Fallbacks::none),
              row.drawnFromTheme);
    // The shipped magnifying glass leaves its corner clear; the test's square fills it.
    const QImage image =
        SymbolIcon::pixmap(QStringLiteral("magnifyingglass"), 16, Qt::black).toImage();
    EXPECT_EQ(qAlpha(image.pixel(0, 0)) > 200, row.drawnFromTheme);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) inked += qAlpha(image.pixel(x, y)) > 200;
    EXPECT_GT(inked, row.drawnFromTheme ? 250 : 10) << "something is drawn";
  }
}

// A glyph that cuts a shape out of its fill keeps the hole when drawn in one colour: the
// placeholder tile of an application without an icon shows its question mark, the tag its hole.
TEST(SymbolIcon, CutOutsStayHolesInTheOneColour) {
  struct Case {
    const char* name;
    QPointF filled;  // a point of the fill, in the glyph's 16-unit box
    QPointF hole;    // a point of the cut-out
  };
  const Case cases[] = {{"questionmark.app.fill", {3, 3}, {8, 11.6}},
                        {"tag.fill", {8, 8}, {4.5, 4.5}}};
  for (const Case& c : cases) {
    const QImage image = SymbolIcon::pixmap(QString::fromLatin1(c.name), 64, Qt::white).toImage();
    ASSERT_FALSE(image.isNull()) << c.name;
    const auto at = [&image](QPointF p) { return image.pixelColor(int(p.x() * 4), int(p.y() * 4)); };
    EXPECT_GT(at(c.filled).alpha(), 240) << c.name;
    EXPECT_EQ(at(c.filled).rgb(), QColor(Qt::white).rgb()) << c.name;
    EXPECT_LT(at(c.hole).alpha(), 16) << c.name;
  }
  // A glyph without cut-outs is untouched: the question mark alone is drawn where its stroke is.
  const QImage mark = SymbolIcon::pixmap(QStringLiteral("questionmark"), 64, Qt::white).toImage();
  EXPECT_GT(mark.pixelColor(32, 54).alpha(), 240);
}

// Every category the program brings draws its symbol (the Colors category's "paintpalette").
TEST(SymbolIcon, EveryBuiltInCategoryDrawsItsSymbol) {
  QList<Category> categories = {Category::allCategoriesCategory(), Category::uncategorizedCategory()};
  for (SmartCategoryID id : Category::allSmartCategoryIDs())
    categories << Category::builtInSmartCategory(id);
  for (const Category& category : categories)
    EXPECT_FALSE(SymbolIcon::pixmap(category.icon, 16, Qt::black).isNull())
        << category.name.toStdString() << ": " << category.icon.toStdString();
}

TEST(SymbolIcon, EveryNameResolvesToAThemeNameAndABundledGlyph) {
  for (const QString& name : SymbolIcon::names()) {
    EXPECT_FALSE(SymbolIcon::themeName(name).isEmpty()) << name.toStdString();
    EXPECT_TRUE(SymbolIcon::hasBundledGlyph(name)) << name.toStdString();
    const QImage image = SymbolIcon::pixmap(name, 16, QColor(200, 30, 40)).toImage();
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    // Drawn, and in the one colour asked for.
    bool drawn = false;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel.alpha() < 200) continue;
        drawn = true;
        EXPECT_NEAR(pixel.red(), 200, 3) << name.toStdString();
        EXPECT_NEAR(pixel.green(), 30, 3) << name.toStdString();
        EXPECT_NEAR(pixel.blue(), 40, 3) << name.toStdString();
        x = image.width();
        y = image.height();
      }
    EXPECT_TRUE(drawn) << name.toStdString();
  }
  // Every symbol the kit's views ask for is in the table.
  for (const char* used : {"waveform", "speaker.wave.2", "pause.fill", "play.fill", "stop.fill",
                           "checkmark.icloud", "exclamationmark.icloud", "gear.circle",
                           "arrow.down.to.line.compact", "arrow.up.to.line.compact",
                           "arrow.triangle.2.circlepath.icloud", "exclamationmark.triangle",
                           "questionmark.folder"})
    EXPECT_TRUE(SymbolIcon::names().contains(QString::fromLatin1(used))) << used;
  EXPECT_TRUE(SymbolIcon::pixmap("no.such.symbol", 16, Qt::black).isNull());
  EXPECT_EQ(SymbolIcon::pixmap("play.fill", 16, Qt::black, 2.0).width(), 32);
}

namespace {

// The renderings of the bundled glyphs go to a file of the test's own; the one before comes back.
struct RenderingsFileScope {
  QTemporaryDir folder;
  QString before = KeptRenderings::file();
  QString path = folder.filePath(QStringLiteral("renderings.cache"));
  RenderingsFileScope() { use(path); }
  ~RenderingsFileScope() { use(before); }
  // As at the next start: nothing drawn yet, the file read anew.
  static void use(const QString& file) {
    KeptRenderings::setFile(file);
    SymbolIcon::clearCache();
  }
};

struct KeptRendering {
  QString key;
  QByteArray digest;
  qint32 format = 0, width = 0, height = 0;
  QByteArray coverage;
};

// The file's entries, changed by `edit` and written back as the program writes them.
void rewriteRenderings(const QString& path,
                       const std::function<void(QList<KeptRendering>&)>& edit) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QDataStream in(&file);
  in.setVersion(QDataStream::Qt_6_0);
  quint32 magic = 0, format = 0, count = 0;
  in >> magic >> format >> count;
  QList<KeptRendering> entries;
  for (quint32 i = 0; i < count; ++i) {
    KeptRendering entry;
    in >> entry.key >> entry.digest >> entry.format >> entry.width >> entry.height >>
        entry.coverage;
    entries.append(entry);
  }
  ASSERT_EQ(in.status(), QDataStream::Ok);
  file.close();
  edit(entries);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QDataStream out(&file);
  out.setVersion(QDataStream::Qt_6_0);
  out << magic << format << quint32(entries.size());
  for (const KeptRendering& entry : entries)
    out << entry.key << entry.digest << entry.format << entry.width << entry.height
        << entry.coverage;
}

}  // namespace

// The glyphs and the program's icon drawn are kept in a file and drawn from it at the next
// start, pixel for pixel as from their SVG (cut-outs, colours and pixel ratios included). A kept rendering of another SVG
// of the name, a damaged file or one of another format are passed over: the glyph is drawn from
// its SVG, and the file is written anew.
TEST(KeptRenderings, SymbolsAndTheIconDrawnOnceAreKeptBetweenStartsAsDrawn) {
  struct Draw {
    const char* name;
    int size;
    QColor colour;
    qreal dpr;
  };
  const Draw draws[] = {{"magnifyingglass", 16, QColor(200, 30, 40), 1.0},
                        {"tag.fill", 14, Qt::white, 1.0},
                        {"play.fill", 16, QColor(10, 120, 250, 180), 2.0}};
  const auto drawAll = [&] {
    QList<QImage> images;
    for (const Draw& d : draws)
      images.append(SymbolIcon::pixmap(QString::fromLatin1(d.name), d.size, d.colour, d.dpr)
                        .toImage());
    // The program's own icon, in colour, at the sizes the window system asks for.
    for (const int size : {16, 32, 64, 128})
      images.append(AppIcon::icon().pixmap(size, size).toImage());
    return images;
  };
  RenderingsFileScope scope;
  RenderingsFileScope::use(QString());  // nothing kept: straight from the SVGs
  const QList<QImage> fromSvg = drawAll();
  RenderingsFileScope::use(scope.path);
  EXPECT_EQ(drawAll(), fromSvg) << "the first start";
  ASSERT_TRUE(KeptRenderings::save());
  ASSERT_TRUE(QFile::exists(scope.path));
  EXPECT_EQ(QFile::permissions(scope.path),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                QFileDevice::WriteUser);
  RenderingsFileScope::use(scope.path);
  EXPECT_EQ(drawAll(), fromSvg) << "drawn from the file";

  // What the file holds is what is drawn: a coverage made full shows as a filled square.
  const auto fill = [](QList<KeptRendering>& entries) {
    for (KeptRendering& entry : entries) entry.coverage.fill(char(255));
  };
  rewriteRenderings(scope.path, fill);
  RenderingsFileScope::use(scope.path);
  const QImage square = SymbolIcon::pixmap(QStringLiteral("magnifyingglass"), 16,
                                           QColor(200, 30, 40)).toImage();
  EXPECT_EQ(square.pixelColor(0, 0), QColor(200, 30, 40));

  struct Damage {
    const char* what;
    std::function<void(const QString&)> apply;
  };
  const Damage damages[] = {
      {"drawn from another SVG",
       [&](const QString& path) {
         rewriteRenderings(path, [&](QList<KeptRendering>& entries) {
           fill(entries);
           for (KeptRendering& entry : entries) entry.digest[0] = char(entry.digest[0] ^ 1);
         });
       }},
      {"cut short",
       [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.resize(file.size() / 2));
       }},
      {"a coverage of the wrong length",
       [](const QString& path) {
         rewriteRenderings(path, [](QList<KeptRendering>& entries) {
           for (KeptRendering& entry : entries) entry.coverage.chop(1);
         });
       }},
      {"another format",
       [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
         QDataStream stream(&file);
         stream.device()->seek(4);
         stream << quint32(99);
       }},
      {"not a file of renderings", [](const QString& path) {
         QFile file(path);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
         file.write("<svg/>");
       }}};
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    // A good file first, then the damage.
    QFile::remove(scope.path);
    RenderingsFileScope::use(scope.path);
    drawAll();
    ASSERT_TRUE(KeptRenderings::save());
    damage.apply(scope.path);
    RenderingsFileScope::use(scope.path);
    EXPECT_EQ(drawAll(), fromSvg);
    ASSERT_TRUE(KeptRenderings::save());
    RenderingsFileScope::use(scope.path);
    EXPECT_EQ(drawAll(), fromSvg) << "the file written anew";
  }
}

// What is drawn is written to the file a moment later without being asked, off the main thread
// (the write waits for the disk), and read at the next start; a save asked for meanwhile, or a
// change of file, comes after that write.
TEST(KeptRenderings, WhatIsDrawnIsWrittenAMomentLaterByItself) {
  RenderingsFileScope scope;
  const QColor colour(200, 30, 40);
  SymbolIcon::pixmap(QStringLiteral("magnifyingglass"), 16, colour);
  ASSERT_FALSE(QFile::exists(scope.path));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(scope.path); }, 10000));
  // Asked right after, a save finds nothing left to write.
  EXPECT_TRUE(KeptRenderings::save());
  rewriteRenderings(scope.path, [](QList<KeptRendering>& entries) {
    ASSERT_FALSE(entries.isEmpty());
    for (KeptRendering& entry : entries) entry.coverage.fill(char(255));
  });
  RenderingsFileScope::use(scope.path);
  // Drawn from the file: its full coverage shows as a filled square.
  EXPECT_EQ(SymbolIcon::pixmap(QStringLiteral("magnifyingglass"), 16, colour)
                .toImage()
                .pixelColor(0, 0),
            colour);
}

// The windows' icon is looked up when a window first asks for it; what it then gives is the
// program's icon in every size asked for.
TEST(AppIcon, WindowIconResolvesToTheProgramsIcon) {
  const QIcon before = QApplication::windowIcon();
  AppIcon::install();
  const QIcon installed = QApplication::windowIcon();
  const QIcon direct = AppIcon::icon();
  EXPECT_FALSE(installed.isNull());
  EXPECT_EQ(installed.availableSizes(), direct.availableSizes());
  for (const int size : {16, 32, 64}) {
    SCOPED_TRACE(size);
    const QImage drawn = installed.pixmap(size, size).toImage();
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.size(), QSize(size, size));
    EXPECT_EQ(drawn, direct.pixmap(size, size).toImage());
  }
  QApplication::setWindowIcon(before);
}

TEST(ColorMath, LuminanceContrastAndHex) {
  EXPECT_DOUBLE_EQ(ColorMath::relativeLuminance(Qt::white), 1.0);
  EXPECT_DOUBLE_EQ(ColorMath::relativeLuminance(Qt::black), 0.0);
  EXPECT_NEAR(ColorMath::contrastRatio(Qt::white, Qt::black), 21.0, 1e-9);
  EXPECT_NEAR(ColorMath::contrastRatio(QColor("#777777"), Qt::white), 4.48, 0.01);
  const QColor mixed = ColorMath::composite(QColor::fromRgbF(1, 0, 0, 0.5), Qt::blue);
  EXPECT_NEAR(mixed.redF(), 0.5, 0.003);
  EXPECT_NEAR(mixed.blueF(), 0.5, 0.003);
  EXPECT_EQ(mixed.alpha(), 255);
  EXPECT_NEAR(ColorMath::withOpacity(QColor::fromRgbF(1, 1, 1, 0.5), 0.5).alphaF(), 0.25, 1e-3);
  EXPECT_EQ(ColorMath::hexString(QColor(255, 149, 0)), "#FF9500");
  EXPECT_EQ(ColorMath::hexString(QColor(255, 149, 0, 128)), "#FF950080");
  EXPECT_EQ(ColorMath::fromHex("#F0A"), QColor(255, 0, 170));
  EXPECT_EQ(ColorMath::fromHex("ff950080"), QColor(255, 149, 0, 128));
  for (const char* bad : {"", "#12", "#GGGGGG", "12345"})
    EXPECT_FALSE(ColorMath::fromHex(QString::fromLatin1(bad))) << bad;
}

// A text colour taken just as far towards black or white as its background needs.
TEST(ColorMath, TextTakesTheContrastItsBackgroundNeeds) {
  struct Case {
    const char* name;
    QColor text, background;
    bool darker;  // moved towards black (else towards white), when it moved
  };
  const Case cases[] = {
      {"grey on white", QColor("#999999"), Qt::white, true},
      {"just under on white", QColor("#777777"), Qt::white, true},
      {"half-transparent black on light grey", QColor::fromRgbF(0, 0, 0, 0.5), QColor("#EDEDEF"), true},
      {"faint white on dark grey", QColor::fromRgbF(1, 1, 1, 0.35), QColor("#3A3A3C"), false},
      {"a mid blue on white: darkened", QColor("#4C9DFF"), Qt::white, true},
  };
  for (const Case& c : cases) {
    const QColor shown = ColorMath::withContrast(c.text, c.background, 4.5);
    EXPECT_EQ(shown.alpha(), 255) << c.name;
    EXPECT_GE(ColorMath::contrastRatio(shown, c.background), 4.5) << c.name;
    // No further than needed.
    EXPECT_LT(ColorMath::contrastRatio(shown, c.background), 4.6) << c.name;
    const QColor before = ColorMath::composite(c.text, c.background);
    EXPECT_EQ(ColorMath::relativeLuminance(shown) < ColorMath::relativeLuminance(before), c.darker)
        << c.name;
  }
  // A grey on a mid blue, where white stays under 4.5 to 1: taken to the dark side.
  const QColor onBlue = ColorMath::withContrast(QColor("#8E8E93"), QColor("#007AFF"), 4.5);
  EXPECT_GE(ColorMath::contrastRatio(onBlue, QColor("#007AFF")), 4.5);
  EXPECT_LT(ColorMath::relativeLuminance(onBlue), ColorMath::relativeLuminance(QColor("#007AFF")));
  // Readable already: the colour as it shows, unchanged.
  EXPECT_EQ(ColorMath::withContrast(Qt::black, Qt::white, 4.5), QColor(Qt::black));
  EXPECT_EQ(ColorMath::withContrast(QColor("#ECECEE"), QColor("#2B2B2E"), 4.5).rgb(),
            QColor("#ECECEE").rgb());
}

TEST(ScreenGeometry, OneFlipAndInclusiveBounds) {
  // A 1920 x 1080 primary screen and a second one to its right, 200 higher at the bottom.
  FixedScreens screens;
  screens.list = {{QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1052)},
                  {QRectF(1920, 200, 1280, 1024), QRectF(1920, 200, 1280, 1024)}};
  EXPECT_EQ(screens.primaryHeight(), 1080);
  // A window at the top-left of the primary screen in Qt is at y = 1080 - height in the Parts'.
  EXPECT_EQ(ScreenGeometry::fromQt(QRectF(0, 0, 300, 100), 1080), QRectF(0, 980, 300, 100));
  EXPECT_EQ(ScreenGeometry::toQt(ScreenGeometry::fromQt(QRectF(15, 25, 30, 40), 1080), 1080),
            QRectF(15, 25, 30, 40));
  EXPECT_EQ(ScreenGeometry::toQt(QPointF(10, 1080), 1080), QPointF(10, 0));

  // Edges count as inside: the right edge of the primary screen is still the primary's.
  EXPECT_TRUE(ScreenGeometry::containsInclusive(QRectF(0, 0, 1920, 1080), QPointF(1920, 1080)));
  EXPECT_EQ(ScreenGeometry::screenContaining(screens, QPointF(1920, 500))->frame,
            screens.list[0].frame);
  EXPECT_EQ(ScreenGeometry::screenContaining(screens, QPointF(1921, 500))->frame,
            screens.list[1].frame);
  EXPECT_FALSE(ScreenGeometry::screenContaining(screens, QPointF(2000, 100)));
  EXPECT_EQ(ScreenGeometry::screenFor(screens, QRectF(1800, 300, 400, 100))->frame,
            screens.list[1].frame);
  EXPECT_EQ(ScreenGeometry::screenFor(screens, QRectF(-900, -900, 10, 10))->frame,
            screens.list[0].frame);
}

// A window keeps its frame inside the work area: 1366×768 with a 30-pixel panel at the bottom
// and a 28-pixel title bar.
TEST(WorkAreaFit, AWindowAndItsFrameFitTheWorkArea) {
  const QRect area(0, 0, 1366, 738);
  const QMargins frame(2, 28, 2, 2);
  struct Case {
    const char* name;
    QRect client;
    QSize minimum;
    QRect expected;
  };
  const Case cases[] = {
      {"fits as it is", QRect(100, 100, 600, 400), QSize(300, 200), QRect(100, 100, 600, 400)},
      {"too tall: shortened to the area less the frame", QRect(263, 0, 840, 850), QSize(840, 600),
       QRect(263, 28, 840, 708)},
      {"runs off the bottom: moved up, frame and all", QRect(100, 500, 600, 400), QSize(300, 200),
       QRect(100, 336, 600, 400)},
      {"off the left and top", QRect(-50, -10, 600, 400), QSize(300, 200),
       QRect(2, 28, 600, 400)},
      {"the least size wins over the area", QRect(0, 0, 700, 900), QSize(700, 800),
       QRect(2, 28, 700, 800)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WorkAreaFit::fitted(c.client, frame, area, c.minimum), c.expected) << c.name;
}

// A window's minimum size larger than its screen would hold it over the screen's edges: on a
// screen too small for it, the minimum becomes what the work area leaves (frame included); one
// the window sets itself afterwards is its own again.
TEST(WorkAreaFit, AMinimumLargerThanTheScreenGivesWayToIt) {
  QWidget window;
  QScreen* screen = window.screen();
  ASSERT_NE(screen, nullptr);
  const QRect area = visibleScreenGeometry(*screen).toRect();
  window.setMinimumSize(area.width() + 40, area.height() + 100);
  window.resize(window.minimumSize());
  WorkAreaFit::install(&window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The window system's frame, or the title bar and borders assumed before there is one.
  const QMargins given = window.windowHandle()->frameMargins();
  const QMargins frame = given.isNull() ? QMargins(4, 30, 4, 4) : given;
  const QSize room = area.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  EXPECT_LE(window.minimumWidth(), room.width());
  EXPECT_LE(window.minimumHeight(), room.height());
  EXPECT_LE(window.height(), room.height());
  EXPECT_GE(window.y(), area.y());
  // A smaller minimum of the window's own stays as it is.
  window.setMinimumSize(300, 200);
  window.move(window.pos() + QPoint(1, 0));
  QCoreApplication::processEvents();
  EXPECT_EQ(window.minimumSize(), QSize(300, 200));
}

// Two 1920×1080 monitors side by side (a 30-pixel panel on the left one), and windows on them
// when the right one is gone or still there.
TEST(ScreensLeft, AWindowOffTheScreensComesWhollyOntoTheOneItOverlapsMost) {
  const QList<QRect> both = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)};
  const QList<QRect> bothAreas = {QRect(0, 0, 1920, 1050), QRect(1920, 0, 1920, 1080)};
  const QList<QRect> left = {both[0]};
  const QList<QRect> leftAreas = {bothAreas[0]};
  struct Case {
    const char* name;
    QRect frame;
    bool rightThere;
    QRect expected;
  };
  const Case cases[] = {
      {"on the left monitor: stays", QRect(100, 100, 320, 240), false, QRect(100, 100, 320, 240)},
      {"across both, both there: stays", QRect(1800, 100, 320, 240), true, QRect(1800, 100, 320, 240)},
      {"on the removed monitor: onto the left one's right edge", QRect(2400, 300, 320, 240), false,
       QRect(1600, 300, 320, 240)},
      {"mostly on the removed one: wholly onto the left", QRect(1888, 500, 320, 240), false,
       QRect(1600, 500, 320, 240)},
      {"under the panel after the removal", QRect(2400, 1000, 320, 240), false,
       QRect(1600, 810, 320, 240)},
      {"larger than the monitor left: its size", QRect(1000, 0, 2600, 1200), false,
       QRect(0, 0, 1920, 1050)},
      {"above every monitor: onto the first", QRect(300, -900, 320, 240), true,
       QRect(300, 0, 320, 240)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScreensLeft::onto(c.frame, c.rightThere ? both : left,
                                c.rightThere ? bothAreas : leftAreas),
              c.expected)
        << c.name;
  EXPECT_EQ(ScreensLeft::onto(QRect(5000, 0, 10, 10), {}, {}), QRect(5000, 0, 10, 10));
}
