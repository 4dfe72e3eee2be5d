// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/X11/X11SelectionReader.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QElapsedTimer>
#include <QSet>
#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/PasteboardType.h"

namespace PT = PasteboardType;

struct X11SelectionReader::Shared {
  std::mutex mutex;
  std::condition_variable queued;
  std::condition_variable ready;
  std::deque<X11SelectionRead> reads;
  Pasteboard::ReadLimits limits;
  Pasteboard::FileDataReader fileDataReader;
  Pasteboard::FileLooker fileLooker;
  Pasteboard::RichTextConverter richTextConverter;
  std::function<void()> wake;
  bool started = false;
  bool watching = false;
  bool finished = false;
  std::atomic<bool> stop{false};
  int stopFd = -1;  // an eventfd that wakes the thread when stopping

  ~Shared() {
    if (stopFd >= 0) ::close(stopFd);
  }
};

namespace {

// Images at least this large are hashed with the reading.
constexpr qsizetype kHashedAheadBytes = 64 * 1024;

// The types the readers ask for by name go first, so that a long list of other types cannot use
// up the time or the byte budget before them.
const QStringList& readingOrder() {
  static const QStringList order = QStringList{PT::string,  PT::concealed, PT::zelkoraMetadata,
                                               PT::fileURL, PT::url,       PT::remoteClipboard} +
                                   PT::imageTypes() +
                                   QStringList{PT::rtf, PT::html, PT::pdf, PT::flatRTFD};
  return order;
}

// Why a conversion gave nothing.
enum class Failure { none, refused, tooLarge, unanswered, interrupted };

// The reader's side of the X server: a window that watches the selection and, for each change,
// requestor windows of its own: one for each target asked ahead and one for the other
// conversions (replaced after a transfer that was given up), so that an owner still sending into
// one cannot write into a later read. One transfer runs per window at a time: owners that send
// in pieces (INCR) take any property deleted on the requestor window as the request for their
// next piece, and some (xclip) answer nothing else until their transfer ended.
class Session {
 public:
  Session(X11SelectionReader::Shared& shared, uint32_t ignoredOwner)
      : m_shared(shared), m_ignoredOwner(ignoredOwner) {}
  ~Session() {
    if (m_xcb) xcb_disconnect(m_xcb);
  }

