// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Xdg/DesktopAppDirectory.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include "Base/IconThemeLookup.h"
#include "Base/ImageBytes.h"
#include "Platform/Linux/Xdg/DesktopEntryIndex.h"

namespace {

// Serves application lookups and icon images from an index of desktop entries. Each lookup asks
// m_index and turns the entry it returns into an Application here, an absent entry staying absent.
// loadIcon() takes an Application's icon value, has iconFile() find the file and decodes it scaled
// to the wanted size. The constructors differ in who owns the index: the shared one, or one kept
// in m_ownIndex.
std::optional<AppDirectory::Application> application(const std::optional<DesktopEntry>& entry) {
  if (!entry) return std::nullopt;
  AppDirectory::Application app;
  app.id = entry->id;
  app.name = entry->name;
  app.localizedName = entry->localizedName;
  app.fileName = QFileInfo(entry->path).completeBaseName();
  app.windowClass = entry->startupWMClass;
  app.icon = entry->icon;
  app.path = entry->path;
  app.noDisplay = entry->noDisplay;
  return app;
}

// The file of an entry's Icon value: an absolute path as it is, else a name looked up in the
// icon themes of ~/.icons and the data folders' "icons", then in their "pixmaps".
std::optional<QString> iconFile(const QString& icon, int size, const QString& themeName) {
  const QString value = icon.trimmed();
  if (value.isEmpty()) return std::nullopt;
  if (QDir::isAbsolutePath(value)) {
    // An absolute path that is no file ends the search; it is not tried as a theme name.
    if (QFileInfo(value).isFile()) return QDir::cleanPath(value);
    return std::nullopt;
  }
  // Names are looked up without an extension; some entries carry one all the same.
  QString name = value;
  // Each of these suffixes has four characters, which chop(4) relies on. At most one is removed:
  // "foo.png.svg" becomes "foo.png", and a dotted name such as "org.gnome.TextEditor" stays whole.
  for (const char* extension : {".png", ".svg", ".xpm"}) {
    if (name.endsWith(QLatin1String(extension), Qt::CaseInsensitive)) {
      name.chop(4);
      break;
    }
  }
  IconThemeLookup::Search search;
  search.theme = themeName;
  search.themeFolders << QDir::homePath() + QStringLiteral("/.icons");
  for (const QString& data : DesktopEntryIndex::dataFolders()) {
    search.themeFolders << data + QStringLiteral("/icons");
    search.unthemedFolders << data + QStringLiteral("/pixmaps");
  }
  return IconThemeLookup(search).findFile(name, size);
}

}  // namespace

// The shared index is never destroyed, so the reference stays valid; m_ownIndex stays null.
DesktopAppDirectory::DesktopAppDirectory() : m_index(DesktopEntryIndex::shared()) {}

DesktopAppDirectory::DesktopAppDirectory(QStringList applicationFolders)
    : DesktopAppDirectory(std::make_unique<DesktopEntryIndex>(std::move(applicationFolders))) {}

// The index must not be null. m_index is declared first and so is bound before the pointer moves;
// the move leaves the object where it is, so the reference holds as long as m_ownIndex does.
DesktopAppDirectory::DesktopAppDirectory(std::unique_ptr<const DesktopEntryIndex> index)
    : m_index(*index), m_ownIndex(std::move(index)) {}

// Defined here because deleting m_ownIndex needs the complete DesktopEntryIndex, which the header
// only declares.
DesktopAppDirectory::~DesktopAppDirectory() = default;

std::optional<AppDirectory::Application> DesktopAppDirectory::findById(const QString& id) const {
  return application(m_index.findById(id));
}

std::optional<AppDirectory::Application> DesktopAppDirectory::findByWindowClass(
    const QString& windowClass) const {
  return application(m_index.findByStartupWMClass(windowClass));
}

std::optional<AppDirectory::Application> DesktopAppDirectory::findByName(
    const QString& name) const {
  return application(m_index.findByName(name));
}

std::optional<QImage> DesktopAppDirectory::loadIcon(const Application& application, int size,
                                                    const QString& themeName) const {
  const std::optional<QString> path = iconFile(application.icon, size, themeName);
  if (!path) return std::nullopt;
  // Scaled down (never up) to fit size x size; SVG icons are rendered at that size.
  QImageReader reader(*path);
  ImageBytes::readAsSignatureSays(reader);
  const QSize natural = reader.size();
  const bool vector = reader.format() == "svg" || reader.format() == "svgz";
  // With size 64, a 512x256 PNG is read as 64x32, a 32x32 PNG stays as it is, and a 16x16 SVG is
  // rendered at 64x64. When the reader cannot tell the size, the image is read unscaled.
  if (natural.isValid() && (vector || natural.width() > size || natural.height() > size))
    reader.setScaledSize(natural.scaled(size, size, Qt::KeepAspectRatio));
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return image;
}

QList<AppDirectory::Application> DesktopAppDirectory::applications() const {
  QList<Application> all;
  // The dereference holds because application() is absent only for an absent entry.
  for (const DesktopEntry& entry : m_index.entries()) all.append(*application(entry));
  return all;
}

// The copy owns a frozen index, so its lookups keep their answers when desktop files change later.
// Icon files are still read when loadIcon() is called.
std::unique_ptr<const AppDirectory> DesktopAppDirectory::snapshot() const {
  return std::make_unique<DesktopAppDirectory>(m_index.frozen());
}

QString DesktopAppDirectory::signature() const { return m_index.signature(); }
