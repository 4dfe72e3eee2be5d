// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/LinuxPlatform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QGuiApplication>

#include "Base/ProgramInstallation.h"
#include "Diagnostics/DebugLog.h"
#include "Media/VideoThumbnailExtractor.h"
#include "Platform/Linux/CanberraSoundPlayer.h"
#include "Platform/Linux/DBus/DBusFileManager.h"
#include "Platform/Linux/DBus/DBusSessionEvents.h"
#include "Platform/Linux/DBus/SecretServiceProcess.h"
#include "Platform/Linux/EspeakSpeechSynthesizer.h"
#include "Platform/Linux/SpeechDispatcherSynthesizer.h"
#include "Platform/Linux/GStreamerVideoFrameExtractor.h"
#include "Platform/Linux/Gnome/GnomeCustomShortcuts.h"
#include "Platform/Linux/JsonDefaultsStorage.h"
#include "Platform/Linux/Kde/KGlobalAccelHotkeys.h"
#include "Platform/Linux/NetworkLibrary.h"
#include "Platform/Linux/PamPasswordVerifier.h"
#include "Platform/Linux/Portal/PortalGlobalHotkeys.h"
#include "Platform/Linux/Portal/PortalSystemAppearance.h"
#include "Platform/Linux/Processes/TesseractTextRecognizer.h"
#include "Platform/Linux/PsiMemoryPressureSource.h"
#include "Platform/Linux/QtAudioPlayback.h"
#include "Platform/Linux/QtMediaPlayback.h"
#include "Platform/Linux/TagLibAudioTagReader.h"
#include "Platform/Linux/Wayland/WaylandClipboardKeeper.h"
#include "Platform/Linux/Wayland/WaylandPasteboard.h"
#include "Platform/Linux/Wayland/WaylandPrimarySelection.h"
#include "Platform/Linux/Wayland/WaylandSession.h"
#include "Platform/Linux/Wayland/WaylandSessionKeystrokeSender.h"
#include "Platform/Linux/Wayland/WaylandWindowSystem.h"
#include "Platform/Linux/X11/X11ClipboardManager.h"
#include "Platform/Linux/X11/X11GlobalHotkeys.h"
#include "Platform/Linux/X11/X11KeyPressWatcher.h"
#include "Platform/Linux/X11/X11KeystrokeSender.h"
#include "Platform/Linux/X11/X11PasteKeyMonitor.h"
#include "Platform/Linux/X11/X11Pasteboard.h"
#include "Platform/Linux/X11/X11PointerWatcher.h"
#include "Platform/Linux/X11/X11PrimarySelection.h"
#include "Platform/Linux/X11/X11SelectionReader.h"
#include "Platform/Linux/X11/X11WindowSystem.h"
#include "Platform/Linux/Xdg/DesktopAppDirectory.h"
#include "Platform/Linux/Xdg/XdgAutostartLoginItem.h"
#include "Platform/PasteboardOutlet.h"
#include "Sync/CloudDatabase/CloudDatabaseFactory.h"

namespace {

// Never destroyed: a worker may still be waiting for the Secret Service when the program exits.
SecretServiceProcess& keyring() {
  static SecretServiceProcess* const store = new SecretServiceProcess;
  return *store;
}

// Never destroyed: its notifiers belong to the main thread's event loop, which static
// destruction outlives.
PsiMemoryPressureSource& kernelMemoryPressure() {
  static PsiMemoryPressureSource* const source = [] {
    auto* created = new PsiMemoryPressureSource;
    if (QCoreApplication* app = QCoreApplication::instance()) created->moveToThread(app->thread());
    return created;
  }();
  return *source;
}

// Never destroyed: icon lookups may still be running on other threads when the program exits.
DesktopAppDirectory& installedApplications() {
  static DesktopAppDirectory* const directory = new DesktopAppDirectory;
  return *directory;
}

}  // namespace

