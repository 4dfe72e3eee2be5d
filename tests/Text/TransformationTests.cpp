// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/TestEnvironment.h"
#include "Text/TransformationManager.h"

namespace {

// Trigger, priority and the enabled flag keep the defaults of TransformRule. The tests rely on
// these: the rule is enabled, has priority 0 and is triggered manually, so a test of the automatic
// chain must set the trigger itself.
TransformRule rule(TransformRuleType type, const QString& action,
                   TransformCondition condition = TransformCondition::always,
                   std::optional<QString> value = std::nullopt) {
  TransformRule r;
  r.id = QUuid::createUuid();
  // The name equals the action, so the delegate's reports in these tests can be matched to an
  // action directly.
  r.name = action;
  r.type = type;
  r.condition = condition;
  r.conditionValue = value;
  // The engine picks its operation from this parameter and not from the name; a rule without it
  // fails with invalidParameters.
  r.parameters.insert(QStringLiteral("action"), action);
  r.createdDate = r.modifiedDate = QDateTime::currentDateTimeUtc();
  return r;
}

// Writes successes and failures into one list, so a test can check their order relative to each
// other as well as their content.
struct Recorder : TransformationEngineDelegate {
  QStringList calls;
  void engineDidTransform(const QString& before, const QString& after, const QString& name) override {
    // Passing all strings in one arg() call fills the placeholders in a single pass; with chained
    // calls, a "%1" inside a text would be replaced too.
    calls << QStringLiteral("ok %1: %2 -> %3").arg(name, before, after);
  }
  void engineDidFail(const QString& text, const QString& name, const TransformationError& e) override {
    calls << QStringLiteral("fail %1: %2 (%3)").arg(name, text, e.description());
  }
};

TEST(TransformRule, StoredListReadsBackAndOneBadElementFailsTheWhole) {
  QList<TransformRule> rules = TransformRule::defaultRules();
  // Values that differ from the defaults show that decoding takes them from the data. The negative
  // number also covers the sign.
  rules[1].priority = -7;
  rules[1].parameters.insert(QStringLiteral("suffix"), QStringLiteral("!"));
  const QByteArray data = TransformRule::encodeList(rules);
  const QJsonArray array = QJsonDocument::fromJson(data).array();
  ASSERT_EQ(array.size(), 5);
  const QString id = array[0].toObject()[QStringLiteral("id")].toString();
  EXPECT_EQ(id, id.toUpper());
  // 32 digits and 4 hyphens make 36 characters; braces would make it 38.
  EXPECT_EQ(id.size(), 36);
  // Only the rule with a condition value carries the key.
  EXPECT_FALSE(array[0].toObject().contains(QStringLiteral("conditionValue")));
  EXPECT_EQ(array[4].toObject()[QStringLiteral("conditionValue")].toString(), QStringLiteral("{"));

  const std::optional<QList<TransformRule>> back = TransformRule::decodeList(data);
  ASSERT_TRUE(back.has_value());
  // An assertion, because the loop below indexes five elements.
  ASSERT_EQ(back->size(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ((*back)[i].id, rules[i].id);
    EXPECT_EQ((*back)[i].parameters, rules[i].parameters);
    EXPECT_EQ((*back)[i].conditionValue, rules[i].conditionValue);
    EXPECT_EQ((*back)[i].trigger, rules[i].trigger);
    // Dates may differ by up to a millisecond after the round trip, unlike the other fields, which
    // must match exactly.
    EXPECT_NEAR(double((*back)[i].createdDate.msecsTo(rules[i].createdDate)), 0.0, 1.0);
  }
  EXPECT_EQ((*back)[1].priority, -7);

  // Changes the third element of a fresh copy and decodes the list again. The other four stay
  // valid, so a missing result means that one bad element refuses everything. The shared array
  // itself is not altered between calls.
  const auto withElement = [&](const std::function<void(QJsonObject&)>& change) {
    QJsonArray copy = array;
    QJsonObject o = copy[2].toObject();
    change(o);
    copy[2] = o;
    return TransformRule::decodeList(QJsonDocument(copy).toJson());
  };
  // An explicit null reads like a missing key, and the condition value is optional, so the list is
  // accepted.
  const std::optional<QList<TransformRule>> nullValue =
      withElement([](QJsonObject& o) { o[QStringLiteral("conditionValue")] = QJsonValue::Null; });
  ASSERT_TRUE(nullValue.has_value());
  EXPECT_FALSE((*nullValue)[2].conditionValue.has_value());
  EXPECT_FALSE(withElement([](QJsonObject& o) { o[QStringLiteral("condition")] = "sometimes"; }));
  // A missing priority is not filled in with a default: the key is required.
  EXPECT_FALSE(withElement([](QJsonObject& o) { o.remove(QStringLiteral("priority")); }));
  EXPECT_FALSE(withElement([](QJsonObject& o) { o[QStringLiteral("id")] = "not-a-uuid"; }));
  // Types are not converted, so a string in place of a boolean is an error.
  EXPECT_FALSE(withElement([](QJsonObject& o) { o[QStringLiteral("isEnabled")] = "yes"; }));
  // Unknown keys are ignored, so a list carrying additional fields still loads.
  EXPECT_TRUE(withElement([](QJsonObject& o) { o[QStringLiteral("unknown")] = 1; }).has_value());
  // The defaults keep their ids within one run.
  EXPECT_EQ(TransformRule::defaultRules()[3].id, rules[3].id);
}

// Checks evaluateCondition on its own, without running an action. A condition value that cannot be
// used makes the condition false instead of letting the rule run.
TEST(TransformationEngine, ConditionsDecideWhichTextsARuleTakes) {
  struct Case {
    TransformCondition condition;
    std::optional<QString> value;
    QString text;
    bool applies;
  };
  using C = TransformCondition;
  // Three code points, or 2 + 1 + 2 = 5 UTF-16 units. It fits a maximum length of 1 only if length
  // is counted in visible characters, where QString::size() would give 5.
  const QString emoji = QString::fromUtf8("\U0001F469\u200D\U0001F4BB");  // one character
  // Length values are whole numbers with an optional sign: "+10" works, while " 10", "1.0", an
  // empty or missing value and one beyond 64 bits never apply. With "-1" even the empty text is
  // long enough, as 0 >= -1. Text search respects case, and an empty search text matches nothing,
  // unlike QString::contains(). Code markers need not be whole words, since "classic" counts as
  // code, but "letter" does not although "let x" does. Plain text is refused for links and for
  // text with braces.
  const Case cases[] = {
      {C::minLength, "10", "0123456789", true},   {C::minLength, "+10", "0123456789", true},
      {C::minLength, "10", "012345678", false},   {C::minLength, " 10", "0123456789", false},
      {C::minLength, "1.0", "0123456789", false}, {C::minLength, "", "0123456789", false},
      {C::minLength, std::nullopt, "x", false},   {C::minLength, "-1", "", true},
      {C::minLength, "99999999999999999999", "x", false},
      {C::maxLength, "0", "", true},              {C::maxLength, "0", "a", false},
      {C::maxLength, "1", emoji, true},
      {C::containsText, "Word", "a word", false}, {C::containsText, "word", "a word", true},
      {C::containsText, "", "a word", false},
      {C::codeOnly, {}, "x[0]", true},            {C::codeOnly, {}, "let x", true},
      {C::codeOnly, {}, "letter", false},         {C::codeOnly, {}, "classic", true},
      {C::urlOnly, {}, "  https://ex.com/a \n", true},
      {C::urlOnly, {}, "ex.com/a", false},        {C::urlOnly, {}, "mailto:a@ex.com", false},
      {C::textOnly, {}, "two words", true},       {C::textOnly, {}, "https://ex.com", false},
      {C::textOnly, {}, "a {b}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((TransformRaw::of(c.condition) + u' ' + c.value.value_or("<none>") + u' ' + c.text)
                     .toStdString());
    // Type and action are the same for every case, so only condition, value and text can influence
    // the outcome.
    EXPECT_EQ(TransformationEngine::evaluateCondition(
                  rule(TransformRuleType::textFormatting, "uppercase", c.condition, c.value), c.text),
              c.applies);
  }
}

TEST(TransformationEngine, ActionsAndTheirFailures) {
  using T = TransformRuleType;
  // `error` is compared as a beginning, so a case can leave open the detail that follows it.
  struct Case {
    T type;
    const char* action;
    QString text;
    std::optional<QString> out;  // none: fails with `error`
    QString error;
  };
  // The type is part of the lookup: "uppercase" works for textFormatting and is unsupported for
  // urlCleaning. Unusable input is treated differently by action: "100%" and a sentence that is no
  // link come back unchanged from urlCleaning, while bad JSON or Base64 is an error. JSON needs an
  // object or array at the top, so 42 fails. Percent decoding leaves "+" alone. Upper-casing may
  // lengthen a text, as "straße" shows. Base64 works on UTF-8: "hé" is the bytes 68 C3 A9, which
  // give "aMOp", and a blank inside the input is refused.
  const Case cases[] = {
      {T::textFormatting, "uppercase", "straße", "STRASSE", {}},
      {T::textFormatting, "lowercase", "ÀB", "àb", {}},
      {T::textFormatting, "capitalize_words", "hello wORLD-wide", "Hello World-Wide", {}},
      {T::textFormatting, "trim_whitespace", " \n a b \t", "a b", {}},
      {T::textFormatting, "remove_extra_spaces", "  a  \n b ", "a b", {}},
      {T::textFormatting, "remove_line_breaks", "a\r\n\nb", "a b", {}},
      {T::urlCleaning, "remove_tracking", " https://ex.com/?utm_source=1&a=2 ", "https://ex.com/?a=2", {}},
      {T::urlCleaning, "remove_tracking", "a sentence", "a sentence", {}},
      {T::urlCleaning, "decode_url", "a%20b%C3%A9+c", "a bé+c", {}},
      {T::urlCleaning, "decode_url", "100%", "100%", {}},
      {T::codeFormatting, "format_json", "{\"a\":[1,2]}", "{\n    \"a\": [\n        1,\n        2\n    ]\n}", {}},
      {T::codeFormatting, "minify_json", "{ \"a\" : [1, 2] }", "{\"a\":[1,2]}", {}},
      {T::codeFormatting, "format_json", "42", std::nullopt, "Transformation failed: "},
      {T::codeFormatting, "format_json", "{nope", std::nullopt, "Transformation failed: "},
      {T::codeFormatting, "html_encode", "<a href='x'>&\"", "&lt;a href=&#39;x&#39;&gt;&amp;&quot;", {}},
      // In order: "&amp;" first, so an escaped entity is decoded twice.
      {T::codeFormatting, "html_decode", "&lt;b&gt;&amp;nbsp;&#x27;", "<b> '", {}},
      {T::codeFormatting, "base64_encode", "hé", "aMOp", {}},
      {T::codeFormatting, "base64_decode", "aMOp", "hé", {}},
      {T::codeFormatting, "base64_decode", "aMO p", std::nullopt, "Transformation failed: Invalid Base64 string"},
      {T::sanitization, "clear_formatting", " as is ", " as is ", {}},
      {T::customMacro, "prepend_text", "x", std::nullopt, "Invalid transformation parameters"},
      {T::textFormatting, "shout", "x", std::nullopt, "Unsupported transformation action: shout"},
      {T::urlCleaning, "uppercase", "x", std::nullopt, "Unsupported transformation action: uppercase"},
  };
  // No delegate is set here, so the engine has to work without one.
  TransformationEngine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    const TransformationEngine::Result r = engine.apply(rule(c.type, c.action), c.text);
    // Both sides are optionals: a failing action must return no text at all, not an empty or
    // unchanged one.
    EXPECT_EQ(r.text, c.out);
    if (!c.out) {
      // Stops before the error is dereferenced if the engine reported none.
      ASSERT_TRUE(r.error.has_value());
      EXPECT_TRUE(r.error->description().startsWith(c.error)) << r.error->description().toStdString();
    }
  }
  // Macros read their own parameters; an empty one is valid.
  TransformRule prefix = rule(T::customMacro, "prepend_text");
  // The parameter exists but is empty. That is accepted, whereas the table's prepend_text case
  // lacks the key and fails: presence counts, not content.
  prefix.parameters.insert(QStringLiteral("prefix"), QString());
  EXPECT_EQ(engine.apply(prefix, "x").text, QStringLiteral("x"));
  TransformRule suffix = rule(T::customMacro, "append_text");
  suffix.parameters.insert(QStringLiteral("suffix"), QStringLiteral("!"));
  EXPECT_EQ(engine.apply(suffix, "x").text, QStringLiteral("x!"));
}

// Runs a chain in which rules succeed, fail, do not match or are left out, then runs rules singly
// to show which outcomes are reported.
TEST(TransformationEngine, TheDelegateHearsOfActionsThatRanAndTheChainKeepsGoing) {
  using T = TransformRuleType;
  TransformationEngine engine;
  Recorder recorder;
  // The recorder lives on the stack, so the engine may only borrow it and must not delete it.
  engine.setDelegate(&recorder);
  TransformRule upper = rule(T::textFormatting, "uppercase");
  // "both" lets a rule take part in the automatic chain as well.
  upper.trigger = TransformTrigger::both;
  upper.priority = 10;
  // The original " ab " would satisfy this condition. It fails only because the upper-casing rule,
  // given last in the list, runs first by priority.
  TransformRule needsLower = rule(T::textFormatting, "lowercase", TransformCondition::containsText, "ab");
  needsLower.trigger = TransformTrigger::automatic;
  // An unsupported action with a priority between the others, so that its failure falls in the
  // middle of the chain.
  TransformRule broken = rule(T::textFormatting, "nope");
  broken.trigger = TransformTrigger::automatic;
  broken.priority = 5;
  TransformRule trim = rule(T::textFormatting, "trim_whitespace");
  trim.trigger = TransformTrigger::automatic;
  // Keeps the manual trigger, so the chain has to pass it over.
  TransformRule manual = rule(T::textFormatting, "lowercase");
  TransformRule off = rule(T::textFormatting, "lowercase");
  off.trigger = TransformTrigger::automatic;
  off.isEnabled = false;

  // Priority 10, then 5, then the zeros in list order; the condition sees the upper-cased text.
  EXPECT_EQ(engine.applyAutomatic(" ab ", {needsLower, trim, broken, manual, off, upper}),
            QStringLiteral("AB"));
  // Three of the six rules appear. The failing rule hands " AB " on unchanged to the trimming one.
  // needsLower is missing because an unmet condition is reported neither as success nor as
  // failure; the manual and the disabled rule never run.
  EXPECT_EQ(recorder.calls,
            QStringList({"ok uppercase:  ab  ->  AB ",
                         "fail nope:  AB  (Unsupported transformation action: nope)",
                         "ok trim_whitespace:  AB  -> AB"}));
  recorder.calls.clear();
  // A single apply() still checks the enabled flag and the condition, but not the trigger. Both
  // refusals go back to the caller without a call to the delegate.
  EXPECT_EQ(engine.apply(off, "X").error->kind, TransformationError::Kind::ruleDisabled);
  EXPECT_EQ(engine.apply(needsLower, "X").error->kind, TransformationError::Kind::conditionNotMet);
  EXPECT_TRUE(recorder.calls.isEmpty());
  // On demand, a manual rule runs.
  EXPECT_EQ(engine.apply(manual, "X").text, QStringLiteral("x"));
  TransformRule noAction = manual;
  // This removes the "action" key, leaving the engine nothing to choose an operation by.
  noAction.parameters.clear();
  EXPECT_EQ(engine.apply(noAction, "X").error->kind, TransformationError::Kind::invalidParameters);
  // One success from the manual rule and one failure from the rule without an action: invalid
  // parameters are reported, unlike the two refusals above.
  EXPECT_EQ(recorder.calls.size(), 2);
}

// The engine belongs to the fixture and so outlives the managers that a test body creates on it.
class TransformationManagerTest : public ::testing::Test {
 protected:
  // Each call replaces the storage, so a test can begin again with other stored values. The
  // fixture shares ownership of the storage with the returned defaults.
  std::unique_ptr<UserDefaults> defaults(const QVariantMap& stored = {}) {
    storage = std::make_shared<MemoryDefaultsStorage>(stored);
    return std::make_unique<UserDefaults>(std::make_unique<SharedMemoryDefaultsStorage>(storage));
  }
  std::shared_ptr<MemoryDefaultsStorage> storage;
  TransformationEngine engine;
};

TEST_F(TransformationManagerTest, StartsAfterHalfASecondWithTheDefaultsAndStoresChanges) {
  // Declared before the manager, which refers to it, and therefore destroyed after it.
  auto store = defaults();
  TransformationManager manager(*store, engine);
  // Directly after construction nothing is loaded and nothing is written; the rules come with the
  // delayed startup.
  EXPECT_TRUE(manager.rules().isEmpty());
  EXPECT_FALSE(manager.isEnabled());
  EXPECT_FALSE(store->hasStoredValue(Settings::transform_rules.key()));
  // An assertion, since the checks that follow index into the loaded rules.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return manager.isReady(); }));
  ASSERT_EQ(manager.rules().size(), 5);
  EXPECT_EQ(manager.rules()[0].name, QStringLiteral("Uppercase"));
  EXPECT_EQ(engine.delegate(), &manager);
  // The defaults are written at once; the switch is not written back.
  const std::optional<QByteArray> written = store->dataValue(Settings::transform_rules.key());
  ASSERT_TRUE(written.has_value());
  EXPECT_EQ(TransformRule::decodeList(*written)->size(), 5);
  // Only an explicit change stores the switch, so until then it stays unset rather than being
  // saved as off.
  EXPECT_FALSE(store->hasStoredValue(Settings::transformations_enabled.key()));

  // Off: the capture chain leaves the text alone, and formatting is kept.
  EXPECT_EQ(manager.automaticTransformations()(" https://ex.com/?fbclid=1 "),
            QStringLiteral(" https://ex.com/?fbclid=1 "));
  // Stored at once, and effective for the next automatic run without a restart. The link then
  // loses its tracking parameter and the surrounding blanks.
  manager.setEnabled(true);
  EXPECT_EQ(store->boolValue(Settings::transformations_enabled.key()), true);
  EXPECT_EQ(manager.automaticTransformations()(" https://ex.com/?fbclid=1 "),
            QStringLiteral("https://ex.com/"));
  // Transformations are on now, so the answer is false because the default rules hold no automatic
  // one that clears formatting.
  EXPECT_FALSE(manager.shouldClearFormatting());

  // Update keeps the place and stamps the time; delete takes every rule with the id.
  TransformRule changed = manager.rules()[1];
  changed.name = QStringLiteral("lower");
  // An old date makes the stamp visible: if updateRule kept the date passed in, the check for a
  // later one would fail.
  changed.modifiedDate = QDateTime::fromSecsSinceEpoch(0);
  manager.updateRule(changed);
  EXPECT_EQ(manager.rules()[1].name, QStringLiteral("lower"));
  EXPECT_GT(manager.rules()[1].modifiedDate, QDateTime::fromSecsSinceEpoch(0));
  TransformRule clear = rule(TransformRuleType::sanitization, "clear_formatting");
  clear.trigger = TransformTrigger::both;
  // shouldClearFormatting() is given no text to test, and it answers true for this rule despite
  // the URL condition.
  clear.condition = TransformCondition::urlOnly;
  manager.addRule(clear);
  // Adding does not check for a known id, so the list grows to 5 + 2 = 7. One deletion then takes
  // both entries and leaves 5.
  manager.addRule(clear);
  EXPECT_TRUE(manager.shouldClearFormatting());
  manager.deleteRule(clear);
  EXPECT_EQ(manager.rules().size(), 5);
  // Read from the store, which shows that the edits were written and not only held in memory.
  EXPECT_EQ(TransformRule::decodeList(*store->dataValue(Settings::transform_rules.key()))->at(1).name,
            QStringLiteral("lower"));

  // The engine's reports arrive as notifications on a later turn.
  TestEnvironment::processEvents();
  // Events were processed just before, so reports from the earlier link cleaning are delivered
  // before this observer exists and cannot end up in `heard`.
  QObject observer;
  QStringList heard;
  NotificationCenter::defaultCenter().addObserver(TransformationManager::kDidComplete, &observer,
                                                  [&](const Notification& n) {
                                                    heard << n.userInfo.value("ruleName").toString();
                                                  });
  // The engine is called directly, and the report still reaches the observer through the manager,
  // its delegate. The list must be empty until events are processed, so a listener never runs
  // inside apply().
  engine.apply(manager.rules()[0], QStringLiteral("x"));
  EXPECT_TRUE(heard.isEmpty());
  TestEnvironment::processEvents();
  EXPECT_EQ(heard, QStringList({"Uppercase"}));
}

// Separates three stored states: no value brings the defaults, a valid empty list is respected,
// and an unreadable one is replaced by the defaults after a copy is made.
TEST_F(TransformationManagerTest, AStoredEmptyListStaysEmptyAndAnUnreadableOneIsKeptAsideForTheDefaults) {
  {
    auto store = defaults({{Settings::transform_rules.key(), QByteArray("[]")},
                           {Settings::transformations_enabled.key(), true}});
    TransformationManager manager(*store, engine);
    // Completes the startup directly, so the test need not wait for the delay.
    manager.finishStartup();
    EXPECT_TRUE(manager.rules().isEmpty());
    EXPECT_TRUE(manager.isEnabled());
    // Switched on but without rules, the chain returns its input.
    EXPECT_EQ(manager.automaticTransformations()(QStringLiteral("same")), QStringLiteral("same"));
  }
  // The block above has ended, so the first manager is gone before a second one uses the same
  // engine.
  QList<TransformRule> one = {rule(TransformRuleType::textFormatting, "uppercase")};
  QByteArray bad = TransformRule::encodeList(one);
  // Turns the rule's default trigger into a word that is no trigger. The quotes limit the
  // replacement to a complete JSON string.
  bad.replace("\"manual\"", "\"sometimes\"");
  auto store = defaults({{Settings::transform_rules.key(), bad}});
  TransformationManager manager(*store, engine);
  manager.finishStartup();
  EXPECT_EQ(manager.rules().size(), 5);
  // The defaults take the place of the unreadable value under the main key, so the next start
  // finds a list it can decode.
  EXPECT_EQ(TransformRule::decodeList(*store->dataValue(Settings::transform_rules.key()))->size(), 5);
  // The unreadable list is kept aside, not lost to the defaults.
  EXPECT_EQ(store->dataValue(Settings::transformRulesUnreadable.key()), bad);
}

}  // namespace
