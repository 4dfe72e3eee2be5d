// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <limits>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>

#include "Base/Clock.h"
#include "Base/TemporaryFileArea.h"
#include "Base/UserDefaults.h"
#include "Capture/AppIconLookup.h"
#include "Capture/PasteboardCapture.h"
#include "Capture/PasteboardImageHelpers.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Items/ContentSignature.h"
#include "Platform/Linux/Xdg/DesktopAppDirectory.h"
#include "Platform/PasteboardType.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Support/CopiedFileReads.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/MediaTestFiles.h"
#include "Support/TestEnvironment.h"

namespace PT = PasteboardType;
using Step = PasteboardCapture::Step;
using Reader = PasteboardCapture::Reader;

namespace {

// Encodes a single-colour image in memory. The defaults give a 4 x 3 red PNG, and another size or
// colour gives different bytes, so a test can offer several images that differ. QBuffer writes
// straight into bytes, which is why the array is declared before the buffer and outlives it.
QByteArray pngBytes(int width = 4, int height = 3, QColor color = Qt::red) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Stands in for the history and records what the capture asks of it. A new capture lands in added
// and at the front of items, while a re-copy changes only the order of items and lands in saved.
// Tests tell the two outcomes apart by looking at which list grew.
class FakeHost : public CaptureHost {
 public:
  bool enabled = true;
  QList<ClipboardItemPtr> items;
  QList<ClipboardItemPtr> added;
  QList<ClipboardItemPtr> saved;
  int sounds = 0;
  QStringList reports;

  bool isCaptureEnabled() const override { return enabled; }
  // Hands out the live list, not a snapshot: moveRecopiedItemForward and addClipboardItem change
  // what an earlier caller still refers to. An index found in it therefore holds only until one of
  // those two runs.
  const QList<ClipboardItemPtr>& historyItems() const override { return items; }
  // As the history does: in front of the unpinned items, redated, saved.
  ClipboardItemPtr moveRecopiedItemForward(int index) override {
    // The item is taken out before the pinned ones are counted, so it cannot count itself. With
    // {pinned, a, hello} and index 2, {pinned, a} remains, position becomes 1 and the result is
    // {pinned, hello, a}. A pinned item skips the count and goes to position 0. The index must be
    // valid, since takeAt does not check it in a release build.
    const ClipboardItemPtr item = items.takeAt(index);
    item->setDate(Clock::shared().now());
    int position = 0;
    if (!item->isPinned())
      for (const ClipboardItemPtr& other : items)
        if (other->isPinned()) ++position;
    items.insert(position, item);
    saved.append(item);
    return item;
  }
  void saveItemsInBackground(const QList<ClipboardItemPtr>& list) override { saved += list; }
  void addClipboardItem(const ClipboardItemPtr& item) override {
    // The two lists grow at opposite ends: added.last() is the newest capture, whereas items keeps
    // the newest first. Pins are not considered here, so a new item also goes in front of pinned
    // ones.
    added.append(item);
    items.prepend(item);
  }
  void playCopySound() override { ++sounds; }
  // The report holds the text exactly as it was passed in, which may be longer than the content of
  // the stored item. The text limit test relies on this difference.
  void didCopyText(const QString& text, const std::optional<QString>&, bool) override {
    reports.append("text:" + text);
  }
  void didCopyImage(const std::optional<QString>&, bool) override { reports.append("image"); }
  void didCopyFiles(const QList<QUrl>& urls, const std::optional<QString>&, bool) override {
    reports.append(QStringLiteral("files:%1").arg(urls.size()));
  }
  bool takesLateItems = true;
  // The returned closure keeps a pointer to this host and must not be called after the host is
  // gone. With takesLateItems off the result is an empty std::function, which a caller has to test
  // before calling, because invoking it throws std::bad_function_call.
  std::function<void(const ClipboardItemPtr&)> laterItemAdder() override {
    if (!takesLateItems) return {};
    return [this](const ClipboardItemPtr& item) { addClipboardItem(item); };
  }
};

// Builds a history entry without going through the capture. Such an item does not show up in
// host.added, so a test can fill host.items with it and still count new captures from zero.
ClipboardItemPtr textItem(const QString& text, bool pinned = false) {
  ClipboardItem::Basics basics;
  basics.isPinned = pinned;
  return ClipboardItem::initWithText(basics, text);
}

// Wires a capture to a pasteboard in memory and to the recording host. The members are public
// because the gate cases are free lambdas, and writeMetadata a free function, that reach into the
// fixture from outside; with protected members they would not compile.
class PasteboardCaptureTest : public ::testing::Test {
 public:
  void SetUp() override {
    // With the settings emptied, every test starts from the defaults, and a key written by one
    // test cannot decide the outcome of the next.
    UserDefaults::standard().removeAll();
    SelectionCopyState::selectionCopySkipCount = 0;
    SelectionCopyState::isSelectionCopyInProgress = false;
    SelectionCopyState::selectionCopyChangeCount = 0;
    // The closure reads the frontmost member at the time of the call. A test can therefore change
    // the application in front between two ticks, even after the capture has been built.
    services.frontmostApplication = [this] { return frontmost; };
  }
  // The selection copy's state is process-wide: a case that leaves a skip pending would make
  // the next test's first copy be skipped, whatever fixture it has.
  void TearDown() override {
    SelectionCopyState::selectionCopySkipCount = 0;
    SelectionCopyState::isSelectionCopyInProgress = false;
    SelectionCopyState::selectionCopyChangeCount = 0;
  }

  // The capture is built on first use, not in SetUp, so a test can still replace an entry of
  // services beforehand, as the icon test does with appIconData. Later calls return the same
  // object, which keeps a signature recorded before a tick available to that tick.
  PasteboardCapture& capture() {
    if (!m_capture) m_capture.emplace(pasteboard, host, state, services);
    return *m_capture;
  }
  // Runs one check synchronously. Tests change the pasteboard, call this once, and can look at the
  // host and the state straight afterwards.
  PasteboardCapture::Outcome tick() { return capture().checkForChanges(); }

  // The capture is declared last and so destroyed first, while the pasteboard, the host and the
  // state it works on still exist. Moving m_capture above them would reverse that.
  MemoryPasteboard pasteboard;
  FakeHost host;
  CaptureState state;
  PasteboardCapture::Services services;
  // The default application in front. Its identifier is the one the ignore lists in the tests
  // below name, so changing it here means changing it there as well.
  std::optional<RunningApplication> frontmost =
      RunningApplication{42, QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor")};
  std::optional<PasteboardCapture> m_capture;
};

}  // namespace

// ---- the gate
// -------------------------------------------------------------------------------------

struct GateCase {
  // Becomes part of the test's name after clean-up, so two cases must still differ once everything
  // but letters and digits has turned into underscores. Google Test refuses duplicate parameter
  // names.
  const char* name;
  // Prepares the state and the pasteboard (the pasteboard is written by another application
  // with "hello" unless the case writes something itself).
  std::function<void(PasteboardCaptureTest&)> setUp;
  Step step;
  // Whether state.changeCount equals the pasteboard's count after the tick. False means the
  // contents still stand as an unseen change. For the "unchanged" case it is true from the start,
  // because its preparation already makes the two counts equal.
  bool countConsumed;
  // True demands the signature of "hello" in the state. False makes no demand at all: the
  // signature is then simply not looked at.
  bool signatureRecorded;
};

// Takes over the whole fixture, so a case runs after SetUp has cleared the settings and the
// selection copy state, and before TearDown clears the latter again.
class GateRuleTest : public PasteboardCaptureTest,
                     public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateRuleTest, SkipsOrHandsOverAsTheRuleSays) {
  const GateCase& c = GetParam();
  // The external "hello" is written before the case prepares anything, so a case that writes for
  // itself replaces it. Setting the seen count to 0 makes the contents look new, unless the case
  // sets the count again.
  pasteboard.setExternalString(QStringLiteral("hello"));
  state.changeCount = 0;
  c.setUp(*this);
  // Read after the preparation, because a case may write to the pasteboard once more and raise the
  // count. A value taken earlier would be compared with a tick that saw newer contents.
  const qint64 current = pasteboard.changeCount();
  const auto outcome = tick();
  EXPECT_EQ(outcome.step, c.step);
  EXPECT_EQ(state.changeCount == current, c.countConsumed);
  if (c.signatureRecorded) {
    EXPECT_EQ(state.lastPasteboardSignature, ContentSignature::textContentSignature("hello"));
  }
  // Of the steps in the table, only the one that hands over to the readers may add an item and
  // play the sound. A re-copy that merely moves an item has to leave both at zero, which this
  // check covers too.
  const bool captured = c.step == Step::readers;
  EXPECT_EQ(!host.added.isEmpty(), captured);
  EXPECT_EQ(host.sounds, captured ? 1 : 0);
}