struct LinuxPlatform::Private {
  LazyLinkMetadataFetcher linkFetcher;
  LazyNetworkStatus networkStatus;
  LazyHttpStreamClient httpStreams;
  std::unique_ptr<Pasteboard> pasteboard;
  bool pasteboardValid = false;
  std::unique_ptr<X11ClipboardManager> clipboardManager;
  std::unique_ptr<WaylandClipboardKeeper> waylandClipboardKeeper;
  // The program's own Wayland connection in a Wayland session (null elsewhere), asked once.
  std::shared_ptr<WaylandSession> wayland;
  bool waylandAsked = false;
  std::shared_ptr<WaylandSession> waylandSession() {
    if (!waylandAsked) {
      waylandAsked = true;
      wayland = WaylandSession::connect();
    }
    return wayland;
  }
  std::unique_ptr<X11WindowSystem> windowSystem;
  std::unique_ptr<CanberraSoundPlayer> soundPlayer;
  std::unique_ptr<X11PasteKeyMonitor> pasteKeyMonitor;
  std::unique_ptr<X11PointerWatcher> pointerWatcher;
  std::unique_ptr<X11KeyPressWatcher> keyPressWatcher;
  std::unique_ptr<KeystrokeSender> keystrokes;
  std::unique_ptr<GlobalHotkeys> globalHotkeys;
  std::unique_ptr<GnomeCustomShortcuts> desktopShortcuts;
  std::unique_ptr<PrimarySelection> primarySelection;
  std::unique_ptr<DBusSessionEvents> sessionEvents;
  std::unique_ptr<DBusFileManager> fileManager;
  std::unique_ptr<XdgAutostartLoginItem> loginItem;
  std::shared_ptr<TextRecognizer> textRecognizer;
};

LinuxPlatform::LinuxPlatform() : d(std::make_unique<Private>()) {
  UserDefaults::setStandardStorage([] { return std::make_unique<JsonDefaultsStorage>(); });
  AppDirectory::setShared(&installedApplications());
  SecretStore::setShared(&keyring());
  LinkMetadataFetcher::setShared(&d->linkFetcher);
  NetworkStatus::setShared(&d->networkStatus);
  HttpStreamClient::setShared(&d->httpStreams);
  MemoryPressureSource::setShared(&kernelMemoryPressure());
}

LinuxPlatform::~LinuxPlatform() {
  if (d->soundPlayer && SoundPlayer::shared() == d->soundPlayer.get())
    SoundPlayer::setShared(nullptr);
  if (d->windowSystem && WindowSystem::hasShared() &&
      &WindowSystem::shared() == d->windowSystem.get())
    WindowSystem::setShared(nullptr);
  if (d->pasteboard && Pasteboard::hasGeneral() && &Pasteboard::general() == d->pasteboard.get())
    Pasteboard::setGeneral(nullptr);
  if (d->keystrokes && KeystrokeSender::hasShared() &&
      &KeystrokeSender::shared() == d->keystrokes.get())
    KeystrokeSender::setShared(nullptr);
  if (d->fileManager && FileManager::hasShared() && &FileManager::shared() == d->fileManager.get())
    FileManager::setShared(nullptr);
  if (d->desktopShortcuts && DesktopShortcuts::hasShared() &&
      &DesktopShortcuts::shared() == d->desktopShortcuts.get())
    DesktopShortcuts::setShared(nullptr);
  LinkMetadataFetcher::setShared(nullptr);
  if (NetworkStatus::shared() == &d->networkStatus) NetworkStatus::setShared(nullptr);
  if (HttpStreamClient::shared() == &d->httpStreams) HttpStreamClient::setShared(nullptr);
  UserDefaults::setStandardStorage({});
  // The standard settings, once made, stay: their last write happens when the application ends.
  // The applications, the keyring and the pressure source stay installed: work still running at
  // exit may ask them.
}

const AppDirectory& LinuxPlatform::appDirectory() { return installedApplications(); }

