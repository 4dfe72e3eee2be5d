/*
 * Turns the stored name or id of a source application into the PNG bytes of its icon. The text is
 * resolved to a desktop entry through several lookups in the index, the entry's icon is loaded at
 * a fixed size from the current theme, and the image is encoded in memory. A step that yields
 * nothing ends the call with an absent result. The remembered theme name is shared between threads
 * under a mutex and refreshed only on the application's main thread, so iconThemeName() has to run
 * there once before other threads see a theme.
 */
#include "Services/AppIconLookup.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QIcon>
#include <QImageWriter>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include "Platform/Linux/DesktopEntryIcon.h"
#include "Platform/Linux/DesktopEntryIndex.h"

namespace {

QMutex& themeMutex() {
  static QMutex mutex;
  return mutex;
}

QString& rememberedThemeName() {
  static QString name;
  return name;
}

std::optional<DesktopEntry> findApplication(const QString& text, const DesktopEntryIndex& index) {
  if (auto entry = index.findById(text)) return entry;
  for (const auto& [name, bundleIdentifier] : AppIconLookup::knownApplicationBundleIdentifiers()) {
    if (name == text) {
      if (auto entry = index.findById(bundleIdentifier)) return entry;
      // The table holds each name once, so the search can stop. When its identifier has no entry
      // either, the window class and the name are still tried.
      break;
    }
  }
  if (auto entry = index.findByStartupWMClass(text)) return entry;
  return index.findByName(text);
}

}  // namespace

const QList<QPair<QString, QString>>& AppIconLookup::knownApplicationBundleIdentifiers() {
  static const QList<QPair<QString, QString>> table{
      {QStringLiteral("Xcode"), QStringLiteral("com.apple.dt.Xcode")},
      {QStringLiteral("Safari"), QStringLiteral("com.apple.Safari")},
      {QStringLiteral("Visual Studio Code"), QStringLiteral("com.microsoft.VSCode")},
      {QStringLiteral("Claude Code"), QStringLiteral("com.anthropic.claudecode")},
      {QStringLiteral("ChatGPT"), QStringLiteral("com.openai.chat")},
      {QStringLiteral("Chrome"), QStringLiteral("com.google.Chrome")},
      {QStringLiteral("Firefox"), QStringLiteral("org.mozilla.firefox")},
      {QStringLiteral("Messages"), QStringLiteral("com.apple.MobileSMS")},
      {QStringLiteral("Mail"), QStringLiteral("com.apple.mail")},
      {QStringLiteral("Notes"), QStringLiteral("com.apple.Notes")},
      {QStringLiteral("TextEdit"), QStringLiteral("com.apple.TextEdit")},
      {QStringLiteral("Terminal"), QStringLiteral("com.apple.Terminal")},
      {QStringLiteral("Finder"), QStringLiteral("com.apple.finder")},
  };
  return table;
}

QString AppIconLookup::iconThemeName() {
  QMutexLocker lock(&themeMutex());
  const auto* app = QCoreApplication::instance();
  // QIcon may be asked only on the main thread of a GUI application. Other callers, including
  // those in a program without a GUI, get the last remembered name.
  if (app && QThread::currentThread() == app->thread() && qobject_cast<const QGuiApplication*>(app))
    rememberedThemeName() = QIcon::themeName();
  return rememberedThemeName();
}

std::optional<QByteArray> AppIconLookup::resolveAppIconData(const QString& sourceApp) {
  return resolveAppIconData(sourceApp, DesktopEntryIndex::shared());
}

std::optional<QByteArray> AppIconLookup::resolveAppIconData(const QString& sourceApp,
                                                            const DesktopEntryIndex& index) {
  if (sourceApp.isEmpty()) return std::nullopt;
  const auto entry = findApplication(sourceApp, index);
  // An entry that names no icon ends the search; the remaining lookups are not tried for another
  // one.
  if (!entry || entry->icon.isEmpty()) return std::nullopt;
  const auto image = DesktopEntryIcon::loadIcon(entry->icon, kIconSize, iconThemeName());
  if (!image) return std::nullopt;

  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(*image) || png.isEmpty()) return std::nullopt;
  return png;
}
