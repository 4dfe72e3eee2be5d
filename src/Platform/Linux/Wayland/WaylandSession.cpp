// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Wayland/WaylandSession.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QElapsedTimer>
#include <QHash>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "ext-data-control-v1-client.h"
#include "wlr-data-control-unstable-v1-client.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client.h"
#include "Platform/PasteboardType.h"

namespace PT = PasteboardType;

// The two clipboard-manager protocols are one protocol under two names: the same requests and
// events in the same order. The code speaks to either through the interfaces of the one bound.
static_assert(EXT_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE ==
                  ZWLR_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE &&
              EXT_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE ==
                  ZWLR_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE &&
              EXT_DATA_CONTROL_DEVICE_V1_SET_SELECTION == ZWLR_DATA_CONTROL_DEVICE_V1_SET_SELECTION &&
              EXT_DATA_CONTROL_DEVICE_V1_SET_PRIMARY_SELECTION ==
                  ZWLR_DATA_CONTROL_DEVICE_V1_SET_PRIMARY_SELECTION &&
              EXT_DATA_CONTROL_SOURCE_V1_OFFER == ZWLR_DATA_CONTROL_SOURCE_V1_OFFER &&
              EXT_DATA_CONTROL_SOURCE_V1_DESTROY == ZWLR_DATA_CONTROL_SOURCE_V1_DESTROY &&
              EXT_DATA_CONTROL_OFFER_V1_RECEIVE == ZWLR_DATA_CONTROL_OFFER_V1_RECEIVE &&
              EXT_DATA_CONTROL_OFFER_V1_DESTROY == ZWLR_DATA_CONTROL_OFFER_V1_DESTROY);

namespace {

// Offered with each write of ours, so that its change is known as ours.
const char* const kOwnMarker = "application/x-zelkora-own-selection";

struct Interfaces {
  const wl_interface* manager;
  const wl_interface* device;
  const wl_interface* source;
  const wl_interface* offer;
};
const Interfaces kExt = {&ext_data_control_manager_v1_interface,
                         &ext_data_control_device_v1_interface,
                         &ext_data_control_source_v1_interface,
                         &ext_data_control_offer_v1_interface};
const Interfaces kWlr = {&zwlr_data_control_manager_v1_interface,
                         &zwlr_data_control_device_v1_interface,
                         &zwlr_data_control_source_v1_interface,
                         &zwlr_data_control_offer_v1_interface};

using Listener = void (*)(void);

qint64 nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void setNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// The text types of the primary selection, the best first.
const QStringList& primaryTextTypes() {
  static const QStringList types = {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain",
                                    "STRING", "TEXT"};
  return types;
}

class Connection;

}  // namespace

struct WaylandSession::Shared {
  mutable std::mutex mutex;
  std::condition_variable handed;
  std::condition_variable written;
  std::deque<WaylandSelectionChange> changes;  // handed over, not taken yet
  qint64 lastHanded = 0;
  std::atomic<qint64> counted{0};
  std::atomic<bool> owns{false};
  std::atomic<bool> empty{false};  // the clipboard has no owner (as of the last change)
  // What the last owner other than us left (Pasteboard::LeftBehind), for the keeper of copies.
  std::atomic<int> ownerLeft{int(Pasteboard::LeftBehind::unknown)};
  std::atomic<quint64> primaryChanges{0};
  Pasteboard::ReadLimits limits;
  Pasteboard::FileDataReader fileDataReader;
  Pasteboard::FileLooker fileLooker;
  Pasteboard::RichTextConverter richTextConverter;
  std::function<void()> changeReady;
  std::function<void(qint64, QString)> served;
  std::function<void()> emptied;
  std::function<void()> toplevelChanged;
  QList<WaylandToplevel> toplevels;
  // Work for the session's thread, run in order.
  std::deque<std::function<void(Connection&)>> commands;
  int wakeFd = -1;
  std::atomic<bool> stop{false};
  bool finished = false;
  std::condition_variable done;
  QString protocol;
  bool primary = false;
  bool hasToplevels = false;

  ~Shared() {
    if (wakeFd >= 0) ::close(wakeFd);
  }

  void post(std::function<void(Connection&)> command) {
    {
      std::lock_guard lock(mutex);
      commands.push_back(std::move(command));
    }
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(wakeFd, &one, sizeof one);
  }
};

namespace {

// The session's side of the compositor, on its thread.
class Connection {
 public:
  explicit Connection(std::shared_ptr<WaylandSession::Shared> shared)
      : m_shared(*shared), m_sharedOwner(std::move(shared)) {}
  ~Connection() {
    for (Pending& pending : m_pending) closeReads(pending);
    for (Write& write : m_writes) ::close(write.fd);
    for (TextRead& read : m_textReads) ::close(read.fd);
    if (m_display) wl_display_disconnect(m_display);
  }