  bool connect() {
    m_xcb = xcb_connect(nullptr, nullptr);
    if (!m_xcb || xcb_connection_has_error(m_xcb)) return false;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(m_xcb, &xcb_xfixes_id);
    if (!extension || !extension->present) return false;
    m_xfixesFirstEvent = extension->first_event;
    // Every request goes out before the first answer is read: one round trip for all of them.
    const xcb_xfixes_query_version_cookie_t version =
        xcb_xfixes_query_version(m_xcb, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION);
    m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_xcb)).data;
    std::vector<std::pair<xcb_atom_t*, xcb_intern_atom_cookie_t>> atoms;
    const auto ask = [&](xcb_atom_t* atom, const std::string& name) {
      atoms.emplace_back(atom, xcb_intern_atom(m_xcb, 0, uint16_t(name.size()), name.data()));
    };
    ask(&m_clipboard, "CLIPBOARD");
    ask(&m_targets, "TARGETS");
    ask(&m_incr, "INCR");
    ask(&m_property, "ZELKORA_CLIPBOARD_READ");
    for (int i = 0; i < kAheadCount; ++i) {
      ask(&m_aheadTargets[i], kAheadTargets[i]);
      ask(&m_aheadProperties[i], "ZELKORA_CLIPBOARD_AHEAD_" + std::to_string(i));
    }
    std::free(xcb_xfixes_query_version_reply(m_xcb, version, nullptr));
    for (const auto& [atom, cookie] : atoms) {
      xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_xcb, cookie, nullptr);
      *atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
      std::free(reply);
    }
    m_clock.start();
    m_watch = createWindow();
    xcb_xfixes_select_selection_input(m_xcb, m_watch, m_clipboard,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // Watching from here on: a round trip makes sure the server has the selection request.
    std::free(xcb_get_input_focus_reply(m_xcb, xcb_get_input_focus(m_xcb), nullptr));
    return !xcb_connection_has_error(m_xcb);
  }

  void run() {
    while (!stopping()) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(m_xcb)) {
        note(event);
        std::free(event);
      }
      if (xcb_connection_has_error(m_xcb)) return;
      if (m_notices.empty()) {
        waitForInput(-1);
        continue;
      }
      Notice notice = m_notices.front();
      m_notices.pop_front();
      if (!isRead(notice)) continue;
      X11SelectionRead read;
      read.owner = notice.owner;
      read.selectionTime = notice.selectionTime;
      // Not asked when it came and replaced already: asking now would reach the next owner.
      if (!notice.asked() && m_notices.empty()) askAhead(notice);
      if (notice.asked()) {
        m_reading = notice;
        m_requestor = createWindow();
        // A newer change leaves only what was asked already to wait for.
        m_ownerChanged = !m_notices.empty();
        m_changedAtMs = 0;
        bool interrupted = false;
        read.contents = readContents(&interrupted);
        // Replaced before anything of it was read: as good as never seen.
        if (interrupted && read.contents->values.isEmpty()) read.contents.reset();
        // Whatever is still owed to this read goes nowhere, and an answer left unread does not
        // hold its owner (an incremental one waits for us).
        xcb_destroy_window(m_xcb, m_requestor);
        for (xcb_window_t window : m_reading.requestors)
          if (window) xcb_destroy_window(m_xcb, window);
        xcb_flush(m_xcb);
        m_requestor = 0;
        m_reading = Notice();
      }
      deliver(std::move(read));
    }
  }

 private:
  // The targets asked for the moment a change is seen, each on a requestor window of its own,
  // before the change's turn to be read: most owners offer text, one wake of the owner answers
  // them all, and an owner that is replaced a few milliseconds later has still been asked (it
  // answers the requests it got before it lost the selection). One text target only, the one
  // every owner offers: xclip answers any target with its text and, while it sends one in
  // pieces, drops every request that comes after.
  static constexpr int kAheadCount = 2;
  static constexpr const char* kAheadTargets[kAheadCount] = {"TARGETS", "UTF8_STRING"};
  // At most this many changes waiting for their turn are asked ahead (each holds a window and
  // what its owner answered on the server); later ones are asked at their turn.
  static constexpr int kMaxAskedAhead = 16;
  // After a newer change was seen, how long answers already asked for are still awaited.
  static constexpr qint64 kReplacedGraceMs = 250;

  enum class Answer { none, pending, answered, refused };
  struct Notice {
    xcb_window_t owner = 0;
    xcb_timestamp_t selectionTime = 0;
    // Where the answers of kAheadTargets go, one window each (0: not asked, or given up), and
    // what came of them, in their order (none once taken).
    std::array<xcb_window_t, kAheadCount> requestors{};
    std::array<Answer, kAheadCount> answers{};
    bool asked() const { return requestors[0] != 0; }
  };

  bool isRead(const Notice& notice) const {
    return notice.owner != XCB_WINDOW_NONE && notice.owner != m_ignoredOwner;
  }

  bool stopping() const { return m_shared.stop.load(std::memory_order_relaxed); }

  xcb_atom_t intern(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_xcb, xcb_intern_atom(m_xcb, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
  }

  xcb_window_t createWindow() {
    const xcb_window_t window = xcb_generate_id(m_xcb);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_xcb, XCB_COPY_FROM_PARENT, window, m_screen->root, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, m_screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    return window;
  }

  // After a transfer on `window` was given up: whatever the owner still sends goes nowhere (the
  // window for the other conversions is replaced by a new one).
  void abandon(xcb_window_t window) {
    xcb_destroy_window(m_xcb, window);
    if (window == m_requestor) m_requestor = createWindow();
    for (int i = 0; i < kAheadCount; ++i)
      if (m_reading.requestors[i] == window) {
        m_reading.requestors[i] = 0;
        m_reading.answers[i] = Answer::none;
      }
    xcb_flush(m_xcb);
  }

  static void noteAnswer(Notice& notice, int index, const xcb_selection_notify_event_t& answer) {
    if (notice.answers[index] == Answer::pending)
      notice.answers[index] = answer.property == XCB_ATOM_NONE ? Answer::refused : Answer::answered;
  }

  void note(xcb_generic_event_t* event) {
    if ((event->response_type & 0x7f) == XCB_SELECTION_NOTIFY) {
      // An answer asked ahead, for the change being read or one waiting for its turn.
      auto* answer = reinterpret_cast<xcb_selection_notify_event_t*>(event);
      if (answer->selection != m_clipboard || !answer->requestor) return;
      const auto noteIn = [&](Notice& notice) {
        for (int i = 0; i < kAheadCount; ++i)
          if (notice.requestors[i] == answer->requestor && answer->target == m_aheadTargets[i]) {
            noteAnswer(notice, i, *answer);
            return true;
          }
        return false;
      };
      if (noteIn(m_reading)) return;
      for (Notice& waiting : m_notices)
        if (noteIn(waiting)) return;
      return;
    }
    if ((event->response_type & 0x7f) != m_xfixesFirstEvent + XCB_XFIXES_SELECTION_NOTIFY) return;
    auto* notify = reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != m_clipboard) return;
    Notice notice;
    notice.owner = notify->owner;
    notice.selectionTime = notify->selection_timestamp;
    const auto asked = std::count_if(m_notices.begin(), m_notices.end(),
                                     [](const Notice& n) { return n.asked(); });
    if (isRead(notice) && asked < kMaxAskedAhead) askAhead(notice);
    m_notices.push_back(notice);
    if (!m_ownerChanged) m_changedAtMs = m_clock.elapsed();
    m_ownerChanged = true;
  }

  // Waits for X input or the stop signal, at most `timeoutMs` (-1: no limit).
  void waitForInput(int timeoutMs) {
    xcb_flush(m_xcb);
    pollfd fds[2] = {{xcb_get_file_descriptor(m_xcb), POLLIN, 0}, {m_shared.stopFd, POLLIN, 0}};
    ::poll(fds, 2, timeoutMs);
  }

  // Waits for an event matching `match` for at most `timeoutMs`; other events are noted or
  // dropped. Null when the time is up, the owner changed or the reader stops; with
  // `afterReplacement` a change of owner leaves kReplacedGraceMs to wait (for what the replaced
  // owner was asked before).
  template <class Match>
  xcb_generic_event_t* waitFor(Match match, qint64 timeoutMs, bool afterReplacement = false) {
    QElapsedTimer timer;
    timer.start();
    xcb_flush(m_xcb);
    for (;;) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(m_xcb)) {
        if (match(event)) return event;
        note(event);
        std::free(event);
      }
      if (stopping() || xcb_connection_has_error(m_xcb)) return nullptr;
      if (m_ownerChanged && !afterReplacement) return nullptr;
      qint64 left = timeoutMs - timer.elapsed();
      if (m_ownerChanged)
        left = std::min(left, m_changedAtMs + kReplacedGraceMs - m_clock.elapsed());
      if (left <= 0) return nullptr;
      waitForInput(int(left));
    }
  }

  // Waits until the request asked ahead for the change being read has its answer (or
  // `waitFor`'s limits end the wait).
  bool awaitAhead(int index) {
    if (m_reading.answers[index] != Answer::pending) return true;
    xcb_generic_event_t* event = waitFor(
        [&](xcb_generic_event_t* e) {
          if ((e->response_type & 0x7f) != XCB_SELECTION_NOTIFY) return false;
          auto* n = reinterpret_cast<xcb_selection_notify_event_t*>(e);
          return n->requestor == m_reading.requestors[index] && n->selection == m_clipboard &&
                 n->target == m_aheadTargets[index];
        },
        nextWaitMs(), true);
    if (!event) return false;
    noteAnswer(m_reading, index, *reinterpret_cast<xcb_selection_notify_event_t*>(event));
    std::free(event);
    return true;
  }

  // The request asked ahead for `target` whose answer was not taken yet; -1 when none.
  int aheadFor(xcb_atom_t target) const {
    for (int i = 0; i < kAheadCount; ++i)
      if (m_aheadTargets[i] == target && m_reading.answers[i] != Answer::none) return i;
    return -1;
  }

  // Asks the owner of `notice`'s change for the targets read ahead, each into a requestor
  // window of its own.
  void askAhead(Notice& notice) {
    for (int i = 0; i < kAheadCount; ++i) {
      notice.requestors[i] = createWindow();
      xcb_convert_selection(m_xcb, notice.requestors[i], m_clipboard, m_aheadTargets[i],
                            m_aheadProperties[i], XCB_CURRENT_TIME);
      notice.answers[i] = Answer::pending;
    }
    xcb_flush(m_xcb);
  }

  // Before another conversion is asked for: what was asked ahead and not taken must not keep a
  // transfer open, or an owner that sends one transfer at a time never answers. Answers still
  // due are awaited (within the usual limits); one that comes in pieces is drained to its end.
  void settleAhead() {
    for (int i = 0; i < kAheadCount; ++i) {
      if (m_reading.answers[i] == Answer::pending && !awaitAhead(i)) continue;
      if (m_reading.answers[i] != Answer::answered) continue;
      m_reading.answers[i] = Answer::none;
      const xcb_window_t window = m_reading.requestors[i];
      xcb_get_property_reply_t* reply = xcb_get_property_reply(
          m_xcb,
          xcb_get_property(m_xcb, 0, window, m_aheadProperties[i], XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
          nullptr);
      const bool incremental = reply && reply->type == m_incr;
      std::free(reply);
      if (incremental && !drainIncremental(window, m_aheadProperties[i], true)) abandon(window);
    }
  }

  // Takes the pieces of an incremental transfer on `window` without keeping them, until its
  // empty last piece: the owner is done with it and answers again. `pending`: the last piece (or
  // the announcement) is still there, to be deleted for the next to come. False when the owner
  // stopped sending, changed or the change's time ran out.
  bool drainIncremental(xcb_window_t window, xcb_atom_t property, bool pending) {
    if (pending) xcb_delete_property(m_xcb, window, property);
    for (;;) {
      if (nextWaitMs() <= 0) return false;
      xcb_generic_event_t* event = waitFor(
          [&](xcb_generic_event_t* e) {
            if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
            auto* n = reinterpret_cast<xcb_property_notify_event_t*>(e);
            return n->window == window && n->atom == property &&
                   n->state == XCB_PROPERTY_NEW_VALUE;
          },
          nextWaitMs());
      if (!event) return false;
      std::free(event);
      xcb_get_property_reply_t* reply = xcb_get_property_reply(
          m_xcb, xcb_get_property(m_xcb, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
          nullptr);
      const bool last = reply && reply->type != XCB_ATOM_NONE && reply->bytes_after == 0;
      std::free(reply);
      xcb_delete_property(m_xcb, window, property);
      if (last) return true;
    }
  }

  // How long the next wait may be: an answer's time, within the change's deadline.
  qint64 nextWaitMs() const {
    return std::min<qint64>(X11SelectionReader::kAnswerTimeoutMs,
                            X11SelectionReader::kChangeDeadlineMs - m_clock.elapsed());
  }

  Failure waitFailure() const {
    return m_ownerChanged || stopping() ? Failure::interrupted : Failure::unanswered;
  }

  // Converts the selection to `target` and reads at most `cap` bytes of it. With `keepCut` a
  // longer answer is cut at the cap (`*cut` set); otherwise it is not taken at all.
  std::optional<QByteArray> convert(xcb_atom_t target, qsizetype cap, bool keepCut, bool* cut,
                                    Failure* failure) {
    *failure = Failure::none;
    if (cut) *cut = false;
    if (nextWaitMs() <= 0) {
      *failure = Failure::unanswered;
      return std::nullopt;
    }
    xcb_atom_t property = m_property;
    xcb_window_t window = m_requestor;
    if (const int ahead = aheadFor(target); ahead >= 0) {
      // Asked already: only its answer is awaited.
      property = m_aheadProperties[ahead];
      window = m_reading.requestors[ahead];
      const bool came = awaitAhead(ahead);
      const bool refused = m_reading.answers[ahead] == Answer::refused;
      if (came) m_reading.answers[ahead] = Answer::none;
      if (!came) {
        *failure = waitFailure();
        return std::nullopt;
      }
      if (refused) {
        *failure = Failure::refused;
        return std::nullopt;
      }
    } else {
      settleAhead();
      window = m_requestor;
      if (nextWaitMs() <= 0) {
        *failure = waitFailure();
        return std::nullopt;
      }
      xcb_delete_property(m_xcb, window, property);
      xcb_convert_selection(m_xcb, window, m_clipboard, target, property, XCB_CURRENT_TIME);
      const xcb_window_t requestor = window;
      xcb_generic_event_t* event = waitFor(
          [&](xcb_generic_event_t* e) {
            if ((e->response_type & 0x7f) != XCB_SELECTION_NOTIFY) return false;
            auto* n = reinterpret_cast<xcb_selection_notify_event_t*>(e);
            return n->requestor == requestor && n->selection == m_clipboard && n->target == target;
          },
          nextWaitMs());
      if (!event) {
        *failure = waitFailure();
        return std::nullopt;
      }
      const bool refused =
          reinterpret_cast<xcb_selection_notify_event_t*>(event)->property == XCB_ATOM_NONE;
      std::free(event);
      if (refused) {
        *failure = Failure::refused;
        return std::nullopt;
      }
    }

    std::optional<PropertyValue> value = takeProperty(window, property, cap);
    if (!value) {
      *failure = Failure::refused;
      return std::nullopt;
    }
    QByteArray data = std::move(value->data);
    if (value->type == m_incr) {
      // The size the owner announces is a lower bound.
      const quint32 announced =
          data.size() >= 4 ? *reinterpret_cast<const quint32*>(data.constData()) : 0;
      if (!keepCut && qsizetype(announced) > cap) {
        abandon(window);
        *failure = Failure::tooLarge;
        return std::nullopt;
      }
      return readIncremental(window, property, cap, keepCut, cut, failure,
                             std::min<qsizetype>(qsizetype(announced), cap));
    }
    if (value->longer || data.size() > cap) {
      if (!keepCut) {
        *failure = Failure::tooLarge;
        return std::nullopt;
      }
      data.truncate(cap);
      if (cut) *cut = true;
    }
    return data;
  }

  // The pieces of an incremental transfer on `requestor`, until the empty piece, the cap, the
  // deadline or a change of owner. At the cap the rest is drained: the owner finishes its
  // transfer and answers again (xclip answers nothing else until then). Room for the `announced`
  // size is taken at once: grown piece by piece, a large answer ended in a buffer up to twice
  // its size, which the item then kept.
  std::optional<QByteArray> readIncremental(xcb_window_t requestor, xcb_atom_t property,
                                            qsizetype cap, bool keepCut, bool* cut,
                                            Failure* failure, qsizetype announced) {
    QByteArray all;
    if (announced > 0) all.reserve(announced);
    for (;;) {
      if (nextWaitMs() <= 0) {
        abandon(requestor);
        *failure = Failure::unanswered;
        return std::nullopt;
      }
      xcb_generic_event_t* event = waitFor(
          [&](xcb_generic_event_t* e) {
            if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
            auto* n = reinterpret_cast<xcb_property_notify_event_t*>(e);
            return n->window == requestor && n->atom == property &&
                   n->state == XCB_PROPERTY_NEW_VALUE;
          },
          nextWaitMs(), true);
      if (!event) {
        abandon(requestor);
        *failure = waitFailure();
        return std::nullopt;
      }
      std::free(event);
      const qsizetype room = cap - all.size();
      const std::optional<PropertyValue> piece = takeProperty(requestor, property, room);
      if (!piece) {
        abandon(requestor);
        *failure = Failure::refused;
        return std::nullopt;
      }
      if (piece->data.isEmpty() && !piece->longer) return all;
      if (piece->longer || piece->data.size() > room) {
        if (keepCut) all.append(piece->data.left(room));
        if (!drainIncremental(requestor, property, piece->longer)) abandon(requestor);
        if (!keepCut) {
          *failure = Failure::tooLarge;
          return std::nullopt;
        }
        if (cut) *cut = true;
        return all;
      }
      all.append(piece->data);
    }
  }

  struct PropertyValue {
    xcb_atom_t type = XCB_NONE;
    QByteArray data;
    // More than was read is there.
    bool longer = false;
  };

  // The requestor's `property`, deleted as it is read: up to one unit more than `room` bytes, to
  // see whether the answer is longer. Nothing when the server refuses.
  std::optional<PropertyValue> takeProperty(xcb_window_t window, xcb_atom_t property,
                                           qsizetype room) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_xcb,
        xcb_get_property(m_xcb, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                         uint32_t(std::min<qsizetype>(room / 4 + 1, 0x1fffffff))),
        nullptr);
    if (!reply) return std::nullopt;
    PropertyValue value{reply->type,
                        QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                                   xcb_get_property_value_length(reply)),
                        reply->bytes_after > 0};
    std::free(reply);
    return value;
  }

  // The owner's target names: each atom once, at most kMaxTargets, the names asked for all at
  // once.
  QStringList readTargets(bool* answered, Failure* failure) {
    *answered = false;
    bool cut = false;
    const std::optional<QByteArray> data =
        convert(m_targets, qsizetype(64) * 1024 * 4, true, &cut, failure);
    if (!data) return {};
    *answered = true;
    const auto* atoms = reinterpret_cast<const xcb_atom_t*>(data->constData());
    const qsizetype count = data->size() / qsizetype(sizeof(xcb_atom_t));
    std::vector<xcb_atom_t> distinct;
    QSet<xcb_atom_t> seen;
    for (qsizetype i = 0; i < count && qsizetype(distinct.size()) < X11SelectionReader::kMaxTargets;
         ++i) {
      if (atoms[i] == XCB_ATOM_NONE || seen.contains(atoms[i])) continue;
      seen.insert(atoms[i]);
      distinct.push_back(atoms[i]);
    }
    if (m_atomNames.size() > 20000) m_atomNames.clear();
    std::vector<std::pair<xcb_atom_t, xcb_get_atom_name_cookie_t>> asked;
    for (xcb_atom_t atom : distinct)
      if (!m_atomNames.contains(atom)) asked.push_back({atom, xcb_get_atom_name(m_xcb, atom)});
    for (const auto& [atom, cookie] : asked) {
      xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(m_xcb, cookie, nullptr);
      QString name;
      if (reply) {
        name =
            QString::fromUtf8(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        std::free(reply);
      }
      m_atomNames.insert(atom, name);
    }
    QStringList names;
    m_targetAtoms.clear();
    for (xcb_atom_t atom : distinct) {
      const QString name = m_atomNames.value(atom);
      if (name.isEmpty()) continue;
      names.append(name);
      m_targetAtoms.insert(name, atom);
    }
    return names;
  }

  std::shared_ptr<const X11SelectionContents> readContents(bool* interrupted) {
    m_clock.start();
    Pasteboard::ReadLimits limits;
    Pasteboard::FileDataReader fileDataReader;
    Pasteboard::FileLooker fileLooker;
    Pasteboard::RichTextConverter richTextConverter;
    {
      std::lock_guard lock(m_shared.mutex);
      limits = m_shared.limits;
      fileDataReader = m_shared.fileDataReader;
      fileLooker = m_shared.fileLooker;
      richTextConverter = m_shared.richTextConverter;
    }
    auto contents = std::make_shared<X11SelectionContents>();
    bool answered = false;
    Failure failure = Failure::none;
    contents->targets = readTargets(&answered, &failure);
    *interrupted = failure == Failure::interrupted;
    if (failure == Failure::unanswered)
      qWarning("X11Pasteboard: the clipboard owner did not answer within %d ms; change skipped",
               X11SelectionReader::kAnswerTimeoutMs);
    if (!answered) {
      contents->itemsMade = true;
      return contents;
    }

    // Each identifier from the first of its targets that answers, the table's preferred first.
    QHash<QString, QStringList> targetsById;
    QStringList order;
    for (const auto& [identifier, candidates] : selectionReadingPlan(contents->targets)) {
      order.append(identifier);
      targetsById.insert(identifier, candidates);
    }

    // Text is read up to what the text reader keeps: eight bytes a character leave room for
    // combining marks and emoji sequences.
    const qsizetype textCap = limits.textCharacters * 8;
    qsizetype budget = limits.totalBytes;
    bool stop = false;
    for (const QString& identifier : std::as_const(order)) {
      if (stop) break;
      const bool text = identifier == PT::string;
      const qsizetype cap = text ? textCap : std::min(limits.bytesPerType, budget);
      if (cap <= 0) continue;
      // An answer asked ahead is taken before another target of the kind is asked for, which
      // would have to wait until that transfer is drained.
      QStringList candidates = targetsById.value(identifier);
      std::stable_partition(candidates.begin(), candidates.end(), [&](const QString& target) {
        return aheadFor(m_targetAtoms.value(target)) >= 0;
      });
      for (const QString& target : std::as_const(candidates)) {
        bool cut = false;
        const std::optional<QByteArray> data =
            convert(m_targetAtoms.value(target), cap, text, &cut, &failure);
        if (data) {
          QByteArray value = PT::dataFromTarget(target, *data);
          if (cut) value = X11SelectionReader::endCutText(value);
          if (!text) budget -= value.size();
          contents->values.insert(identifier, value);
          break;
        }
        if (failure == Failure::unanswered) {
          qWarning("X11Pasteboard: the clipboard owner stopped answering (%s); change cut short",
                   qPrintable(target));
          stop = true;
          break;
        }
        if (failure == Failure::interrupted) {
          *interrupted = true;
          stop = true;
          break;
        }
      }
    }

    completeSelectionContents(*contents, richTextConverter, fileLooker, fileDataReader,
                              [this] { return stopping(); });
    return contents;
  }

  void deliver(X11SelectionRead read) {
    std::function<void()> wake;
    {
      std::lock_guard lock(m_shared.mutex);
      m_shared.reads.push_back(std::move(read));
      wake = m_shared.wake;
    }
    m_shared.queued.notify_all();
    if (wake) wake();
  }

  X11SelectionReader::Shared& m_shared;
  const uint32_t m_ignoredOwner;
  xcb_connection_t* m_xcb = nullptr;
  xcb_screen_t* m_screen = nullptr;
  uint8_t m_xfixesFirstEvent = 0;
  xcb_atom_t m_clipboard = 0, m_targets = 0, m_incr = 0, m_property = 0;
  xcb_window_t m_watch = 0, m_requestor = 0;
  std::deque<Notice> m_notices;
  bool m_ownerChanged = false;
  qint64 m_changedAtMs = 0;  // when m_ownerChanged was set, on m_clock
  xcb_atom_t m_aheadTargets[kAheadCount] = {};
  xcb_atom_t m_aheadProperties[kAheadCount] = {};
  Notice m_reading;  // the change being read
  QElapsedTimer m_clock;
  QHash<xcb_atom_t, QString> m_atomNames;
  QHash<QString, xcb_atom_t> m_targetAtoms;  // the current owner's targets
};

}  // namespace

