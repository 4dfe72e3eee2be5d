// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QString>
#include <QUrl>
#include <optional>

#include "Media/AudioMetadata.h"

class QPainter;

// The card of one audio file: its artwork, its tags and technical data as far as they are
// known, and a round play/pause button over the shared player. Pure rules here; the card
// painter draws them.
namespace AudioCard {

enum class Layout { vertical, verticalCompact, horizontal, card };

// The metadata shown: what the card's own load brought, else what its caller gave, else the
// metadata service's cache entry for the file's path.
std::optional<AudioMetadata> displayMetadata(const std::optional<AudioMetadata>& loaded,
                                             const std::optional<AudioMetadata>& given,
                                             const std::optional<AudioMetadata>& cached);

enum class State { loadingPlaceholder, fallbackRow, rowLayout, cardLayout };
State state(bool isLoading, const std::optional<AudioMetadata>& shown, Layout layout);

double artworkSize(Layout layout, double width);
bool showsPlayButton(Layout layout, double width);
double playButtonDiameter(Layout layout);
bool showsDetails(Layout layout);
// The layout a list row or strip cell of `width` uses: horizontal in a horizontal strip, else
// vertical, compact below 150.
Layout rowLayout(bool horizontalStrip, double width);

// Where the parts of a row or cell (vertical and horizontal layouts) sit inside `content`: the
// box drawn behind the row layout, its artwork, its text column and its play button (empty when
// the width shows none). The placeholder and the fallback row use the same artwork frame.
struct RowGeometry {
  QRectF box;
  QRectF artwork;
  QRectF text;
  QRectF button;
};
RowGeometry rowGeometry(const QRectF& content, Layout layout);
// The height a row or cell gives its audio content (whichever of the states it shows).
double rowContentHeight(Layout layout);

// The shimmer's offset across the placeholder bars at `ms` of a monotonic clock: from 0 to 300
// in 1.5 s, then back to 0.
double shimmerPhase(qint64 ms);
// Draws a placeholder bar: its fill and the shimmer's light band at `phase`, inside the bar.
void paintShimmerBar(QPainter& p, const QRectF& bar, double radius, const QColor& fill,
                     double phase);
// A turning progress ring of `side` in `colour`, centred on `centre`, at `ms`.
void paintSpinner(QPainter& p, const QPointF& centre, double side, const QColor& colour, qint64 ms);
// Asks the widget `p` paints on (if any) to paint again in a frame's time, once per frame.
void requestNextFrame(QPainter& p);

// "Artist • Album" of what is there and not empty; none when neither is.
std::optional<QString> subtitleText(const AudioMetadata& metadata);
// Duration, format, "N kbps" and the file size, joined by " • "; none when nothing is known.
std::optional<QString> detailsText(const AudioMetadata& metadata);
QString accessibilityDescription(const AudioMetadata& metadata);
// The fallback row's name and second line: the title (metadata) or the file name without its
// extension; the upper-case extension, or the metadata's error message.
QString fallbackName(const QUrl& url, const std::optional<AudioMetadata>& metadata);
QString fallbackDetail(const QUrl& url, const std::optional<AudioMetadata>& metadata);

// The play button's look by the player's state for this card's file.
struct PlayerState {
  bool isCurrent = false;  // the player's current file is this card's
  bool isLoading = false;
  std::optional<QString> error;
  bool isPlaying = false;
};
enum class ButtonGlyph { progress, warning, pause, play };
ButtonGlyph buttonGlyph(const PlayerState& player);
QString buttonTooltip(const PlayerState& player);
// What a press on a play button does: hands the file to the shared player's toggle.
void togglePlayback(const QUrl& url);

}  // namespace AudioCard