bool LinuxPlatform::setClipboardManager(bool active, std::function<void()> ownerGone) {
  // Only a copy is kept: a clipboard its program cleared (a password manager after its time)
  // stays empty, and so does one of concealed content, whoever asks.
  const auto leftACopy = [this] {
    Pasteboard* board = clipboard();
    const Pasteboard::LeftBehind left =
        board ? board->whatTheOwnerLeft() : Pasteboard::LeftBehind::unknown;
    if (left != Pasteboard::LeftBehind::copy)
      qInfo("Clipboard: its owner went and left %s; the clipboard stays empty",
            left == Pasteboard::LeftBehind::cleared     ? "it cleared"
            : left == Pasteboard::LeftBehind::concealed ? "concealed content"
                                                        : "nothing that was read");
    return left == Pasteboard::LeftBehind::copy;
  };
  if (ownerGone)
    ownerGone = [leftACopy, ownerGone = std::move(ownerGone)] {
      if (leftACopy()) ownerGone();
    };
  // What its owner offered is offered again as it was read, every kind byte for byte (as a
  // program that hands its clipboard over gives it); the history's newest item where that was
  // not kept whole. Through the history's gates either way: nothing while it is locked.
  const auto offerAgain = [](const std::optional<QList<PasteboardItem>>& offered,
                              const std::function<void()>& newestItem) {
    const std::optional<PasteboardOutlet::Pass> pass =
        offered ? PasteboardOutlet::openPass(QStringLiteral("keeper")) : std::nullopt;
    if (pass && PasteboardOutlet::write(*pass, *offered)) {
      DebugLog::console(QStringLiteral(
          "[ClipboardManager] The clipboard lost its owner; what it offered is offered again"));
      return;
    }
    newestItem();
  };
  // The compositor's clipboard of a Wayland session: offered again when it is left empty.
  if (d->waylandClipboardKeeper) return d->waylandClipboardKeeper->setActive(active);
  if (!d->clipboardManager && active && dynamic_cast<WaylandPasteboard*>(clipboard())) {
    std::function<void()> keep;
    if (ownerGone)
      keep = [this, leftACopy, offerAgain, ownerGone = std::move(ownerGone)] {
        auto* board = dynamic_cast<WaylandPasteboard*>(clipboard());
        offerAgain(board && leftACopy() ? board->lastOwnersItems() : std::nullopt, ownerGone);
      };
    d->waylandClipboardKeeper =
        std::make_unique<WaylandClipboardKeeper>(d->waylandSession(), std::move(keep));
    return d->waylandClipboardKeeper->setActive(true);
  }
  if (!d->clipboardManager) {
    if (!active || !dynamic_cast<X11Pasteboard*>(clipboard())) return false;
    X11ClipboardManager::Services services;
    if (ownerGone)
      services.ownerGone = [this, leftACopy, offerAgain, ownerGone = std::move(ownerGone)] {
        auto* board = dynamic_cast<X11Pasteboard*>(clipboard());
        offerAgain(board && leftACopy() ? board->lastOwnersItems() : std::nullopt, ownerGone);
      };
    // The quitting owner's contents were read the moment it took the clipboard: once that read
    // is done they are written as ours. A clipboard another program took meanwhile needs nothing.
    services.keepContents = [this, leftACopy](std::function<void(bool)> done) {
      auto* board = dynamic_cast<X11Pasteboard*>(clipboard());
      if (!board) {
        done(false);
        return;
      }
      const qint64 change = board->changeCount();
      auto* poll = new QTimer;
      auto waited = std::make_shared<QElapsedTimer>();
      waited->start();
      QObject::connect(poll, &QTimer::timeout, poll, [board, change, poll, waited, done, leftACopy] {
        if (!board->isChangeRead(change) &&
            waited->elapsed() < X11SelectionReader::kChangeDeadlineMs + 500)
          return;
        poll->deleteLater();
        poll->stop();
        if (board->changeCount() != change || board->ownsContents()) {
          done(true);
          return;
        }
        // The program's own contents handed over (no item of the history): a cleared or
        // concealed clipboard is not taken.
        if (!leftACopy()) {
          done(false);
          return;
        }
        const QList<PasteboardItem> items = board->pasteboardItems();
        done(!items.isEmpty() && board->writeItems(items));
      });
      poll->start(10);
    };
    d->clipboardManager = std::make_unique<X11ClipboardManager>(std::move(services));
  }
  return d->clipboardManager->setActive(active);
}