namespace {

QList<PasteboardItem> itemsFromTypes(const QStringList& identifiers,
                                     const PasteboardItem::Loader& loader,
                                     std::optional<QList<QUrl>>* parsedFiles) {
  QList<PasteboardItem> items;
  if (identifiers.isEmpty()) return items;
  QList<QUrl> files;
  if (identifiers.contains(PT::fileURL)) {
    if (const auto list = loader(PT::fileURL)) {
      qsizetype unreadable = 0;
      files = Pasteboard::parseURIList(*list, &unreadable);
      if (unreadable > 0)
        qWarning(
            "X11Pasteboard: %lld of %lld entries of the copied file list could not be read (no "
            "absolute URL); they are not recorded",
            static_cast<long long>(unreadable), static_cast<long long>(unreadable + files.size()));
    }
    *parsedFiles = files;
  }
  auto firstLoader = [loader, files](const QString& type) -> std::optional<QByteArray> {
    if (type == PT::fileURL) {
      if (files.isEmpty()) return std::nullopt;
      return files.first().toEncoded();
    }
    return loader(type);
  };
  items.append(PasteboardItem(identifiers, firstLoader));
  // The further items encode their URL when asked (a copy of a whole folder's files makes
  // 100,000 of them, most never read).
  static const QStringList fileTypes{PT::fileURL};
  items.reserve(files.size());
  for (qsizetype i = 1; i < files.size(); ++i)
    items.append(PasteboardItem(fileTypes, [url = files.at(i)](const QString&) {
      return std::optional<QByteArray>(url.toEncoded());
    }));
  return items;
}

}  // namespace