  bool connect() {
    m_display = wl_display_connect(nullptr);
    if (!m_display) return false;
    m_registry = wl_display_get_registry(m_display);
    static const wl_registry_listener registryListener = {&Connection::onGlobal,
                                                          &Connection::onGlobalRemove};
    wl_registry_add_listener(m_registry, &registryListener, this);
    if (wl_display_roundtrip(m_display) < 0) return false;
    if (m_manager && m_seat) {
      m_device = wl_proxy_marshal_flags(m_manager, ZWLR_DATA_CONTROL_MANAGER_V1_GET_DATA_DEVICE,
                                        m_interfaces->device, wl_proxy_get_version(m_manager), 0,
                                        nullptr, m_seat);
      static const Listener deviceListener[] = {
          reinterpret_cast<Listener>(&Connection::onDataOffer),
          reinterpret_cast<Listener>(&Connection::onSelection),
          reinterpret_cast<Listener>(&Connection::onFinished),
          reinterpret_cast<Listener>(&Connection::onPrimarySelection)};
      wl_proxy_add_listener(m_device, const_cast<Listener*>(deviceListener), this);
    }
    if (m_toplevelManager) {
      static const zwlr_foreign_toplevel_manager_v1_listener toplevelManagerListener = {
          &Connection::onToplevel, &Connection::onToplevelsFinished};
      zwlr_foreign_toplevel_manager_v1_add_listener(m_toplevelManager, &toplevelManagerListener,
                                                    this);
    }
    // The clipboard as it is now comes first: it is the start, not a change.
    m_initial = true;
    if (wl_display_roundtrip(m_display) < 0) return false;
    m_initial = false;
    std::lock_guard lock(m_shared.mutex);
    m_shared.protocol = m_protocolName;
    m_shared.primary = m_device && m_primaryOffered;
    m_shared.hasToplevels = m_toplevelManager != nullptr;
    return true;
  }

  void run() {
    const int fd = wl_display_get_fd(m_display);
    while (!m_shared.stop.load()) {
      while (wl_display_prepare_read(m_display) != 0) wl_display_dispatch_pending(m_display);
      wl_display_flush(m_display);
      std::vector<pollfd> fds = {{fd, POLLIN, 0}, {m_shared.wakeFd, POLLIN, 0}};
      for (const Pending& pending : m_pending)
        for (const Read& read : pending.reads)
          if (read.fd >= 0) fds.push_back({read.fd, POLLIN, 0});
      for (const TextRead& read : m_textReads) fds.push_back({read.fd, POLLIN, 0});
      for (const Write& write : m_writes) fds.push_back({write.fd, POLLOUT, 0});
      ::poll(fds.data(), fds.size(), nextTimeoutMs());
      if (fds[0].revents & POLLIN) {
        if (wl_display_read_events(m_display) < 0) return;
      } else {
        wl_display_cancel_read(m_display);
      }
      if (wl_display_dispatch_pending(m_display) < 0) return;
      if (fds[1].revents & POLLIN) {
        uint64_t value = 0;
        [[maybe_unused]] ssize_t got = ::read(m_shared.wakeFd, &value, sizeof value);
        runCommands();
      }
      pumpReads();
      pumpTextReads();
      pumpWrites();
      handOver();
      if (wl_display_get_error(m_display)) return;
    }
  }

  // ---- commands from other threads ----

  bool write(const QList<QPair<QString, QByteArray>>& offered) {
    if (!m_device) return false;
    wl_proxy* source =
        wl_proxy_marshal_flags(m_manager, ZWLR_DATA_CONTROL_MANAGER_V1_CREATE_DATA_SOURCE,
                               m_interfaces->source, wl_proxy_get_version(m_manager), 0, nullptr);
    if (!source) return false;
    static const Listener sourceListener[] = {reinterpret_cast<Listener>(&Connection::onSend),
                                              reinterpret_cast<Listener>(&Connection::onCancelled)};
    wl_proxy_add_listener(source, const_cast<Listener*>(sourceListener), this);
    auto offer = [&](const QByteArray& mime) {
      wl_proxy_marshal_flags(source, ZWLR_DATA_CONTROL_SOURCE_V1_OFFER, nullptr,
                             wl_proxy_get_version(source), 0, mime.constData());
    };
    for (const auto& [mime, data] : offered) offer(mime.toUtf8());
    offer(kOwnMarker);
    Source& own = m_sources.emplace_back();
    own.proxy = source;
    own.offered = offered;
    m_current = source;
    m_shared.owns.store(true);
    wl_proxy_marshal_flags(m_device, ZWLR_DATA_CONTROL_DEVICE_V1_SET_SELECTION, nullptr,
                           wl_proxy_get_version(m_device), 0, source);
    // The compositor tells every clipboard manager of the new selection, us too, before it
    // answers the round trip: the change is counted when this returns.
    if (wl_display_roundtrip(m_display) < 0) return false;
    return m_current == source;
  }

  // Asks the compositor to give the toplevel the seat's keyboard.
  void activateToplevel(quint32 id) {
    if (!m_seat) return;
    for (const Toplevel& toplevel : m_toplevels)
      if (toplevel.shown.id == id) {
        zwlr_foreign_toplevel_handle_v1_activate(toplevel.handle, reinterpret_cast<wl_seat*>(m_seat));
        wl_display_flush(m_display);
        return;
      }
  }

