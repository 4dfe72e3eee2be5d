// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the detail panel for a text, a rich text, a Markdown text, an image, a file, a concealed
// text and an open inline edit into PNG files, in a light and a dark theme, for a person to look
// at: detail_panel_gallery OUTPUT_FOLDER. Run it under Xvfb (or offscreen).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

#include "Base/UserDefaults.h"
#include "Items/ThumbnailCache.h"
#include "Platform/AppDirectory.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySystemAppearance.h"
#include "Ui/Kit/AppTheme.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Preview/DetailPreviewPanel.h"

int main(int argc, char** argv) {
  // Static, so the folder is removed after the locals of main are gone. The variables must be set
  // before QApplication and the shared services look up their paths.
  static QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    qputenv(name, home.filePath(QString::fromLatin1(name)).toUtf8());
  // Qt removes the options it knows from argc and argv here, so the check below counts only what
  // is left for this tool.
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: detail_panel_gallery OUTPUT_FOLDER\n");
    return 2;
  }
  // Replaces the log's sink with one that drops every line, before the first panel exists.
  DetailPanelLog::setSink([](const QString&) {});
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&defaults);
  MemoryAppDirectory apps;
  AppDirectory::Application editor;
  // The same id goes into the items' sourceAppBundleIdentifier below; the two must match for the
  // source application to be found in this directory.
  editor.id = QStringLiteral("org.gnome.TextEditor");
  editor.name = editor.localizedName = QStringLiteral("Text Editor");
  apps.install(editor);
  AppDirectory::setShared(&apps);
  // Stored before the ThemeManager is constructed on these defaults, so the system theme is in
  // place from its start and follows the faked appearance.
  defaults.set(QStringLiteral("selectedTheme"), AppThemes::rawValue(AppTheme::system));
  MemorySystemAppearance appearance;
  // Defaults and appearance are declared earlier and therefore outlive the manager that is given
  // them.
  ThemeManager theme(defaults, appearance);
  ThemeManager::setShared(&theme);

  QTemporaryDir files;
  QImage picture(640, 400, QImage::Format_ARGB32);
  {
    // The inner block ends the painter before the picture is handed on; an image shouldn't be
    // shared while it is still being painted.
    QPainter p(&picture);
    QLinearGradient gradient(0, 0, 640, 400);
    gradient.setColorAt(0, QColor(255, 170, 60));
    gradient.setColorAt(1, QColor(60, 120, 255));
    p.fillRect(picture.rect(), gradient);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Sans"), 40, QFont::Bold));
    p.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Zelkora"));
  }
  const QString reportPath = QDir(files.path()).filePath(QStringLiteral("Quarterly report.pdf"));
  {
    // Leaving the block closes the file, so all 48000 bytes are on disk before an item refers to
    // it.
    QFile report(reportPath);
    if (report.open(QIODevice::WriteOnly)) report.write(QByteArray(48000, 'x'));
  }

  ClipboardItem::Basics basics;
  basics.sourceAppBundleIdentifier = QStringLiteral("org.gnome.TextEditor");
  // Puts the items one hour before the start of the run.
  basics.date = QDateTime::currentDateTime().addSecs(-3600);
  // One picture to take. Since edit defaults to false, entries may give three values, and only the
  // editing one gives four.
  struct Shot {
    QString name;
    ClipboardItemPtr item;
    TextDisplayMode mode;
    bool edit = false;
  };
  // Covers a heading, bold text, a list, inline code, a quote and a link in one sample.
  const QString markdown = QStringLiteral(
      "# Release notes\n\nThe list **no longer jumps** when a copy arrives.\n\n- faster search\n- "
      "`Ctrl+Alt+C` opens the history\n> Thanks to everyone who reported it.\n\nSee "
      "[the changelog](https://example.org/changes).");
  QList<Shot> shots;
  // Must stay the first entry, because the editing shot picks its item up with first(). The text
  // mixes in a \r\n line break.
  shots.append({QStringLiteral("text"),
                ClipboardItem::initWithText(
                    basics, QStringLiteral("Meeting moved to 3 pm, room 4B.\r\nBring the printed "
                                           "agenda and the quarterly figures; we start on time.")),
                TextDisplayMode::plain});
  // Carries the same words as plain text and as RTF. In the RTF, \fs32 counts half points and so
  // means 16 pt, and \cf1 selects the first declared colour, the red (200, 30, 30).
  shots.append({QStringLiteral("rich-text"),
                ClipboardItem::initWithText(
                    basics, QStringLiteral("Release notes\nFixed: the list no longer jumps."),
                    QByteArray("{\\rtf1\\ansi{\\colortbl;\\red200\\green30\\blue30;}"
                               "\\b\\fs32 Release notes\\b0\\fs24\\par \\cf1 Fixed:\\cf0  the list "
                               "\\i no longer\\i0  jumps.}")),
                TextDisplayMode::richText});
  shots.append({QStringLiteral("markdown"), ClipboardItem::initWithText(basics, markdown),
                TextDisplayMode::markdown});
  const ClipboardItemPtr image = ClipboardItem::initWithImage(basics, picture);
  // The thumbnail is requested and waited for ahead of the loop, so the image panel doesn't depend
  // on background work finishing during its few event rounds.
  ThumbnailCache::shared().requestThumbnail(*image);
  ThumbnailCache::shared().waitUntilIdle();
  shots.append({QStringLiteral("image"), image, TextDisplayMode::plain});
  shots.append({QStringLiteral("file"),
                ClipboardItem::initWithFile(basics, QUrl::fromLocalFile(reportPath)),
                TextDisplayMode::plain});
  // A copy, so that the concealed flag stays off the shared basics.
  ClipboardItem::Basics concealed = basics;
  concealed.isConcealed = true;
  shots.append({QStringLiteral("concealed"),
                ClipboardItem::initWithText(concealed, QStringLiteral("hunter2-password")),
                TextDisplayMode::plain});
  shots.append({QStringLiteral("editing"), shots.first().item, TextDisplayMode::plain, true});

  int written = 0;
  for (const char* scheme : {"light", "dark"}) {
    // The order matters: the appearance changes, the theme is applied again, and the resulting
    // events are handled, all before a window reads the palette.
    appearance.setColorScheme(QString::fromLatin1(scheme) == QStringLiteral("dark")
                                  ? ColorScheme::dark
                                  : ColorScheme::light);
    theme.applyTheme(true);
    QCoreApplication::processEvents();
    for (const Shot& shot : shots) {
      // A new window for each shot, so an open edit or an earlier text mode can't carry over. The
      // panel is its child and is deleted with it.
      QWidget window;
      window.resize(380, 640);
      window.setAutoFillBackground(true);
      QPalette palette = window.palette();
      // The system theme's panel is clear: the window material behind it.
      palette.setColor(QPalette::Window, theme.widgetPalette().color(QPalette::Window));
      window.setPalette(palette);
      auto* panel = new DetailPreviewPanel(&window);
      // There is no layout, so the panel gets the window's 380 x 640 area by hand, after the
      // resize.
      panel->setGeometry(window.rect());
      window.show();
      panel->setItem(shot.item);
      panel->setTextDisplayMode(shot.mode);
      // Comes after the item and the mode, since the edit opens on what the panel is showing.
      if (shot.edit) panel->beginInlineEdit();
      for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
      // Both placeholders are filled in a single pass, giving for example
      // detail-rich-text-dark.png.
      const QString file = out.filePath(QStringLiteral("detail-%1-%2.png").arg(shot.name, scheme));
      // Counts only files that were saved: seven shots in two schemes make 14 at best.
      if (window.grab().save(file)) ++written;
    }
  }
  std::printf("%d screenshots in %s\n", written, qPrintable(out.path()));
  // The items are let go first, while the shared services are still set. Then the shared pointers
  // are cleared, because the objects behind them are locals that end with main.
  shots.clear();
  AppDirectory::setShared(nullptr);
  ThemeManager::setShared(nullptr);
  UserDefaults::setStandard(nullptr);
  // One saved picture is enough for exit code 0; the printed count tells whether some are missing.
  return written > 0 ? 0 : 1;
}
