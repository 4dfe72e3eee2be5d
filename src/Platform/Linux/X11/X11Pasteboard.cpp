// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/X11/X11Pasteboard.h"

#include <poll.h>
#include <xcb/res.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <functional>
#include <vector>

#include "Platform/Linux/X11/X11SelectionReader.h"
#include "Platform/PasteboardType.h"

namespace {
// One entry of an X-Resource client-ids query (which client, and which of its ids), as the
// query's function takes it.
template <typename Entry>
Entry clientIdsQueryOf(xcb_res_query_client_ids_cookie_t (*)(xcb_connection_t*, uint32_t,
                                                             const Entry*));
using ClientIdsQuery = decltype(clientIdsQueryOf(&xcb_res_query_client_ids));
}  // namespace

struct X11Pasteboard::Connection {
  xcb_connection_t* xcb = nullptr;
  xcb_window_t window = 0;
  uint8_t xfixesFirstEvent = 0;
  bool valid = false;
  qint64 changes = 0;
  xcb_atom_t clipboard = 0, targets = 0, incr = 0;
  QHash<xcb_atom_t, QString> atomNames;
  QHash<QString, xcb_atom_t> atoms;
  // What we offer while we own the selection: target name -> bytes, in order.
  QList<QPair<QString, QByteArray>> owned;
  bool ownsSelection = false;
  xcb_timestamp_t ownedSince = XCB_CURRENT_TIME;
  // A program as the X server knows the client behind a window: its process, with the
  // process's start, so that a later process given the same id is another program (a program
  // may read the clipboard over a connection of its own, as LibreOffice does). Where the server
  // cannot tell the process (no X-Resource extension, a remote client), the client's resource
  // base stands for it; a later client may be given that base again.
  struct Program {
    uint32_t pid = 0;
    quint64 started = 0;
    uint32_t base = 0;
    bool operator==(const Program& other) const {
      return pid || other.pid ? pid == other.pid && started == other.started
                              : base == other.base;
    }
  };
  bool knowsProcesses = false;  // X-Resource 1.2: the process of a client
  Program ownProgram;
  uint32_t clientBase(uint32_t id) const { return id & ~xcb_get_setup(xcb)->resource_id_mask; }
  Program programOf(xcb_window_t window) {
    Program program;
    program.base = clientBase(window);
    if (!knowsProcesses) return program;
    // Asked: the window's client, and of its ids only its process.
    ClientIdsQuery asked{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    xcb_res_query_client_ids_reply_t* reply =
        xcb_res_query_client_ids_reply(xcb, xcb_res_query_client_ids(xcb, 1, &asked), nullptr);
    if (!reply) return program;
    for (auto ids = xcb_res_query_client_ids_ids_iterator(reply); ids.rem;
         xcb_res_client_id_value_next(&ids)) {
      // Each answer says which id it is, then how many bytes it has.
      const auto& [which, bytes] = *ids.data;
      if (!(which.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) || bytes < sizeof(uint32_t))
        continue;
      program.pid = *xcb_res_client_id_value_value(ids.data);
      program.started = processStart(program.pid);
    }
    std::free(reply);
    return program;
  }
  // When the process started (clock ticks since boot), 0 when it cannot be read.
  static quint64 processStart(uint32_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command's name, which may hold spaces and parentheses itself.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 19 ? fields.at(19).toULongLong() : 0;
  }

  // Since our latest write: its age, the programs that asked for its type list and those that
  // took the answer (read it and deleted it from their window, as a requestor does once it has
  // the answer), with the answers not taken yet.
  QElapsedTimer writtenFor;
  QList<Program> listAskers;
  QList<Program> listTakers;
  struct ListAnswer {
    xcb_window_t requestor = 0;
    xcb_atom_t property = 0;
    Program program;
  };
  std::vector<ListAnswer> listAnswers;
  QHash<xcb_window_t, Program> targetPrograms;
  // Programs seen to take a write's type list before its paste keystroke went out (they read
  // each new list by themselves), and programs a keystroke went to before they took the list
  // (they read it when they paste).
  static constexpr qsizetype kRememberedPrograms = 64;
  QList<Program> listWatchers;
  QList<Program> pasteReaders;
  static void remember(QList<Program>& programs, const Program& program) {
    if (programs.contains(program)) return;
    if (programs.size() >= kRememberedPrograms) programs.removeFirst();
    programs.append(program);
  }
  std::unique_ptr<QSocketNotifier> notifier;
  // Answers too large for one request, sent in pieces as the requestor takes them (INCR).
  struct Transfer {
    xcb_window_t requestor = 0;
    xcb_atom_t property = 0;
    xcb_atom_t type = 0;
    QByteArray data;
    qsizetype offset = 0;
    QElapsedTimer idle;
  };
  std::vector<Transfer> transfers;
  // Told (from the event loop) when another client read a content target of our write.
  std::function<void(qint64 changeCount, const QString& identifier)> served;

  ~Connection() {
    if (xcb) xcb_disconnect(xcb);
  }

  // Several atoms in one round trip: every request is sent before the first answer is read.
  void internAll(const QStringList& names) {
    std::vector<std::pair<QString, xcb_intern_atom_cookie_t>> asked;
    for (const QString& name : names) {
      if (atoms.contains(name)) continue;
      const QByteArray bytes = name.toUtf8();
      asked.emplace_back(
          name, xcb_intern_atom(xcb, 0, static_cast<uint16_t>(bytes.size()), bytes.constData()));
    }
    for (const auto& [name, cookie] : asked) {
      xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(xcb, cookie, nullptr);
      const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
      std::free(reply);
      atoms.insert(name, atom);
      atomNames.insert(atom, name);
    }
  }

  xcb_atom_t intern(const QString& name) {
    auto found = atoms.constFind(name);
    if (found != atoms.constEnd()) return *found;
    const QByteArray bytes = name.toUtf8();
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        xcb, xcb_intern_atom(xcb, 0, static_cast<uint16_t>(bytes.size()), bytes.constData()),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    atoms.insert(name, atom);
    atomNames.insert(atom, name);
    return atom;
  }

  QString atomName(xcb_atom_t atom) {
    auto found = atomNames.constFind(atom);
    if (found != atomNames.constEnd()) return *found;
    xcb_get_atom_name_reply_t* reply =
        xcb_get_atom_name_reply(xcb, xcb_get_atom_name(xcb, atom), nullptr);
    QString name;
    if (reply) {
      name = QString::fromUtf8(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
      std::free(reply);
    }
    atomNames.insert(atom, name);
    if (!name.isEmpty()) atoms.insert(name, atom);
    return name;
  }

  // Counts owner changes and serves other applications' requests for what we own.
  void noteEvent(xcb_generic_event_t* event) {
    const uint8_t type = event->response_type & 0x7f;
    if (type == xfixesFirstEvent + XCB_XFIXES_SELECTION_NOTIFY) {
      auto* notify = reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event);
      if (notify->selection == clipboard) noteOwnerChange(*notify);
    } else if (type == XCB_SELECTION_CLEAR) {
      auto* clear = reinterpret_cast<xcb_selection_clear_event_t*>(event);
      if (clear->selection == clipboard) ownsSelection = false;
    } else if (type == XCB_SELECTION_REQUEST) {
      serve(*reinterpret_cast<xcb_selection_request_event_t*>(event));
    } else if (type == XCB_PROPERTY_NOTIFY) {
      noteListTaken(*reinterpret_cast<xcb_property_notify_event_t*>(event));
      continueTransfer(*reinterpret_cast<xcb_property_notify_event_t*>(event));
    }
  }

  // The largest piece of data one request carries.
  qsizetype requestLimit() { return qsizetype(xcb_get_maximum_request_length(xcb)) * 4 - 64; }

  static constexpr qsizetype kIncrementalChunk = 256 * 1024;
  static constexpr qint64 kTransferIdleMs = 5000;

  // Property changes on a requestor's window are followed while a transfer or a type list
  // answer waits on it.
  void watchRequestor(xcb_window_t requestor, bool watch) {
    if (requestor == window) return;
    if (!watch && (std::any_of(transfers.cbegin(), transfers.cend(),
                               [&](const Transfer& t) { return t.requestor == requestor; }) ||
                   std::any_of(listAnswers.cbegin(), listAnswers.cend(),
                               [&](const ListAnswer& a) { return a.requestor == requestor; })))
      return;
    const uint32_t mask = watch ? XCB_EVENT_MASK_PROPERTY_CHANGE : XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(xcb, requestor, XCB_CW_EVENT_MASK, &mask);
  }

  // Starts an incremental answer: the INCR property with the total size; the pieces follow as
  // the requestor deletes the property.
  void startTransfer(xcb_window_t requestor, xcb_atom_t property, xcb_atom_t type,
                     const QByteArray& data) {
    pruneTransfers();
    // A new request for the same property replaces an unfinished one.
    std::erase_if(transfers, [&](const Transfer& t) {
      return t.requestor == requestor && t.property == property;
    });
    watchRequestor(requestor, true);
    const uint32_t size = uint32_t(std::min<qsizetype>(data.size(), 0x7fffffff));
    xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, requestor, property, incr, 32, 1, &size);
    Transfer transfer;
    transfer.requestor = requestor;
    transfer.property = property;
    transfer.type = type;
    transfer.data = data;
    transfer.idle.start();
    transfers.push_back(std::move(transfer));
  }

