// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Xdg/DesktopEntry.h"

#include <glib.h>

#include <QFile>
#include <QStringList>
#include <optional>

#include "Platform/Linux/DynamicLibrary.h"

namespace {

// The functions of GIO's desktop entries, from libgio opened on first use (it is not loaded at
// the program's start). The objects are passed as opaque pointers.
struct Gio {
  void* (*newFromKeyfile)(GKeyFile*) = nullptr;                // GDesktopAppInfo*
  char* (*getString)(void*, const char*) = nullptr;            // the key's value, unlocalized
  char* (*getLocaleString)(void*, const char*) = nullptr;      // for the current locale
  const char* (*getStartupWmClass)(void*) = nullptr;
  gboolean (*getNodisplay)(void*) = nullptr;
  gboolean (*getIsHidden)(void*) = nullptr;
  char** (*getStringList)(void*, const char*, gsize*) = nullptr;
  const char* (*getName)(void*) = nullptr;                     // g_app_info_get_name: localized
  void (*unref)(void*) = nullptr;                              // g_object_unref

  // Null when libgio cannot be opened or lacks a function; the warning comes once.
  static const Gio* shared() {
    static const std::optional<Gio> loaded = []() -> std::optional<Gio> {
      DynamicLibrary library("libgio", ZELKORA_SONAME_GIO);
      Gio gio;
      library.resolve(gio.newFromKeyfile, "g_desktop_app_info_new_from_keyfile");
      library.resolve(gio.getString, "g_desktop_app_info_get_string");
      library.resolve(gio.getLocaleString, "g_desktop_app_info_get_locale_string");
      library.resolve(gio.getStartupWmClass, "g_desktop_app_info_get_startup_wm_class");
      library.resolve(gio.getNodisplay, "g_desktop_app_info_get_nodisplay");
      library.resolve(gio.getIsHidden, "g_desktop_app_info_get_is_hidden");
      library.resolve(gio.getStringList, "g_desktop_app_info_get_string_list");
      library.resolve(gio.getName, "g_app_info_get_name");
      library.resolve(gio.unref, "g_object_unref");
      if (!library.ok()) {
        qWarning("Installed applications are not known: %s", qPrintable(library.error()));
        return std::nullopt;
      }
      return gio;
    }();
    return loaded ? &*loaded : nullptr;
  }
};

// Larger files are not desktop entries; they are not read whole.
constexpr qint64 kMaxFileSize = 1024 * 1024;

// Whether OnlyShowIn/NotShowIn let the entry into the menus of the desktops XDG_CURRENT_DESKTOP
// names (read at each call: GIO's own check reads it once per process), as GIO decides: the
// first of those desktops that either list names decides, else an OnlyShowIn list keeps it out.
bool shownInThisDesktop(const Gio& gio, void* info) {
  const auto list = [&](const char* key) {
    QStringList names;
    gsize count = 0;
    char** values = gio.getStringList(info, key, &count);
    for (gsize i = 0; i < count; ++i) names.append(QString::fromUtf8(values[i]));
    g_strfreev(values);
    return names;
  };
  const QStringList only = list("OnlyShowIn");
  const QStringList never = list("NotShowIn");
  for (const QString& desktop :
       qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts)) {
    if (only.contains(desktop)) return true;
    if (never.contains(desktop)) return false;
  }
  return only.isEmpty();
}

}  // namespace

std::optional<DesktopEntry> DesktopEntry::fromContents(const QByteArray& contents,
                                                       const QString& id, const QString& path) {
  const Gio* gio = Gio::shared();
  if (!gio) return std::nullopt;
  GKeyFile* keyFile = g_key_file_new();
  const bool loaded = g_key_file_load_from_data(keyFile, contents.constData(), gsize(contents.size()),
                                                G_KEY_FILE_KEEP_TRANSLATIONS, nullptr);
  void* info = loaded ? gio->newFromKeyfile(keyFile) : nullptr;
  g_key_file_unref(keyFile);
  if (!info) return std::nullopt;
  const auto text = [](char* value) {
    const QString result = QString::fromUtf8(value);
    g_free(value);
    return result;
  };
  DesktopEntry entry;
  entry.id = id;
  entry.path = path;
  entry.type = QStringLiteral("Application");
  entry.name = text(gio->getString(info, "Name"));
  entry.localizedName = QString::fromUtf8(gio->getName(info));
  if (entry.localizedName.isEmpty()) entry.localizedName = entry.name;
  entry.icon = text(gio->getLocaleString(info, "Icon"));
  entry.startupWMClass = QString::fromUtf8(gio->getStartupWmClass(info));
  entry.hidden = gio->getIsHidden(info);
  entry.noDisplay = gio->getNodisplay(info) || !shownInThisDesktop(*gio, info);
  gio->unref(info);
  return entry;
}

std::optional<DesktopEntry> DesktopEntry::fromFile(const QString& path, const QString& id) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize) return std::nullopt;
  return fromContents(file.read(kMaxFileSize), id, path);
}
