// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

class ClipboardItem;

// What the tray icon shows: which icon, the preview text of the newest item, and the copy
// animations as frame sequences. Pure functions; StatusBarController applies them.
namespace StatusIcon {

// The icon shipped with the program and the one shown while capture is switched off.
inline const QString kDefaultIconName = QStringLiteral("menubar-icon");
inline const QString kCaptureOffIconName = QStringLiteral("star.slash.fill");
inline constexpr qint64 kDefaultPreviewLimit = 30;

// The icon name for the "customStatusBarIcon" setting (empty: the default icon).
QString iconName(const QString& customIcon, bool captureEnabled);
// A symbol of the views drawn for the panel: a dark glyph in a light outline, readable whatever
// the panel's colour (the windows' text colour may match the panel's).
QPixmap panelGlyph(const QString& name);
// The icon for a name: a theme icon of the program's own name overrides a bundled one; a name
// the program does not bundle is looked up in the icon theme (its symbolic form for a symbol
// of the views first), else the bundled symbol drawn for the panel. Null when none has it.
QIcon iconForName(const QString& name);

// The preview of `item` (null: no item), at most `limit` characters (below 1: 30).
QString previewText(const ClipboardItem* item, qint64 limit);
// The status item's title: empty, or one space followed by the preview text.
QString title(const QString& previewText);

// The animation styles of "copyAnimationStyle"; any other value plays the spin.
enum class Style { none, spin, flyUp, blink, pulse };
Style styleFromSetting(const QString& value);

struct Animation {
  Style style = Style::none;
  int durationMs = 0;  // the whole sequence
  double turns = 0;    // spin only
};
// The short feedback of a click on the icon (a quarter turn in 0.2 s for the spin).
std::optional<Animation> clickAnimation(const QString& style);
// The feedback of a copy (one turn in 0.5 s for the spin).
std::optional<Animation> copyAnimation(const QString& style);

// One frame of an animation: when it is shown and how the icon is drawn in it.
struct Frame {
  int atMs = 0;
  double rotationDegrees = 0;
  double offsetY = 0;  // in icon heights; negative is up
  double opacity = 1;
  double scale = 1;
  bool operator==(const Frame&) const = default;
};
// The frames of `animation`, one every `intervalMs` from 0 to the end inclusive; the last frame
// shows the icon at rest.
QList<Frame> frames(const Animation& animation, int intervalMs);
// The fly-up's turning point: the icon is out of sight from here until it re-enters.
inline constexpr int kFlyUpExitMs = 250;

// `base` drawn as `frame` says, on a transparent image of the same size.
QImage renderFrame(const QImage& base, const Frame& frame);

}  // namespace StatusIcon