  // A type list answer deleted by its requestor: its program has the list.
  void noteListTaken(const xcb_property_notify_event_t& notify) {
    if (notify.state != XCB_PROPERTY_DELETE) return;
    for (auto it = listAnswers.begin(); it != listAnswers.end(); ++it) {
      if (it->requestor != notify.window || it->property != notify.atom) continue;
      if (!listTakers.contains(it->program)) listTakers.append(it->program);
      const xcb_window_t requestor = it->requestor;
      listAnswers.erase(it);
      watchRequestor(requestor, false);
      return;
    }
  }

  void continueTransfer(const xcb_property_notify_event_t& notify) {
    if (notify.state != XCB_PROPERTY_DELETE) return;
    for (auto it = transfers.begin(); it != transfers.end(); ++it) {
      if (it->requestor != notify.window || it->property != notify.atom) continue;
      const qsizetype chunk =
          std::min({kIncrementalChunk, requestLimit(), it->data.size() - it->offset});
      xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, it->requestor, it->property, it->type, 8,
                          uint32_t(chunk), it->data.constData() + it->offset);
      it->offset += chunk;
      it->idle.restart();
      if (chunk == 0) {  // the empty piece ends the transfer
        const xcb_window_t requestor = it->requestor;
        transfers.erase(it);
        watchRequestor(requestor, false);
      }
      xcb_flush(xcb);
      return;
    }
    pruneTransfers();
  }

  // Drops transfers whose requestor stopped taking pieces (or went away).
  void pruneTransfers() {
    std::erase_if(transfers, [](const Transfer& t) { return t.idle.elapsed() > kTransferIdleMs; });
  }

  void serve(const xcb_selection_request_event_t& request) {
    xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
    bool answered = false;
    if (ownsSelection && request.selection == clipboard &&
        (request.time == XCB_CURRENT_TIME || request.time >= ownedSince)) {
      if (request.target == targets) {
        ListAnswer answer;
        answer.requestor = request.requestor;
        answer.property = property;
        answer.program = programOf(request.requestor);
        if (!listAskers.contains(answer.program)) listAskers.append(answer.program);
        std::erase_if(listAnswers, [&](const ListAnswer& a) {
          return a.requestor == answer.requestor && a.property == answer.property;
        });
        // Watched before the answer is written, so that its deletion is seen.
        watchRequestor(request.requestor, true);
        listAnswers.push_back(answer);
        QList<xcb_atom_t> list = {targets, intern(QStringLiteral("TIMESTAMP"))};
        for (const auto& [name, data] : owned) list.append(intern(name));
        xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM,
                            32, uint32_t(list.size()), list.constData());
        answered = true;
      } else if (request.target == intern(QStringLiteral("TIMESTAMP"))) {
        xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            XCB_ATOM_INTEGER, 32, 1, &ownedSince);
        answered = true;
      } else {
        const QString name = atomName(request.target);
        for (const auto& [target, data] : owned) {
          if (target != name) continue;
          if (data.size() <= requestLimit())
            xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, request.requestor, property,
                                request.target, 8, uint32_t(data.size()), data.constData());
          else
            startTransfer(request.requestor, property, request.target, data);
          answered = true;
          break;
        }
        if (answered && served) {
          const QString identifier = PasteboardType::identifierForTarget(name);
          if (identifier != PasteboardType::zelkoraMetadata) served(changes, identifier);
        }
      }
    }
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = answered ? property : xcb_atom_t(XCB_ATOM_NONE);
    xcb_send_event(xcb, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(xcb);
  }

  // A server timestamp: the time of a property change on our own window.
  xcb_timestamp_t serverTime() {
    const xcb_atom_t stamp = intern(QStringLiteral("ZELKORA_TIMESTAMP"));
    xcb_change_property(xcb, XCB_PROP_MODE_APPEND, window, stamp, XCB_ATOM_INTEGER, 32, 0, nullptr);
    QElapsedTimer timer;
    timer.start();
    xcb_generic_event_t* event = waitFor(
        [&](xcb_generic_event_t* e) {
          if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
          auto* n = reinterpret_cast<xcb_property_notify_event_t*>(e);
          return n->window == window && n->atom == stamp;
        },
        timer, kReadTimeoutMs);
    if (!event) return XCB_CURRENT_TIME;
    const xcb_timestamp_t time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
    std::free(event);
    return time;
  }

  void drain() {
    if (!valid) return;
    while (xcb_generic_event_t* event = xcb_poll_for_event(xcb)) {
      noteEvent(event);
      std::free(event);
    }
    xcb_flush(xcb);
  }

  // Makes sure every owner change the server made before now has been counted.
  void sync() {
    if (!valid) return;
    std::free(xcb_get_input_focus_reply(xcb, xcb_get_input_focus(xcb), nullptr));
    drain();
  }

  // Waits for an event matching `match`, handling others, until `deadline` ms of `timer`.
  xcb_generic_event_t* waitFor(const std::function<bool(xcb_generic_event_t*)>& match,
                               const QElapsedTimer& timer, qint64 deadline) {
    xcb_flush(xcb);
    for (;;) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(xcb)) {
        if (match(event)) return event;
        noteEvent(event);
        std::free(event);
      }
      const qint64 left = deadline - timer.elapsed();
      if (left <= 0 || xcb_connection_has_error(xcb)) return nullptr;
      pollfd fd{xcb_get_file_descriptor(xcb), POLLIN, 0};
      ::poll(&fd, 1, static_cast<int>(left));
    }
  }

  // ---- the changes, with what their owners offered ---------------------------------------------

  struct Change {
    enum class State { reading, read, lost };
    qint64 count = 0;
    xcb_window_t owner = XCB_WINDOW_NONE;
    xcb_timestamp_t selectionTime = 0;
    State state = State::reading;
    bool own = false;
    QList<QPair<QString, QByteArray>> owned;  // our own change: what we offered
    std::shared_ptr<const X11SelectionContents> contents;
    std::optional<QList<PasteboardItem>> items;  // made on first use
    // The file URLs of a URI list, parsed once with the items (nullopt without one).
    std::optional<QList<QUrl>> fileURLs;
    QElapsedTimer age;
    // A lost change has been reported once.
    bool lossReported = false;
  };
  // The changes not examined yet, oldest first, after the last one examined (which stays as the
  // latest while no other came).
  std::deque<Change> log;
  std::unique_ptr<X11SelectionReader> reader;
  std::optional<qint64> presented;
  // Schedules the change observers on the event loop.
  std::function<void()> changeReady;

  // The last owner other than us and what it left (for the keeper of copies whose owner quit):
  // classified when its change is read; a clipboard its owner gave up (set to no owner) is
  // cleared.
  qint64 lastOwnerChange = 0;
  Pasteboard::LeftBehind lastOwnerLeft = Pasteboard::LeftBehind::unknown;
  // What it offered, as read (kept beyond the log, which lets a change go once examined).
  std::shared_ptr<const X11SelectionContents> lastOwnerContents;

  void noteLastOwner(const Change& change) {
    if (change.count != lastOwnerChange) return;
    lastOwnerContents.reset();
    if (change.state == Change::State::lost)
      lastOwnerLeft = Pasteboard::LeftBehind::unknown;
    else if (change.state == Change::State::read && change.contents) {
      lastOwnerLeft = leftBehindOf(*change.contents);
      lastOwnerContents = change.contents;
    }
  }

  void noteOwnerChange(const xcb_xfixes_selection_notify_event_t& notify) {
    ++changes;
    if (notify.owner != window) ownsSelection = false;
    if (notify.owner == XCB_WINDOW_NONE) {
      if (notify.subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER)
        lastOwnerLeft = Pasteboard::LeftBehind::cleared;
    } else {
      lastOwnerChange = changes;
      lastOwnerContents.reset();
      lastOwnerLeft = notify.owner == window ? Pasteboard::LeftBehind::copy
                                             : Pasteboard::LeftBehind::unknown;
    }
    Change change;
    change.count = changes;
    change.owner = notify.owner;
    change.selectionTime = notify.selection_timestamp;
    change.age.start();
    if (notify.owner == window) {
      change.own = true;
      change.owned = owned;
      change.state = Change::State::read;
    } else if (notify.owner == XCB_WINDOW_NONE) {
      change.contents = std::make_shared<X11SelectionContents>();
      change.state = Change::State::read;
    } else if (!reader) {
      change.state = Change::State::lost;
    }
    log.push_back(std::move(change));
    if (!log.back().own) noteLastOwner(log.back());
    limitLog();
    if (log.back().state != Change::State::reading && changeReady) changeReady();
  }

  static qint64 sizeOf(const Change& change) {
    qint64 size = 0;
    for (const auto& [target, data] : change.owned) size += data.size();
    if (change.contents) {
      for (const QByteArray& value : change.contents->values) size += value.size();
      for (const auto& file : change.contents->files)
        if (file) size += file->size();
    }
    return size;
  }

  // Gives the oldest waiting changes up beyond the queue's bounds (never the one examined now,
  // nor the latest).
  void limitLog() {
    auto examinedNow = [&](const Change& change) {
      return presented && change.count == *presented;
    };
    while (qsizetype(log.size()) > kMaxQueuedChanges + 1 && !examinedNow(log.front()))
      log.pop_front();
    qint64 total = 0;
    for (const Change& change : log) total += sizeOf(change);
    for (auto it = log.begin(); total > kMaxQueuedBytes && it + 1 < log.end(); ++it) {
      if (examinedNow(*it) || it->state != Change::State::read) continue;
      total -= sizeOf(*it);
      it->owned.clear();
      it->contents.reset();
      it->items.reset();
      it->state = Change::State::lost;
    }
  }

  // Takes over what the reader read, each for its change.
  void takeReads() {
    if (!reader) return;
    std::deque<X11SelectionRead> reads = reader->take();
    if (reads.empty()) return;
    bool synced = false;
    bool ready = false;
    for (X11SelectionRead& read : reads) {
      auto find = [&] {
        return std::find_if(log.begin(), log.end(), [&](const Change& change) {
          return change.state == Change::State::reading && change.owner == read.owner &&
                 change.selectionTime == read.selectionTime;
        });
      };
      auto match = find();
      if (match == log.end() && !synced) {
        // The reader may have seen the change before this connection did.
        synced = true;
        roundTrip();
        match = find();
      }
      if (match == log.end()) continue;
      // The reader goes in order: a change before this one that it did not read never will be.
      for (auto it = log.begin(); it != match; ++it)
        if (it->state == Change::State::reading) it->state = Change::State::lost;
      match->contents = std::move(read.contents);
      match->state = match->contents ? Change::State::read : Change::State::lost;
      noteLastOwner(*match);
      ready = true;
    }
    limitLog();
    if (ready && changeReady) changeReady();
  }

  // A change whose reading never came back (which the reader's own deadline rules out) is
  // given up after a while, so that it cannot hold the changes after it.
  void expireStale() {
    for (Change& change : log)
      if (change.state == Change::State::reading &&
          change.age.elapsed() > X11SelectionReader::kChangeDeadlineMs + 2000)
        change.state = Change::State::lost;
  }

  void update() {
    drain();
    takeReads();
    expireStale();
  }

  Change* findChange(qint64 count) {
    for (Change& change : log)
      if (change.count == count) return &change;
    return nullptr;
  }

  // The change reads answer from: the one examined, else the latest, waiting for its reading.
  Change* currentChange() {
    update();
    if (presented) return findChange(*presented);
    if (log.empty()) return nullptr;
    QElapsedTimer timer;
    timer.start();
    const qint64 count = log.back().count;
    const qint64 limit = X11SelectionReader::kChangeDeadlineMs + 1000;
    while (reader) {
      Change* latest = findChange(count);
      if (!latest || latest->state != Change::State::reading) break;
      const qint64 left = limit - timer.elapsed();
      if (left <= 0) {
        latest->state = Change::State::lost;
        break;
      }
      reader->waitForRead(int(std::min<qint64>(left, 50)));
      update();
    }
    return findChange(count);
  }

  // Makes every owner change the server made before now counted.
  void roundTrip() {
    std::free(xcb_get_input_focus_reply(xcb, xcb_get_input_focus(xcb), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(xcb)) {
      noteEvent(event);
      std::free(event);
    }
  }
};

