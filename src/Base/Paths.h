// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Standard folders, honouring XDG_*_HOME. Folders are returned without creating them unless
// the function says otherwise.
namespace Paths {
inline constexpr const char* kProductFolderName = "Zelkora";
// ~/.local/share (XDG_DATA_HOME): the Application Support folder.
QString applicationSupport();
// applicationSupport()/Zelkora, created on first use.
QString productFolder();
// ~/.cache (XDG_CACHE_HOME)
QString cachesRoot();
// ~/.cache/Zelkora, created on first use.
QString caches();
// ~/.config (XDG_CONFIG_HOME)
QString configRoot();
// ~/.config/Zelkora, created on first use.
QString config();
// $XDG_RUNTIME_DIR when set, owned by us and private; else empty.
QString runtimeDir();
// The user's home folder.
QString home();
}  // namespace Paths