Pasteboard::LeftBehind leftBehindOf(const X11SelectionContents& contents) {
  const QStringList identifiers = PT::identifiersForTargets(contents.targets);
  if (identifiers.contains(PT::concealed) || contents.values.contains(PT::concealed))
    return Pasteboard::LeftBehind::concealed;
  for (const QString& identifier : identifiers) {
    // Other names of the text, which its reading took from the preferred target.
    if (identifier == PT::zelkoraMetadata || identifier == QLatin1String("COMPOUND_TEXT") ||
        identifier.startsWith(QLatin1String("text/plain")))
      continue;
    const auto value = contents.values.constFind(identifier);
    // A type that was not read may hold anything.
    if (value == contents.values.cend() || !value->isEmpty()) return Pasteboard::LeftBehind::copy;
  }
  for (const QByteArray& value : contents.values)
    if (!value.isEmpty()) return Pasteboard::LeftBehind::copy;
  return Pasteboard::LeftBehind::cleared;
}

QList<QPair<QString, QStringList>> selectionReadingPlan(const QStringList& targets) {
  QHash<QString, QStringList> targetsById;
  for (const QString& target : targets) {
    if (PT::isMetaTarget(target)) continue;
    targetsById[PT::identifierForTarget(target)].append(target);
  }
  for (auto it = targetsById.begin(); it != targetsById.end(); ++it) {
    const QStringList preferred = PT::targetsForIdentifier(it.key());
    std::stable_sort(it->begin(), it->end(), [&](const QString& a, const QString& b) {
      const qsizetype ia = preferred.indexOf(a), ib = preferred.indexOf(b);
      return (ia < 0 ? preferred.size() : ia) < (ib < 0 ? preferred.size() : ib);
    });
  }
  QList<QPair<QString, QStringList>> plan;
  const QStringList identifiers = PT::identifiersForTargets(targets);
  for (const QString& identifier : readingOrder())
    if (targetsById.contains(identifier)) plan.append({identifier, targetsById.value(identifier)});
  for (const QString& identifier : identifiers)
    if (!readingOrder().contains(identifier))
      plan.append({identifier, targetsById.value(identifier)});
  return plan;
}