X11Pasteboard::X11Pasteboard() : m_connection(std::make_shared<Connection>()) {
  Connection& c = *m_connection;
  c.xcb = xcb_connect(nullptr, nullptr);
  if (!c.xcb || xcb_connection_has_error(c.xcb)) return;
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c.xcb, &xcb_xfixes_id);
  if (!extension || !extension->present) return;
  c.xfixesFirstEvent = extension->first_event;
  // The requests go out together and their answers are read after: each answer waited for in
  // turn is a round trip to the server.
  const xcb_xfixes_query_version_cookie_t version =
      xcb_xfixes_query_version(c.xcb, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION);
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c.xcb)).data;
  c.window = xcb_generate_id(c.xcb);
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(c.xcb, XCB_COPY_FROM_PARENT, c.window, screen->root, -10, -10, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c.xcb);
  c.valid = true;

  // Queued main-thread work runs on the application's event loop; the weak pointer makes work
  // queued before we are gone do nothing.
  QCoreApplication* application = QCoreApplication::instance();
  std::weak_ptr<Connection> weak = m_connection;
  // The reader watches before we count, so that it sees every change we count. It connects on
  // its thread while this connection asks for its atoms.
  auto wakePending = std::make_shared<std::atomic<bool>>(false);
  c.reader = std::make_unique<X11SelectionReader>(c.window, [application, weak, wakePending] {
    if (!application || wakePending->exchange(true)) return;
    QMetaObject::invokeMethod(
        application,
        [weak, wakePending] {
          wakePending->store(false);
          if (auto connection = weak.lock()) connection->takeReads();
        },
        Qt::QueuedConnection);
  });
  c.reader->begin();
  c.internAll({QStringLiteral("CLIPBOARD"), QStringLiteral("TARGETS"), QStringLiteral("INCR")});
  c.clipboard = c.intern(QStringLiteral("CLIPBOARD"));
  c.targets = c.intern(QStringLiteral("TARGETS"));
  c.incr = c.intern(QStringLiteral("INCR"));
  std::free(xcb_xfixes_query_version_reply(c.xcb, version, nullptr));
  const xcb_query_extension_reply_t* resources = xcb_get_extension_data(c.xcb, &xcb_res_id);
  if (resources && resources->present) {
    xcb_res_query_version_reply_t* reply =
        xcb_res_query_version_reply(c.xcb, xcb_res_query_version(c.xcb, 1, 2), nullptr);
    c.knowsProcesses =
        reply && (reply->server_major > 1 || (reply->server_major == 1 && reply->server_minor >= 2));
    std::free(reply);
  }
  c.ownProgram = c.programOf(c.window);
  if (!c.reader->start()) {
    qWarning(
        "X11Pasteboard: the clipboard reader could not connect; other applications' copies "
        "are not read");
    c.reader.reset();
  }
  auto notifyScheduled = std::make_shared<bool>(false);
  c.changeReady = [this, application, weak, notifyScheduled] {
    if (!application || *notifyScheduled) return;
    *notifyScheduled = true;
    QMetaObject::invokeMethod(
        application,
        [this, weak, notifyScheduled] {
          *notifyScheduled = false;
          if (weak.lock()) notifyChangeObservers();
        },
        Qt::QueuedConnection);
  };

  xcb_xfixes_select_selection_input(c.xcb, c.window, c.clipboard,
                                    XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
  c.sync();
  c.changes = 0;
  c.log.clear();
  // Reads of our contents are reported from the event loop, never from inside a call that is
  // waiting on the connection.
  c.served = [this, application, weak](qint64 changeCount, const QString& identifier) {
    if (!application) return;
    QMetaObject::invokeMethod(
        application,
        [this, weak, changeCount, identifier] {
          const std::shared_ptr<Connection> connection = weak.lock();
          if (connection && connection->served) notifyContentsServed(changeCount, identifier);
        },
        Qt::QueuedConnection);
  };
  // Other applications' requests for what we own are served from the event loop.
  c.notifier =
      std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c.xcb), QSocketNotifier::Read);
  QObject::connect(c.notifier.get(), &QSocketNotifier::activated, [weak] {
    if (auto connection = weak.lock()) connection->drain();
  });
}

