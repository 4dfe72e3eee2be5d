// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "Sync/CloudDatabase/CloudDatabase.h"

class PasswordVerifier;
class AppDirectory;
class AudioPlaybackFactory;
class AudioTagReader;
class FileManager;
class KeystrokeSender;
class MediaPlaybackFactory;
class LoginItem;
class GlobalHotkeys;
class KeyPressWatcher;
class PasteKeyMonitor;
class PrimarySelection;
class SessionEvents;
class PointerWatcher;
class Pasteboard;
class SoundPlayer;
class SpeechSynthesizer;
class SystemAppearance;
class TextRecognizer;
class VideoThumbnailExtractor;
class WindowSystem;
class X11ClipboardManager;

// The Linux implementations of the platform services (X11, the Secret Service, PSI, Tesseract,
// GStreamer, TagLib, Qt Multimedia, eSpeak NG, libcanberra, the network): the one place of the
// program that constructs them. The program and the sync instance program make one after their
// application object and hand its services to the engines; nothing else falls back to them.
// Main thread.
class LinuxPlatform {
 public:
  // Installs the process-wide services: the settings file, the installed applications (desktop
  // entries), the keyring (Secret Service), link metadata read from the network, and memory
  // pressure from the kernel (PSI).
  LinuxPlatform();
  // Takes back what it installed.
  ~LinuxPlatform();
  LinuxPlatform(const LinuxPlatform&) = delete;
  LinuxPlatform& operator=(const LinuxPlatform&) = delete;

  // The installed applications of the XDG application folders, installed as the shared
  // directory.
  const AppDirectory& appDirectory();
  // The clipboard, installed as the general pasteboard: in a Wayland session whose compositor
  // offers a clipboard-manager protocol the compositor's own, else the X11 clipboard; null when
  // neither answers.
  Pasteboard* clipboard();
  // The X11 window system, installed as the shared one; null when no X server answers.
  WindowSystem* windowSystem();
  // Freedesktop sounds through libcanberra, installed as the shared player.
  SoundPlayer& soundPlayer();
  // Synthesized key presses (XTest), installed as the shared sender.
  KeystrokeSender& keystrokeSender();
  // The global hotkey grabs of the X server (connected on first use).
  GlobalHotkeys& globalHotkeys();
  // The raw key events of the X server (XInput 2).
  PasteKeyMonitor& pasteKeyMonitor();
  // The text selected in any application (the compositor's primary selection in a Wayland
  // session that offers it, else the X11 PRIMARY selection).
  PrimarySelection& primarySelection();
  // The start at login (an entry in the user's XDG autostart folder).
  LoginItem& loginItem();
  // Sleep and the session's screen lock (logind, system bus).
  SessionEvents& sessionEvents();
  // The desktop's file manager over the session bus; installed as the process-wide one.
  FileManager& fileManager();
  // The pointer across the desktop (XInput 2 raw events, polling without them).
  PointerWatcher& pointerWatcher();
  // Key presses across the desktop (XInput 2 raw events).
  KeyPressWatcher& keyPressWatcher();
  // A key watcher of its own for a feature that starts and stops it by itself.
  std::unique_ptr<KeyPressWatcher> makeKeyPressWatcher();
  // The desktop's light or dark preference (the settings portal). Make it before a theme
  // replaces the application palette, which it reads as a fallback.
  std::unique_ptr<SystemAppearance> makeSystemAppearance();
  // Whether a compositing manager runs on the X screen (it owns _NET_WM_CM_S0): only then can
  // windows be see-through.
  bool compositingManagerRuns();
  // Being the desktop's clipboard manager. On X11 (the CLIPBOARD_MANAGER selection) a program
  // that quits hands its clipboard over and this clipboard keeps what it offered; with a Wayland
  // compositor's clipboard nothing is handed over. On both, `ownerGone` runs when the clipboard
  // is left without an owner. `active` takes or gives up the role (on the first call, the
  // callback is kept). Returns whether this program is the manager after.
  bool setClipboardManager(bool active, std::function<void()> ownerGone = {});

  // The cloud database the settings choose at start-up; null with sync off (see
  // CloudDatabaseFactory::makeForLaunch).
  std::unique_ptr<CloudDatabase> makeCloudDatabaseForLaunch();

  // Text recognition (Tesseract, English).
  std::shared_ptr<TextRecognizer> textRecognizer();
  // Thumbnails of copied videos (GStreamer). One for the process, never destroyed: destroying it
  // waits for its decode to end, and a video on a stalled network share must not hold the main
  // thread at exit.
  VideoThumbnailExtractor& videoThumbnails();
  // Audio tags (TagLib), playback (Qt Multimedia) and speech (speech-dispatcher, with eSpeak NG
  // where it cannot be reached).
  std::shared_ptr<AudioTagReader> audioTagReader();
  std::shared_ptr<AudioPlaybackFactory> audioPlayback();
  std::shared_ptr<SpeechSynthesizer> speechSynthesizer();
  // Audio and video files played in a window (Qt Multimedia), for Quick Look.
  std::unique_ptr<MediaPlaybackFactory> makeMediaPlayback();
  // The user's password checked by PAM (service "zelkora").
  std::shared_ptr<PasswordVerifier> passwordVerifier();

 private:
  struct Private;
  std::unique_ptr<Private> d;
};