void completeSelectionContents(X11SelectionContents& contents,
                               const Pasteboard::RichTextConverter& richTextConverter,
                               const Pasteboard::FileLooker& fileLooker,
                               const Pasteboard::FileDataReader& fileDataReader,
                               const std::function<bool()>& stopping) {
  // HTML without RTF (a browser's copy): its RTF too, made here, off the GUI thread.
  if (richTextConverter && !stopping() && !contents.values.contains(PT::rtf))
    if (const auto html = contents.values.constFind(PT::html); html != contents.values.cend())
      if (std::optional<QByteArray> rtf = richTextConverter(*html))
        contents.values.insert(PT::rtf, std::move(*rtf));

  // The items as the capture examines them, the look of each copied file and the bytes of
  // those the capture keeps: made here, off the GUI thread.
  contents.makeItems();
  QList<QUrl> files;
  if (contents.fileURLs)
    for (const QUrl& url : std::as_const(*contents.fileURLs))
      if (url.isLocalFile()) files.append(url);
  if (fileLooker && !files.isEmpty() && !stopping()) {
    QList<Pasteboard::FileLook> looks = fileLooker(files);
    if (looks.size() == files.size()) contents.fileLooks = std::move(looks);
  }
  if (fileDataReader && !files.isEmpty() && !stopping()) {
    contents.filesReadAhead = true;
    for (const auto& [url, bytes] : fileDataReader(files))
      contents.files.insert(url.toEncoded(), bytes);
  }
  // Large images are hashed here for the capture's content signature.
  if (!contents.items.isEmpty()) {
    const PasteboardItem& first = contents.items.first();
    for (auto it = contents.values.cbegin(); it != contents.values.cend(); ++it)
      if (it.value().size() >= kHashedAheadBytes && PT::conformsToImage(it.key()) &&
          first.hasType(it.key()))
        first.sha256ForType(it.key());
  }
}

