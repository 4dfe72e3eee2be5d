// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <algorithm>

#include "Capture/AppIconLookup.h"
#include "Platform/Linux/Xdg/DesktopAppDirectory.h"
#include "Platform/Linux/Xdg/DesktopEntry.h"
#include "Platform/Linux/Xdg/DesktopEntryIndex.h"
#include "Support/TestEnvironment.h"

namespace {

QString dataHome() { return qEnvironmentVariable("XDG_DATA_HOME"); }

void writeFile(const QString& path, const QByteArray& contents) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(contents);
}

void writeEntry(const QString& id, const QByteArray& body) {
  writeFile(dataHome() + QStringLiteral("/applications/") + id + QStringLiteral(".desktop"),
            "[Desktop Entry]\nType=Application\nExec=true\n" + body);
}

QImage solid(int size, QColor color) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

void writeThemeIcon(const QString& name, const QString& folder, const QImage& image) {
  const QString path = QStringLiteral("%1/icons/hicolor/%2/%3.png").arg(dataHome(), folder, name);
  QDir().mkpath(QFileInfo(path).absolutePath());
  ASSERT_TRUE(image.save(path, "PNG"));
}

QImage decodePng(const std::optional<QByteArray>& bytes) {
  if (!bytes) return {};
  EXPECT_TRUE(bytes->startsWith("\x89PNG"));
  return QImage::fromData(*bytes, "PNG");
}

// Only the temporary data folder and the system's, so that the lookups below see our entries;
// the applications of the desktop entries there are the shared directory, as in the program.
class AppIconLookupTest : public testing::Test {
 protected:
  void SetUp() override {
    AppDirectory::setShared(&applications);
    qputenv("XDG_DATA_DIRS", QByteArray("/usr/share"));
    writeThemeIcon(QStringLiteral("zelkora-test-editor"), QStringLiteral("48x48/apps"),
                   solid(48, Qt::red));
    writeThemeIcon(QStringLiteral("zelkora-test-editor"), QStringLiteral("128x128/apps"),
                   solid(128, Qt::green));
    writeEntry(QStringLiteral("org.zelkora.TestEditor"),
               "Name=Test Editor\nName[xx]=Testeditor\nIcon=zelkora-test-editor\n"
               "StartupWMClass=Zelkora-test-editor\n");
  }
  void TearDown() override { AppDirectory::setShared(nullptr); }

  DesktopAppDirectory applications;
};

}  // namespace

TEST_F(AppIconLookupTest, FindsTheIconByDesktopIdThroughTheIconTheme) {
  const QImage icon = decodePng(AppIconLookup::resolveAppIconData("org.zelkora.TestEditor"));
  ASSERT_FALSE(icon.isNull());
  // The folder that matches 128 pixels wins over the smaller one.
  EXPECT_EQ(icon.size(), QSize(128, 128));
  EXPECT_EQ(icon.pixelColor(64, 64), QColor(Qt::green));
  // The id may carry the file suffix.
  EXPECT_TRUE(AppIconLookup::resolveAppIconData("org.zelkora.TestEditor.desktop").has_value());
}

TEST_F(AppIconLookupTest, FallsBackToWindowClassAndNameButNotToOtherLetterCase) {
  EXPECT_TRUE(AppIconLookup::resolveAppIconData("Zelkora-test-editor").has_value());
  EXPECT_TRUE(AppIconLookup::resolveAppIconData("Test Editor").has_value());
  EXPECT_FALSE(AppIconLookup::resolveAppIconData("test editor").has_value());
  EXPECT_FALSE(AppIconLookup::resolveAppIconData("zelkora-test-editor-missing").has_value());
  EXPECT_FALSE(AppIconLookup::resolveAppIconData("").has_value());
}

TEST_F(AppIconLookupTest, UsesTheNameTableForKnownApplications) {
  // "Firefox" is no desktop id, but the table maps it to one.
  writeEntry(QStringLiteral("firefox-esr"), "Name=Web Browser\nIcon=zelkora-test-editor\n");
  EXPECT_TRUE(AppIconLookup::resolveAppIconData("Firefox").has_value());
  EXPECT_FALSE(AppIconLookup::resolveAppIconData("firefox").has_value());
  EXPECT_EQ(AppIconLookup::knownApplicationBundleIdentifiers().size(), 13);
}

TEST_F(AppIconLookupTest, AbsoluteIconPathsAreScaledDownAndSvgIsRendered) {
  const QString big = TestEnvironment::home() + QStringLiteral("/icons/big.png");
  QDir().mkpath(QFileInfo(big).absolutePath());
  ASSERT_TRUE(solid(512, Qt::blue).save(big, "PNG"));
  writeEntry(QStringLiteral("org.zelkora.Big"), "Name=Big\nIcon=" + big.toUtf8() + "\n");
  EXPECT_EQ(decodePng(AppIconLookup::resolveAppIconData("org.zelkora.Big")).size(),
            QSize(128, 128));

  writeFile(dataHome() + QStringLiteral("/icons/hicolor/scalable/apps/zelkora-vector.svg"),
            "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
            "<rect width='16' height='16' fill='#ff0000'/></svg>");
  writeEntry(QStringLiteral("org.zelkora.Vector"), "Name=Vector\nIcon=zelkora-vector\n");
  const QImage vector = decodePng(AppIconLookup::resolveAppIconData("org.zelkora.Vector"));
  EXPECT_EQ(vector.size(), QSize(128, 128));

  // An entry whose icon cannot be found gives nothing.
  writeEntry(QStringLiteral("org.zelkora.NoIcon"), "Name=No Icon\nIcon=zelkora-no-such-icon\n");
  EXPECT_FALSE(AppIconLookup::resolveAppIconData("org.zelkora.NoIcon").has_value());
}