  void readPrimary(std::function<void(std::optional<QString>)> done) {
    if (!m_primary) {
      done(std::nullopt);
      return;
    }
    QString type;
    for (const QString& candidate : primaryTextTypes())
      if (m_primaryTypes.contains(candidate)) {
        type = candidate;
        break;
      }
    int fds[2];
    if (type.isEmpty() || ::pipe2(fds, O_CLOEXEC) != 0) {
      done(std::nullopt);
      return;
    }
    receive(m_primary, type, fds[1]);
    setNonBlocking(fds[0]);
    TextRead read;
    read.fd = fds[0];
    read.started = nowMs();
    read.done = std::move(done);
    m_textReads.push_back(std::move(read));
  }

 private:
  struct Read {
    QString identifier;
    QString mime;
    int fd = -1;
    QByteArray data;
    qsizetype cap = 0;
    bool text = false;
    bool cut = false;
    bool complete = false;  // the source closed its end
    qint64 lastActivity = 0;
  };
  struct Pending {
    qint64 count = 0;
    bool own = false;
    bool finished = false;
    bool completing = false;  // its files are being looked at on a thread of their own
    QList<QPair<QString, QByteArray>> owned;
    QStringList types;
    std::vector<Read> reads;
    wl_proxy* offer = nullptr;
    qint64 started = 0;
    std::shared_ptr<X11SelectionContents> contents;
  };
  struct Source {
    wl_proxy* proxy = nullptr;
    QList<QPair<QString, QByteArray>> offered;
    qint64 count = 0;  // the count of its change, once seen
  };
  struct Write {
    int fd = -1;
    QByteArray data;
    qsizetype offset = 0;
    qint64 lastActivity = 0;
  };
  struct TextRead {
    int fd = -1;
    QByteArray data;
    qint64 started = 0;
    std::function<void(std::optional<QString>)> done;
  };

  // ---- registry ----