namespace {
// Puts a text and a JSON payload on the pasteboard, either as this program's own write or as
// another owner's. The distinction carries the meaning: a snippet source ends in snippetPaste when
// the write is our own, and goes to the readers like any other copy when it is not.
void writeMetadata(PasteboardCaptureTest& t, const QString& text, const QJsonObject& payload,
                   bool own) {
  QList<QPair<QString, QByteArray>> reps = {
      {PT::string, text.toUtf8()},
      {PT::zelkoraMetadata, QJsonDocument(payload).toJson(QJsonDocument::Compact)}};
  if (own)
    t.pasteboard.writeRepresentations(reps);
  else
    t.pasteboard.setExternalRepresentations(reps);
}
}  // namespace

// The lambdas run inside the test body, not when the suite is registered, so the process-wide
// state they set comes after SetUp's reset. Where a case is the counterpart of its neighbour, it
// changes a single condition, such as the owner of the write, to show that this condition decides.
INSTANTIATE_TEST_SUITE_P(
    Rules, GateRuleTest,
    ::testing::Values(
        GateCase{"plain copy", [](auto&) {}, Step::readers, true, true},
        GateCase{"disabled", [](auto& t) { t.host.enabled = false; }, Step::disabled, false, false},
        GateCase{"unchanged", [](auto& t) { t.state.changeCount = t.pasteboard.changeCount(); },
                 Step::unchanged, true, false},
        GateCase{"selection copy in progress",
                 [](auto&) { SelectionCopyState::isSelectionCopyInProgress = true; },
                 Step::unchanged, false, false},
        GateCase{"selection copy skip count",
                 [](auto&) { SelectionCopyState::selectionCopySkipCount = 2; }, Step::selectionCopy,
                 true, false},
        GateCase{"own write while owned",
                 [](auto& t) {
                   // The flag alone is not enough: the contents must also still be ours. This case
                   // writes as the program itself and is skipped, whereas the next one sets the
                   // same flag over another owner's "hello" and is captured normally.
                   t.pasteboard.writeRepresentations({{PT::string, "hello"}});
                   t.state.ignoreNextPasteboardChange = true;
                 },
                 Step::ownWrite, true, false},
        GateCase{"own-write marker but another owner wrote since",
                 [](auto& t) { t.state.ignoreNextPasteboardChange = true; }, Step::readers, true,
                 true},
        GateCase{"append hotkey text",
                 [](auto& t) { t.state.pendingAppendText = QStringLiteral("hello"); },
                 Step::appendText, true, false},
        GateCase{"append text differs by a blank",
                 [](auto& t) { t.state.pendingAppendText = QStringLiteral("hello "); },
                 Step::readers, true, true},
        GateCase{"phone content already in history",
                 [](auto& t) {
                   // The known item holds the text "other" while the pasteboard holds "hello", so
                   // only the id can match. The source in capitals shows that the spelling "IOS"
                   // is recognised as well.
                   const auto existing = textItem("other");
                   t.host.items = {existing};
                   writeMetadata(t, "hello", {{"source", "IOS"}, {"id", existing->id().toString()}},
                                 false);
                 },
                 Step::phoneContentKnown, true, true},
        GateCase{"phone content that is new",
                 [](auto& t) {
                   // A freshly created id cannot be in the history, which is empty here anyway, so
                   // the content goes on to the readers and becomes a new item.
                   writeMetadata(t, "hello",
                                 {{"source", "ios"}, {"id", QUuid::createUuid().toString()}},
                                 false);
                 },
                 Step::readers, true, true},
        GateCase{"snippet paste of ours",
                 [](auto& t) {
                   writeMetadata(t, "hello", {{"source", "Snippet"}}, true);
                 },
                 Step::snippetPaste, true, false},
        GateCase{"snippet marker on another owner's contents",
                 [](auto& t) {
                   writeMetadata(t, "hello", {{"source", "snippet"}}, false);
                 },
                 Step::readers, true, true},
        GateCase{"own copy-back with recent signature",
                 [](auto& t) {
                   // Three conditions meet here: our own write, a metadata source that is not a
                   // snippet, and a signature recorded shortly before. The contents are then taken
                   // for an item of this program put back on the clipboard and are not captured a
                   // second time.
                   writeMetadata(t, "hello", {{"source", "mac"}}, true);
                   t.capture().recordPasteboardSignature(
                       ContentSignature::textContentSignature("hello"));
                 },
                 Step::ownCopyBack, true, true},
        GateCase{"recent signature while we are frontmost",
                 [](auto& t) {
                   // The write is another owner's, but its signature was recorded and our window
                   // is in front, so it is skipped. Without the recorded signature the same
                   // situation is captured, as ACopyWhileOurWindowIsInFrontIsNotAttributedToUs
                   // shows.
                   t.frontmost->bundleIdentifier = PasteboardCapture::kOwnBundleIdentifier;
                   t.capture().recordPasteboardSignature(
                       ContentSignature::textContentSignature("hello"));
                 },
                 Step::ownFrontmost, true, true},
        GateCase{"external re-copy of a history text",
                 [](auto& t) {
                   // The matching text sits second in the history. The recorded signature together
                   // with the item found there lead to a move, so host.added stays empty and no
                   // sound is played.
                   t.host.items = {textItem("a"), textItem("hello")};
                   t.capture().recordPasteboardSignature(
                       ContentSignature::textContentSignature("hello"));
                 },
                 Step::recopyMoved, true, true},
        GateCase{"ignored application",
                 [](auto& t) { t.state.ignoredCopiesBundleIdentifiers = {"org.gnome.TextEditor"}; },
                 Step::ignoredApplication, true, false},
        GateCase{"concealed with skip",
                 [](auto& t) {
                   // The marker type conceals the copy, and "skip" then drops it. The change count
                   // is still consumed, so the same contents do not come up again at the next
                   // tick.
                   UserDefaults::standard().set("concealedClipboardBehavior", "skip");
                   t.pasteboard.setExternalRepresentations(
                       {{PT::string, "hello"}, {PT::concealed, "secret"}});
                 },
                 Step::concealedSkipped, true, false}),
    [](const auto& info) {
      // Google Test accepts only letters, digits and underscores in a parameter name. "own-write
      // marker" thus becomes "own_write_marker", with both the hyphen and the blank replaced.
      QString name = QString::fromLatin1(info.param.name);
      name.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
      return name.toStdString();
    });

TEST_F(PasteboardCaptureTest, SelectionCopyStateClearsOnceThePasteboardMovesPastIt) {
  pasteboard.setExternalString("one");
  SelectionCopyState::selectionCopySkipCount = 2;
  // Ties the pending skips to the count of the copy "one". The first tick still sees that count
  // and uses up one skip, going from 2 to 1.
  SelectionCopyState::selectionCopyChangeCount = pasteboard.changeCount();
  EXPECT_EQ(tick().step, Step::selectionCopy);
  EXPECT_EQ(SelectionCopyState::selectionCopySkipCount, 1);
  // The second copy raises the count beyond the recorded one. The skip that is still left must not
  // swallow it: the tick clears the count and the remaining skip, then captures "two".
  pasteboard.setExternalString("two");
  EXPECT_EQ(tick().step, Step::readers);
  EXPECT_EQ(SelectionCopyState::selectionCopyChangeCount, 0);
  EXPECT_EQ(SelectionCopyState::selectionCopySkipCount, 0);
  ASSERT_EQ(host.added.size(), 1);
  EXPECT_EQ(host.added.first()->content(), "two");
}

