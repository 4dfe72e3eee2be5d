// SPDX-License-Identifier: GPL-3.0-or-later
#include <QBuffer>
#include <QIcon>
#include <QPixmap>

#include "App/AppLaunch.h"
#include "App/LinuxPlatform.h"
#include "Media/ImageTextExtractor.h"
#include "Ui/ScreenText/ScreenTextCaptureManager.h"

void AppLaunch::setUpScreenCapture() {
  // The hotkey, the tray menu, the footer and the edge menu start it for the history (made by
  // the delegate). Text recognition loads on the first capture.
  ScreenTextCaptureManager::Services captureServices;
  captureServices.recognize = [this](const QImage& image, TextRecognizer::Completion done) {
    if (!captureRecognizer)
      captureRecognizer = std::make_shared<ImageTextExtractor>(desktop.textRecognizer());
    captureRecognizer->extractText(image, std::move(done));
  };
  captureServices.applicationIconPNGData = []() -> std::optional<QByteArray> {
    const QPixmap icon = QIcon(QStringLiteral(":/statusbar/menubar-icon.svg")).pixmap(128, 128);
    QByteArray png;
    QBuffer buffer(&png);
    if (icon.isNull() || !buffer.open(QIODevice::WriteOnly) || !icon.save(&buffer, "PNG"))
      return std::nullopt;
    return png;
  };
  screenCapture = std::make_unique<ScreenTextCaptureManager>(std::move(captureServices));
  startScreenCapture = [this] {
    if (ClipboardManager* manager = delegate ? delegate->clipboardManager() : nullptr)
      screenCapture->startCapture(*manager);
  };
}
