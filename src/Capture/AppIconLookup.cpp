// SPDX-License-Identifier: GPL-3.0-or-later
#include "Capture/AppIconLookup.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QIcon>
#include <QImageWriter>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QThread>

#include "Platform/AppDirectory.h"

namespace {

// Turns the source text of a copy into PNG bytes by finding an installed application, loading its
// icon in the current theme and encoding it. AppIconResolver puts two memories in front of that:
// its own results, and a process-wide set of texts that gave no icon. The set holds only for one
// signature of the application folders. The theme name is shared too, refreshed on the main thread
// and read by workers, so the main thread has to ask for it before a worker can see the current
// theme.
QMutex& themeMutex() {
  static QMutex mutex;
  return mutex;
}

QString& rememberedThemeName() {
  static QString name;
  return name;
}

// Applications not found, with the listing of the application folders they were not found in.
struct MissingApplications {
  QMutex mutex;
  QString signature;
  QSet<QString> names;
};

// Allocated once and never deleted, so it stays usable by threads still running at exit.
MissingApplications& missingApplications() {
  static MissingApplications* missing = new MissingApplications;
  return *missing;
}

// The most exact match comes first. "Firefox", when it is no desktop-entry id itself, is looked up
// as "firefox-esr" through the table; if that is not installed either, the window class and then
// the name are tried.
std::optional<AppDirectory::Application> findApplication(const QString& text,
                                                         const AppDirectory& directory) {
  if (auto app = directory.findById(text)) return app;
  for (const auto& [name, bundleIdentifier] : AppIconLookup::knownApplicationBundleIdentifiers()) {
    if (name == text) {
      if (auto app = directory.findById(bundleIdentifier)) return app;
      break;
    }
  }
  if (auto app = directory.findByWindowClass(text)) return app;
  return directory.findByName(text);
}

}  // namespace

const QList<QPair<QString, QString>>& AppIconLookup::knownApplicationBundleIdentifiers() {
  static const QList<QPair<QString, QString>> table{
      {QStringLiteral("Files"), QStringLiteral("org.gnome.Nautilus")},
      {QStringLiteral("Dolphin"), QStringLiteral("org.kde.dolphin")},
      {QStringLiteral("Text Editor"), QStringLiteral("org.gnome.TextEditor")},
      {QStringLiteral("Kate"), QStringLiteral("org.kde.kate")},
      {QStringLiteral("Terminal"), QStringLiteral("org.gnome.Terminal")},
      {QStringLiteral("Konsole"), QStringLiteral("org.kde.konsole")},
      {QStringLiteral("Firefox"), QStringLiteral("firefox-esr")},
      {QStringLiteral("Chromium"), QStringLiteral("chromium")},
      {QStringLiteral("Chrome"), QStringLiteral("google-chrome")},
      {QStringLiteral("Visual Studio Code"), QStringLiteral("code")},
      {QStringLiteral("Thunderbird"), QStringLiteral("thunderbird")},
      {QStringLiteral("LibreOffice Writer"), QStringLiteral("libreoffice-writer")},
      {QStringLiteral("GIMP"), QStringLiteral("gimp")},
  };
  return table;
}

QString AppIconLookup::iconThemeName() {
  QMutexLocker lock(&themeMutex());
  const auto* app = QCoreApplication::instance();
  // Other threads, and programs without a QGuiApplication, skip the read and get the name
  // remembered last, or an empty one.
  if (app && QThread::currentThread() == app->thread() && qobject_cast<const QGuiApplication*>(app))
    rememberedThemeName() = QIcon::themeName();
  return rememberedThemeName();
}

std::optional<QByteArray> AppIconLookup::resolveAppIconData(const QString& sourceApp) {
  return resolveAppIconData(sourceApp, AppDirectory::shared());
}

std::optional<QByteArray> AppIconLookup::resolveAppIconData(const QString& sourceApp,
                                                            const AppDirectory& directory) {
  if (sourceApp.isEmpty()) return std::nullopt;
  const auto app = findApplication(sourceApp, directory);
  if (!app || app->icon.isEmpty()) return std::nullopt;
  const auto image = directory.loadIcon(*app, kIconSize, iconThemeName());
  if (!image) return std::nullopt;

  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(*image) || png.isEmpty()) return std::nullopt;
  return png;
}

// The signature is taken from the snapshot, not from the live directory, so it describes exactly
// the applications this resolver searches. m_directory must stay declared before m_signature,
// because members are initialized in that order.
AppIconResolver::AppIconResolver(const AppDirectory& directory)
    : m_directory(directory.snapshot()), m_signature(m_directory->signature()) {}

AppIconResolver::~AppIconResolver() = default;

std::optional<QByteArray> AppIconResolver::iconData(const QString& sourceApp) {
  const auto known = m_resolved.constFind(sourceApp);
  if (known != m_resolved.cend()) return *known;
  MissingApplications& missing = missingApplications();
  {
    QMutexLocker lock(&missing.mutex);
    // A different signature means the folders changed, so what was missing before may be installed
    // now and the whole set is dropped.
    if (missing.signature != m_signature) {
      missing.signature = m_signature;
      missing.names.clear();
    }
    if (missing.names.contains(sourceApp)) {
      m_resolved.insert(sourceApp, std::nullopt);
      return std::nullopt;
    }
  }
  ++m_lookups;
  // Runs without the lock, so a slow icon load does not hold up other resolvers.
  std::optional<QByteArray> icon = AppIconLookup::resolveAppIconData(sourceApp, *m_directory);
  if (!icon) {
    QMutexLocker lock(&missing.mutex);
    // Another resolver may have switched the set to a newer signature during the lookup; this miss
    // would then be wrong for it. A text whose application exists but gives no icon is entered
    // too.
    if (missing.signature == m_signature) missing.names.insert(sourceApp);
  }
  m_resolved.insert(sourceApp, icon);
  return icon;
}

void AppIconResolver::forgetMissingApplications() {
  MissingApplications& missing = missingApplications();
  QMutexLocker lock(&missing.mutex);
  missing.signature.clear();
  missing.names.clear();
}

// Works in two stages: the outer function is called on the main thread at the start of a pass, the
// lookup it returns runs on the pass's thread.
std::function<AppIconResolver::Lookup()> AppIconResolver::repairLookups(
    const AppDirectory& directory) {
  return [&directory]() -> Lookup {
    // Qt's icon theme can only be read on the main thread.
    AppIconLookup::iconThemeName();
    // The resolver is held by shared_ptr because std::function needs a copyable callable.
    return [&directory, resolver = std::shared_ptr<AppIconResolver>()](
               const QString& sourceApp) mutable -> std::optional<QByteArray> {
      // Made at the first icon, so the snapshot of the directory is taken on the pass's thread,
      // and a pass without icons takes none.
      if (!resolver) resolver = std::make_shared<AppIconResolver>(directory);
      return resolver->iconData(sourceApp);
    };
  };
}
