// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>
#include <functional>

// The icons of the applications items were copied from, by bundle identifier, for every card and
// row that shows one. The program installs where they come from (the desktop entries through the
// icon theme); a painter with an icon provider of its own asks that one instead. Main thread.
namespace SourceAppIcons {

// `cachedOnly`: only what is at hand (while a list scrolls); a null image when there is none.
using Provider = std::function<QImage(const QString& bundleIdentifier, bool cachedOnly)>;

// Installs the provider (empty: none, every icon then comes from the item itself).
void setProvider(Provider provider);
QImage icon(const QString& bundleIdentifier, bool cachedOnly);

}  // namespace SourceAppIcons