  static void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version) {
    auto* self = static_cast<Connection*>(data);
    const auto bind = [&](const wl_interface* type, uint32_t most) {
      return static_cast<wl_proxy*>(wl_registry_bind(registry, name, type, std::min(version, most)));
    };
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->m_seat) {
      self->m_seat = bind(&wl_seat_interface, 1);
    } else if (std::strcmp(interface, ext_data_control_manager_v1_interface.name) == 0) {
      // Preferred over the wlroots one.
      if (self->m_manager && self->m_interfaces == &kExt) return;
      if (self->m_manager) wl_proxy_destroy(self->m_manager);
      self->m_interfaces = &kExt;
      self->m_manager = bind(&ext_data_control_manager_v1_interface, 1);
      self->m_protocolName = QStringLiteral("ext-data-control-v1");
      self->m_primaryOffered = true;
    } else if (std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0) {
      if (self->m_manager) return;
      self->m_interfaces = &kWlr;
      self->m_manager = bind(&zwlr_data_control_manager_v1_interface, 2);
      self->m_protocolName = QStringLiteral("wlr-data-control v%1").arg(std::min(version, 2u));
      self->m_primaryOffered = version >= 2;
    } else if (std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0) {
      if (self->m_toplevelManager) return;
      self->m_toplevelManager = reinterpret_cast<zwlr_foreign_toplevel_manager_v1*>(
          bind(&zwlr_foreign_toplevel_manager_v1_interface, 3));
    }
  }
  static void onGlobalRemove(void*, wl_registry*, uint32_t) {}

  // ---- the data device ----

  static void onDataOffer(void* data, wl_proxy*, wl_proxy* offer) {
    auto* self = static_cast<Connection*>(data);
    static const Listener offerListener[] = {reinterpret_cast<Listener>(&Connection::onOfferType)};
    wl_proxy_add_listener(offer, const_cast<Listener*>(offerListener), self);
    self->m_offerTypes.insert(offer, {});
  }

  static void onOfferType(void* data, wl_proxy* offer, const char* type) {
    auto* self = static_cast<Connection*>(data);
    auto found = self->m_offerTypes.find(offer);
    if (found != self->m_offerTypes.end() && found->size() < X11SelectionReader::kMaxTargets) {
      const QString name = QString::fromUtf8(type);
      if (!found->contains(name)) found->append(name);
    }
  }

  void destroyOffer(wl_proxy* offer) {
    if (!offer) return;
    m_offerTypes.remove(offer);
    wl_proxy_marshal_flags(offer, ZWLR_DATA_CONTROL_OFFER_V1_DESTROY, nullptr,
                           wl_proxy_get_version(offer), WL_MARSHAL_FLAG_DESTROY);
  }

  void receive(wl_proxy* offer, const QString& type, int writeFd) {
    wl_proxy_marshal_flags(offer, ZWLR_DATA_CONTROL_OFFER_V1_RECEIVE, nullptr,
                           wl_proxy_get_version(offer), 0, type.toUtf8().constData(), writeFd);
    // Our end of the pipe is not needed once the request is out.
    wl_display_flush(m_display);
    ::close(writeFd);
  }

  static void onSelection(void* data, wl_proxy*, wl_proxy* offer) {
    static_cast<Connection*>(data)->noteSelection(offer);
  }

  void noteSelection(wl_proxy* offer) {
    if (m_initial) {
      destroyOffer(offer);
      return;
    }
    Pending pending;
    pending.count = m_shared.counted.load() + 1;
    pending.started = nowMs();
    if (offer) pending.types = m_offerTypes.value(offer);
    const bool marked = pending.types.contains(QLatin1String(kOwnMarker));
    auto source = std::find_if(m_sources.begin(), m_sources.end(),
                               [&](const Source& s) { return s.proxy == m_current; });
    if (offer && marked && source != m_sources.end() && source->count == 0) {
      pending.own = true;
      pending.owned = source->offered;
      pending.finished = true;
      source->count = pending.count;
      destroyOffer(offer);
    } else if (!offer) {
      pending.contents = std::make_shared<X11SelectionContents>();
      pending.contents->itemsMade = true;
      pending.finished = true;
    } else {
      pending.offer = offer;
      askFor(pending);
    }
    // A program that ends and one that clears its clipboard look the same here (no offer): what
    // counts is what its last offer held.
    if (offer) {
      m_lastOwnerChange = pending.count;
      Pasteboard::LeftBehind left = Pasteboard::LeftBehind::unknown;
      const QStringList identifiers = PT::identifiersForTargets(pending.types);
      if (pending.own)
        left = Pasteboard::LeftBehind::copy;
      else if (identifiers.contains(PT::concealed))
        left = Pasteboard::LeftBehind::concealed;
      else if (identifiers.isEmpty())
        left = Pasteboard::LeftBehind::cleared;
      m_shared.ownerLeft.store(int(left));
    }
    if (!pending.own) {
      // Another source took the clipboard (or it was emptied).
      m_current = nullptr;
      m_shared.owns.store(false);
    }
    m_pending.push_back(std::move(pending));
    m_shared.counted.store(m_pending.back().count);
    m_shared.empty.store(!offer);
    notifyChangeReady();
    if (!offer) {
      std::function<void()> emptied;
      {
        std::lock_guard lock(m_shared.mutex);
        emptied = m_shared.emptied;
      }
      if (emptied) emptied();
    }
  }

  // Asks the source for every type the capture takes, each through a pipe of its own.
  void askFor(Pending& pending) {
    Pasteboard::ReadLimits limits;
    {
      std::lock_guard lock(m_shared.mutex);
      limits = m_shared.limits;
    }
    for (const auto& [identifier, candidates] : selectionReadingPlan(pending.types)) {
      if (candidates.isEmpty()) continue;
      int fds[2];
      if (::pipe2(fds, O_CLOEXEC) != 0) break;
      Read read;
      read.identifier = identifier;
      read.mime = candidates.first();
      read.text = identifier == PT::string;
      // Text is read up to what the text reader keeps: eight bytes a character leave room for
      // combining marks and emoji sequences.
      read.cap = read.text ? limits.textCharacters * 8
                           : std::min(limits.bytesPerType, limits.totalBytes);
      read.fd = fds[0];
      read.lastActivity = pending.started;
      setNonBlocking(read.fd);
      receive(pending.offer, read.mime, fds[1]);
      pending.reads.push_back(std::move(read));
    }
  }

  static void onFinished(void* data, wl_proxy*) {
    auto* self = static_cast<Connection*>(data);
    // The seat went away: no more changes come.
    if (self->m_device) wl_proxy_destroy(self->m_device);
    self->m_device = nullptr;
    qWarning("WaylandSession: the compositor ended the clipboard device; copies are not read");
  }

  static void onPrimarySelection(void* data, wl_proxy*, wl_proxy* offer) {
    auto* self = static_cast<Connection*>(data);
    if (self->m_primary) self->destroyOffer(self->m_primary);
    self->m_primaryTypes = offer ? self->m_offerTypes.value(offer) : QStringList();
    self->m_primary = offer;
    if (!self->m_initial) self->m_shared.primaryChanges.fetch_add(1);
  }

  // ---- our sources ----

  static void onSend(void* data, wl_proxy* source, const char* type, int32_t fd) {
    auto* self = static_cast<Connection*>(data);
    auto found = std::find_if(self->m_sources.begin(), self->m_sources.end(),
                              [&](const Source& s) { return s.proxy == source; });
    const QString name = QString::fromUtf8(type);
    std::optional<QByteArray> bytes;
    if (found != self->m_sources.end())
      for (const auto& [mime, value] : found->offered)
        if (mime == name) bytes = value;
    if (!bytes) {
      ::close(fd);
      return;
    }
    setNonBlocking(fd);
    Write write;
    write.fd = fd;
    write.data = *bytes;
    write.lastActivity = nowMs();
    self->m_writes.push_back(std::move(write));
    const QString identifier = PT::identifierForTarget(name);
    if (identifier == PT::zelkoraMetadata) return;
    std::function<void(qint64, QString)> served;
    {
      std::lock_guard lock(self->m_shared.mutex);
      served = self->m_shared.served;
    }
    if (served) served(found->count, identifier);
  }

  static void onCancelled(void* data, wl_proxy* source) {
    auto* self = static_cast<Connection*>(data);
    if (self->m_current == source) {
      self->m_current = nullptr;
      self->m_shared.owns.store(false);
    }
    std::erase_if(self->m_sources, [&](const Source& s) { return s.proxy == source; });
    wl_proxy_marshal_flags(source, ZWLR_DATA_CONTROL_SOURCE_V1_DESTROY, nullptr,
                           wl_proxy_get_version(source), WL_MARSHAL_FLAG_DESTROY);
  }

  // ---- toplevels ----

  struct Toplevel {
    zwlr_foreign_toplevel_handle_v1* handle = nullptr;
    WaylandToplevel shown;    // as of the last done event
    WaylandToplevel pending;  // as the events since say
  };

  static void onToplevel(void* data, zwlr_foreign_toplevel_manager_v1*,
                         zwlr_foreign_toplevel_handle_v1* handle) {
    auto* self = static_cast<Connection*>(data);
    static const zwlr_foreign_toplevel_handle_v1_listener listener = {
        &Connection::onToplevelTitle,   &Connection::onToplevelAppId,
        &Connection::onToplevelOutput,  &Connection::onToplevelOutput,
        &Connection::onToplevelState,   &Connection::onToplevelDone,
        &Connection::onToplevelClosed,  &Connection::onToplevelParent};
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &listener, self);
    Toplevel& toplevel = self->m_toplevels.emplace_back();
    toplevel.handle = handle;
    toplevel.pending.id = ++self->m_toplevelIds;
  }
  static void onToplevelsFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager) {
    auto* self = static_cast<Connection*>(data);
    zwlr_foreign_toplevel_manager_v1_destroy(manager);
    self->m_toplevelManager = nullptr;
  }
  Toplevel* findToplevel(zwlr_foreign_toplevel_handle_v1* handle) {
    for (Toplevel& toplevel : m_toplevels)
      if (toplevel.handle == handle) return &toplevel;
    return nullptr;
  }
  static void onToplevelTitle(void* data, zwlr_foreign_toplevel_handle_v1* handle,
                              const char* title) {
    if (Toplevel* t = static_cast<Connection*>(data)->findToplevel(handle))
      t->pending.title = QString::fromUtf8(title);
  }
  static void onToplevelAppId(void* data, zwlr_foreign_toplevel_handle_v1* handle,
                              const char* appId) {
    if (Toplevel* t = static_cast<Connection*>(data)->findToplevel(handle))
      t->pending.appId = QString::fromUtf8(appId);
  }
  static void onToplevelOutput(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}
  static void onToplevelState(void* data, zwlr_foreign_toplevel_handle_v1* handle,
                              wl_array* states) {
    Toplevel* t = static_cast<Connection*>(data)->findToplevel(handle);
    if (!t) return;
    t->pending.activated = false;
    const auto* values = static_cast<const uint32_t*>(states->data);
    for (size_t i = 0; i < states->size / sizeof(uint32_t); ++i)
      if (values[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED) t->pending.activated = true;
  }
  static void onToplevelDone(void* data, zwlr_foreign_toplevel_handle_v1* handle) {
    auto* self = static_cast<Connection*>(data);
    if (Toplevel* t = self->findToplevel(handle)) {
      t->shown = t->pending;
      self->publishToplevels();
    }
  }
  static void onToplevelClosed(void* data, zwlr_foreign_toplevel_handle_v1* handle) {
    auto* self = static_cast<Connection*>(data);
    std::erase_if(self->m_toplevels, [&](const Toplevel& t) { return t.handle == handle; });
    zwlr_foreign_toplevel_handle_v1_destroy(handle);
    self->publishToplevels();
  }
  static void onToplevelParent(void*, zwlr_foreign_toplevel_handle_v1*,
                               zwlr_foreign_toplevel_handle_v1*) {}

  void publishToplevels() {
    QList<WaylandToplevel> list;
    std::optional<quint32> active;
    for (const Toplevel& toplevel : m_toplevels) {
      list.append(toplevel.shown);
      if (toplevel.shown.activated) active = toplevel.shown.id;
    }
    std::function<void()> changed;
    {
      std::lock_guard lock(m_shared.mutex);
      m_shared.toplevels = list;
      changed = m_shared.toplevelChanged;
    }
    if (active != m_lastActive) {
      m_lastActive = active;
      if (changed && !m_initial) changed();
    }
  }

  // ---- the loop's work ----

  void runCommands() {
    for (;;) {
      std::function<void(Connection&)> command;
      {
        std::lock_guard lock(m_shared.mutex);
        if (m_shared.commands.empty()) return;
        command = std::move(m_shared.commands.front());
        m_shared.commands.pop_front();
      }
      command(*this);
    }
  }

  int nextTimeoutMs() const {
    qint64 next = -1;
    const qint64 now = nowMs();
    auto consider = [&](qint64 at) {
      const qint64 left = std::max<qint64>(0, at - now);
      if (next < 0 || left < next) next = left;
    };
    for (const Pending& pending : m_pending) {
      if (pending.finished || pending.completing) continue;
      consider(pending.started + WaylandSession::kChangeDeadlineMs);
      for (const Read& read : pending.reads)
        if (read.fd >= 0) consider(read.lastActivity + WaylandSession::kAnswerTimeoutMs);
    }
    for (const TextRead& read : m_textReads)
      consider(read.started + WaylandSession::kAnswerTimeoutMs);
    for (const Write& write : m_writes) consider(write.lastActivity + WaylandSession::kChangeDeadlineMs);
    return next < 0 ? -1 : int(std::min<qint64>(next + 1, 60000));
  }

  static void closeReads(Pending& pending) {
    for (Read& read : pending.reads)
      if (read.fd >= 0) {
        ::close(read.fd);
        read.fd = -1;
      }
  }

  void pumpReads() {
    const qint64 now = nowMs();
    char buffer[65536];
    for (Pending& pending : m_pending) {
      if (pending.finished || pending.completing) continue;
      const bool late = now - pending.started > WaylandSession::kChangeDeadlineMs;
      for (Read& read : pending.reads) {
        while (read.fd >= 0) {
          const ssize_t got = ::read(read.fd, buffer, sizeof buffer);
          if (got > 0) {
            read.lastActivity = now;
            const qsizetype room = read.cap - read.data.size();
            read.data.append(buffer, std::min<qsizetype>(got, room));
            if (got > room) {
              // Beyond the cap: a text is kept cut, anything else not at all.
              read.cut = true;
              ::close(read.fd);
              read.fd = -1;
              if (!read.text) read.data.clear();
              read.complete = read.text;
            }
            continue;
          }
          if (got == 0) {
            read.complete = true;
            ::close(read.fd);
            read.fd = -1;
          } else if (errno == EAGAIN || errno == EINTR) {
            if (late || now - read.lastActivity > WaylandSession::kAnswerTimeoutMs) {
              qWarning("WaylandSession: the clipboard's source did not answer for %s in time",
                       qPrintable(read.mime));
              ::close(read.fd);
              read.fd = -1;
            }
          } else {
            ::close(read.fd);
            read.fd = -1;
          }
          break;
        }
      }
      const bool open = std::any_of(pending.reads.begin(), pending.reads.end(),
                                    [](const Read& r) { return r.fd >= 0; });
      if (!open) finish(pending);
    }
  }

  // Makes the contents of a change whose reads all ended (off the GUI thread, as the X11
  // reader does).
  void finish(Pending& pending) {
    Pasteboard::ReadLimits limits;
    Pasteboard::RichTextConverter converter;
    Pasteboard::FileLooker looker;
    Pasteboard::FileDataReader fileReader;
    {
      std::lock_guard lock(m_shared.mutex);
      limits = m_shared.limits;
      converter = m_shared.richTextConverter;
      looker = m_shared.fileLooker;
      fileReader = m_shared.fileDataReader;
    }
    auto contents = std::make_shared<X11SelectionContents>();
    contents->targets = pending.types;
    contents->targets.removeAll(QLatin1String(kOwnMarker));
    // Within the budget of all types together, in reading order.
    qsizetype budget = limits.totalBytes;
    bool anyAnswer = false;
    for (Read& read : pending.reads) {
      // A source that closes its end at once refused the type (or was replaced before it
      // answered): as on X11, no value.
      if (!read.complete || read.data.isEmpty()) continue;
      anyAnswer = true;
      QByteArray value = PT::dataFromTarget(read.mime, read.data);
      if (read.text) {
        if (read.cut) value = X11SelectionReader::endCutText(value);
      } else {
        if (value.size() > std::min(limits.bytesPerType, budget)) continue;
        budget -= value.size();
      }
      contents->values.insert(read.identifier, std::move(value));
      read.data.clear();
    }
    pending.finished = true;
    destroyOffer(pending.offer);
    pending.offer = nullptr;
    if (pending.count == m_lastOwnerChange &&
        m_shared.ownerLeft.load() == int(Pasteboard::LeftBehind::unknown)) {
      // Every type answered with nothing: an offer of empty text is a cleared clipboard.
      const bool allAnswered = std::all_of(pending.reads.begin(), pending.reads.end(),
                                           [](const Read& r) { return r.complete; });
      if (anyAnswer || allAnswered)
        m_shared.ownerLeft.store(int(anyAnswer ? Pasteboard::LeftBehind::copy
                                               : Pasteboard::LeftBehind::cleared));
    }
    // Nothing of it could be read (its source was replaced before it answered): as good as never
    // seen, and said so when it is examined.
    if (!anyAnswer && !pending.reads.empty()) return;
    if (!contents->values.contains(PT::fileURL)) {
      completeSelectionContents(*contents, converter, looker, fileReader,
                                [this] { return m_shared.stop.load(); });
      pending.contents = std::move(contents);
      return;
    }
    // Copied files are looked at and read on a thread of their own: a file on a stalled share
    // must not hold the clipboard (our own writes are served from this thread).
    pending.finished = false;
    pending.completing = true;
    std::shared_ptr<WaylandSession::Shared> shared = m_sharedOwner;
    const qint64 count = pending.count;
    std::thread([shared, contents, converter, looker, fileReader, count] {
      completeSelectionContents(*contents, converter, looker, fileReader,
                                [shared] { return shared->stop.load(); });
      shared->post([contents, count](Connection& connection) {
        connection.completed(count, contents);
      });
    }).detach();
  }

 public:
  // The files of change `count` were looked at: it can be handed over.
  void completed(qint64 count, std::shared_ptr<X11SelectionContents> contents) {
    for (Pending& pending : m_pending)
      if (pending.count == count && pending.completing) {
        pending.contents = std::move(contents);
        pending.completing = false;
        pending.finished = true;
      }
    handOver();
  }

 private:

  void handOver() {
    bool handed = false;
    while (!m_pending.empty() && m_pending.front().finished) {
      Pending& pending = m_pending.front();
      WaylandSelectionChange change;
      change.count = pending.count;
      change.own = pending.own;
      change.owned = std::move(pending.owned);
      change.contents = std::move(pending.contents);
      {
        std::lock_guard lock(m_shared.mutex);
        m_shared.changes.push_back(std::move(change));
        m_shared.lastHanded = pending.count;
      }
      m_pending.pop_front();
      handed = true;
    }
    if (handed) {
      m_shared.handed.notify_all();
      notifyChangeReady();
    }
  }

  void notifyChangeReady() {
    std::function<void()> ready;
    {
      std::lock_guard lock(m_shared.mutex);
      ready = m_shared.changeReady;
    }
    if (ready) ready();
  }

  void pumpTextReads() {
    const qint64 now = nowMs();
    char buffer[65536];
    for (auto it = m_textReads.begin(); it != m_textReads.end();) {
      bool ended = false;
      std::optional<QString> text;
      for (;;) {
        const ssize_t got = ::read(it->fd, buffer, sizeof buffer);
        if (got > 0) {
          it->data.append(buffer, got);
          if (it->data.size() > WaylandSession::kMaxPrimaryBytes) {
            ended = true;  // too large: nothing rather than a cut text
            break;
          }
          continue;
        }
        if (got == 0) {
          ended = true;
          text = QString::fromUtf8(it->data);
        } else if ((errno != EAGAIN && errno != EINTR) ||
                   now - it->started > WaylandSession::kAnswerTimeoutMs) {
          ended = true;
        }
        break;
      }
      if (!ended) {
        ++it;
        continue;
      }
      ::close(it->fd);
      auto done = std::move(it->done);
      it = m_textReads.erase(it);
      done(text);
    }
  }

  void pumpWrites() {
    const qint64 now = nowMs();
    for (auto it = m_writes.begin(); it != m_writes.end();) {
      bool ended = false;
      while (it->offset < it->data.size()) {
        const ssize_t put = ::write(it->fd, it->data.constData() + it->offset,
                                    size_t(std::min<qsizetype>(it->data.size() - it->offset, 65536)));
        if (put > 0) {
          it->offset += put;
          it->lastActivity = now;
          continue;
        }
        if (put < 0 && (errno == EAGAIN || errno == EINTR)) {
          // A reader that stopped taking what we send is given up.
          ended = now - it->lastActivity > WaylandSession::kChangeDeadlineMs;
        } else {
          ended = true;
        }
        break;
      }
      if (it->offset >= it->data.size()) ended = true;
      if (ended) {
        ::close(it->fd);
        it = m_writes.erase(it);
      } else {
        ++it;
      }
    }
  }

  WaylandSession::Shared& m_shared;
  std::shared_ptr<WaylandSession::Shared> m_sharedOwner;
  wl_display* m_display = nullptr;
  wl_registry* m_registry = nullptr;
  wl_proxy* m_seat = nullptr;
  wl_proxy* m_manager = nullptr;
  wl_proxy* m_device = nullptr;
  const Interfaces* m_interfaces = nullptr;
  QString m_protocolName;
  bool m_primaryOffered = false;
  bool m_initial = false;
  QHash<wl_proxy*, QStringList> m_offerTypes;
  std::deque<Pending> m_pending;
  std::vector<Source> m_sources;
  wl_proxy* m_current = nullptr;  // our source that holds the clipboard
  // The change of the last offer (ours or another program's).
  qint64 m_lastOwnerChange = 0;
  std::vector<Write> m_writes;
  wl_proxy* m_primary = nullptr;
  QStringList m_primaryTypes;
  std::vector<TextRead> m_textReads;
  zwlr_foreign_toplevel_manager_v1* m_toplevelManager = nullptr;
  std::vector<Toplevel> m_toplevels;
  quint32 m_toplevelIds = 0;
  std::optional<quint32> m_lastActive;
};

}  // namespace

