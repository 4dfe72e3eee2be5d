// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/time.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

#include "Base/IconThemeLookup.h"
#include "Support/IconThemeScope.h"

namespace {

// Icon themes of a test's own: two folders that hold themes (a theme may lie in both) and a
// folder of unthemed icons.
struct ThemeFolders {
  // The temporary directory and all below it are deleted with this object, so paths from `find` or
  // `addTheme` hold only while the ThemeFolders they came from lives.
  QTemporaryDir root;
  ThemeFolders() {
    // Makes the roots that `lookup` hands over: the first two as folders of themes, the last as
    // the folder of unthemed icons.
    for (const char* folder : {"icons", "more-icons", "pixmaps"}) QDir(root.path()).mkpath(folder);
  }
  QString path(const QString& relative) const { return root.filePath(relative); }
  // A theme with folders of each kind the index knows: fixed, within a threshold, scalable, and
  // one for twice the pixels.
  QString addTheme(const QString& name, const QString& inherits = QString(),
                   const QString& base = QStringLiteral("icons")) const {
    // `base` lets one theme name lie in both folders of themes, each copy with an index of its
    // own.
    const QString folder = path(base + u'/' + name);
    // These folders exist even where a test puts no icon in them. The icon cache test sets the
    // times of each by name, so its list has to follow this one.
    for (const char* sub : {"16x16/apps", "48x48/apps", "scalable/apps", "32x32@2/apps"})
      QDir().mkpath(folder + u'/' + QLatin1String(sub));
    // The file closes, and so reaches the disk, when this goes out of scope on return: a lookup
    // made afterwards reads a whole index.
    QFile index(folder + QStringLiteral("/index.theme"));
    EXPECT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=" + name.toUtf8() + "\n");
    // Without a parent the key is left out rather than written empty.
    if (!inherits.isEmpty()) index.write("Inherits=" + inherits.toUtf8() + "\n");
    // Sizes the rows below rely on: 16 is exact, 48 with threshold 4 covers 44 to 52, the scalable
    // folder covers 100 to 512, and 32 at scale 2 means 64 pixels. A folder not listed here, such
    // as 22x22/apps, is no part of the theme even when it exists.
    index.write(
        "Directories=16x16/apps,48x48/apps,scalable/apps\nScaledDirectories=32x32@2/apps\n\n"
        "[16x16/apps]\nSize=16\nType=Fixed\n\n"
        "[48x48/apps]\nSize=48\nType=Threshold\nThreshold=4\n\n"
        "[scalable/apps]\nSize=64\nMinSize=100\nMaxSize=512\nType=Scalable\n\n"
        "[32x32@2/apps]\nSize=32\nScale=2\nType=Fixed\n");
    return folder;
  }
  // The file stays empty, since the lookup tests that use it go by name and place alone. Its
  // folder is made when missing, so a test can also put icons where no index points.
  void addFile(const QString& relative) const {
    QDir().mkpath(QFileInfo(path(relative)).absolutePath());
    QFile file(path(relative));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << relative.toStdString();
  }
  // Call it once the themes and files are in place, as the tests do. With the defaults it asks for
  // zelkora-test and names no fallback theme.
  IconThemeLookup lookup(const QString& theme = QStringLiteral("zelkora-test"),
                         const QString& fallback = QString()) const {
    return IconThemeLookup(
        IconThemeLookup::Search{theme,
                                fallback,
                                {path(QStringLiteral("icons")), path(QStringLiteral("more-icons"))},
                                {path(QStringLiteral("pixmaps"))}});
  }
  // The file found, relative to the root; "-" for none.
  QString find(const IconThemeLookup& lookup, const QString& name, int size) const {
    // A relative path can be compared with the rows' literals, which cannot know the temporary
    // root.
    const std::optional<QString> found = lookup.findFile(name, size);
    return found ? QDir(root.path()).relativeFilePath(*found) : QStringLiteral("-");
  }
};

}  // namespace