X11Pasteboard::~X11Pasteboard() {
  m_connection->served = nullptr;
  m_connection->changeReady = nullptr;
  m_connection->reader.reset();
}

bool X11Pasteboard::isValid() const { return m_connection->valid; }

qint64 X11Pasteboard::changeCount() {
  m_connection->drain();
  return m_connection->changes;
}

bool X11Pasteboard::announcesChanges() const {
  // Owner changes come as XFixes events and reads from the reader's thread; without the reader
  // (it could not connect) nothing would tell.
  return m_connection->valid && m_connection->reader && m_connection->changeReady;
}

bool X11Pasteboard::ownsContents() {
  Connection& c = *m_connection;
  if (c.presented) {
    const Connection::Change* change = c.findChange(*c.presented);
    return change && change->own;
  }
  c.drain();
  return c.ownsSelection;
}

bool X11Pasteboard::writeNoticedBy(quint64 window, qint64 boundMs, qint64 watcherBoundMs) {
  Connection& c = *m_connection;
  c.drain();
  if (!c.ownsSelection || !c.writtenFor.isValid()) return true;
  const qint64 age = c.writtenFor.elapsed();
  if (!window) {
    // Any other program that took the list.
    return age >= boundMs ||
           std::any_of(c.listTakers.cbegin(), c.listTakers.cend(),
                       [&](const Connection::Program& p) { return p != c.ownProgram; });
  }
  auto known = c.targetPrograms.constFind(xcb_window_t(window));
  if (known == c.targetPrograms.constEnd())
    known = c.targetPrograms.insert(xcb_window_t(window), c.programOf(xcb_window_t(window)));
  const Connection::Program program = *known;
  if (c.listTakers.contains(program)) {
    // It took the list before the keystroke: it reads every new list by itself.
    Connection::remember(c.listWatchers, program);
    c.pasteReaders.removeAll(program);
    return true;
  }
  // A program not pasted into yet may be one that reads each new list by itself, only later.
  const bool readsWhenPasting =
      c.pasteReaders.contains(program) && !c.listWatchers.contains(program);
  if (age < (readsWhenPasting ? boundMs : std::max(boundMs, watcherBoundMs))) return false;
  if (!c.listWatchers.contains(program) && !c.listAskers.contains(program))
    Connection::remember(c.pasteReaders, program);
  return true;
}

