// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "Base/UserDefaults.h"
#include "Base/Settings.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Text/TransformTemplate.h"
#include "Text/TransformationPasteHotkey.h"

namespace {

using Action = TransformationPasteHotkeyAction;

// Each call draws a new random id, so two hotkeys built with the same arguments still differ, and
// one that was not added to a store is unknown to it.
TransformationPasteHotkey hotkey(Action action, qint64 keyCode = 32, bool enabled = true) {
  TransformationPasteHotkey h;
  h.id = QUuid::createUuid();
  // The two bits add up to 1048576 + 131072 = 1179648, the decimal number expected in the stored
  // JSON below.
  h.modifiers = 0x100000 | 0x20000;
  h.keyCode = keyCode;
  h.action = std::move(action);
  h.isEnabled = enabled;
  return h;
}

// GoogleTest builds a new fixture for each test, so every test starts on empty in-memory defaults.
// Stores made within one test share them, which lets a second store read what the first one saved.
class PasteHotkeyStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<UserDefaults> defaults =
      std::make_unique<UserDefaults>(std::make_unique<MemoryDefaultsStorage>());
};

}  // namespace

TEST_F(PasteHotkeyStoreTest, EveryActionCaseSurvivesASaveAndALoad) {
  TransformationPasteHotkeyStore store(*defaults);
  EXPECT_TRUE(store.hotkeys().isEmpty());
  // One hotkey for each action form. The last has key code 0 and is disabled, so it must survive
  // the round trip and yet be left out of the enabled ones.
  const QList<TransformationPasteHotkey> list = {
      hotkey(Action::plainText()),
      hotkey(Action::forTemplate({"add_prefix", "Add Prefix", TransformRuleType::customMacro,
                                  {{"action", "prepend_text"}, {"prefix", "> "}}})),
      hotkey(Action::forRule(QUuid::createUuid()), 0, false),
  };
  store.setHotkeys(list);
  store.save();

  // The raw JSON is checked apart from the reload: if encoding and decoding changed together, the
  // reload would still pass while hotkeys stored earlier became unreadable.
  const QJsonArray array =
      QJsonDocument::fromJson(*defaults->dataValue(Settings::transformationPasteHotkeys.key())).array();
  ASSERT_EQ(array.size(), 3);
  const QJsonObject first = array[0].toObject();
  // QUuid prints lower-case digits, while the stored form is upper-case without braces, hence the
  // conversion.
  EXPECT_EQ(first["id"].toString(), list[0].id.toString(QUuid::WithoutBraces).toUpper());
  EXPECT_EQ(first["modifiers"].toInteger(), 1179648);
  // The whole object is compared, so a plain text action may carry no key besides its kind, not
  // even a null one.
  EXPECT_EQ(first["action"].toObject(), (QJsonObject{{"kind", "plainText"}}));
  EXPECT_EQ(array[1].toObject()["action"].toObject()["kind"].toString(), "template");
  EXPECT_FALSE(array[1].toObject()["action"].toObject().contains("ruleID"));
  EXPECT_EQ(array[2].toObject()["action"].toObject()["ruleID"].toString(),
            list[2].action.ruleID.toString(QUuid::WithoutBraces).toUpper());

  TransformationPasteHotkeyStore reloaded(*defaults);
  EXPECT_EQ(reloaded.hotkeys(), list);
  // Only the enabled hotkey with a key is registered.
  EXPECT_EQ(reloaded.enabledHotkeys(), (QList<TransformationPasteHotkey>{list[0], list[1]}));
}