std::shared_ptr<WaylandSession> WaylandSession::connect() {
  if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return nullptr;
  auto shared = std::make_shared<Shared>();
  shared->wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (shared->wakeFd < 0) return nullptr;
  std::mutex started;
  std::condition_variable startedSignal;
  int state = 0;  // 1 connected, -1 failed
  // The thread holds the shared state itself: a file read it is left to finish after we are
  // gone finds everything it uses still there.
  std::thread([shared, &started, &startedSignal, &state] {
    {
      Connection connection(shared);
      const bool connected = connection.connect();
      {
        std::lock_guard lock(started);
        state = connected ? 1 : -1;
      }
      startedSignal.notify_all();
      if (connected) connection.run();
    }
    {
      std::lock_guard lock(shared->mutex);
      shared->finished = true;
    }
    shared->done.notify_all();
    shared->handed.notify_all();
    shared->written.notify_all();
  }).detach();
  std::unique_lock lock(started);
  startedSignal.wait(lock, [&] { return state != 0; });
  if (state < 0) {
    qWarning("WaylandSession: the Wayland display %s could not be reached",
             qgetenv("WAYLAND_DISPLAY").constData());
    return nullptr;
  }
  std::shared_ptr<WaylandSession> session(new WaylandSession);
  session->m_shared = std::move(shared);
  return session;
}

