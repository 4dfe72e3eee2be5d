// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Gnome/GnomeCustomShortcuts.h"

// GIO names a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include <QStringList>
#include <optional>

#include "Platform/Linux/DynamicLibrary.h"
#include "Platform/Linux/X11/DesktopShortcutKeys.h"

namespace {

// GIO's functions, resolved once from the library opened on first use.
struct Gio {
  decltype(&g_settings_schema_source_get_default) schemaSourceDefault = nullptr;
  decltype(&g_settings_schema_source_lookup) schemaLookup = nullptr;
  decltype(&g_settings_schema_unref) schemaUnref = nullptr;
  decltype(&g_settings_new) settingsNew = nullptr;
  decltype(&g_settings_new_with_path) settingsNewWithPath = nullptr;
  decltype(&g_settings_get_strv) getStrv = nullptr;
  decltype(&g_settings_set_strv) setStrv = nullptr;
  decltype(&g_settings_get_string) getString = nullptr;
  decltype(&g_settings_set_string) setString = nullptr;
  decltype(&g_settings_reset) reset = nullptr;
  decltype(&g_settings_sync) sync = nullptr;
  decltype(&g_object_unref) objectUnref = nullptr;
  bool ok = false;
};

// The static is initialised once, even with several threads calling, and a failed load is kept as
// well. Callers must look at `ok` before using a pointer.
const Gio& gio() {
  static const Gio loaded = [] {
    Gio f;
    DynamicLibrary library("GIO", "libgio-2.0.so.0");
    library.resolve(f.schemaSourceDefault, "g_settings_schema_source_get_default");
    library.resolve(f.schemaLookup, "g_settings_schema_source_lookup");
    library.resolve(f.schemaUnref, "g_settings_schema_unref");
    library.resolve(f.settingsNew, "g_settings_new");
    library.resolve(f.settingsNewWithPath, "g_settings_new_with_path");
    library.resolve(f.getStrv, "g_settings_get_strv");
    library.resolve(f.setStrv, "g_settings_set_strv");
    library.resolve(f.getString, "g_settings_get_string");
    library.resolve(f.setString, "g_settings_set_string");
    library.resolve(f.reset, "g_settings_reset");
    library.resolve(f.sync, "g_settings_sync");
    library.resolve(f.objectUnref, "g_object_unref");
    // Read after the last resolve, so that it speaks for the whole table.
    f.ok = library.ok();
    return f;
  }();
  return loaded;
}

// Needed before any Settings is made, because g_settings_new ends the process when the schema is
// not installed. TRUE also searches the parent sources; the reference that the lookup returns is
// released at once, as only its existence matters.
bool hasSchema(const Gio& f, const QString& id) {
  GSettingsSchemaSource* source = f.schemaSourceDefault();
  if (!source) return false;
  GSettingsSchema* schema = f.schemaLookup(source, id.toUtf8().constData(), TRUE);
  if (!schema) return false;
  f.schemaUnref(schema);
  return true;
}

// A GSettings object that unrefs itself.
class Settings {
 public:
  // The list schema has a path of its own, so it is opened without one. The shortcut schema is
  // relocatable: the same keys exist once per shortcut, and the path says which one is meant.
  Settings(const Gio& f, const QString& schema, const QString& path = QString()) : m_f(f) {
    m_settings = path.isEmpty() ? f.settingsNew(schema.toUtf8().constData())
                                : f.settingsNewWithPath(schema.toUtf8().constData(),
                                                        path.toUtf8().constData());
  }
  ~Settings() {
    if (m_settings) m_f.objectUnref(m_settings);
  }
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  QString string(const char* key) const {
    gchar* value = m_f.getString(m_settings, key);
    const QString text = QString::fromUtf8(value);
    // GSettings returns a newly allocated string that the caller owns, so it is freed once copied.
    g_free(value);
    return text;
  }
  bool setString(const char* key, const QString& value) {
    return m_f.setString(m_settings, key, value.toUtf8().constData());
  }
  QStringList strings(const char* key) const {
    gchar** values = m_f.getStrv(m_settings, key);
    QStringList list;
    for (gchar** v = values; v && *v; ++v) list.append(QString::fromUtf8(*v));
    g_strfreev(values);
    return list;
  }
  bool setStrings(const char* key, const QStringList& values) {
    // `bytes` owns the UTF-8 text that `pointers` refers to, so it must live until setStrv
    // returns. The closing nullptr marks the end of the array for GLib.
    QList<QByteArray> bytes;
    for (const QString& v : values) bytes.append(v.toUtf8());
    QList<const gchar*> pointers;
    for (const QByteArray& b : bytes) pointers.append(b.constData());
    pointers.append(nullptr);
    return m_f.setStrv(m_settings, key, pointers.constData());
  }
  void reset(const char* key) { m_f.reset(m_settings, key); }