QStringList X11Pasteboard::ownerTargets() {
  const Connection::Change* change = m_connection->currentChange();
  QStringList names;
  if (!change) return names;
  if (change->own) {
    names << QStringLiteral("TARGETS") << QStringLiteral("TIMESTAMP");
    for (const auto& [target, data] : change->owned) names.append(target);
    return names;
  }
  return change->contents ? change->contents->targets : names;
}

std::optional<QStringList> X11Pasteboard::ownerOfferedTargets() { return ownerTargets(); }

std::optional<QList<PasteboardItem>> X11Pasteboard::lastOwnersItems() {
  Connection& c = *m_connection;
  c.update();
  if (!c.lastOwnerContents || c.lastOwnerContents->bytesLetGo) return std::nullopt;
  // Nobody took the clipboard since, but for its loss of owner.
  for (const Connection::Change& change : c.log)
    if (change.count > c.lastOwnerChange && change.owner != XCB_WINDOW_NONE) return std::nullopt;
  QList<PasteboardItem> items = c.lastOwnerContents->ownersItems();
  if (items.isEmpty()) return std::nullopt;
  return items;
}

Pasteboard::LeftBehind X11Pasteboard::whatTheOwnerLeft() {
  m_connection->update();
  return m_connection->lastOwnerLeft;
}