WaylandSession::~WaylandSession() {
  {
    std::lock_guard lock(m_shared->mutex);
    m_shared->changeReady = nullptr;
    m_shared->served = nullptr;
    m_shared->emptied = nullptr;
    m_shared->toplevelChanged = nullptr;
    m_shared->fileDataReader = nullptr;
    m_shared->fileLooker = nullptr;
    m_shared->richTextConverter = nullptr;
  }
  m_shared->stop.store(true);
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t written = ::write(m_shared->wakeFd, &one, sizeof one);
  std::unique_lock lock(m_shared->mutex);
  m_shared->done.wait_for(lock, std::chrono::seconds(2), [&] { return m_shared->finished; });
}

QString WaylandSession::dataControlProtocol() const {
  std::lock_guard lock(m_shared->mutex);
  return m_shared->protocol;
}

bool WaylandSession::hasPrimarySelection() const {
  std::lock_guard lock(m_shared->mutex);
  return m_shared->primary;
}

bool WaylandSession::hasToplevels() const {
  std::lock_guard lock(m_shared->mutex);
  return m_shared->hasToplevels;
}

void WaylandSession::setChangeReady(std::function<void()> changeReady) {
  std::lock_guard lock(m_shared->mutex);
  m_shared->changeReady = std::move(changeReady);
}

