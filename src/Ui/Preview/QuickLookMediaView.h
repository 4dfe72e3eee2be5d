// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <optional>

#include "Media/AudioMetadata.h"

class MediaPlayback;
class MediaPlaybackFactory;
class QLabel;
class QSlider;
class QTimer;
class QToolButton;

// Quick Look's view of an audio or video file: the video's pictures, or an audio file's artwork,
// title and details, over a play/pause button, the position and the time. It starts playing
// when first shown and stops when hidden (the window closed or moved on to another item). Its
// controls never take the keyboard focus, so Space and Escape stay the window's.
class QuickLookMediaView : public QWidget {
 public:
  // Plays `url` through a player of `factory` (none, or one it refuses: the reason is shown).
  QuickLookMediaView(const QUrl& url, bool audio, MediaPlaybackFactory* factory,
                     QWidget* parent = nullptr);
  ~QuickLookMediaView() override;

  void togglePlayback();
  // The time text: "m:ss" (or "h:mm:ss" from an hour on) of the position and of the length.
  static QString timeText(double position, double duration);
  static QString clockText(double seconds);

  // What the view shows and plays (tests).
  MediaPlayback* player() const { return m_player.get(); }
  QImage lastFrame() const { return m_frame; }
  int framesShown() const { return m_frames; }
  QToolButton* playButton() const { return m_playButton; }
  QSlider* positionSlider() const { return m_slider; }
  QLabel* timeLabel() const { return m_time; }
  QString message() const;
  QString titleText() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  class Picture;
  void refresh();
  void showMetadata(const AudioMetadata& metadata);

  QUrl m_url;
  bool m_audio;
  std::unique_ptr<MediaPlayback> m_player;
  Picture* m_picture = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_subtitle = nullptr;
  QLabel* m_details = nullptr;
  QLabel* m_message = nullptr;
  QToolButton* m_playButton = nullptr;
  QSlider* m_slider = nullptr;
  QLabel* m_time = nullptr;
  // Keeps the position and time current while it plays.
  QTimer* m_tick = nullptr;
  QImage m_frame;
  int m_frames = 0;
  bool m_started = false;
  bool m_dragging = false;
};
