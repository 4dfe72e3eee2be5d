// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include "Platform/Pasteboard.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/SharedSeams.h"
#include "Ui/StatusBar/StatusBarController.h"

// A history over a real store, an in-memory clipboard and the manual clock, with the status
// item's controller made on demand.
class StatusBarTest : public HistoryTest {
 protected:
  // The base set-up runs first. The in-memory pasteboard then becomes the general one before a
  // test can make a controller.
  void SetUp() override {
    HistoryTest::SetUp();
    pasteboardScope = installShared(&Pasteboard::setGeneral, static_cast<Pasteboard*>(&pasteboard));
  }
  void TearDown() override {
    // Teardown runs in reverse order. The controller goes while the manager it was given and the
    // in-memory pasteboard are still in place, then the general pasteboard is restored, and the
    // base cleans up last.
    controller.reset();
    pasteboardScope.run();
    HistoryTest::TearDown();
  }

  // Reuses a manager the test has already made, so a test that needs the manager calls
  // makeManager() first. A second call builds the new controller before the old one is destroyed.
  StatusBarController& makeController(StatusBarController::Actions actions = {}) {
    if (!manager) makeManager();
    controller = std::make_unique<StatusBarController>(manager.get(), std::move(actions));
    // Handles events queued during construction, so that a test starts from a settled controller.
    TestEnvironment::processEvents();
    return *controller;
  }

  static ClipboardItemPtr concealedText(const QString& content) {
    ClipboardItem::Basics basics;
    basics.isConcealed = true;
    return ClipboardItem::initWithText(basics, content);
  }
  static ClipboardItemPtr files(const QList<QUrl>& urls) {
    return ClipboardItem::initWithFiles(ClipboardItem::Basics{}, urls);
  }
  static ClipboardItemPtr file(const QUrl& url) {
    return ClipboardItem::initWithFile(ClipboardItem::Basics{}, url);
  }
  static ClipboardItemPtr image() {
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    return ClipboardItem::initWithImages(ClipboardItem::Basics{}, {picture});
  }

  MemoryPasteboard pasteboard;
  ScopedRestore pasteboardScope;
  std::unique_ptr<StatusBarController> controller;
};