Pasteboard* LinuxPlatform::clipboard() {
  if (!d->pasteboard) {
    // In a Wayland session whose compositor lets a clipboard manager follow the clipboard, the
    // compositor's clipboard is the one: it sees every copy whatever window is in front (the X11
    // side sees Wayland programs' copies only while an X11 window is active, and the same copy
    // again through the bridge). Where the compositor offers no such protocol (mutter), the
    // X11 clipboard, which the compositor keeps in step with its own.
    const std::shared_ptr<WaylandSession> wayland = d->waylandSession();
    if (wayland && wayland->hasDataControl()) {
      qInfo("Clipboard: the Wayland compositor's (%s)", qPrintable(wayland->dataControlProtocol()));
      d->pasteboard = std::make_unique<WaylandPasteboard>(wayland);
      d->pasteboardValid = true;
    } else {
      auto x11 = std::make_unique<X11Pasteboard>();
      d->pasteboardValid = x11->isValid();
      d->pasteboard = std::move(x11);
    }
    if (d->pasteboardValid) Pasteboard::setGeneral(d->pasteboard.get());
  }
  return d->pasteboardValid ? d->pasteboard.get() : nullptr;
}

WindowSystem* LinuxPlatform::windowSystem() {
  if (!d->windowSystem) {
    // A Wayland session's windows: the X11 ones on Xwayland, and the Wayland one in front as the
    // compositor tells it.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
      d->windowSystem = std::make_unique<WaylandWindowSystem>(d->waylandSession());
    else
      d->windowSystem = std::make_unique<X11WindowSystem>();
    if (d->windowSystem->isValid()) WindowSystem::setShared(d->windowSystem.get());
  }
  return d->windowSystem->isValid() ? d->windowSystem.get() : nullptr;
}

SoundPlayer& LinuxPlatform::soundPlayer() {
  if (!d->soundPlayer) {
    d->soundPlayer = std::make_unique<CanberraSoundPlayer>();
    SoundPlayer::setShared(d->soundPlayer.get());
  }
  return *d->soundPlayer;
}

KeystrokeSender& LinuxPlatform::keystrokeSender() {
  if (!d->keystrokes) {
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
      d->keystrokes = std::make_unique<WaylandSessionKeystrokeSender>([this] {
        using Front = WaylandSessionKeystrokeSender::Front;
        auto* windows = dynamic_cast<WaylandWindowSystem*>(windowSystem());
        if (!windows) return Front::unknown;
        if (windows->frontIsX11Window()) return Front::x11Window;
        return windows->frontIsWaylandWindow() ? Front::waylandWindow : Front::unknown;
      });
    else
      d->keystrokes = std::make_unique<X11KeystrokeSender>();
    KeystrokeSender::setShared(d->keystrokes.get());
  }
  return *d->keystrokes;
}

FileManager& LinuxPlatform::fileManager() {
  if (!d->fileManager) {
    d->fileManager = std::make_unique<DBusFileManager>();
    FileManager::setShared(d->fileManager.get());
  }
  return *d->fileManager;
}

PasteKeyMonitor& LinuxPlatform::pasteKeyMonitor() {
  if (!d->pasteKeyMonitor) {
    d->pasteKeyMonitor = std::make_unique<X11PasteKeyMonitor>();
    d->pasteKeyMonitor->begin();
  }
  return *d->pasteKeyMonitor;
}

// In a Wayland session the X11 grabs reach only X11 windows: KDE's global shortcuts service
// takes the hotkeys where it runs (without asking the user), else the desktop portal's global
// shortcuts where the desktop has them (GNOME 48 and later).
GlobalHotkeys& LinuxPlatform::globalHotkeys() {
  if (!d->globalHotkeys) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && KGlobalAccelHotkeys::isRunning(bus)) {
      qInfo("Hotkeys: KDE's global shortcuts");
      d->globalHotkeys = std::make_unique<KGlobalAccelHotkeys>(
          bus, QStringLiteral("com.brellow.Zelkora"), QStringLiteral("Zelkora"));
    } else if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
               PortalGlobalHotkeys::isOffered(bus)) {
      qInfo("Hotkeys: the desktop portal's global shortcuts");
      d->globalHotkeys =
          std::make_unique<PortalGlobalHotkeys>(bus, QStringLiteral("com.brellow.Zelkora"));
    } else {
      d->globalHotkeys = std::make_unique<X11GlobalHotkeys>();
      // GNOME's own keyboard shortcuts can run the hotkeys' actions in every window.
      if (d->globalHotkeys->binding() == GlobalHotkeys::Binding::x11GrabsInWaylandSession &&
          qEnvironmentVariable("XDG_CURRENT_DESKTOP")
              .split(u':')
              .contains(QStringLiteral("GNOME"), Qt::CaseInsensitive)) {
        d->desktopShortcuts = std::make_unique<GnomeCustomShortcuts>();
        DesktopShortcuts::setShared(d->desktopShortcuts.get());
      }
    }
  }
  return *d->globalHotkeys;
}