 private:
  const Gio& m_f;
  GSettings* m_settings = nullptr;
};

constexpr const char* kListKey = "custom-keybindings";

}  // namespace

bool GnomeCustomShortcuts::isOffered() {
  const Gio& f = gio();
  // `f.ok` comes first because hasSchema calls through the table's pointers.
  return f.ok && hasSchema(f, kListSchema) && hasSchema(f, kShortcutSchema);
}

// Any character but a letter, digit or hyphen becomes a hyphen: "Open_Chat" ends in
// "zelkora-open-chat/". Ids must differ in more than case or punctuation to get separate paths.
// GSettings requires the final slash.
QString GnomeCustomShortcuts::pathOf(const QString& id) {
  QString name;
  for (const QChar c : id) name += c.isLetterOrNumber() || c == u'-' ? c.toLower() : u'-';
  return kPathPrefix + QStringLiteral("zelkora-") + name + u'/';
}

// True only when the stored entry would still run this command with these keys; a binding changed
// in the desktop's settings gives false. The title is not compared.
bool GnomeCustomShortcuts::isInstalled(const Shortcut& shortcut) {
  if (!isOffered()) return false;
  const std::optional<QString> binding =
      DesktopShortcutKeys::accelerator(shortcut.keyCode, shortcut.modifiers);
  if (!binding) return false;
  const Gio& f = gio();
  const QString path = pathOf(shortcut.id);
  // Stored values alone do not suffice: the desktop takes up only the paths named in the list.
  if (!Settings(f, kListSchema).strings(kListKey).contains(path)) return false;
  const Settings entry(f, kShortcutSchema, path);
  return entry.string("command") == shortcut.command && entry.string("binding") == *binding;
}

bool GnomeCustomShortcuts::install(const QList<Shortcut>& shortcuts) {
  if (!isOffered()) return false;
  // All key combinations are translated before anything is written, so one that has no accelerator
  // fails the call with the settings untouched.
  QList<std::pair<Shortcut, QString>> bound;
  for (const Shortcut& shortcut : shortcuts) {
    const std::optional<QString> binding =
        DesktopShortcutKeys::accelerator(shortcut.keyCode, shortcut.modifiers);
    if (!binding) return false;
    bound.append({shortcut, *binding});
  }
  const Gio& f = gio();
  Settings list(f, kListSchema);
  const QString ours = kPathPrefix + QStringLiteral("zelkora-");
  QStringList paths;
  QStringList dropped;
  // Every path of the program starts out as dropped, and the loop below takes back those still
  // wanted. With custom0, zelkora-a and zelkora-b stored, installing only a leaves custom0 and
  // zelkora-a in the list and resets zelkora-b. An empty input thus removes all the program's
  // shortcuts, and other entries keep their order.
  for (const QString& path : list.strings(kListKey))
    (path.startsWith(ours) ? dropped : paths).append(path);
  for (const auto& [shortcut, binding] : bound) {
    const QString path = pathOf(shortcut.id);
    Settings entry(f, kShortcutSchema, path);
    // The entry is filled before the list names it, so the list does not lead to a shortcut
    // without command or keys.
    if (!entry.setString("name", shortcut.title) || !entry.setString("command", shortcut.command) ||
        !entry.setString("binding", binding))
      return false;
    dropped.removeAll(path);
    if (!paths.contains(path)) paths.append(path);
  }
  // Written before the resets below, so that a removed shortcut has left the list by the time its
  // keys are cleared.
  if (!list.setStrings(kListKey, paths)) return false;
  // A removed shortcut's own keys go back to their defaults (nothing stored).
  for (const QString& path : dropped) {
    Settings entry(f, kShortcutSchema, path);
    entry.reset("name");
    entry.reset("command");
    entry.reset("binding");
  }
  // GSettings writes in the background; this waits until the changes have been handed over.
  f.sync();
  return true;
}