QList<PasteboardItem> x11PasteboardItems(const QStringList& identifiers,
                                         const QHash<QString, QByteArray>& values,
                                         std::optional<QList<QUrl>>* parsedFiles) {
  return itemsFromTypes(
      identifiers,
      [values](const QString& type) {
        auto found = values.constFind(type);
        return found == values.constEnd() ? std::nullopt : std::optional<QByteArray>(*found);
      },
      parsedFiles);
}

void X11SelectionContents::makeItems() {
  QStringList identifiers = PT::identifiersForTargets(targets);
  // The RTF the reader made of an owner's HTML: the rich text, right after the HTML.
  if (values.contains(PT::rtf) && !identifiers.contains(PT::rtf))
    identifiers.insert(identifiers.indexOf(PT::html) + 1, PT::rtf);
  fileURLs.reset();
  items = x11PasteboardItems(identifiers, values, &fileURLs);
  itemsMade = true;
}

QList<PasteboardItem> X11SelectionContents::ownersItems() const {
  std::optional<QList<QUrl>> urls;
  return x11PasteboardItems(PT::identifiersForTargets(targets), values, &urls);
}

X11SelectionReader::X11SelectionReader(uint32_t ignoredOwner, std::function<void()> wake)
    : m_shared(std::make_shared<Shared>()) {
  m_shared->wake = std::move(wake);
  m_shared->stopFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // The thread holds the shared state itself: when it is left to finish a file read after we
  // are gone, it finds everything it uses still there.
  std::shared_ptr<Shared> shared = m_shared;
  std::thread([shared, ignoredOwner] {
    {
      std::unique_lock lock(shared->mutex);
      shared->ready.wait(lock, [&] { return shared->started || shared->stop.load(); });
    }
    if (!shared->stop.load()) {
      Session session(*shared, ignoredOwner);
      const bool watching = session.connect();
      {
        std::lock_guard lock(shared->mutex);
        shared->watching = watching;
        shared->finished = !watching;
      }
      shared->ready.notify_all();
      if (watching) session.run();
    }
    {
      std::lock_guard lock(shared->mutex);
      shared->finished = true;
    }
    shared->ready.notify_all();
  }).detach();
}

