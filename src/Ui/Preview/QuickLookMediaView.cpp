// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Preview/QuickLookMediaView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "Base/ImageBytes.h"
#include "Media/AudioMetadataService.h"
#include "Media/AudioPlayerManager.h"
#include "Platform/MediaPlayback.h"
#include "Ui/HistoryList/AudioCard.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Preview/MarkdownRenderer.h"

namespace {

// Builds the view in its constructor, picture and texts above the controls, and then drives a
// player made by the factory. State flows one way: the player's changed callback and a 100 ms
// timer call refresh, which reads the player and sets the button, slider, time and message. User
// actions go the other way, through togglePlayback and seek. Without a player the controls are
// disabled and the reason stays on show. The first show starts playback; hiding and destruction
// stop it.
constexpr int kArtworkSide = 220;
constexpr int kButtonSide = 36;

}  // namespace

// The video's current picture, fitted and centred on black; for audio the artwork (or the music
// symbol) in a rounded square.
class QuickLookMediaView::Picture : public QWidget {
 public:
  explicit Picture(bool audio, QWidget* parent) : QWidget(parent), m_audio(audio) {
    setMinimumSize(160, audio ? kArtworkSide : 120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  void setImage(const QImage& image) {
    m_image = image;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    if (!m_audio) {
      p.fillRect(rect(), Qt::black);
      // Until the first frame arrives the video area stays plain black.
      if (m_image.isNull()) return;
      const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
      p.drawImage(QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                         fitted),
                  m_image);
      return;
    }
    // The square shrinks with the widget but does not grow past 220: a widget of 300 by 180 gives
    // a side of 180, starting 60 from the left.
    const double side = std::min<double>({double(kArtworkSide), double(width()), double(height())});
    const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
    QPainterPath clip;
    clip.addRoundedRect(square, 10, 10);
    p.setClipPath(clip);
    if (!m_image.isNull()) {
      // Artwork covers the whole square and the clip cuts off what sticks out: 400 by 200 becomes
      // 440 by 220 in a 220 square, losing 110 at the left and at the right.
      const QSizeF filled = QSizeF(m_image.size()).scaled(square.size(), Qt::KeepAspectRatioByExpanding);
      p.drawImage(QRectF(square.center() - QPointF(filled.width() / 2, filled.height() / 2), filled),
                  m_image);
      return;
    }
    p.fillRect(square, QColor::fromRgbF(0.5, 0.5, 0.5, 0.2));
    // At the full side of 220 the symbol is 99 pixels, centred in the square.
    const int glyph = int(side * 0.45);
    const QPixmap note = SymbolIcon::pixmap(QStringLiteral("music.note"), glyph,
                                            palette().color(QPalette::PlaceholderText),
                                            devicePixelRatioF());
    p.drawPixmap(QPointF(square.center().x() - glyph / 2.0, square.center().y() - glyph / 2.0), note);
  }

 private:
  bool m_audio;
  QImage m_image;
};

QuickLookMediaView::QuickLookMediaView(const QUrl& url, bool audio, MediaPlaybackFactory* factory,
                                       QWidget* parent)
    : QWidget(parent), m_url(url), m_audio(audio) {
  setObjectName(QStringLiteral("quickLookMedia"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  m_picture = new Picture(audio, this);
  m_picture->setObjectName(QStringLiteral("quickLookMediaPicture"));
  // The class has no Q_OBJECT, so tr() would look its texts up under the base class; the context
  // is therefore named in each translate call.
  m_picture->setAccessibleName(audio ? QCoreApplication::translate("QuickLookMediaView", "Artwork")
                                     : QCoreApplication::translate("QuickLookMediaView", "Video"));
  if (audio) {
    // The artwork and its texts sit together in the middle, the controls at the bottom.
    m_picture->setFixedHeight(kArtworkSide);
    layout->addStretch(1);
    layout->addWidget(m_picture);
  } else {
    layout->addWidget(m_picture, 1);
  }

  // Labels start hidden, so a text that never comes takes no room in the layout. Plain text format
  // keeps Qt from reading markup out of titles and file names.
  const auto addLabel = [&](qreal size, QFont::Weight weight) {
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(MarkdownRenderer::systemFont(size, weight));
    label->hide();
    layout->addWidget(label);
    return label;
  };
  m_title = addLabel(15, QFont::DemiBold);
  m_subtitle = addLabel(12, QFont::Normal);
  m_details = addLabel(11, QFont::Normal);
  m_message = addLabel(12, QFont::Normal);
  m_message->setObjectName(QStringLiteral("quickLookMediaMessage"));
  QPalette warning = m_message->palette();
  warning.setColor(QPalette::WindowText, QColor(0xFF, 0x95, 0x00));
  m_message->setPalette(warning);
  // Together with the stretch before the picture, this one keeps artwork and texts in the middle
  // and pushes the controls down.
  if (audio) layout->addStretch(1);

  auto* controls = new QHBoxLayout;
  controls->setSpacing(10);
  m_playButton = new QToolButton(this);
  m_playButton->setObjectName(QStringLiteral("quickLookPlayButton"));
  m_playButton->setAutoRaise(true);
  m_playButton->setFixedSize(kButtonSide, kButtonSide);
  m_playButton->setIconSize(QSize(18, 18));
  m_playButton->setFocusPolicy(Qt::NoFocus);
  connect(m_playButton, &QToolButton::clicked, this, [this] { togglePlayback(); });
  m_slider = new QSlider(Qt::Horizontal, this);
  m_slider->setObjectName(QStringLiteral("quickLookPosition"));
  m_slider->setAccessibleName(QCoreApplication::translate("QuickLookMediaView", "Position"));
  m_slider->setFocusPolicy(Qt::NoFocus);
  m_slider->setRange(0, 0);
  // While the handle is held, refresh must not move the slider back to the playing position; this
  // flag tells it so.
  connect(m_slider, &QSlider::sliderPressed, this, [this] { m_dragging = true; });
  // Dragging moves the time text alone. The player is sought once, on release, and not for every
  // step of the drag.
  connect(m_slider, &QSlider::sliderMoved, this, [this](int value) {
    if (m_player) m_time->setText(timeText(value / 1000.0, m_player->duration()));
  });
  connect(m_slider, &QSlider::sliderReleased, this, [this] {
    m_dragging = false;
    if (m_player) m_player->seek(m_slider->value() / 1000.0);
  });
  // A click on the groove (or a key) steps the position there.
  connect(m_slider, &QSlider::actionTriggered, this, [this](int action) {
    // A drag also triggers SliderMove; it is left out here because the release does the seek.
    if (action == QAbstractSlider::SliderMove || action == QAbstractSlider::SliderNoAction) return;
    // When this signal is sent the new place is in sliderPosition but not yet in value, so reading
    // value here would seek to the old place.
    if (m_player) m_player->seek(m_slider->sliderPosition() / 1000.0);
  });
  m_time = new QLabel(this);
  m_time->setObjectName(QStringLiteral("quickLookTime"));
  m_time->setAccessibleName(QCoreApplication::translate("QuickLookMediaView", "Time"));
  m_time->setFont(MarkdownRenderer::systemFont(11));
  controls->addWidget(m_playButton);
  controls->addWidget(m_slider, 1);
  controls->addWidget(m_time);
  layout->addLayout(controls);

  if (m_audio) {
    m_title->setText(QFileInfo(url.toLocalFile()).fileName());
    m_title->show();
    if (AudioMetadataService* service = AudioMetadataService::shared()) {
      // Known metadata is shown before the view first appears. Otherwise the file name stands as
      // the title until the fetch calls showMetadata.
      if (const auto cached = service->cachedMetadata(url.toLocalFile())) {
        showMetadata(*cached);
      } else {
        service->fetchMetadata(url, false, this,
                               [this](const AudioMetadata& metadata) { showMetadata(metadata); });
      }
    }
  }

  QString problem;
  if (!factory)
    problem = QCoreApplication::translate("QuickLookMediaView", "Playback is not available.");
  else
    m_player = factory->create(url, &problem);
  // Made before the callbacks are set and before the first refresh, because refresh uses the timer
  // without testing it.
  m_tick = new QTimer(this);
  m_tick->setInterval(100);
  connect(m_tick, &QTimer::timeout, this, [this] { refresh(); });
  if (m_player) {
    MediaPlayback::Callbacks callbacks;
    callbacks.changed = [this] { refresh(); };
    // Frames are kept and counted for audio too, but they do not replace the artwork.
    callbacks.frame = [this](const QImage& frame) {
      m_frame = frame;
      ++m_frames;
      if (!m_audio) m_picture->setImage(frame);
    };
    m_player->setCallbacks(std::move(callbacks));
    // One sound at a time, either way round: a card's file starting through the shared player
    // pauses this one.
    if (AudioPlayerManager* cards = AudioPlayerManager::shared())
      connect(cards, &AudioPlayerManager::changed, this, [this, cards] {
        // Acts just when both play at once; the opposite case, this view starting while a card
        // plays, is handled in togglePlayback.
        if (cards->isPlaying() && m_player && m_player->isPlaying()) {
          m_player->pause();
          refresh();
        }
      });
  } else {
    m_message->setText(problem);
    m_message->show();
  }
  // Sets the first icon, range and time, with or without a player.
  refresh();
}

QuickLookMediaView::~QuickLookMediaView() {
  if (m_player) {
    // The callbacks go first, so that nothing reported during the stop reaches refresh in a view
    // that is being destroyed.
    m_player->setCallbacks({});
    m_player->stop();
  }
}

QString QuickLookMediaView::clockText(double seconds) {
  // NaN, infinite and negative values count as zero and read "0:00".
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  const qint64 whole = qint64(std::floor(seconds));
  // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds, "1:02:05"; 65 seconds give
  // "1:05", without a padded minute.
  const qint64 hours = whole / 3600, minutes = whole / 60 % 60, rest = whole % 60;
  if (hours > 0)
    return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
  return QStringLiteral("%1:%2").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
}

// At 1.96 s into that clip the text is "0:01 / 0:02". A length that is not finite reads "0:00".
QString QuickLookMediaView::timeText(double position, double duration) {
  // The length is rounded (a 1.96 s clip lasts "0:02"), the position counts whole seconds.
  return clockText(position) + QStringLiteral(" / ") +
         clockText(std::isfinite(duration) ? std::round(duration) : 0);
}

QString QuickLookMediaView::message() const {
  // isHidden tells whether the label itself was hidden, so the message is also reported before the
  // window is on screen, when isVisible would be false.
  return m_message->isHidden() ? QString() : m_message->text();
}

QString QuickLookMediaView::titleText() const { return m_title->text(); }

void QuickLookMediaView::showMetadata(const AudioMetadata& metadata) {
  // With an empty title the file name set by the constructor stays.
  if (!metadata.title.isEmpty()) m_title->setText(metadata.title);
  // Metadata with errors may still give a title, but its other texts and artwork are not used.
  if (metadata.hasErrors) return;
  if (const auto subtitle = AudioCard::subtitleText(metadata)) {
    m_subtitle->setText(*subtitle);
    m_subtitle->show();
  }
  if (const auto details = AudioCard::detailsText(metadata)) {
    m_details->setText(*details);
    m_details->show();
  }
  if (metadata.artworkData) {
    const QImage artwork = ImageBytes::decode(*metadata.artworkData);
    // Artwork that cannot be decoded leaves the music symbol in place.
    if (!artwork.isNull()) m_picture->setImage(artwork);
  }
  m_picture->setAccessibleDescription(AudioCard::accessibilityDescription(metadata));
}

void QuickLookMediaView::togglePlayback() {
  // The button is disabled without a player, but showEvent and outside callers can get here too.
  if (!m_player) return;
  if (m_player->isPlaying()) {
    m_player->pause();
    return;
  }
  // One sound at a time: a card's file playing through the shared player pauses.
  if (AudioPlayerManager* cards = AudioPlayerManager::shared(); cards && cards->isPlaying())
    cards->pause();
  m_player->play();
}

// Brings the controls in line with the player. It can be called at any moment after construction
// and with no player, when it shows "Play", disabled, and a time of zero.
void QuickLookMediaView::refresh() {
  const bool playing = m_player && m_player->isPlaying();
  const QString name = playing ? QCoreApplication::translate("QuickLookMediaView", "Pause")
                               : QCoreApplication::translate("QuickLookMediaView", "Play");
  m_playButton->setIcon(QIcon(SymbolIcon::pixmap(playing ? QStringLiteral("pause.fill")
                                                         : QStringLiteral("play.fill"),
                                                 18, palette().color(QPalette::Highlight),
                                                 devicePixelRatioF())));
  m_playButton->setAccessibleName(name);
  m_playButton->setToolTip(name);
  m_playButton->setEnabled(m_player != nullptr);
  m_slider->setEnabled(m_player != nullptr);
  const double duration = m_player ? m_player->duration() : 0;
  const double position = m_player ? m_player->position() : 0;
  // The slider counts milliseconds, so 12.5 s gives a range of 0 to 12500. With 0.0 as the first
  // argument, std::max turns a negative or NaN length into 0.
  m_slider->setRange(0, int(std::max(0.0, duration) * 1000));
  if (!m_dragging) {
    // Following the playback is not a change by the user, so the slider sends no valueChanged for
    // it.
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(int(position * 1000));
  }
  // During a drag the text shows the place under the handle, not the one being played.
  m_time->setText(timeText(m_dragging ? m_slider->value() / 1000.0 : position, duration));
  // start() on a running timer would begin its interval again, so it is called just when the timer
  // is idle. Once playback pauses or ends, the timer stops and costs nothing.
  if (playing && !m_tick->isActive()) m_tick->start();
  if (!playing) m_tick->stop();
  const QString error = m_player ? m_player->error() : QString();
  // Without a player the message holds the constructor's reason, which an empty error text would
  // wipe out.
  if (m_player) {
    m_message->setText(error);
    m_message->setVisible(!error.isEmpty());
  }
}

void QuickLookMediaView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // m_started limits the automatic start to the first show; when the view is shown again, playing
  // is up to the user.
  if (m_started || !m_player) return;
  m_started = true;
  togglePlayback();
}

void QuickLookMediaView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // The player object is kept, so the button still has something to act on if the view comes back.
  if (m_player) m_player->stop();
}