bool X11Pasteboard::isChangeRead(qint64 count) {
  Connection& c = *m_connection;
  c.update();
  const Connection::Change* change = c.findChange(count);
  return !change || change->state != Connection::Change::State::reading;
}

namespace {

// Bytes of one type (or one copied file) from this size on are let go once the reader is done
// with their change.
constexpr qsizetype kReleasedAfterTakenFrom = qsizetype(1) << 20;

// The contents without their large bytes (the text and the file list stay), or null when they
// hold none.
std::shared_ptr<const X11SelectionContents> withoutLargeBytes(const X11SelectionContents& contents) {
  auto isLarge = [](const QString& identifier, const QByteArray& bytes) {
    return bytes.size() >= kReleasedAfterTakenFrom && identifier != PasteboardType::string &&
           identifier != PasteboardType::fileURL;
  };
  bool large = false;
  for (auto it = contents.values.cbegin(); !large && it != contents.values.cend(); ++it)
    large = isLarge(it.key(), it.value());
  for (auto it = contents.files.cbegin(); !large && it != contents.files.cend(); ++it)
    large = it.value() && it.value()->size() >= kReleasedAfterTakenFrom;
  if (!large) return nullptr;
  auto lighter = std::make_shared<X11SelectionContents>(contents);
  lighter->values.removeIf([&](const auto& entry) { return isLarge(entry.key(), entry.value()); });
  lighter->files.removeIf([](const auto& entry) {
    return entry.value() && entry.value()->size() >= kReleasedAfterTakenFrom;
  });
  lighter->bytesLetGo = true;
  if (lighter->itemsMade) {
    lighter->items.clear();
    lighter->makeItems();
  }
  return lighter;
}

}  // namespace