X11SelectionReader::~X11SelectionReader() {
  {
    std::lock_guard lock(m_shared->mutex);
    m_shared->wake = nullptr;
    m_shared->fileDataReader = nullptr;
    m_shared->fileLooker = nullptr;
    m_shared->richTextConverter = nullptr;
  }
  m_shared->stop.store(true);
  if (m_shared->stopFd >= 0) {
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t written = ::write(m_shared->stopFd, &one, sizeof one);
  }
  m_shared->ready.notify_all();
  // Every wait of the thread ends on the stop signal; only a file read cannot be cut short.
  std::unique_lock lock(m_shared->mutex);
  m_shared->ready.wait_for(lock, std::chrono::seconds(2), [&] { return m_shared->finished; });
}

void X11SelectionReader::begin() {
  {
    std::lock_guard lock(m_shared->mutex);
    m_shared->started = true;
  }
  m_shared->ready.notify_all();
}

bool X11SelectionReader::start() {
  begin();
  std::unique_lock lock(m_shared->mutex);
  m_shared->ready.wait(lock, [&] { return m_shared->watching || m_shared->finished; });
  return m_shared->watching;
}

void X11SelectionReader::setLimits(const Pasteboard::ReadLimits& limits) {
  std::lock_guard lock(m_shared->mutex);
  m_shared->limits = limits;
}