TEST_F(PasteHotkeyStoreTest, OneUnreadableHotkeyEmptiesTheListAndKeepsTheStoredDataAside) {
  // One valid element serves as the base for both the broken list and the single-change cases
  // below.
  const QByteArray good = TransformationPasteHotkey::encodeList({hotkey(Action::plainText())});
  QJsonArray array = QJsonDocument::fromJson(good).array();
  QJsonObject broken = array[0].toObject();
  // "template" without its configuration; a ruleID beside it does not help.
  broken["action"] = QJsonObject{{"kind", "template"}, {"ruleID", QUuid::createUuid().toString(QUuid::WithoutBraces)}};
  // The valid element stays in front. An empty result therefore shows that the whole list is
  // refused, not that the broken element is skipped.
  array.append(broken);
  const QByteArray stored = QJsonDocument(array).toJson(QJsonDocument::Compact);
  defaults->set(Settings::transformationPasteHotkeys.key(), stored);

  // Each case makes one change to an otherwise valid hotkey, so a refusal can only come from that
  // change.
  const struct {
    const char* name;
    std::function<void(QJsonObject&)> change;
  } cases[] = {
      {"a kind that is no case", [](QJsonObject& o) { o["action"] = QJsonObject{{"kind", "rot"}}; }},
      {"a malformed id", [](QJsonObject& o) { o["id"] = "1234"; }},
      {"no isEnabled", [](QJsonObject& o) { o.remove("isEnabled"); }},
      {"a type that is no raw value",
       [](QJsonObject& o) {
         // All four fields of the configuration are present here; only the value of "type" is at
         // fault.
         o["action"] = QJsonObject{{"kind", "template"},
                                   {"templateConfig", QJsonObject{{"templateID", "x"},
                                                                  {"name", "x"},
                                                                  {"type", "formatting"},
                                                                  {"parameters", QJsonObject{}}}}};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Decoded afresh each time, so that the change of one case does not carry over into the next.
    QJsonObject o = QJsonDocument::fromJson(good).array()[0].toObject();
    c.change(o);
    // Failure is reported as the absence of a list, which callers can tell from a valid empty one.
    EXPECT_FALSE(TransformationPasteHotkey::decodeList(QJsonDocument(QJsonArray{o}).toJson()));
  }

  // Loading alone must leave the stored bytes as they are, even though the store shows an empty
  // list.
  TransformationPasteHotkeyStore store(*defaults);
  EXPECT_TRUE(store.hotkeys().isEmpty());
  EXPECT_EQ(defaults->dataValue(Settings::transformationPasteHotkeys.key()), stored);
  // Kept aside at once: the first change of the list writes over the stored value.
  EXPECT_EQ(defaults->dataValue(Settings::transformationPasteHotkeysUnreadable.key()), stored);
  // No save() follows: adding writes the list at once, as the fresh store on the next line finds
  // it. The copy set aside must outlive that write.
  store.addHotkey();
  EXPECT_EQ(TransformationPasteHotkeyStore(*defaults).hotkeys().size(), 1);
  EXPECT_EQ(defaults->dataValue(Settings::transformationPasteHotkeysUnreadable.key()), stored);
}

TEST_F(PasteHotkeyStoreTest, AddedHotkeysStartWithoutAKeyForARuleOrTheFirstTemplate) {
  TransformationPasteHotkeyStore store(*defaults);
  const QUuid rule = QUuid::createUuid();
  // The rule's hotkey is added first, and the final check expects this order.
  const TransformationPasteHotkey forRule = store.addHotkey(rule);
  const TransformationPasteHotkey forTemplate = store.addHotkey();
  EXPECT_EQ(forRule.action, Action::forRule(rule));
  EXPECT_EQ(forTemplate.action.kind, Action::Kind::templateConfiguration);
  EXPECT_EQ(forTemplate.action.templateConfig.templateID, "uppercase");
  EXPECT_EQ(forTemplate.action.templateConfig.parameters.value("action"), "uppercase");
  EXPECT_EQ(forRule.keyCode, 0);
  EXPECT_TRUE(forRule.isEnabled);
  EXPECT_TRUE(store.enabledHotkeys().isEmpty()) << "no key recorded yet";
  // Key code 0 is the A key: recorded with a modifier it is a combination.
  TransformationPasteHotkey onA = forRule;
  // Only a local copy changes, so the store still holds forRule without modifiers. Key code 0
  // alone cannot tell "no key" from A; the modifiers decide.
  onA.modifiers = 0x100000;
  EXPECT_TRUE(TransformationPasteHotkeyStore::hasCombination(onA));
  EXPECT_FALSE(TransformationPasteHotkeyStore::hasCombination(forRule));

  // The copy keeps the id of forTemplate, and that id is how the update finds the entry to
  // replace, leaving it in second place.
  TransformationPasteHotkey recorded = forTemplate;
  recorded.keyCode = 32;
  recorded.modifiers = 0x40000;
  store.updateHotkey(recorded);
  store.updateHotkey(hotkey(Action::plainText()));  // no such id: nothing
  // Read through a new store, this shows that both adding and updating write without a save(), and
  // that an unknown id appends nothing.
  EXPECT_EQ(TransformationPasteHotkeyStore(*defaults).hotkeys(),
            (QList<TransformationPasteHotkey>{forRule, recorded}));
}

TEST(TransformTemplate, TheCatalogue) {
  const QList<TransformTemplate>& all = TransformTemplate::allTemplates();
  // Adding or removing a template means changing this count and the count of distinct ids below.
  ASSERT_EQ(all.size(), 76);
  EXPECT_EQ(all.first().id, "uppercase");
  EXPECT_EQ(all.last().id, "clear_formatting");
  QSet<QString> ids;
  for (const TransformTemplate& t : all) {
    ids.insert(t.id);
    // A name or description still starting with this prefix counts as missing text.
    EXPECT_FALSE(t.name.startsWith("transform.template.")) << t.id.toStdString() << " has no name";
    EXPECT_FALSE(t.description.startsWith("transform.template.")) << t.id.toStdString();
  }
  // The set drops duplicates, so reaching the full count proves that no id occurs twice.
  EXPECT_EQ(ids.size(), 76);

  const auto trim = TransformTemplate::find("trim_spaces");
  // Stops the test here if the lookup fails, since the result is dereferenced next.
  ASSERT_TRUE(trim);
  EXPECT_EQ(trim->parameters, (QMap<QString, QString>{{"action", "remove_extra_spaces"}}));
  EXPECT_EQ(TransformTemplate::find("find_replace")->inputPlaceholder, "find|replace");
  EXPECT_EQ(TransformTemplate::find("find_replace")->inputKey, "pattern");
  EXPECT_EQ(TransformTemplate::find("add_suffix")->inputKey, "suffix");
  EXPECT_EQ(TransformTemplate::find("url_decode")->type, TransformRuleType::codeFormatting);
  EXPECT_EQ(TransformTemplate::find("generate_uuid")->type, TransformRuleType::textFormatting);
  EXPECT_FALSE(TransformTemplate::find("uppercase")->needsInput);
}