qint64 X11Pasteboard::examineNextChange(qint64 seen) {
  Connection& c = *m_connection;
  c.presented.reset();
  if (!c.valid) return changeCount();
  c.update();
  while (c.log.size() > 1 && c.log.front().count <= seen) c.log.pop_front();
  for (Connection::Change& change : c.log) {
    if (change.count <= seen) continue;
    if (change.state == Connection::Change::State::reading) return seen;
    if (change.state == Connection::Change::State::lost) {
      if (!change.lossReported && !change.own) {
        change.lossReported = true;
        qWarning(
            "X11Pasteboard: clipboard change %lld could not be read (another owner took the "
            "clipboard before its owner answered, or too many changes were waiting); that copy "
            "is not recorded",
            static_cast<long long>(change.count));
      }
      continue;
    }
    c.presented = change.count;
    return change.count;
  }
  return seen;
}

void X11Pasteboard::endExamination() { m_connection->presented.reset(); }

void X11Pasteboard::releaseTakenChanges(qint64 seen) {
  for (Connection::Change& change : m_connection->log) {
    if (change.count > seen) break;
    if (change.own || change.state != Connection::Change::State::read || !change.contents) continue;
    if (std::shared_ptr<const X11SelectionContents> lighter = withoutLargeBytes(*change.contents)) {
      if (m_connection->lastOwnerContents == change.contents)
        m_connection->lastOwnerContents = lighter;
      change.contents = std::move(lighter);
      change.items.reset();
      change.fileURLs.reset();
    }
  }
}

void X11Pasteboard::setReadLimits(const ReadLimits& limits) {
  if (m_connection->reader) m_connection->reader->setLimits(limits);
}

void X11Pasteboard::setFileDataReader(FileDataReader reader) {
  if (m_connection->reader) m_connection->reader->setFileDataReader(std::move(reader));
}