void X11SelectionReader::setFileDataReader(Pasteboard::FileDataReader reader) {
  std::lock_guard lock(m_shared->mutex);
  m_shared->fileDataReader = std::move(reader);
}

void X11SelectionReader::setFileLooker(Pasteboard::FileLooker looker) {
  std::lock_guard lock(m_shared->mutex);
  m_shared->fileLooker = std::move(looker);
}

void X11SelectionReader::setRichTextConverter(Pasteboard::RichTextConverter converter) {
  std::lock_guard lock(m_shared->mutex);
  m_shared->richTextConverter = std::move(converter);
}

bool X11SelectionReader::hasFileDataReader() const {
  std::lock_guard lock(m_shared->mutex);
  return bool(m_shared->fileDataReader);
}

std::deque<X11SelectionRead> X11SelectionReader::take() {
  std::lock_guard lock(m_shared->mutex);
  std::deque<X11SelectionRead> reads;
  reads.swap(m_shared->reads);
  return reads;
}

bool X11SelectionReader::waitForRead(int timeoutMs) {
  std::unique_lock lock(m_shared->mutex);
  return m_shared->queued.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return !m_shared->reads.empty(); });
}

QByteArray X11SelectionReader::endCutText(QByteArray cut) {
  // Drop a last character whose bytes did not all arrive.
  qsizetype start = cut.size();
  int continuation = 0;
  while (start > 0 && continuation < 4 && (uchar(cut.at(start - 1)) & 0xC0) == 0x80) {
    --start;
    ++continuation;
  }
  if (start > 0) {
    const uchar lead = uchar(cut.at(start - 1));
    const int expected = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (expected > continuation) cut.truncate(start - 1);
  }
  cut.append("\xE2\x80\xA6");
  return cut;
}
