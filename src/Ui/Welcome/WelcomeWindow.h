// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <functional>

#include "Base/LocalizedStrings.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class MotionLabel;
class QVariantAnimation;
class StyleOptionCard;
class WelcomeFlow;

// The first-run welcome window: a dark, fixed-size window above ordinary windows holding the
// pages of the welcome flow (what the program does, start at login, ready) with page dots and
// Back and Next. Its choices are stored the moment they change; only the flow writes the seen
// flag. Titled "Welcome to Zelkora", with the object name kIdentifier. Main thread.
class WelcomeWindow : public QDialog {
  Q_OBJECT
 public:
  static inline const QString kIdentifier = QStringLiteral("com.brellow.Zelkora.WelcomeWindow");
  // The title as the window shows it, looked up when it is asked for (after the translator is
  // installed).
  static QString title();
  // How long a step change cross-fades the pages.
  static constexpr double kStepFadeSeconds = 0.35;
  // The last page's check mark and texts come in this long after the window first shows
  // (measured by the shared Clock).
  static constexpr int kReadyContentDelayMs = 300;

  // `openHistory` brings up the history window ("Open Copy History" on the last page);
  // `openSyncSettings` the cloud database page of the settings (empty: no link).
  WelcomeWindow(WelcomeFlow& flow, std::function<void()> openHistory,
                std::function<void()> openSyncSettings = {}, QWidget* parent = nullptr);

  // The Quick Paste hotkey as the page shows it ("Alt+Z"), from the stored modifier mask and
  // key code.
  static QString hotkeyText(qint64 modifierMask, qint64 keyCode);

  // Centres the window on the screen under the pointer and brings it to the front.
  void present();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* makeWelcomePage();
  QWidget* makeOpenWindowDemoPage();
  QWidget* makeQuickPastePage();
  QWidget* makeListStylePage();
  QWidget* makeStartAtLoginPage();
  QWidget* makeSyncPage();
  void syncQuickPaste();
  void syncListStyle();
  void syncCloudSync();
  QWidget* makeReadyPage();
  void showStep();
  void syncStartAtLogin();
  void startMotions();
  QList<QVariantAnimation*> loops() const;

  WelcomeFlow& m_flow;
  std::function<void()> m_openHistory;
  std::function<void()> m_openSyncSettings;
  QLabel* m_quickPasteTitle = nullptr;
  QLabel* m_quickPasteFirstRow = nullptr;
  QLabel* m_quickPasteKey = nullptr;
  QList<StyleOptionCard*> m_styleCards;
  MotionLabel* m_demoIcon = nullptr;
  MotionLabel* m_tryIt = nullptr;
  MotionLabel* m_quickPastePicture = nullptr;
  MotionLabel* m_readyCheckmark = nullptr;
  QWidget* m_readyContent = nullptr;
  bool m_motionsStarted = false;
  double m_startAtLoginBorder = 0;  // 0 white, 1 green
  QCheckBox* m_cloudSync = nullptr;
  QLabel* m_cloudSyncConfirmation = nullptr;
  QStackedWidget* m_pages = nullptr;
  QWidget* m_dots = nullptr;
  QPushButton* m_back = nullptr;
  QPushButton* m_next = nullptr;
  QCheckBox* m_startAtLogin = nullptr;
  QLabel* m_startAtLoginConfirmation = nullptr;
  bool m_startAtLoginFailed = false;
  QLabel* m_quickPasteModifiers = nullptr;
  QLabel* m_quickPastePlus = nullptr;  // the last change of the switch was reported failed
};