TEST_F(PasteboardCaptureTest, ReCopyMovesTheItemToTheTopOfItsSection) {
  const auto pinned = textItem("pinned", true);
  const auto a = textItem("a");
  const auto target = textItem("hello");
  // A date far in the past makes the later comparison certain, because the host redates the moved
  // item with the current clock time.
  target->setDate(QDateTime::fromSecsSinceEpoch(1000));
  host.items = {pinned, a, target};
  host.isPasteStackActive();
  capture().recordPasteboardSignature(ContentSignature::textContentSignature("hello"));
  // The blanks and the line break differ from the stored "hello", yet the signature ignores white
  // space at both ends, so this counts as a re-copy. The item then moves from index 2 to 1, behind
  // the pinned one.
  pasteboard.setExternalString("  hello\n");
  EXPECT_EQ(tick().step, Step::recopyMoved);
  ASSERT_EQ(host.items.size(), 3);
  EXPECT_EQ(host.items.at(1), target);
  EXPECT_GT(target->date(), QDateTime::fromSecsSinceEpoch(1000));
  EXPECT_EQ(host.saved, QList<ClipboardItemPtr>{target});
  EXPECT_EQ(host.sounds, 0);
}

TEST_F(PasteboardCaptureTest, ConcealedContentFollowsTheSettingAndIsNeverLogged) {
  DebugLogCapture& log = DebugLogCapture::shared();
  log.setEnabled(true);
  log.startCapturing();
  TestEnvironment::processEvents();
  // The closing loop would pass over an empty log without checking anything. This assertion and
  // the one on the entry count make sure there were messages that could have held the secret.
  ASSERT_TRUE(log.isCapturing());
  const QString secret = QStringLiteral("hunter2-s3cr3t");

  // An empty behavior stands for a setting that was not made, and expects the same as "mask": the
  // copy is kept, but its display hides the text.
  struct Case {
    std::optional<QString> behavior;
    bool captured;
    bool masked;
  };
  for (const Case& c : {Case{std::nullopt, true, true}, Case{QString("mask"), true, true},
                        Case{QString("show"), true, false}, Case{QString("skip"), false, false}}) {
    if (c.behavior)
      UserDefaults::standard().set("concealedClipboardBehavior", *c.behavior);
    else
      UserDefaults::standard().remove("concealedClipboardBehavior");
    // Emptied for each round so that the size is 0 or 1 for this case alone, and first() is the
    // item just captured.
    host.added.clear();
    // A different secret each time: the same one again would be a re-copy of a history text.
    const QString text = secret + c.behavior.value_or("unset");
    pasteboard.setExternalRepresentations({{PT::string, text.toUtf8()}, {PT::concealed, "secret"}});
    tick();
    ASSERT_EQ(host.added.size(), c.captured ? 1 : 0) << c.behavior.value_or("unset").toStdString();
    if (c.captured) {
      EXPECT_EQ(host.added.first()->isConcealed(), c.masked);
      if (c.masked) {
        // Looks for the beginning of the secret instead of the whole of it, so a display that cuts
        // the text short but still shows its start fails too.
        EXPECT_FALSE(host.added.first()->displayContent().contains("hunter"));
      }
    }
  }
  // A copy from the Passwords application counts as concealed without the marker type.
  UserDefaults::standard().remove("concealedClipboardBehavior");
  frontmost->bundleIdentifier = QStringLiteral("com.apple.Passwords");
  host.added.clear();
  // The bare secret was not copied in the loop above, where a suffix such as "unset" or "mask" was
  // appended in every round. It is therefore new content and not a re-copy.
  pasteboard.setExternalString(secret);
  tick();
  ASSERT_EQ(host.added.size(), 1);
  EXPECT_TRUE(host.added.first()->isConcealed());

  ASSERT_GT(log.entryCount(), 0);
  for (const DebugLogEntry& entry : log.entries())
    EXPECT_FALSE(entry.message.contains(QStringLiteral("hunter2"))) << entry.message.toStdString();
}

TEST_F(PasteboardCaptureTest, IgnoredSoundAndUniversalClipboardAttribution) {
  // An application on this list loses only the sound. Its copy is still stored, unlike one from an
  // application in ignoredCopiesBundleIdentifiers.
  state.ignoredSoundBundleIdentifiers = {"org.gnome.TextEditor"};
  pasteboard.setExternalString("quiet");
  tick();
  EXPECT_EQ(host.added.size(), 1);
  EXPECT_EQ(host.sounds, 0);

  UserDefaults::standard().set("playCopySound", false);
  state.ignoredSoundBundleIdentifiers.clear();
  pasteboard.setExternalString("muted");
  tick();
  EXPECT_EQ(host.sounds, 0);

  UserDefaults::standard().remove("playCopySound");
  // The editor is still in front, but the marker type takes precedence and the item is credited to
  // the universal clipboard. The counter runs through the whole test, so the 1 also confirms that
  // the two earlier copies were silent.
  pasteboard.setExternalRepresentations({{PT::string, "remote"}, {PT::remoteClipboard, "1"}});
  tick();
  EXPECT_EQ(host.sounds, 1);
  EXPECT_EQ(host.added.last()->sourceAppBundleIdentifier(),
            ClipboardItem::kUniversalClipboardBundleIdentifier);
}

// A copy made while one of this program's windows is in front comes from another program (a
// password manager clearing its copy, a command-line tool): it is attributed to nobody, not to
// this program; what this program itself put on the clipboard stays its own.
TEST_F(PasteboardCaptureTest, ACopyWhileOurWindowIsInFrontIsNotAttributedToUs) {
  frontmost = RunningApplication{7, PasteboardCapture::kOwnBundleIdentifier, QStringLiteral("Zelkora")};
  pasteboard.setExternalString("from a command-line tool");
  tick();
  ASSERT_EQ(host.added.size(), 1);
  // The source is absent altogether. An attribution to the application in front would have named
  // this program.
  EXPECT_FALSE(host.added.last()->sourceAppBundleIdentifier());

  PasteboardItem own;
  own.setString(PasteboardType::string, QStringLiteral("typed in our search field"));
  // The write carries neither metadata nor an ignore flag, and no signature was recorded for it,
  // so nothing at the gate holds it back. It is captured, and since this program owns the
  // contents, it also keeps its own name as the source.
  ASSERT_TRUE(pasteboard.writeItems({own}));
  tick();
  ASSERT_EQ(host.added.size(), 2);
  EXPECT_EQ(host.added.last()->sourceAppBundleIdentifier(),
            std::optional<QString>(PasteboardCapture::kOwnBundleIdentifier));

  // Another program in front keeps its name on its copies.
  frontmost = RunningApplication{42, QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor")};
  pasteboard.setExternalString("from the editor");
  tick();
  ASSERT_EQ(host.added.size(), 3);
  EXPECT_EQ(host.added.last()->sourceAppBundleIdentifier(),
            std::optional<QString>(QStringLiteral("org.gnome.TextEditor")));
}

// ---- the readers
// ------------------------------------------------------------------------------------

// The capture looks up the source application's icon once for a new item, off the main thread,
// and the item carries it to the save of its row.
TEST_F(PasteboardCaptureTest, NewItemsCarryTheSourceApplicationsIconToTheirRow) {
  const QString folder = TestEnvironment::home() + QStringLiteral("/row-apps");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString iconPath = folder + QStringLiteral("/zelkora-row-icon.png");
  QImage icon(32, 32, QImage::Format_ARGB32);
  icon.fill(Qt::magenta);
  ASSERT_TRUE(icon.save(iconPath));
  QFile entry(folder + QStringLiteral("/org.zelkora.RowApp.desktop"));
  ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
  // The entry names its icon by an absolute path, so the lookup does not depend on an icon theme
  // of the machine running the test.
  entry.write("[Desktop Entry]\nType=Application\nName=Row App\nIcon=" + iconPath.toUtf8() + "\n");
  entry.close();
  // The directory covers this one folder only. Applications installed on the machine can neither
  // supply an icon nor stand in for the missing one later on.
  const DesktopAppDirectory applications(QStringList{folder});

  // Atomic because the closure below runs on another thread while the test reads both values on
  // the main thread.
  std::atomic<int> lookups{0};
  std::atomic<bool> onMainThread{false};
  // Set before the first tick, since that is what builds the capture. The closure refers to local
  // variables of this test, so no lookup may still be running when the test body ends; reading the
  // icon data of each item beforehand ensures that here.
  services.appIconData = [&](const QString& bundleIdentifier) {
    ++lookups;
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) onMainThread = true;
    return AppIconLookup::resolveAppIconData(bundleIdentifier, applications);
  };
  frontmost =
      RunningApplication{42, QStringLiteral("org.zelkora.RowApp"), QStringLiteral("Row App")};
  pasteboard.setExternalString(QStringLiteral("from the row app"));
  EXPECT_EQ(tick().reader, Reader::text);
  ASSERT_EQ(host.added.size(), 1);
  StoredClipboardItem row;
  ClipboardItemRowMapping::updateFromItem(row, *host.added.last(), true);
  ASSERT_TRUE(row.sourceAppIconData.has_value());
  EXPECT_EQ(QImage::fromData(*row.sourceAppIconData, "PNG").size(), QSize(32, 32));
  // The cards draw the new item with that icon too, not only the item read back from its row.
  ASSERT_TRUE(host.added.last()->sourceAppIconData().has_value());
  EXPECT_EQ(*host.added.last()->sourceAppIconData(), *row.sourceAppIconData);
  // The icon was read twice, once for the row and once from the item, but looked up a single time.
  // For the unknown application the count rises by one as well, even though nothing is found.
  EXPECT_EQ(lookups.load(), 1);
  EXPECT_FALSE(onMainThread.load());

  // An application without an icon: the row gets none.
  frontmost = RunningApplication{43, QStringLiteral("org.zelkora.NotInstalled"),
                                 QStringLiteral("Elsewhere")};
  pasteboard.setExternalString(QStringLiteral("from nowhere known"));
  EXPECT_EQ(tick().reader, Reader::text);
  StoredClipboardItem unknown;
  ClipboardItemRowMapping::updateFromItem(unknown, *host.added.last(), true);
  EXPECT_FALSE(unknown.sourceAppIconData.has_value());
  EXPECT_FALSE(host.added.last()->sourceAppIconData().has_value());
  EXPECT_EQ(lookups.load(), 2);
}

