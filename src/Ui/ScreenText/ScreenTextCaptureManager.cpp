// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/ScreenText/ScreenTextCaptureManager.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

#include "Base/Dispatch.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCopy.h"
#include "Items/ClipboardItem.h"
#include "Ui/ScreenText/SelectionOverlayView.h"

namespace {

// Runs a screen text capture from the screen pictures to the new history item. startCapture
// photographs the screens and puts an overlay on each; an overlay calls back with a rectangle or a
// cancel. handleSelection closes the overlays, cuts the rectangle out of the stored picture and
// passes it to the recogniser, whose answer returns to the main thread and ends in addToHistory.
// The pictures, the overlays and the override cursor form one shared state that closeOverlays
// takes down together. Weak pointers guard the callbacks, since the manager can be gone before
// they run.
void print(const QString& line) { DebugLog::console(line); }

QString rectText(const QRect& r) {
  return QStringLiteral("(%1, %2, %3, %4)")
      .arg(double(r.x()), 0, 'f', 1)
      .arg(double(r.y()), 0, 'f', 1)
      .arg(double(r.width()), 0, 'f', 1)
      .arg(double(r.height()), 0, 'f', 1);
}

}  // namespace

ScreenTextCaptureManager::ScreenTextCaptureManager(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {}

// The overlays are windows without a parent, so QObject ownership would not remove them, nor would
// it give the cursor back.
ScreenTextCaptureManager::~ScreenTextCaptureManager() { closeOverlays(); }

const QList<QWidget*> ScreenTextCaptureManager::overlayWindows() const {
  QList<QWidget*> windows;
  // An overlay destroyed elsewhere leaves a null pointer in the list, which is skipped.
  for (const QPointer<SelectionOverlayView>& overlay : m_overlays)
    if (overlay) windows.append(overlay.data());
  return windows;
}

QList<ScreenTextCaptureManager::ScreenShot> ScreenTextCaptureManager::grabScreens() const {
  // A supplied grabber replaces Qt's screens entirely, even when it returns an empty list.
  if (m_services.grabScreens) return m_services.grabScreens();
  QList<ScreenShot> shots;
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (QScreen* screen : QGuiApplication::screens()) {
    // The root window's pixels under the screen, at the screen's density.
    const QRect frame = screen->geometry();
    QImage image = screen->grabWindow(0).toImage();
    // handleSelection reads this ratio back to convert points to pixels.
    image.setDevicePixelRatio(screen->devicePixelRatio());
    shots.append({screen->name(), frame, image, screen == primary});
  }
  return shots;
}

void ScreenTextCaptureManager::startCapture(ClipboardManager& manager) {
  // X11 lets every program read the screen: there is no permission to ask for.
  closeOverlays();
  // Held weakly: the clipboard manager may be destroyed before the text has been recognised.
  m_clipboardManager = &manager;
  // Taken after the old overlays are closed and before new ones are shown, so that no new overlay
  // gets into its own picture.
  m_shots = grabScreens();
  print(QStringLiteral("[capture] Starting screen capture on %1 screen(s)").arg(m_shots.size()));
  // An overlay is deleted only later and may outlive this object, so its callbacks check this
  // pointer first.
  QPointer<ScreenTextCaptureManager> self(this);
  SelectionOverlayView* underPointer = nullptr;
  for (int index = 0; index < m_shots.size(); ++index) {
    const ScreenShot& shot = m_shots.at(index);
    print(QStringLiteral("[capture] Screen %1: %2 | Frame: %3 | Main: %4")
              .arg(index)
              .arg(shot.name, rectText(shot.frame),
                   shot.isPrimary ? QStringLiteral("true") : QStringLiteral("false")));
    auto* overlay = new SelectionOverlayView(
        shot.frame, shot.image,
        [self](QRect rect) {
          if (self) self->handleSelection(rect);
        },
        [self] {
          if (self) self->closeOverlays();
        });
    overlay->setWindowTitle(shot.name);
    overlay->show();
    overlay->raise();
    m_overlays.append(overlay);
    // The first overlay is the fallback when the pointer is on none of the frames; an overlay
    // whose frame holds the pointer replaces it.
    if (!underPointer || shot.frame.contains(QCursor::pos())) underPointer = overlay;
  }
  // The overlay under the pointer takes the keyboard, so that Escape reaches it.
  if (underPointer) {
    underPointer->activateWindow();
    underPointer->setFocus();
    // The overlays bypass the window manager, which therefore does not give them the keyboard
    // focus; the grab brings the keys in regardless.
    underPointer->grabKeyboard();
  }
  print(QStringLiteral("[cross] Pushing crosshair cursor"));
  // Override cursors form a stack, so one push here must match the one restore in closeOverlays;
  // the flag keeps count.
  if (!m_cursorPushed) {
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    m_cursorPushed = true;
  } else {
    QGuiApplication::changeOverrideCursor(Qt::CrossCursor);
  }
}

// May be called at any time, also twice in a row: the flag and the emptied list make a second call
// do nothing but log.
void ScreenTextCaptureManager::closeOverlays() {
  print(QStringLiteral("[cross] Popping crosshair cursor (closing overlay)"));
  if (m_cursorPushed) {
    QGuiApplication::restoreOverrideCursor();
    m_cursorPushed = false;
  }
  // The pictures of the screens go with the overlays that showed them.
  m_shots.clear();
  // The member is emptied before the loop, so isCapturing() is already false, and a nested call
  // finds no overlays, while these are being hidden.
  const QList<QPointer<SelectionOverlayView>> overlays = std::exchange(m_overlays, {});
  for (const QPointer<SelectionOverlayView>& overlay : overlays) {
    if (!overlay) continue;
    overlay->releaseKeyboard();
    overlay->hide();
    // The overlay may be the one whose event handler runs now.
    overlay->deleteLater();
  }
}

void ScreenTextCaptureManager::handleSelection(const QRect& rect) {
  // Taken out first, because closeOverlays clears m_shots and the picture is still needed below.
  const QList<ScreenShot> shots = std::exchange(m_shots, {});
  closeOverlays();
  // Both sides must exceed the minimum of 4: 5 by 5 passes, 200 by 4 does not. The overlays are
  // closed by now, so a plain click also ends the capture.
  if (rect.width() <= kMinimumSelectionSide || rect.height() <= kMinimumSelectionSide) {
    print(QStringLiteral("[capture] Selection too small, ignoring"));
    return;
  }
  print(QStringLiteral("[capture] ═══════════════════════════════════════"));
  print(QStringLiteral("[capture] handleSelection received rect: ") + rectText(rect));
  QImage image;
  // The first screen that meets the rectangle and has a picture supplies the image; the selection
  // is clipped to that screen.
  for (const ScreenShot& shot : shots) {
    if (!shot.frame.intersects(rect) || shot.image.isNull()) continue;
    // Points to the picture's pixels.
    const double ratio = shot.image.devicePixelRatio();
    // Global points become points within the screen, then pixels. With a screen at (1920, 0),
    // ratio 2 and a selection (2020, 50, 300, 100), the part is (100, 50, 300, 100) and the pixels
    // cut out are (200, 100, 600, 200).
    const QRect part = rect.intersected(shot.frame).translated(-shot.frame.topLeft());
    image = shot.image.copy(QRect(qRound(part.x() * ratio), qRound(part.y() * ratio),
                                  qRound(part.width() * ratio), qRound(part.height() * ratio)));
    break;
  }
  if (image.isNull()) {
    print(QStringLiteral("[capture] ❌ Failed to capture image for rect ") + rectText(rect));
    return;
  }
  // The logged size is in points, not in the image's pixels.
  print(QStringLiteral("[capture] ✓ Image captured successfully, size: (%1, %2)")
            .arg(double(rect.width()), 0, 'f', 1)
            .arg(double(rect.height()), 0, 'f', 1));
  QPointer<ScreenTextCaptureManager> self(this);
  const auto completion = [self](const TextRecognizer::Result& result) {
    // The recogniser may answer on another thread, so the result is posted to the main thread and
    // the manager is looked at only there.
    Dispatch::mainAsync([self, result] {
      if (self) self->handleRecognizedText(result);
    });
  };
  if (!m_services.recognize) {
    // Without a recogniser the failure takes the same route as a real answer and is logged by
    // handleRecognizedText.
    completion({QString(), QStringLiteral("Failed to extract text from image")});
    return;
  }
  m_services.recognize(image, completion);
}

void ScreenTextCaptureManager::handleRecognizedText(const TextRecognizer::Result& result) {
  if (result.failed()) {
    print(QStringLiteral("[ScreenCapture] OCR failed: ") + result.errorMessage);
    return;
  }
  // Trimming serves only this test; the text is stored with its surrounding white space.
  if (result.text.trimmed().isEmpty()) {
    print(QStringLiteral("[ScreenCapture] No text detected in selection"));
    return;
  }
  addToHistory(result.text);
}

void ScreenTextCaptureManager::addToHistory(const QString& text) {
  print(QStringLiteral("[ScreenCapture] 🟡 addToHistory called with text length: %1")
            .arg(text.size()));
  ClipboardManager* manager = m_clipboardManager.data();
  if (!manager) {
    print(QStringLiteral("[ScreenCapture] ❌ clipboardManager is missing!"));
    return;
  }
  print(QStringLiteral("[ScreenCapture] ✅ clipboardManager is available"));
  // Written as our own change, so the capture does not take it a second time.
  if (manager->copyBack().copyText(text, QStringLiteral("screen_text_capture"), false))
    print(QStringLiteral("[ScreenCapture] ✅ Text placed on system clipboard"));
  // The item is made whether or not the clipboard write succeeded, so a failed write does not lose
  // the text.
  ClipboardItem::Basics basics;
  basics.sourceAppBundleIdentifier = kSourceBundleIdentifier;
  // Both a missing provider and a provider without an icon give an item with no icon.
  const std::optional<QByteArray> icon =
      m_services.applicationIconPNGData ? m_services.applicationIconPNGData() : std::nullopt;
  const ClipboardItemPtr item =
      ClipboardItem::initWithText(basics, text, std::nullopt, std::nullopt, std::nullopt, icon);
  print(QStringLiteral("[ScreenCapture] ✅ ClipboardItem created with id: ") +
        item->id().toString(QUuid::WithoutBraces).toUpper());
  print(QStringLiteral("[ScreenCapture] 🔵 Calling manager.addClipboardItem..."));
  manager->addClipboardItem(item);
  print(QStringLiteral("[ScreenCapture] ✅ Added OCR text to history: ") + LogText::summary(text));
}