void WaylandSession::setServed(std::function<void(qint64, QString)> served) {
  std::lock_guard lock(m_shared->mutex);
  m_shared->served = std::move(served);
}

void WaylandSession::setEmptied(std::function<void()> emptied) {
  std::lock_guard lock(m_shared->mutex);
  m_shared->emptied = std::move(emptied);
}

bool WaylandSession::isClipboardEmpty() const { return m_shared->empty.load(); }

Pasteboard::LeftBehind WaylandSession::whatTheOwnerLeft() const {
  return Pasteboard::LeftBehind(m_shared->ownerLeft.load());
}

void WaylandSession::setReadLimits(const Pasteboard::ReadLimits& limits) {
  std::lock_guard lock(m_shared->mutex);
  m_shared->limits = limits;
}

void WaylandSession::setFileDataReader(Pasteboard::FileDataReader reader) {
  std::lock_guard lock(m_shared->mutex);
  m_shared->fileDataReader = std::move(reader);
}

void WaylandSession::setFileLooker(Pasteboard::FileLooker looker) {
  std::lock_guard lock(m_shared->mutex);
  m_shared->fileLooker = std::move(looker);
}

void WaylandSession::setRichTextConverter(Pasteboard::RichTextConverter converter) {
  std::lock_guard lock(m_shared->mutex);
  m_shared->richTextConverter = std::move(converter);
}