PrimarySelection& LinuxPlatform::primarySelection() {
  if (!d->primarySelection) {
    const std::shared_ptr<WaylandSession> wayland = d->waylandSession();
    if (wayland && wayland->hasPrimarySelection())
      d->primarySelection = std::make_unique<WaylandPrimarySelection>(wayland);
    else
      d->primarySelection = std::make_unique<X11PrimarySelection>();
  }
  return *d->primarySelection;
}

LoginItem& LinuxPlatform::loginItem() {
  if (!d->loginItem) {
    // Installed, the entry starts the installed launcher and is made from the installed
    // template; from a build folder it starts this build.
    if (const auto& installed = ProgramInstallation::installed())
      d->loginItem = std::make_unique<XdgAutostartLoginItem>(
          installed->launcher, QString(),
          installed->dataFolder + QStringLiteral("/autostart/") + XdgAutostartLoginItem::kFileName);
    else
      d->loginItem =
          std::make_unique<XdgAutostartLoginItem>(QCoreApplication::applicationFilePath());
  }
  return *d->loginItem;
}

SessionEvents& LinuxPlatform::sessionEvents() {
  if (!d->sessionEvents)
    d->sessionEvents = std::make_unique<DBusSessionEvents>(QDBusConnection::systemBus());
  return *d->sessionEvents;
}

std::unique_ptr<KeyPressWatcher> LinuxPlatform::makeKeyPressWatcher() {
  return std::make_unique<X11KeyPressWatcher>();
}

KeyPressWatcher& LinuxPlatform::keyPressWatcher() {
  if (!d->keyPressWatcher) d->keyPressWatcher = std::make_unique<X11KeyPressWatcher>();
  return *d->keyPressWatcher;
}

PointerWatcher& LinuxPlatform::pointerWatcher() {
  if (!d->pointerWatcher) d->pointerWatcher = std::make_unique<X11PointerWatcher>();
  return *d->pointerWatcher;
}

std::unique_ptr<SystemAppearance> LinuxPlatform::makeSystemAppearance() {
  return std::make_unique<PortalSystemAppearance>();
}

bool LinuxPlatform::compositingManagerRuns() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->connection()) return false;
  xcb_connection_t* connection = x11->connection();
  const QByteArray name = "_NET_WM_CM_S0";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, name.size(), name.constData()), nullptr);
  if (!atom) return false;
  xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
  const bool owned = owner && owner->owner != XCB_NONE;
  free(owner);
  free(atom);
  return owned;
}

std::unique_ptr<CloudDatabase> LinuxPlatform::makeCloudDatabaseForLaunch() {
  return CloudDatabaseFactory::makeForLaunch();
}

std::shared_ptr<TextRecognizer> LinuxPlatform::textRecognizer() {
  if (!d->textRecognizer) d->textRecognizer = std::make_shared<TesseractTextRecognizer>();
  return d->textRecognizer;
}

VideoThumbnailExtractor& LinuxPlatform::videoThumbnails() {
  static VideoThumbnailExtractor* const extractor =
      new VideoThumbnailExtractor(std::make_shared<GStreamerVideoFrameExtractor>());
  return *extractor;
}

std::shared_ptr<AudioTagReader> LinuxPlatform::audioTagReader() {
  return std::make_shared<TagLibAudioTagReader>();
}

std::shared_ptr<AudioPlaybackFactory> LinuxPlatform::audioPlayback() {
  return std::make_shared<QtAudioPlaybackFactory>();
}

std::unique_ptr<MediaPlaybackFactory> LinuxPlatform::makeMediaPlayback() {
  return std::make_unique<QtMediaPlaybackFactory>();
}

std::shared_ptr<SpeechSynthesizer> LinuxPlatform::speechSynthesizer() {
  return std::make_shared<SpeechDispatcherSynthesizer>(std::make_unique<EspeakSpeechSynthesizer>());
}

std::shared_ptr<PasswordVerifier> LinuxPlatform::passwordVerifier() {
  return std::make_shared<PamPasswordVerifier>();
}