TEST_F(AppIconLookupTest, HiddenAndNonApplicationEntriesDoNotCount) {
  writeEntry(QStringLiteral("org.zelkora.Hidden"),
             "Name=Hidden\nIcon=zelkora-test-editor\nHidden=true\n");
  writeFile(dataHome() + QStringLiteral("/applications/org.zelkora.Link.desktop"),
            "[Desktop Entry]\nType=Link\nName=Link\nIcon=zelkora-test-editor\nURL=http://x\n");
  EXPECT_FALSE(AppIconLookup::resolveAppIconData("org.zelkora.Hidden").has_value());
  EXPECT_FALSE(AppIconLookup::resolveAppIconData("org.zelkora.Link").has_value());
  // The list of every application (the ignore list's choices) leaves them out too, and says
  // which entries are not meant for menus.
  writeEntry(QStringLiteral("org.zelkora.Helper"), "Name=Helper\nNoDisplay=true\n");
  QStringList ids, helpers;
  for (const AppDirectory::Application& app : applications.applications()) {
    ids << app.id;
    if (app.noDisplay) helpers << app.id;
    EXPECT_TRUE(app.path.endsWith(app.id + QStringLiteral(".desktop"))) << app.path.toStdString();
  }
  EXPECT_TRUE(ids.contains("org.zelkora.TestEditor"));
  EXPECT_FALSE(ids.contains("org.zelkora.Hidden"));
  EXPECT_FALSE(ids.contains("org.zelkora.Link"));
  EXPECT_TRUE(helpers.contains("org.zelkora.Helper"));
  EXPECT_FALSE(helpers.contains("org.zelkora.TestEditor"));
}

// The applications are those the desktop's menus know (the rules of GLib's desktop entries): an
// entry whose TryExec or Exec program is not installed is left out, and one that
// OnlyShowIn/NotShowIn keeps from this desktop's menus is found but not meant for them.
TEST_F(AppIconLookupTest, EntriesFollowTheDesktopsRulesForProgramsAndDesktops) {
  const QByteArray savedDesktop = qgetenv("XDG_CURRENT_DESKTOP");
  qputenv("XDG_CURRENT_DESKTOP", "XFCE");
  struct Case {
    const char* id;
    QByteArray body;
    bool found;
    bool forMenus;
  };
  const Case cases[] = {
      {"org.zelkora.Plain", "Name=Plain\n", true, true},
      {"org.zelkora.TryMissing", "Name=A\nTryExec=zelkora-no-such-program\n", false, false},
      {"org.zelkora.TryThere", "Name=B\nTryExec=sh\n", true, true},
      {"org.zelkora.ExecMissing", "Name=C\n", false, false},
      {"org.zelkora.OnlyKde", "Name=D\nOnlyShowIn=KDE;\n", true, false},
      {"org.zelkora.OnlyXfce", "Name=E\nOnlyShowIn=GNOME;XFCE;\n", true, true},
      {"org.zelkora.NotXfce", "Name=F\nNotShowIn=XFCE;\n", true, false},
  };
  for (const Case& c : cases) {
    // Every entry runs "true" (installed) but the one whose program is missing.
    QByteArray contents = "[Desktop Entry]\nType=Application\n" + c.body;
    contents += QByteArray(c.id) == "org.zelkora.ExecMissing" ? "Exec=zelkora-no-such-program %U\n"
                                                              : "Exec=true\n";
    writeFile(dataHome() + QStringLiteral("/applications/") + QLatin1String(c.id) + ".desktop",
              contents);
  }
  const QList<AppDirectory::Application> all = applications.applications();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::optional<AppDirectory::Application> found =
        applications.findById(QString::fromLatin1(c.id));
    EXPECT_EQ(found.has_value(), c.found);
    if (found) {
      EXPECT_EQ(!found->noDisplay, c.forMenus);
    }
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [&](const AppDirectory::Application& app) { return app.id == c.id; }),
              c.found ? 1 : 0);
  }
  if (savedDesktop.isNull())
    qunsetenv("XDG_CURRENT_DESKTOP");
  else
    qputenv("XDG_CURRENT_DESKTOP", savedDesktop);
}