void X11Pasteboard::setFileLooker(FileLooker looker) {
  if (m_connection->reader) m_connection->reader->setFileLooker(std::move(looker));
}

std::optional<QList<Pasteboard::FileLook>> X11Pasteboard::readAheadFileLooks() {
  const Connection::Change* change = m_connection->currentChange();
  if (!change || !change->contents) return std::nullopt;
  return change->contents->fileLooks;
}

void X11Pasteboard::setRichTextConverter(RichTextConverter converter) {
  if (m_connection->reader) m_connection->reader->setRichTextConverter(std::move(converter));
}

std::optional<std::optional<QByteArray>> X11Pasteboard::readAheadFileData(const QUrl& url) {
  Connection& c = *m_connection;
  if (!c.reader || !c.reader->hasFileDataReader()) return std::nullopt;
  const Connection::Change* change = c.currentChange();
  // Files are read off the GUI thread or not at all.
  if (!change || !change->contents || !change->contents->filesReadAhead)
    return std::optional<QByteArray>();
  return change->contents->files.value(url.toEncoded());
}

QList<PasteboardItem> X11Pasteboard::pasteboardItems() {
  Connection::Change* change = m_connection->currentChange();
  if (!change) return {};
  if (change->items) return *change->items;
  QList<PasteboardItem> items;
  if (change->own) {
    // Our own data, as we offered it.
    QStringList identifiers;
    QHash<QString, QByteArray> values;
    for (const auto& [target, data] : change->owned) {
      const QString identifier = PasteboardType::identifierForTarget(target);
      if (identifiers.contains(identifier)) continue;
      identifiers.append(identifier);
      values.insert(identifier, identifier == PasteboardType::fileURL && target != "text/uri-list"
                                    ? QByteArray()
                                    : data);
    }
    items = x11PasteboardItems(identifiers, values, &change->fileURLs);
  } else if (change->contents && change->contents->itemsMade) {
    items = change->contents->items;
    change->fileURLs = change->contents->fileURLs;
  } else if (change->contents) {
    X11SelectionContents contents = *change->contents;
    contents.makeItems();
    items = contents.items;
    change->fileURLs = contents.fileURLs;
  }
  change->items = items;
  return items;
}

std::optional<QList<QUrl>> X11Pasteboard::parsedFileURLs() {
  Connection::Change* change = m_connection->currentChange();
  if (!change) return std::nullopt;
  if (!change->items) pasteboardItems();
  return change->fileURLs;
}

namespace {

// The targets and bytes we offer for these items.
QList<QPair<QString, QByteArray>> targetsForItems(const QList<PasteboardItem>& items) {
  QList<QPair<QString, QByteArray>> offered;
  QList<QUrl> files;
  for (qsizetype i = 0; i < items.size(); ++i) {
    const PasteboardItem& item = items.at(i);
    for (const QString& type : item.types()) {
      const std::optional<QByteArray> data = item.dataForType(type);
      if (!data) continue;
      if (type == PasteboardType::fileURL) {
        files.append(Pasteboard::parseURIList(*data));
        continue;
      }
      if (i > 0) continue;  // one X11 selection carries the first item's other types
      for (const QString& target : PasteboardType::targetsForIdentifier(type))
        offered.append({target, PasteboardType::dataForTarget(target, *data)});
    }
  }
  if (!files.isEmpty()) {
    QByteArray uriList, gnome("copy");
    for (const QUrl& url : files) {
      uriList += url.toEncoded() + "\r\n";
      gnome += "\n" + url.toEncoded();
    }
    offered.append({QStringLiteral("text/uri-list"), uriList});
    offered.append({QStringLiteral("x-special/gnome-copied-files"), gnome});
  }
  return offered;
}

}  // namespace

qint64 X11Pasteboard::clearContents() {
  writeItems({});
  return changeCount();
}

bool X11Pasteboard::writeItems(const QList<PasteboardItem>& items) {
  Connection& c = *m_connection;
  if (!c.valid) return false;
  c.drain();
  // The time first: events handled while waiting for it may still need what we offered before.
  c.ownedSince = c.serverTime();
  c.owned = targetsForItems(items);
  c.listAskers.clear();
  c.listTakers.clear();
  c.targetPrograms.clear();
  {
    std::vector<Connection::ListAnswer> answers;
    answers.swap(c.listAnswers);
    for (const Connection::ListAnswer& answer : answers) c.watchRequestor(answer.requestor, false);
  }
  c.writtenFor.start();
  xcb_set_selection_owner(c.xcb, c.window, c.clipboard, c.ownedSince);
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(c.xcb, xcb_get_selection_owner(c.xcb, c.clipboard), nullptr);
  c.ownsSelection = owner && owner->owner == c.window;
  std::free(owner);
  // Count the owner change before returning.
  c.sync();
  return c.ownsSelection;
}