bool WaylandSession::hasFileDataReader() const {
  std::lock_guard lock(m_shared->mutex);
  return bool(m_shared->fileDataReader);
}

qint64 WaylandSession::changeCount() const { return m_shared->counted.load(); }

std::deque<WaylandSelectionChange> WaylandSession::take() {
  std::lock_guard lock(m_shared->mutex);
  std::deque<WaylandSelectionChange> taken;
  taken.swap(m_shared->changes);
  return taken;
}

bool WaylandSession::waitForChange(qint64 count, int timeoutMs) {
  std::unique_lock lock(m_shared->mutex);
  return m_shared->handed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
    return m_shared->lastHanded >= count || m_shared->finished;
  }) && m_shared->lastHanded >= count;
}

bool WaylandSession::write(const QList<QPair<QString, QByteArray>>& offered) {
  // The session's thread holds the connection: the write is its work, awaited here.
  struct Result {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<bool> taken;
  };
  auto result = std::make_shared<Result>();
  m_shared->post([result, offered](Connection& connection) {
    const bool taken = connection.write(offered);
    std::lock_guard lock(result->mutex);
    result->taken = taken;
    result->done.notify_all();
  });
  std::unique_lock lock(result->mutex);
  result->done.wait_for(lock, std::chrono::milliseconds(kChangeDeadlineMs),
                        [&] { return result->taken.has_value(); });
  return result->taken.value_or(false);
}

bool WaylandSession::ownsClipboard() const { return m_shared->owns.load(); }

quint64 WaylandSession::primaryChangeCount() const { return m_shared->primaryChanges.load(); }

void WaylandSession::readPrimaryText(std::function<void(std::optional<QString>)> done) {
  m_shared->post([done = std::move(done)](Connection& connection) mutable {
    connection.readPrimary(std::move(done));
  });
}

std::optional<WaylandToplevel> WaylandSession::activeToplevel() const {
  std::lock_guard lock(m_shared->mutex);
  for (const WaylandToplevel& toplevel : m_shared->toplevels)
    if (toplevel.activated) return toplevel;
  return std::nullopt;
}

std::optional<WaylandToplevel> WaylandSession::toplevel(quint32 id) const {
  std::lock_guard lock(m_shared->mutex);
  for (const WaylandToplevel& toplevel : m_shared->toplevels)
    if (toplevel.id == id) return toplevel;
  return std::nullopt;
}

void WaylandSession::activateToplevel(quint32 id) {
  m_shared->post([id](Connection& connection) { connection.activateToplevel(id); });
}

void WaylandSession::setActiveToplevelChanged(std::function<void()> changed) {
  std::lock_guard lock(m_shared->mutex);
  m_shared->toplevelChanged = std::move(changed);
}