TEST_F(PasteboardCaptureTest, ReadersRunInTheirFixedOrder) {
  QTemporaryDir folder;
  const QString textPath = folder.filePath("notes.txt");
  QFile file(textPath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("notes");
  file.close();
  // The pasteboard carries files as encoded URLs and not as paths, so a name with a blank or an
  // umlaut would arrive percent-encoded.
  const QByteArray fileURL = QUrl::fromLocalFile(textPath).toEncoded();
  const QByteArray png = pngBytes();

  struct Case {
    const char* name;
    QList<QPair<QString, QByteArray>> reps;
    Reader reader;
  };
  // Several cases satisfy more than one reader, and the expected one shows which comes first: an
  // image beats the web address offered with it, and a file beats the picture offered as its icon.
  // If the readers were reordered, these pairs would fail while the single-type cases still
  // passed.
  const QList<Case> cases = {
      {"image with web URL text",
       {{PT::png, png}, {PT::string, "https://example.com/a.png"}},
       Reader::firstImage},
      {"file wins over its icon", {{PT::fileURL, fileURL}, {PT::png, png}}, Reader::files},
      {"web link", {{PT::string, "https://example.com/page"}}, Reader::webLink},
      {"plain text", {{PT::string, "just words"}}, Reader::text},
      {"rtf only", {{PT::rtf, "{\\rtf1\\ansi hello rtf}"}}, Reader::text},
      {"nothing supported", {{"application/x-other", "zz"}}, Reader::none},
  };
  for (const Case& c : cases) {
    host.added.clear();
    pasteboard.setExternalRepresentations(c.reps);
    const auto outcome = tick();
    // Contents that no reader supports have still passed the gate, so the step is readers in that
    // case too. Only the reader and the empty list show that nothing came of it.
    EXPECT_EQ(outcome.step, Step::readers) << c.name;
    EXPECT_EQ(outcome.reader, c.reader) << c.name;
    EXPECT_EQ(host.added.size(), c.reader == Reader::none ? 0 : 1) << c.name;
  }
}

TEST_F(PasteboardCaptureTest, ItemsHoldTheirPasteboardContent) {
  const QByteArray png = pngBytes();
  pasteboard.setExternalRepresentations({{PT::png, png}});
  EXPECT_EQ(tick().reader, Reader::firstImage);
  ASSERT_EQ(host.added.size(), 1);
  // Compares the bytes and not the picture: the PNG has to be stored as it was offered, because
  // encoding it anew could change the data while looking the same.
  EXPECT_EQ(host.added.last()->originalImageData(), png);
  EXPECT_EQ(host.added.last()->originalImageFormat(), "png");
  EXPECT_EQ(host.added.last()->storedImageDataSize(), png.size());
  EXPECT_TRUE(host.added.last()->_cachedImage.isNull());

  // Rich text keeps its RTF; with text of two characters or more and RTF, an image is kept with
  // the text.
  pasteboard.setExternalRepresentations({{PT::string, "styled"}, {PT::rtf, "{\\rtf1 styled}"}});
  tick();
  EXPECT_EQ(host.added.last()->rtfData(), QByteArray("{\\rtf1 styled}"));
  pasteboard.setExternalRepresentations(
      {{PT::png, png}, {PT::string, "caption"}, {PT::rtf, "{\\rtf1 caption}"}});
  tick();
  EXPECT_EQ(host.added.last()->content(), "caption");
  EXPECT_EQ(host.added.last()->originalImageData(), png);
  pasteboard.setExternalRepresentations(
      {{PT::png, png}, {PT::string, "c"}, {PT::rtf, "{\\rtf1 c}"}});
  tick();
  // "c" has one character and misses the minimum of two, so the image is stored alone and the text
  // is dropped. "caption" above passes and is kept together with the image.
  EXPECT_FALSE(host.added.last()->content().has_value());

  // Two image items become one stack.
  PasteboardItem first, second;
  first.setData(PT::png, pngBytes(2, 2, Qt::blue));
  second.setData(PT::png, pngBytes(3, 3, Qt::green));
  pasteboard.setExternalContents({first, second});
  const auto outcome = tick();
  EXPECT_EQ(outcome.reader, Reader::firstImage) << "the first check takes a single best image";
}

TEST_F(PasteboardCaptureTest, FilesBecomeFileItemsByKind) {
  QTemporaryDir folder;
  // Writes a file and returns its URL. The QFile is closed when the lambda returns, so the data is
  // on disk before the capture looks at it.
  auto make = [&](const QString& name, const QByteArray& data) {
    QFile f(folder.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    return QUrl::fromLocalFile(folder.filePath(name));
  };
  const QUrl picture = make("a.png", pngBytes());
  const QUrl picture2 = make("b.jpg", "jpg");
  const QUrl document = make("c.txt", "document body");
  const QUrl song = make("d.mp3", "song body");

  // Puts one pasteboard item per URL on the clipboard, as a copy of several files does, and
  // returns the item that the tick produced. Adding an item is taken for granted here: last()
  // requires a list that is not empty.
  auto copyFiles = [&](const QList<QUrl>& urls) {
    QList<PasteboardItem> items;
    for (const QUrl& url : urls) {
      PasteboardItem item;
      item.setData(PT::fileURL, url.toEncoded());
      items.append(item);
    }
    pasteboard.setExternalContents(items);
    EXPECT_EQ(tick().reader, Reader::files);
    return host.added.last();
  };
  auto single = copyFiles({picture});
  EXPECT_EQ(single->fileURL(), picture);
  EXPECT_EQ(single->originalImageFormat(), "png");
  // For an image file the size recorded is that of the file on disk, so it matches without the
  // bytes having to be held by the item.
  EXPECT_EQ(single->storedImageDataSize(), QFileInfo(picture.toLocalFile()).size());
  EXPECT_TRUE(single->isAccessingSecurityScopedResource());

  auto images = copyFiles({picture, picture2});
  EXPECT_EQ(images->fileURLs(), (QList<QUrl>{picture, picture2}));

  auto other = copyFiles({document});
  EXPECT_FALSE(other->fileData().has_value()) << "only media files travel with their bytes";
  EXPECT_EQ(other->filename(), "c.txt");
  auto audio = copyFiles({song});
  EXPECT_EQ(audio->fileData(), QByteArray("song body"));
  EXPECT_EQ(audio->filename(), "d.mp3");

  auto stack = copyFiles({picture, document});
  EXPECT_EQ(stack->fileURLs()->size(), 2);
  // Several files are held by their URLs alone. Inline bytes belong to an item for a single media
  // file, like the song above.
  EXPECT_FALSE(stack->fileData().has_value());
  EXPECT_EQ(host.reports.last(), "files:2");
}

TEST_F(PasteboardCaptureTest, FileDataLimitClampsAndBoundaries) {
  struct Case {
    QVariant stored;
    qint64 bytes;
  };
  // The setting is in megabytes of 1048576 bytes: 2.5 gives 2621440. Finite numbers are clamped to
  // the range from 1 to 500, so 0.5 and -3 become 1048576, while 501 and 1e300 become 524288000. A
  // missing value, an infinity, a NaN or the text "9e99" falls back to the default of 50, which is
  // 52428800. A conversion to an integer before these checks would be undefined for the infinite
  // and the huge values.
  for (const Case& c :
       {Case{QVariant(), 52428800}, Case{QVariant(0.5), 1048576}, Case{QVariant(1.0), 1048576},
        Case{QVariant(2.5), 2621440}, Case{QVariant(500.0), 524288000},
        Case{QVariant(501.0), 524288000}, Case{QVariant(-3.0), 1048576},
        // Values no stepper writes, as a synced or imported setting may hold them.
        Case{QVariant(std::numeric_limits<double>::infinity()), 52428800},
        Case{QVariant(-std::numeric_limits<double>::infinity()), 52428800},
        Case{QVariant(std::numeric_limits<double>::quiet_NaN()), 52428800},
        Case{QVariant(1e300), 524288000}, Case{QVariant(QStringLiteral("9e99")), 52428800}}) {
    // An invalid QVariant stands for a setting that is absent. The key has to be removed in that
    // case, or the value of an earlier round would remain in force.
    if (c.stored.isValid())
      UserDefaults::standard().set("maxFileDataSizeMB", c.stored);
    else
      UserDefaults::standard().remove("maxFileDataSizeMB");
    EXPECT_EQ(PasteboardCapture::maxFileDataSizeBytes(), c.bytes)
        << c.stored.toString().toStdString();
  }
  UserDefaults::standard().set("maxFileDataSizeMB", 1.0);
  QTemporaryDir folder;
  auto file = [&](const char* name, qint64 size) {
    QFile f(folder.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
    return QUrl::fromLocalFile(folder.filePath(name));
  };
  // The limit is inclusive: with 1 MB set, a file of 1048576 bytes is read in full, and one byte
  // more yields nothing instead of a shortened copy.
  EXPECT_EQ(PasteboardCapture::captureInlineFileData(file("exact.wav", 1048576))->size(), 1048576);
  EXPECT_FALSE(PasteboardCapture::captureInlineFileData(file("over.wav", 1048577)).has_value());
  EXPECT_FALSE(PasteboardCapture::captureInlineFileData(QUrl::fromLocalFile(folder.path())));
  // The switch overrides the size check: even 10 bytes, far below the limit, are refused while it
  // is off.
  UserDefaults::standard().set("enableFileDataSync", false);
  EXPECT_FALSE(PasteboardCapture::captureInlineFileData(file("small.wav", 10)).has_value());
}

TEST_F(PasteboardCaptureTest, FileBytesComeOnlyFromMediaFilesOfRealFileSystems) {
  // Any X client can name any path in a uri-list: the bytes are taken only where that is safe.
  const QDir home(TestEnvironment::home());
  QTemporaryDir folder;
  // Creates missing parent folders first, because some cases lie in nested folders of the test
  // home. It returns the path so that the file can be written right inside the table of cases.
  auto write = [](const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(data);
    return path;
  };
  auto link = [&](const QString& name, const QString& target) {
    const QString path = folder.filePath(name);
    EXPECT_TRUE(QFile::link(target, path)) << name.toStdString();
    return path;
  };
  const QString fifo = folder.filePath("stream.mp4");
  // Opening a FIFO for reading blocks until something opens it for writing, and nothing does here.
  // The refusal has to come before such an open, or the test would hang rather than fail.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

  struct Case {
    const char* name;
    QString path;
    bool captured;
  };
  // The kind is judged by the extension in either case: the files called photo.png and clip.MOV
  // hold just the word "bytes" and are taken. The location is judged by the target of a link, so a
  // picture name outside a hidden folder does not help when the link leads into one.
  const QList<Case> cases = {
      {"image", write(folder.filePath("photo.png"), "bytes"), true},
      {"audio", write(folder.filePath("song.flac"), "bytes"), true},
      {"video", write(folder.filePath("clip.MOV"), "bytes"), true},
      {"a document is not a medium", write(folder.filePath("letter.txt"), "bytes"), false},
      {"no extension", write(folder.filePath("notes"), "bytes"), false},
      {"a FIFO, without blocking", fifo, false},
      {"a device behind a link", link("zero.wav", "/dev/zero"), false},
      {"procfs behind a link (its size says 0)", link("environ.png", "/proc/self/environ"), false},
      {"sysfs behind a link", link("kernel.png", "/sys/kernel/uevent_seqnum"), false},
      {"a hidden folder of the home", write(home.filePath(".ssh/id.png"), "key"), false},
      {"a keyring below a hidden folder",
       write(home.filePath(".local/share/keyrings/login.wav"), "key"), false},
      {"a link into a hidden folder", link("innocent.png", home.filePath(".ssh/id.png")), false},
      {"a visible folder of the home", write(home.filePath("Pictures/cat.jpg"), "cat"), true},
  };
  for (const Case& c : cases) {
    // Passes over a path that could not be created. Symbolic links are checked even if their
    // target is absent on this system, because the expected refusal holds for a dangling link as
    // well.
    if (!QFileInfo::exists(c.path) && !QFileInfo(c.path).isSymLink()) continue;
    const auto data = PasteboardCapture::captureInlineFileData(QUrl::fromLocalFile(c.path));
    EXPECT_EQ(data.has_value(), c.captured) << c.name;
  }

  // Through the readers: the item is still made, only without the bytes.
  pasteboard.setExternalRepresentations(
      {{PT::fileURL, QUrl::fromLocalFile(folder.filePath("environ.png")).toEncoded()}});
  EXPECT_EQ(tick().reader, Reader::files);
  ASSERT_EQ(host.added.size(), 1);
  EXPECT_FALSE(host.added.last()->fileData().has_value());
}

TEST_F(PasteboardCaptureTest, TextLimitCountsGraphemeClusters) {
  // "é" as e + combining acute: two UTF-16 units, one character.
  const QString cluster = QStringLiteral("e\u0301");
  // This text has exactly kTextLimit characters but twice as many UTF-16 units. A limit that
  // counted units would cut it in half; here it has to come back unchanged.
  const QString exact = cluster.repeated(PasteboardCapture::kTextLimit);
  // Starts with the opposite of the expected value, so the check below proves that the call also
  // writes the flag when nothing is cut.
  bool truncated = true;
  EXPECT_EQ(PasteboardCapture::limitText(exact, PasteboardCapture::kTextLimit, &truncated), exact);
  EXPECT_FALSE(truncated);
  const QString over = exact + cluster;
  const QString limited =
      PasteboardCapture::limitText(over, PasteboardCapture::kTextLimit, &truncated);
  EXPECT_TRUE(truncated);
  EXPECT_EQ(limited, exact + QChar(0x2026));
  // The ellipsis is added after the full number of characters, so a shortened text is one
  // character longer than the limit.
  EXPECT_EQ(PasteboardCapture::graphemeCount(limited), PasteboardCapture::kTextLimit + 1);

  // Texts whose first clusters reach past the part of the text looked at first: the cut still
  // falls after whole clusters.
  const QString marks = QString(30, QChar(0x0301));
  // The limit is 8 clusters throughout. Clusters of two units keep 8 x 2 = 16 units, and those of
  // four units keep 32. In the fourth case seven "a" plus one "e" with 30 marks make 7 + 1 + 30 =
  // 38 units but just 8 clusters, so only the "b" letters go. Without them the text is exactly at
  // the limit and stays whole.
  const struct {
    QString text;
    qsizetype kept;  // UTF-16 units before the ellipsis, -1: the text as it is
  } cases[] = {
      {QString(30, 'a'), 8},
      {cluster.repeated(30), 16},
      {QStringLiteral("e\u0301\u0301\u0301").repeated(10), 32},
      {QString(7, 'a') + 'e' + marks + QString(5, 'b'), 38},
      {QString(7, 'a') + 'e' + marks, -1},
  };
  for (const auto& c : cases) {
    const QString cut = PasteboardCapture::limitText(c.text, 8, &truncated);
    // The flag and the text must agree: a kept value of -1 expects no truncation and the text
    // unchanged.
    EXPECT_EQ(truncated, c.kept >= 0) << c.text.size();
    EXPECT_EQ(cut, c.kept < 0 ? c.text : c.text.left(c.kept) + QChar(0x2026)) << c.text.size();
  }

  // Through the text handler: the longer text loses its RTF data.
  pasteboard.setExternalRepresentations({{PT::string, over.toUtf8()}, {PT::rtf, "{\\rtf1 x}"}});
  tick();
  ASSERT_EQ(host.added.size(), 1);
  EXPECT_EQ(host.added.last()->content(), exact + QChar(0x2026));
  EXPECT_FALSE(host.added.last()->rtfData().has_value());
  EXPECT_EQ(host.reports.last(), "text:" + over) << "the delegate gets the text as read";
}

TEST_F(PasteboardCaptureTest, DebugDescriptionsAreRefused) {
  for (const char* text : {"<QObject: 0x600000a1b2c3>", "<Foo 0xDEADbeef>", "a___:b",
                           "\n \xc2\xa0<Foo 0xDEADbeef>\t\xe2\x80\xa8"})
    EXPECT_TRUE(PasteboardCapture::isInternalDebugString(text)) << text;
  // Angle brackets alone are not enough: "<Foo: 0xZZ>" has the shape but no hexadecimal address,
  // and markup is ordinary text. In the list above, the last entry shows that white space around
  // the string is ignored, including a no-break space and a line separator.
  for (const char* text : {"", "<b>bold</b>", "<Foo: 0xZZ>", "plain"})
    EXPECT_FALSE(PasteboardCapture::isInternalDebugString(text)) << text;
  // Refusing the text does not end the reading. Alone it leaves nothing to store, but with RTF
  // beside it the text is taken from the RTF instead.
  pasteboard.setExternalString("<QObject: 0x600000a1b2c3>");
  EXPECT_EQ(tick().reader, Reader::none);
  pasteboard.setExternalRepresentations(
      {{PT::string, "<QObject: 0x600000a1b2c3>"}, {PT::rtf, "{\\rtf1 from rtf}"}});
  EXPECT_EQ(tick().reader, Reader::text);
  EXPECT_EQ(host.added.last()->content(), "from rtf");
}

TEST_F(PasteboardCaptureTest, FileURLFromText) {
  // The path is normalised, so "a/.." disappears, and it must be absolute: "relative/path" gives
  // no URL. A web address is rejected although it is a valid URL, and so are bytes that are not
  // valid UTF-8.
  EXPECT_EQ(PasteboardCapture::fileURLFromText("/tmp/a/../b.txt"),
            QUrl::fromLocalFile("/tmp/b.txt"));
  EXPECT_EQ(PasteboardCapture::fileURLFromText("file:///tmp/b.txt"),
            QUrl::fromLocalFile("/tmp/b.txt"));
  EXPECT_EQ(PasteboardCapture::fileURLFromText("relative/path"), std::nullopt);
  EXPECT_EQ(PasteboardCapture::fileURLFromText("https://example.com"), std::nullopt);
  EXPECT_EQ(PasteboardCapture::fileURLFromText("\xff\xfe"), std::nullopt);
}

TEST_F(PasteboardCaptureTest, ImagesThatDoNotDecodeAreNotStored) {
  // Each image path of the readers, first with an image that decodes, then with the same
  // types holding bytes that only look like one.
  const QByteArray garbage = QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(64, 'x');
  struct Case {
    const char* name;
    bool objects;
    QList<QPair<QString, QByteArray>> extra;
    Reader reader;
  };
  const QList<Case> cases = {
      {"object fast path", true, {{"application/x-unknown-a", "u"}}, Reader::objectImage},
      {"first image check", false, {}, Reader::firstImage},
      {"first image check with a web source",
       false,
       {{PT::string, "https://example.com/a.png"}},
       Reader::firstImage},
  };
  for (const Case& c : cases) {
    UserDefaults::standard().set("enableObjectCopyPaste", c.objects);
    // The good image comes first and must reach the expected reader. This proves that the case
    // really exercises that path before the refusal of the broken one is given any weight.
    for (const bool decodes : {true, false}) {
      host.added.clear();
      QList<QPair<QString, QByteArray>> reps = {{PT::png, decodes ? pngBytes() : garbage}};
      reps += c.extra;
      pasteboard.setExternalRepresentations(reps);
      const Reader reader = tick().reader;
      if (decodes) {
        EXPECT_EQ(reader, c.reader) << c.name;
        EXPECT_EQ(host.added.size(), 1) << c.name;
      } else {
        // The later image checks refuse it as well; no image item is made.
        for (const ClipboardItemPtr& item : host.added)
          EXPECT_FALSE(item->originalImageData().has_value()) << c.name;
        // With the web address beside it, the broken image falls through to the link reader, which
        // may add an item. That is why the loop above checks the added items for image data and
        // does not demand an empty list.
        EXPECT_TRUE(reader == Reader::secondImage || reader == Reader::webLink)
            << c.name << " ended in " << int(reader);
      }
    }
  }
}

TEST_F(PasteboardCaptureTest, LinksAreStoredAsTheyWereCopied) {
  // The URL object only recognises the link; the item keeps the owner's text.
  for (const QString& text : {QStringLiteral("HTTPS://Example.COM/Path"),
                              QStringLiteral("https://de.example.org/wiki/Köln"),
                              QStringLiteral("https://bücher.example/straße?q=Ä#Teil"),
                              QStringLiteral("  https://example.com/spaced\t\n"),
                              QStringLiteral("http://example.com/a%20b/C")}) {
    // The samples differ from what a normalised URL would give: capitals in the scheme and host,
    // umlauts, an escaped blank and white space at the ends. If the content were taken from the
    // parsed URL, they would come out changed.
    pasteboard.setExternalString(text);
    EXPECT_EQ(tick().reader, Reader::webLink) << text.toStdString();
    EXPECT_EQ(host.added.last()->content(), text);
  }
  // A uri-list: its line, or the plain text of the same link beside it.
  pasteboard.setExternalRepresentations({{PT::fileURL, "https://Example.com/K%C3%B6ln\r\n"}});
  EXPECT_EQ(tick().reader, Reader::webLink);
  EXPECT_EQ(host.added.last()->content(), "https://Example.com/K%C3%B6ln");
  pasteboard.setExternalRepresentations(
      {{PT::fileURL, "https://example.com/K%C3%B6ln\r\n"},
       {PT::string, QStringLiteral("https://example.com/Köln").toUtf8()}});
  EXPECT_EQ(tick().reader, Reader::webLink);
  EXPECT_EQ(host.added.last()->content(), "https://example.com/Köln");
}

// ---- object capture
// ----------------------------------------------------------------------------------

TEST_F(PasteboardCaptureTest, ObjectCaptureClassifiesAndDecides) {
  // This classification decides whether object capture takes part at all. Contents made up of
  // standard types only go to the ordinary readers even with the setting on, as the last case of
  // this test shows.
  EXPECT_TRUE(PasteboardCapture::isStandardPasteboardType(PT::string));
  EXPECT_TRUE(PasteboardCapture::isStandardPasteboardType(PT::png));
  EXPECT_TRUE(PasteboardCapture::isStandardPasteboardType(PT::zelkoraMetadata));
  EXPECT_TRUE(PasteboardCapture::isStandardPasteboardType("dyn.ah62d4rv4gu8y"));
  EXPECT_TRUE(PasteboardCapture::isStandardPasteboardType("application/json"));
  EXPECT_FALSE(PasteboardCapture::isStandardPasteboardType("com.figma.frame"));
  EXPECT_FALSE(PasteboardCapture::isStandardPasteboardType("application/x-unheard-of"));
  EXPECT_FALSE(PasteboardCapture::isStandardPasteboardType("application/x-sharedlib"));

  UserDefaults::standard().set("enableObjectCopyPaste", true);
  // Proprietary content with a text: an object item reported as text.
  pasteboard.setExternalRepresentations({{"com.figma.frame", "FRAME"}, {PT::string, "Frame 1"}});
  EXPECT_EQ(tick().reader, Reader::object);
  auto object = host.added.last();
  EXPECT_EQ(object->rawPasteboardRepresentations()->value("com.figma.frame"), "FRAME");
  EXPECT_EQ(object->content(), "Frame 1");
  EXPECT_EQ(host.reports.last(), "text:Frame 1");

  // One unknown type beside three standard ones: the ratio is below 0.3, no primary type from
  // the unknown one, so the text fast path takes it.
  pasteboard.setExternalRepresentations({{"application/x-unknown-a", "u"},
                                         {PT::string, "words"},
                                         {PT::html, "<b>words</b>"},
                                         {"application/json", "{}"}});
  // One of four types is unknown, which gives 1 / 4 = 0.25 and stays under the threshold.
  EXPECT_EQ(tick().reader, Reader::objectText);
  // The text item keeps the copy's HTML as it was offered, and no other kind.
  EXPECT_EQ(host.added.last()->rawPasteboardRepresentations(),
            (PasteboardRepresentations{{PT::html, "<b>words</b>"}}));

  // Only unknown types: captured as an object without fallback content.
  pasteboard.setExternalRepresentations({{"application/x-unknown-a", "1"}, {"x-other", "2"}});
  EXPECT_EQ(tick().reader, Reader::object);
  EXPECT_EQ(host.added.last()->rawPasteboardRepresentations()->size(), 2);

  // Standard types only: object capture steps aside.
  pasteboard.setExternalString("plain");
  EXPECT_EQ(tick().reader, Reader::text);
}

TEST_F(PasteboardCaptureTest, ObjectRepresentationsStayWithinFiftyMegabytes) {
  UserDefaults::standard().set("enableObjectCopyPaste", true);
  const qint64 limit = PasteboardCapture::kObjectRepresentationLimit;
  PasteboardItem first, second;
  // The total runs across both pasteboard items. After the first entry 100 bytes are left, so the
  // 101 bytes are passed over, but collecting continues and the 100 bytes of the second item fill
  // the limit exactly. Stopping at the first entry that does not fit would lose the small one.
  first.setData("com.sketch.layer", QByteArray(limit - 100, 'a'));
  first.setData("com.sketch.big", QByteArray(101, 'b'));     // would pass the limit by one byte
  second.setData("com.sketch.small", QByteArray(100, 'c'));  // exactly reaches it
  pasteboard.setExternalContents({first, second});
  EXPECT_EQ(tick().reader, Reader::object);
  const auto reps = *host.added.last()->rawPasteboardRepresentations();
  EXPECT_TRUE(reps.contains("com.sketch.layer"));
  EXPECT_FALSE(reps.contains("com.sketch.big"));
  EXPECT_TRUE(reps.contains("com.sketch.small"));
}

TEST_F(PasteboardCaptureTest, PrimaryContentTypeOrder) {
  // Places every representation on one item, so the answer comes from the priority of the types.
  // Pairs such as HTML with plain text are there because both would qualify alone.
  auto primary = [](const QList<QPair<QString, QByteArray>>& reps) {
    PasteboardItem item;
    for (const auto& [type, data] : reps) item.setData(type, data);
    return PasteboardCapture::primaryContentType({item});
  };
  EXPECT_EQ(primary({{PT::string, "t"}, {PT::fileURL, "file:///x"}}), "fileURL");
  EXPECT_EQ(primary({{PT::pdf, "%PDF"}, {PT::png, "p"}}), "pdf");
  // The same PDF and PNG as in the line before, with one additional type that turns the decision
  // from the PDF to the image.
  EXPECT_EQ(primary({{PT::microsoftDataObject, "d"}, {PT::pdf, "%PDF"}, {PT::png, "p"}}), "image");
  EXPECT_EQ(primary({{PT::html, "h"}, {PT::string, "t"}}), "richText");
  EXPECT_EQ(primary({{PT::string, "t"}}), "text");
  EXPECT_EQ(primary({{"x-unknown", "t"}}), std::nullopt);
}

TEST_F(PasteboardCaptureTest, PDFFastPathWritesToThePrivateFolder) {
  UserDefaults::standard().set("enableObjectCopyPaste", true);
  // The data merely starts like a PDF and could not be rendered. The capture keeps the bytes as
  // they are and puts them in a file, so it does not depend on a page being drawn.
  pasteboard.setExternalRepresentations({{PT::pdf, "%PDF-1.4 fake"}, {"x-unknown", "1"}});
  EXPECT_EQ(tick().reader, Reader::objectPDF);
  const auto item = host.added.last();
  ASSERT_TRUE(item->fileURL());
  const QString path = item->fileURL()->toLocalFile();
  EXPECT_TRUE(path.startsWith(TemporaryFileArea::rootPath())) << path.toStdString();
  EXPECT_TRUE(item->filename()->startsWith("Clipboard-"));
  EXPECT_TRUE(item->filename()->endsWith(".pdf"));
  EXPECT_EQ(item->fileData(), QByteArray("%PDF-1.4 fake"));
  // Only the user reaches it: its folder is the user's alone.
  EXPECT_EQ(QFile::permissions(QFileInfo(path).path()) &
                (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther | QFile::ExeGroup),
            0);
}

TEST(PDFConversion, RendersPageOneAtTwiceItsSizeWithTheLongSideCapped) {
  QTemporaryDir folder;
  // Writes a document whose pages have the given size in points and returns its bytes. At 72 dots
  // per inch and without margins one painter unit is one point, so the square covers the top left
  // 20 x 20 points. The file name comes from the width, which keeps documents of different widths
  // apart.
  auto makePDF = [&](const QSizeF& points, int pages) {
    const QString path = folder.filePath(QStringLiteral("doc%1.pdf").arg(points.width()));
    {
      QPdfWriter writer(path);
      writer.setResolution(72);
      writer.setPageSize(QPageSize(points, QPageSize::Point));
      writer.setPageMargins(QMarginsF(0, 0, 0, 0));
      // The inner block ends the painter first and the writer second, in reverse order of
      // declaration. The PDF is complete only then, so reading it back must wait until after the
      // block.
      QPainter painter(&writer);
      for (int i = 0; i < pages; ++i) {
        // The writer starts with a page already open. Asking for a new one in the first round
        // would leave a blank page in front.
        if (i) writer.newPage();
        painter.fillRect(QRectF(0, 0, 20, 20), Qt::black);
      }
    }
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  };
#if !ZELKORA_WITH_POPPLER
  // A build without Poppler draws no page.
  EXPECT_FALSE(PasteboardCapture::convertPDFToPNG(makePDF(QSizeF(200, 100), 1)).has_value());
#else
  const auto small = PasteboardCapture::convertPDFToPNG(makePDF(QSizeF(200, 100), 3));
  ASSERT_TRUE(small.has_value());
  const QImage image = QImage::fromData(*small, "PNG");
  EXPECT_NEAR(image.width(), 400, 2);
  EXPECT_NEAR(image.height(), 200, 2);
  // The bottom right corner lies outside the black square, so it shows the bare page. It has to be
  // white, not transparent or black, although nothing was painted there.
  EXPECT_EQ(QColor(image.pixel(image.width() - 1, image.height() - 1)), QColor(Qt::white));

  const auto huge = PasteboardCapture::convertPDFToPNG(makePDF(QSizeF(10000, 5000), 1));
  ASSERT_TRUE(huge.has_value());
  const QImage capped = QImage::fromData(*huge, "PNG");
  // Twice 10000 points would be 20000 pixels, so the cap applies to the longer side and decides
  // the scale in place of the factor of two.
  EXPECT_EQ(std::max(capped.width(), capped.height()), PasteboardCapture::kMaxPDFRenderSide);

  EXPECT_FALSE(PasteboardCapture::convertPDFToPNG("not a pdf").has_value());
#endif
}

// ---- image helpers and signatures
// -----------------------------------------------------------------------

namespace {

// The CRC-32 that PNG chunks carry, computed bit by bit from a start value of all ones and
// complemented at the end. The cast to quint8 matters because char may be signed: a byte such as
// 0x89 would otherwise be extended with ones and disturb the upper 24 bits.
quint32 crc32Of(const QByteArray& bytes) {
  quint32 crc = 0xffffffffu;
  for (char byte : bytes) {
    crc ^= quint8(byte);
    // Subtracting the lowest bit from zero gives a mask of all ones or all zeros, so the
    // polynomial is applied exactly when a 1 is shifted out, without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG of its signature, its header and a few bytes of pixel data that are no compressed stream:
// its size says what it claims, it holds no picture.
QByteArray pngHeaderOnly(quint32 width, quint32 height) {
  // Follows the PNG layout: length, kind, data, checksum. The length counts the data alone, while
  // the checksum covers the kind and the data. Mixing these up would make a reader reject the
  // chunk for the wrong reason.
  auto chunk = [](const QByteArray& kind, const QByteArray& data) {
    QByteArray out;
    // PNG stores numbers with the highest byte first. 2000 is 0x7d0 and becomes the bytes 00 00 07
    // d0.
    auto be32 = [&out](quint32 v) {
      for (int shift : {24, 16, 8, 0}) out.append(char((v >> shift) & 0xff));
    };
    be32(quint32(data.size()));
    out += kind + data;
    be32(crc32Of(kind + data));
    return out;
  };
  QByteArray header;
  for (quint32 v : {width, height})
    for (int shift : {24, 16, 8, 0}) header.append(char((v >> shift) & 0xff));
  // The length has to be given, because the string contains zero bytes and would otherwise end
  // after the second one. Together with two sizes of four bytes each this makes the 13 bytes that
  // an image header must have.
  header += QByteArray("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
         chunk("IDAT", QByteArray(16, '\x5a')) + chunk("IEND", {});
}

}  // namespace

// The answer rests on the header alone, so true means that the claimed size is acceptable, not
// that the pixels can be read. In return, a copied image can be judged without the time and memory
// of decoding it.
TEST(PasteboardImageHelpers, ImagesAreJudgedByTheirHeaderWithoutDecoding) {
  QImage small(8, 8, QImage::Format_ARGB32);
  small.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(small.save(&buffer, "PNG"));
  struct Case {
    const char* name;
    QByteArray bytes;
    bool decodable;
  };
  for (const Case& c : {
           Case{"a small PNG", png, true},
           // 2000 x 2000 pixels take 16 MB: an image, though the bytes were never decoded (a
           // header check does not see that its pixels are missing).
           Case{"a header of a picture within the limit", pngHeaderOnly(2000, 2000), true},
           // 30000 x 30000 pixels would take 3.6 GB, beyond what the image reader allocates.
           Case{"a header of a picture beyond the limit", pngHeaderOnly(30000, 30000), false},
           Case{"no image", QByteArray("plain words, not a picture"), false},
           Case{"nothing", QByteArray(), false},
       })
    EXPECT_EQ(PasteboardImageHelpers::isDecodableImage(c.bytes), c.decodable) << c.name;
}

TEST(PasteboardImageHelpers, ExtractBestImageDataAndRepresentations) {
  MemoryPasteboard pasteboard;
  PasteboardItem both;
  // The bytes are mere words and not images: the choice between the formats goes by their types,
  // and the data comes back unexamined.
  both.setData(PT::png, "PNG");
  both.setData(PT::jpeg, "JPEG");
  pasteboard.setExternalContents({both});
  // PNG before JPEG: lossless and with its transparency, when the owner offers it.
  EXPECT_EQ(PasteboardImageHelpers::extractBestImageData(pasteboard), QByteArray("PNG"));

  PasteboardItem tiffOnly, jpegOnly;
  tiffOnly.setData(PT::tiff, "TIFF");
  jpegOnly.setData(PT::jpeg, "JPEG");
  pasteboard.setExternalContents({tiffOnly, jpegOnly});
  EXPECT_EQ(PasteboardImageHelpers::extractBestImageData(pasteboard), QByteArray("TIFF"));

  PasteboardItem reps;
  // The metadata is left out by its type and does not use up any of the limit. After the first
  // entry 10 bytes remain, so the 11 bytes of "b" are passed over and the 10 bytes of "c" still
  // fit exactly.
  reps.setData("a", QByteArray(PasteboardImageHelpers::kRepresentationLimit - 10, 'a'));
  reps.setData(PT::zelkoraMetadata, "{}");
  reps.setData("b", QByteArray(11, 'b'));
  reps.setData("c", QByteArray(10, 'c'));
  pasteboard.setExternalContents({reps});
  const auto map = PasteboardImageHelpers::capturePasteboardRepresentations(pasteboard);
  EXPECT_EQ(map.keys(), (QStringList{"a", "c"}));
}

TEST(ContentSignatureTest, SignsTextAndImagesExactly) {
  // The prefix "text:" followed by the SHA-256 digest of the text in lower-case hexadecimal, 5 +
  // 64 = 69 characters. Blanks and line breaks at the ends are removed before hashing, so both
  // calls below give the same value.
  const QString abc = "text:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
  EXPECT_EQ(ContentSignature::textContentSignature("abc"), abc);
  EXPECT_EQ(ContentSignature::textContentSignature("  abc\n"), abc);
  EXPECT_EQ(abc.size(), 69);

  MemoryPasteboard pasteboard;
  // Text made of white space only does not count as text for the signature, so the image beside it
  // is signed instead.
  pasteboard.setExternalRepresentations({{PT::string, "  \n"}, {PT::png, "PNGDATA"}});
  EXPECT_EQ(ContentSignature::pasteboardContentSignature(pasteboard),
            ContentSignature::imageContentSignature("PNGDATA"));
  pasteboard.setExternalRepresentations({{PT::string, "  \n"}});
  EXPECT_EQ(ContentSignature::pasteboardContentSignature(pasteboard),
            ContentSignature::imageContentSignature("  \n"))
      << "an item without image types is signed by its first type's bytes";
  PasteboardItem tiffOnly, pngOnly;
  tiffOnly.setData(PT::tiff, "TIFF");
  pngOnly.setData(PT::png, "PNG");
  pasteboard.setExternalContents({tiffOnly, pngOnly});
  // The order of the items goes before the preference among formats: the first item's TIFF is
  // chosen although the second one offers a PNG.
  EXPECT_EQ(ContentSignature::signatureImageData(pasteboard), QByteArray("TIFF"));

  QList<ClipboardItemPtr> items;
  // Creates the texts "0" to "50". The fiftieth entry is "49" and is still compared; "50" is the
  // fifty-first and lies beyond the items looked at, although it is in the list.
  for (int i = 0; i < 51; ++i) items.append(textItem(QString::number(i)));
  EXPECT_TRUE(ContentSignature::isKnownContentSignature(
      ContentSignature::textContentSignature("49"), std::nullopt, items));
  EXPECT_FALSE(ContentSignature::isKnownContentSignature(
      ContentSignature::textContentSignature("50"), std::nullopt, items));
  // Signatures are compared exactly, capitals included, so the upper-case form does not match the
  // item whose text is "abc".
  EXPECT_FALSE(
      ContentSignature::isKnownContentSignature(abc.toUpper(), std::nullopt, {textItem("abc")}));
}

TEST(ContentSignatureTest, AnImageFileItemIsKnownByItsNameWithoutReadingTheFile) {
  // Every copy another instance makes is compared with the newest items on the main thread.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const QString path = dir.filePath("photo.png");
  ASSERT_TRUE(picture.save(path));
  ClipboardItem::Basics basics;
  basics.date = Clock::shared().now();
  const QUrl url = QUrl::fromLocalFile(path);
  const ClipboardItemPtr item = ClipboardItem::initWithFile(basics, url);
  // The item refers to the file without holding its image bytes, so computing an image signature
  // for it would mean reading the file.
  ASSERT_FALSE(item->originalImageData());
  // Set up after the item has been created, so the reads that matter are those made by the
  // comparisons that follow.
  CopiedFileReads reads;
  EXPECT_TRUE(ContentSignature::isKnownContentSignature(
      ContentSignature::textContentSignature(url.toString(QUrl::FullyEncoded)), std::nullopt, {item}));
  // A signature that matches nothing is the telling case: the comparison cannot end early with a
  // hit, and the file must remain unread all the same.
  EXPECT_FALSE(ContentSignature::isKnownContentSignature(
      ContentSignature::imageContentSignature("other"), std::nullopt, {item}));
  EXPECT_EQ(reads.reads(path), 0);
}
