#pragma once

#include <QString>
#include <QUrl>
#include <optional>

#include "Media/AudioMetadata.h"

class QPainter;
class QRectF;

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

}  // namespace AudioCard
