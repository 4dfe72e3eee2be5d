// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <optional>

#include "Platform/TextRecognizer.h"

class ClipboardManager;
class QScreen;
class SelectionOverlayView;

// Screen text capture: every screen is dimmed by an overlay with a crosshair cursor, the user
// drags out a rectangle (Escape cancels), the text inside it is recognised and becomes the newest
// history item (source "screen.ocr") and the clipboard's text. Each overlay shows the picture of
// its screen taken as the capture starts, so what is recognised is what the user saw, with no
// overlay in it; the picture is taken at the screen's full pixel density. Recognition runs off the
// main thread; everything else on it. Diagnostic lines go to standard output.
class ScreenTextCaptureManager : public QObject {
  Q_OBJECT
 public:
  // One screen as the capture sees it: its frame (Qt's global coordinates) and its picture.
  struct ScreenShot {
    QString name;
    QRect frame;
    QImage image;  // device pixels; its devicePixelRatio says how many per point
    bool isPrimary = false;
  };

  struct Services {
    // Every screen and its picture now; empty: Qt's screens, each grabbed from the X server.
    std::function<QList<ScreenShot>()> grabScreens;
    // Recognises the text of an image; the completion may run on any thread.
    std::function<void(const QImage&, TextRecognizer::Completion)> recognize;
    // The program's icon as PNG bytes, none when it cannot be had.
    std::function<std::optional<QByteArray>()> applicationIconPNGData;
  };

  static constexpr int kMinimumSelectionSide = 4;
  static inline const QString kSourceBundleIdentifier = QStringLiteral("screen.ocr");

  explicit ScreenTextCaptureManager(Services services, QObject* parent = nullptr);
  ~ScreenTextCaptureManager() override;

  // Starts a capture for `manager`, in place of one still open.
  void startCapture(ClipboardManager& manager);
  // Removes every overlay and gives the cursor back; nothing when none is open.
  void closeOverlays();
  // The finished selection (Qt's global coordinates): overlays closed, the region recognised.
  void handleSelection(const QRect& rect);

  bool isCapturing() const { return !m_overlays.isEmpty(); }
  bool cursorPushed() const { return m_cursorPushed; }
  const QList<QWidget*> overlayWindows() const;

 private:
  void handleRecognizedText(const TextRecognizer::Result& result);
  void addToHistory(const QString& text);
  QList<ScreenShot> grabScreens() const;

  Services m_services;
  QList<QPointer<SelectionOverlayView>> m_overlays;
  QList<ScreenShot> m_shots;
  QPointer<ClipboardManager> m_clipboardManager;
  bool m_cursorPushed = false;
};