// The first theme that has the icon at any size gives it: the file of the folder made for the
// size asked for, else of the folder closest to it. Then the unthemed icons.
TEST(IconThemeLookup, FindsTheFileForTheSizeThroughTheThemesInOrder) {
  // Each row lists the files that exist, the size asked for and the one file that must win; the
  // icon's name is always "x".
  struct Row {
    const char* name;
    std::vector<const char*> files;
    int size;
    const char* found;  // relative to the root; "-": none
  };
  // How the sizes decide: 52 is the upper end of 48 with threshold 4. 30 lies 14 from 16 and 18
  // from 48, so 16 wins. 60 lies 4 from the 64 pixels of 32x32@2 and 44 from 16. 32 lies 16 from
  // 16 but 32 from those 64 pixels, so the folder named 32x32@2 loses. Theme order comes before
  // size: asked for 48, the theme's own 16 beats its parent's exact 48.
  const Row rows[] = {
      {"the folder of the size",
       {"icons/zelkora-test/16x16/apps/x.png", "icons/zelkora-test/48x48/apps/x.png"},
       16,
       "icons/zelkora-test/16x16/apps/x.png"},
      {"within the folder's threshold",
       {"icons/zelkora-test/16x16/apps/x.png", "icons/zelkora-test/48x48/apps/x.png"},
       52,
       "icons/zelkora-test/48x48/apps/x.png"},
      {"the closest folder",
       {"icons/zelkora-test/16x16/apps/x.png", "icons/zelkora-test/48x48/apps/x.png"},
       30,
       "icons/zelkora-test/16x16/apps/x.png"},
      {"a scalable folder within its sizes",
       {"icons/zelkora-test/48x48/apps/x.png", "icons/zelkora-test/scalable/apps/x.svg"},
       128,
       "icons/zelkora-test/scalable/apps/x.svg"},
      {"a folder of twice the pixels counts by its pixels",
       {"icons/zelkora-test/16x16/apps/x.png", "icons/zelkora-test/32x32@2/apps/x.png"},
       60,
       "icons/zelkora-test/32x32@2/apps/x.png"},
      {"but is no folder of the size it names",
       {"icons/zelkora-test/16x16/apps/x.png", "icons/zelkora-test/32x32@2/apps/x.png"},
       32,
       "icons/zelkora-test/16x16/apps/x.png"},
      {"the theme's own at another size before its parent's",
       {"icons/zelkora-test/16x16/apps/x.png", "icons/zelkora-parent/48x48/apps/x.png"},
       48,
       "icons/zelkora-test/16x16/apps/x.png"},
      {"the parent's",
       {"icons/zelkora-parent/48x48/apps/x.png"},
       48,
       "icons/zelkora-parent/48x48/apps/x.png"},
      {"the fallback theme's before hicolor's",
       {"icons/zelkora-fallback/48x48/apps/x.png", "icons/hicolor/48x48/apps/x.png"},
       48,
       "icons/zelkora-fallback/48x48/apps/x.png"},
      {"hicolor's", {"icons/hicolor/16x16/apps/x.png"}, 48, "icons/hicolor/16x16/apps/x.png"},
      {"a theme in a second folder of themes",
       {"more-icons/zelkora-test/48x48/apps/x.svg"},
       48,
       "more-icons/zelkora-test/48x48/apps/x.svg"},
      {"a PNG file before an SVG one",
       {"icons/zelkora-test/48x48/apps/x.svg", "icons/zelkora-test/48x48/apps/x.png"},
       48,
       "icons/zelkora-test/48x48/apps/x.png"},
      {"an XPM file",
       {"icons/zelkora-test/48x48/apps/x.xpm"},
       48,
       "icons/zelkora-test/48x48/apps/x.xpm"},
      {"a theme's before an unthemed one",
       {"pixmaps/x.png", "icons/hicolor/16x16/apps/x.png"},
       48,
       "icons/hicolor/16x16/apps/x.png"},
      {"an unthemed one", {"pixmaps/x.xpm"}, 48, "pixmaps/x.xpm"},
      {"a folder the index does not name",
       {"icons/zelkora-test/x.png", "icons/zelkora-test/22x22/apps/x.png"},
       48,
       "-"},
      {"a longer name", {"icons/zelkora-test/48x48/apps/x-large.png"}, 48, "-"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // New folders for each row, so a file of one row cannot answer for the next.
    const ThemeFolders folders;
    // The themes inherit in a circle, which the lookup follows once.
    folders.addTheme(QStringLiteral("zelkora-test"), QStringLiteral("zelkora-parent"));
    // This second copy names no parent, so the rows that expect zelkora-parent's icon depend on
    // the `Inherits` of the first copy.
    folders.addTheme(QStringLiteral("zelkora-test"), QString(), QStringLiteral("more-icons"));
    folders.addTheme(QStringLiteral("zelkora-parent"), QStringLiteral("zelkora-test"));
    // No theme inherits this one; it is reached through the fallback name given to `lookup` below.
    folders.addTheme(QStringLiteral("zelkora-fallback"));
    // Neither inherited nor named as the fallback: the rows that find its icon show that the
    // lookup adds hicolor by itself.
    folders.addTheme(QStringLiteral("hicolor"));
    for (const char* file : row.files) folders.addFile(QLatin1String(file));
    const IconThemeLookup lookup =
        folders.lookup(QStringLiteral("zelkora-test"), QStringLiteral("zelkora-fallback"));
    EXPECT_EQ(folders.find(lookup, QStringLiteral("x"), row.size), QLatin1String(row.found));
    // `has` must agree with `findFile`: true exactly for the rows that expect a file.
    EXPECT_EQ(lookup.has(QStringLiteral("x")), QLatin1String(row.found) != QLatin1String("-"));
  }
}

TEST(IconThemeLookup, NamesThatReadAsPathsAndMissingThemesFindNothing) {
  const ThemeFolders folders;
  folders.addTheme(QStringLiteral("hicolor"));
  // This file is the right answer for "x"; the two after it share its name outside any theme.
  folders.addFile(QStringLiteral("icons/hicolor/48x48/apps/x.png"));
  folders.addFile(QStringLiteral("icons/x.png"));
  // An unthemed icon of the same name, so getting hicolor's file below also shows that themes are
  // asked first.
  folders.addFile(QStringLiteral("pixmaps/x.png"));
  // No theme of the name, none named: hicolor still.
  for (const QString& theme : {QStringLiteral("zelkora-none"), QString(), QStringLiteral("..")}) {
    EXPECT_EQ(folders.find(folders.lookup(theme), QStringLiteral("x"), 48),
              QStringLiteral("icons/hicolor/48x48/apps/x.png"));
  }
  // The default theme zelkora-test has no folder in this test, which leaves hicolor and the
  // unthemed icons to search.
  const IconThemeLookup lookup = folders.lookup();
  // The last name is the real file's path below hicolor without its suffix: joined to the theme's
  // folder it would reach an existing icon, yet it must find nothing, as a name may not contain a
  // path.
  for (const QString& name : {QString(), QStringLiteral("."), QStringLiteral(".."),
                              QStringLiteral("../x"), QStringLiteral("48x48/apps/x")}) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(lookup.findFile(name, 48));
    EXPECT_FALSE(lookup.has(name));
  }
}