TEST(DesktopEntry, ReadsEscapesLocalesAndSubfolderIds) {
  const auto entry = DesktopEntry::fromContents(
      "# comment\n[Desktop Entry]\nType=Application\nName = My\\sApp\nName[de]=Meine App\n"
      "Icon=/opt/app/icon.png\nStartupWMClass=MyApp\n[Desktop Action new]\nName=Other\n",
      QStringLiteral("my-app"));
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->name, QStringLiteral("My App"));
  EXPECT_EQ(entry->icon, QStringLiteral("/opt/app/icon.png"));
  EXPECT_EQ(entry->startupWMClass, QStringLiteral("MyApp"));
  EXPECT_FALSE(DesktopEntry::fromContents("[Other]\nName=x\n", QStringLiteral("x")).has_value());

  const QString folder = TestEnvironment::home() + QStringLiteral("/apps-index");
  writeFile(folder + QStringLiteral("/vendor/tool.desktop"),
            "[Desktop Entry]\nType=Application\nName=Tool\n");
  DesktopEntryIndex index({folder});
  const auto found = index.findById(QStringLiteral("vendor-tool"));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->name, QStringLiteral("Tool"));
  EXPECT_FALSE(index.findById(QStringLiteral("../apps-index/vendor/tool")).has_value());
}

TEST_F(AppIconLookupTest, SharedIndexFollowsChangesOfTheApplicationFolders) {
  const DesktopEntryIndex& index = DesktopEntryIndex::shared();
  ASSERT_TRUE(index.findById(QStringLiteral("org.zelkora.TestEditor")));
  EXPECT_FALSE(index.findById(QStringLiteral("org.zelkora.Later")));

  // Added, rewritten in place and removed again: each seen at the next lookup.
  writeEntry(QStringLiteral("org.zelkora.Later"), "Name=Later\nIcon=zelkora-test-editor\n");
  EXPECT_EQ(index.findById(QStringLiteral("org.zelkora.Later"))->name, QStringLiteral("Later"));
  writeEntry(QStringLiteral("org.zelkora.Later"),
             "Name=Later Renamed\nIcon=zelkora-test-editor\nStartupWMClass=later\n");
  EXPECT_EQ(index.findByName(QStringLiteral("Later Renamed"))->id,
            QStringLiteral("org.zelkora.Later"));
  EXPECT_TRUE(index.findByStartupWMClass(QStringLiteral("later")));
  ASSERT_TRUE(
      QFile::remove(dataHome() + QStringLiteral("/applications/org.zelkora.Later.desktop")));
  EXPECT_FALSE(index.findById(QStringLiteral("org.zelkora.Later")));
  EXPECT_FALSE(index.findByName(QStringLiteral("Later Renamed")));

  // An entry in a sub-folder has the folder in its id; a file of that name directly in a folder
  // is found first, as by a plain index.
  writeFile(dataHome() + QStringLiteral("/applications/zelkora/Tool.desktop"),
            "[Desktop Entry]\nType=Application\nName=Nested Tool\nIcon=zelkora-test-editor\n");
  EXPECT_EQ(index.findById(QStringLiteral("zelkora-Tool"))->name, QStringLiteral("Nested Tool"));
  EXPECT_EQ(DesktopEntryIndex().findById(QStringLiteral("zelkora-Tool"))->name,
            QStringLiteral("Nested Tool"));

  // The folders are the ones the environment names at the lookup.
  const QByteArray savedHome = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", (TestEnvironment::home() + QStringLiteral("/elsewhere")).toUtf8());
  EXPECT_FALSE(index.findById(QStringLiteral("org.zelkora.TestEditor")));
  qputenv("XDG_DATA_HOME", savedHome);
  EXPECT_TRUE(index.findById(QStringLiteral("org.zelkora.TestEditor")));
}

TEST_F(AppIconLookupTest, AResolverLooksEachApplicationUpOnceAndRemembersMissesUntilAppsChange) {
  AppIconResolver::forgetMissingApplications();
  const QString later = QStringLiteral("org.zelkora.InstalledLater");
  const QString entryPath = dataHome() + QStringLiteral("/applications/") + later + ".desktop";
  QFile::remove(entryPath);
  {
    AppIconResolver resolver(applications);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(decodePng(resolver.iconData("org.zelkora.TestEditor")).isNull());
      EXPECT_FALSE(resolver.iconData(later).has_value());
    }
    EXPECT_EQ(resolver.lookupCount(), 2);
  }
  // A later pass does not look for the missing application again while nothing changed.
  {
    AppIconResolver resolver(applications);
    EXPECT_FALSE(resolver.iconData(later).has_value());
    EXPECT_EQ(resolver.lookupCount(), 0);
    // A resolver keeps the listing it was made with.
    writeEntry(later, "Name=Later\nIcon=zelkora-test-editor\n");
    EXPECT_FALSE(resolver.iconData(later).has_value());
  }
  // Once the application folders changed, it is looked up again and found.
  AppIconResolver resolver(applications);
  EXPECT_TRUE(resolver.iconData(later).has_value());
  EXPECT_EQ(resolver.lookupCount(), 1);
  QFile::remove(entryPath);
  AppIconResolver::forgetMissingApplications();
}