namespace {

// GTK's icon cache of a theme folder, as desktops keep them.
bool makeIconCache(const QString& folder) {
  // False both when the tool is missing and when it fails, so callers can simply expect true.
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("gtk-update-icon-cache"));
  if (tool.isEmpty()) return false;
  // Blocks until the tool has ended, so the cache is complete on return. A tool that cannot start
  // or crashes gives a negative result, which also counts as failure.
  return QProcess::execute(tool, {QStringLiteral("--force"), QStringLiteral("--quiet"), folder}) ==
         0;
}

// Sets a file's or folder's modification time `seconds` into the past.
void age(const QString& path, int seconds) {
  // `utimes` takes the access time first and the modification time second; both get the same
  // value. Writing into a folder afterwards renews its time, so age a folder after the last change
  // to its entries.
  timeval times[2];
  gettimeofday(&times[0], nullptr);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  EXPECT_EQ(utimes(QFile::encodeName(path).constData(), times), 0) << path.toStdString();
}

}  // namespace

// A theme folder's icon cache answers for the folder when it is as new as the folder and as each
// folder it lists, else the files themselves do: as Qt's theme loader decides.
TEST(IconThemeLookup, ATrustedIconCacheAnswersAsTheThemeLoaderDoes) {
  // `FAIL` also returns from the test, so no row runs without the tool.
  if (QStandardPaths::findExecutable(QStringLiteral("gtk-update-icon-cache")).isEmpty())
    FAIL() << "gtk-update-icon-cache is missing (scripts/install-deps)";
  // Relative to the theme folder, so it serves both for saving the icon and for the path expected
  // from `find`.
  const QString icon = QStringLiteral("48x48/apps/zelkora-cached.png");
  struct Row {
    const char* name;
    // Gets the theme's absolute folder and runs before the lookup is made; it fixes which files
    // exist and which is newer.
    std::function<void(const QString& theme)> setUp;
    bool found;
  };
  const Row rows[] = {
      {"a cache that lists it",
       [&](const QString& theme) {
         QImage(48, 48, QImage::Format_ARGB32).save(theme + u'/' + icon);
         // Saving the icon has just renewed its folder's time; moved back, the folder is older
         // than the cache made next.
         age(theme + QStringLiteral("/48x48/apps"), 60);
         EXPECT_TRUE(makeIconCache(theme));
         // Writing the cache changes the theme folder itself, which could then count as newer than
         // the cache; 30 seconds back rules that out.
         age(theme, 30);
       },
       true},
      {"a cache older than the icon",
       [&](const QString& theme) {
         // Gives the cache another icon to list, so it is made without the one looked for.
         QImage(48, 48, QImage::Format_ARGB32)
             .save(theme + QStringLiteral("/48x48/apps/other.png"));
         EXPECT_TRUE(makeIconCache(theme));
         // The cache is now a minute older than the folders, so it must be passed over. The icon
         // saved next is missing from it but is found among the files.
         age(theme + QStringLiteral("/icon-theme.cache"), 60);
         QImage(48, 48, QImage::Format_ARGB32).save(theme + u'/' + icon);
       },
       true},
      {"a cache newer than its folders that does not list it",
       [&](const QString& theme) {
         QImage(48, 48, QImage::Format_ARGB32)
             .save(theme + QStringLiteral("/48x48/apps/other.png"));
         EXPECT_TRUE(makeIconCache(theme));
         // The icon is on disk but not in the cache; if the files were searched, it would be
         // found.
         QImage(48, 48, QImage::Format_ARGB32).save(theme + u'/' + icon);
         // Has to come last, since saving the icon renewed the time of 48x48/apps. With all
         // folders a minute back (the empty entry is the theme folder itself) the cache is the
         // newest, so its silence decides and the icon is not found.
         for (const char* sub : {"/16x16/apps", "/16x16", "/48x48/apps", "/48x48", "/scalable/apps",
                                 "/scalable", "/32x32@2/apps", "/32x32@2", ""})
           age(theme + QLatin1String(sub), 60);
       },
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const IconThemeScope scope;
    const ThemeFolders folders;
    const QString theme = folders.addTheme(QStringLiteral("zelkora-test"));
    row.setUp(theme);
    // Made after `setUp`, so it meets the files and times the row asks for.
    const IconThemeLookup lookup = folders.lookup();
    EXPECT_EQ(lookup.has(QStringLiteral("zelkora-cached")), row.found);
    EXPECT_EQ(folders.find(lookup, QStringLiteral("zelkora-cached"), 48),
              row.found ? QStringLiteral("icons/zelkora-test/") + icon : QStringLiteral("-"));
    // What the theme loader itself finds.
    QIcon::setThemeSearchPaths({folders.path(QStringLiteral("icons"))});
    // The row's own folders are all the loader may draw on: an icon from a fallback folder would
    // blur the comparison.
    QIcon::setFallbackSearchPaths({});
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
    QIcon::setThemeName(QStringLiteral("zelkora-test"));
    // Whether the loader found a file is read from the sizes: an icon that offers none counts as
    // not found.
    EXPECT_EQ(!QIcon::fromTheme(QStringLiteral("zelkora-cached")).availableSizes().isEmpty(),
              row.found)
        << "the loader";
  }
}
