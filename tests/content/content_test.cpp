/*
 * Loads the game's content folder and checks that the shipped files fill the item templates and
 * that damaged ones are refused with the right message. A load adds its problems to the caller's
 * list and, if it succeeds, replaces the process-wide templates behind ItemTemplates::Current, so
 * a test that looks at them loads what it needs first. The damage is done to ContentFolder copies,
 * described by tables of BrokenCase. One table is matched by the start of a message, the other by
 * the whole message and the number of problems. The remaining tests cover defaults, loading in
 * steps and the check command.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/node.h"
#include "engine/widgets/label.h"
#include "inventory/inventory.h"
#include "items/backpack.h"
#include "items/consumables.h"
#include "items/item_templates.h"
#include "items/stuff.h"
#include "items/weapon.h"
#include "tests/content/content_folder.h"

#include <sys/stat.h>

namespace {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

const char* const kItemFiles[] = {"weapons.json",   "helmets.json", "body_armour.json",
                                  "backpacks.json", "stuff.json",   "consumables.json"};

TEST(ContentTest, TheGamesContentLoadsIntoTheTemplates) {
    std::vector<std::string> problems;
    ASSERT_TRUE(content::Load(content::DefaultDir(), problems));
    EXPECT_TRUE(problems.empty());
    const ItemTemplates& items = ItemTemplates::Current();
    // Lower bounds, so the content can grow without a change here.
    EXPECT_GE(items.weapons.size(), 16u);
    EXPECT_GE(items.head.size(), 8u);
    EXPECT_GE(items.body.size(), 8u);
    EXPECT_GE(items.backpack.size(), 6u);
    EXPECT_GE(items.stuff.size(), 12u);
    EXPECT_GE(items.consumables.size(), 24u);
    // The cast gives null both when the name is not found and when the item is of another kind, so
    // one check covers both.
    EXPECT_NE(dynamic_cast<Stuff*>(items.Find("Граната")), nullptr);
    EXPECT_NE(dynamic_cast<Consumables*>(items.Find("Сухпаек")), nullptr);
    EXPECT_NE(dynamic_cast<Stuff*>(items.Find("Батарейки")), nullptr);
    // Each backpack slot needs a cell of the inventory grid to stand in.
    EXPECT_LE(items.LargestBackpack(), kInventoryCellCount);
    // An assertion and not an expectation, because startWeapon is dereferenced next.
    ASSERT_TRUE(items.startWeapon && items.startHead && items.startBody && items.startBackpack);
    EXPECT_EQ(items.startWeapon->category, "Легкое");
    for (const auto* list : {&items.weapons, &items.head, &items.body, &items.backpack,
                             &items.stuff, &items.consumables}) {
        // Collected anew for each list: every kind of item must have all four qualities and no
        // fifth one.
        std::set<std::string> qualities;
        for (const auto& item : *list) {
            qualities.insert(item->quality);
            EXPECT_EQ(item->name, item->nameRus);
            EXPECT_FALSE(item->names.empty()) << item->nameRus;
        }
        EXPECT_EQ(qualities, (std::set<std::string>{"common", "rare", "legend", "myth"}));
    }
    std::set<std::string> weaponKinds;
    for (const auto& item : items.weapons)
        weaponKinds.insert(static_cast<Weapon&>(*item).category);
    EXPECT_EQ(weaponKinds, (std::set<std::string>{"Легкое", "Тяжелое"}));
}

// Answers a reference, so a case edits the document in place. The index counts from 0, as in the
// "items[2]" of the messages. It should exist already, since an index past the end makes the JSON
// library grow the array with nulls.
ordered_json& Item(ordered_json& json, int index) {
    return json["items"][index];
}

TEST(ContentTest, EveryProblemNamesItsFileAndMember) {
    // Each case is tried on its own fresh copy, and its text need only begin one of the reported
    // problems. For the first case, the broken text has "{,]}" on its second line, and the comma
    // at column 2 is where parsing stops.
    const BrokenCase cases[] = {
        {"invalid JSON",
         [](const ContentFolder& f) { f.Write("weapons.json", "{\"items\": [\n{,]}"); },
         "weapons.json", "(file): invalid JSON: parse error at line 2, column 2"},
        {"missing file", [](const ContentFolder& f) { fs::remove(f.path() / "helmets.json"); },
         "helmets.json", "(file): cannot be read"},
        {"no items",
         [](const ContentFolder& f) {
             f.Edit("stuff.json", [](ordered_json& j) { j.erase("items"); });
         },
         "stuff.json", "items: missing"},
        {"items not a list",
         [](const ContentFolder& f) {
             f.Edit("stuff.json", [](ordered_json& j) { j["items"] = 3; });
         },
         "stuff.json", "items: must be an array"},
        {"missing member",
         [](const ContentFolder& f) {
             f.Edit("weapons.json", [](ordered_json& j) { Item(j, 2).erase("nameEng"); });
         },
         "weapons.json", "items[2].nameEng: missing"},
        {"wrong type",
         [](const ContentFolder& f) {
             // A number written as a string is refused, not converted.
             f.Edit("backpacks.json", [](ordered_json& j) { Item(j, 1)["slotsCount"] = "12"; });
         },
         "backpacks.json", "items[1].slotsCount: must be a whole number"},
        {"wrong string type",
         [](const ContentFolder& f) {
             f.Edit("consumables.json", [](ordered_json& j) { Item(j, 0)["audioName"] = 4; });
         },
         "consumables.json", "items[0].audioName: must be a string"},
        {"duplicate nameRus",
         [](const ContentFolder& f) {
             // The edit is in helmets.json but the problem is reported for stuff.json: helmets
             // come earlier, so the real grenade is the second to claim the name.
             f.Edit("helmets.json", [](ordered_json& j) { Item(j, 3)["nameRus"] = "Граната"; });
         },
         "stuff.json",
         "items[0].nameRus: \"Граната\" is already the name of helmets.json items[3]"},
        {"missing fixed name",
         [](const ContentFolder& f) {
             // Renaming the item leaves the file valid in itself; what fails is the check for a
             // name the game relies on.
             f.Edit("consumables.json", [](ordered_json& j) {
                 for (auto& item : j["items"])
                     if (item["nameRus"] == "Сухпаек") item["nameRus"] = "Сухой паек";
             });
         },
         "consumables.json", "items: no item named \"Сухпаек\"; the game needs it"},
        {"quality missing in a kind",
         [](const ContentFolder& f) {
             // Every legend item becomes rare, so each item is still valid and only the kind as a
             // whole lacks a quality.
             f.Edit("body_armour.json", [](ordered_json& j) {
                 for (auto& item : j["items"])
                     if (item["quality"] == "legend") item["quality"] = "rare";
             });
         },
         "body_armour.json", "items: no \"legend\" item"},
        {"unknown quality",
         [](const ContentFolder& f) {
             // Qualities are compared by case: "myth" is valid and "Myth" is not.
             f.Edit("helmets.json", [](ordered_json& j) { Item(j, 0)["quality"] = "Myth"; });
         },
         "helmets.json", "items[0].quality: \"Myth\" is not one of"},
        {"wrong kind tag",
         [](const ContentFolder& f) {
             f.Edit("stuff.json", [](ordered_json& j) { Item(j, 4)["types"] = "cons"; });
         },
         "stuff.json", "items[4].types: must be \"stuff\" in this file"},
        {"misspelt member",
         [](const ContentFolder& f) {
             // An unknown member must be an error, because members may be left out: a misspelt one
             // would otherwise leave the default in force without a word.
             f.Edit("weapons.json", [](ordered_json& j) { Item(j, 5)["minDamge"] = 3; });
         },
         "weapons.json", "items[5].minDamge: unknown member"},
        {"backpack larger than the grid",
         [](const ContentFolder& f) {
             // One more than the largest allowed, 30.
             f.Edit("backpacks.json", [](ordered_json& j) { Item(j, 0)["slotsCount"] = 31; });
         },
         "backpacks.json", "items[0].slotsCount: 31 is outside 1..30"},
        {"damage range upside down",
         [](const ContentFolder& f) {
             // The maximum of 4 is within its own range of 1..1000, so the problem comes from
             // comparing the pair.
             f.Edit("weapons.json", [](ordered_json& j) {
                 Item(j, 0)["minDamage"] = 9;
                 Item(j, 0)["maxDamage"] = 4;
             });
         },
         "weapons.json", "items[0].maxDamage: is below minDamage"},
        {"unknown effect",
         [](const ContentFolder& f) {
             f.Edit("consumables.json",
                    [](ordered_json& j) { Item(j, 1)["addEffect"] = "bleeding"; });
         },
         "consumables.json", "items[1].addEffect: \"bleeding\" is not one of"},
        {"name that leaves its picture folder",
         [](const ContentFolder& f) {
             // An item's Russian name is also the name of its picture file, so a path in it would
             // lead out of the picture folder.
             f.Edit("stuff.json", [](ordered_json& j) { Item(j, 3)["nameRus"] = "../../секрет"; });
         },
         "stuff.json", "items[3].nameRus: \"../../секрет\" may not hold"},
        {"start item that does not exist",
         [](const ContentFolder& f) {
             f.Edit("start_equipment.json", [](ordered_json& j) { j["head"] = "Корона"; });
         },
         "start_equipment.json", "head: no item named \"Корона\""},
        {"start item of the wrong kind",
         [](const ContentFolder& f) {
             // The grenade exists but is stuff, so this reaches the check of the kind and not the
             // one for an unknown name.
             f.Edit("start_equipment.json", [](ordered_json& j) { j["weapon"] = "Граната"; });
         },
         "start_equipment.json", "weapon: \"Граната\" is not a weapon"},
        {"start item that is not common",
         [](const ContentFolder& f) {
             f.Edit("start_equipment.json",
                    [](ordered_json& j) { j["head"] = "Шлем мотоциклиста"; });
         },
         "start_equipment.json", "head: \"Шлем мотоциклиста\" is not common"},
        {"heavy start weapon",
         [](const ContentFolder& f) {
             f.Edit("start_equipment.json",
                    [](ordered_json& j) { j["weapon"] = "Охотничье ружье"; });
         },
         "start_equipment.json", "weapon: \"Охотничье ружье\" is not a light weapon"},
        {"backpack smaller than the start one",
         [](const ContentFolder& f) {
             // One slot fewer than the start backpack's 10, the smallest step that breaks the
             // rule.
             f.Edit("backpacks.json", [](ordered_json& j) { Item(j, 1)["slotsCount"] = 9; });
         },
         "backpacks.json", "items[1].slotsCount: 9 is below the 10 of the start backpack"},
        {"start item missing",
         [](const ContentFolder& f) {
             f.Edit("start_equipment.json", [](ordered_json& j) { j.erase("backpack"); });
         },
         "start_equipment.json", "backpack: missing"},
        {"start weapon a new hero could not take again",
         [](const ContentFolder& f) {
             // The first weapon is the one a hero starts with. A new hero has skill 0, so a weapon
             // asking for 3 could not be put on again once taken off.
             f.Edit("weapons.json", [](ordered_json& j) { Item(j, 0)["requiredSkill"] = 3; });
         },
         "weapons.json",
         "items[0].requiredSkill: 3 is above the light-weapon skill of a new hero (0)"},
        // Every number has a range, so no rule can overflow adding them up.
        {"consumable value at the top of an int",
         [](const ContentFolder& f) {
             // The largest 32-bit int: adding even 1 to it in a rule would overflow.
             f.Edit("consumables.json", [](ordered_json& j) { Item(j, 0)["health"] = 2147483647; });
         },
         "consumables.json", "items[0].health: 2147483647 is outside -1000..1000"},
        {"consumable value at the bottom of an int",
         [](const ContentFolder& f) {
             // The LL suffix gives the literal a signed 64-bit type before the minus is applied,
             // so the value reaches the file exactly.
             f.Edit("consumables.json",
                    [](ordered_json& j) { Item(j, 2)["radiation"] = -2147483648LL; });
         },
         "consumables.json", "items[2].radiation: -2147483648 is outside -1000..1000"},
        {"weapon that does no damage",
         [](const ContentFolder& f) {
             // Both ends are set to 0 so that the pair is in order and the range 1..1000 of the
             // maximum is what refuses it.
             f.Edit("weapons.json", [](ordered_json& j) {
                 Item(j, 2)["minDamage"] = 0;
                 Item(j, 2)["maxDamage"] = 0;
             });
         },
         "weapons.json", "items[2].maxDamage: 0 is outside 1..1000"},
        {"free item",
         [](const ContentFolder& f) {
             f.Edit("stuff.json", [](ordered_json& j) { Item(j, 6)["price"] = 0; });
         },
         "stuff.json", "items[6].price: 0 is outside 1..100000"},
        {"armour beyond reason",
         [](const ContentFolder& f) {
             f.Edit("body_armour.json", [](ordered_json& j) { Item(j, 1)["radArmor"] = 5000; });
         },
         "body_armour.json", "items[1].radArmor: 5000 is outside 0..100"},
        // Names: one line, not blank, unique in each language.
        {"duplicate English name",
         [](const ContentFolder& f) {
             // The later of the two items is blamed and the message points back to the earlier
             // one.
             f.Edit("weapons.json",
                    [](ordered_json& j) { Item(j, 3)["nameEng"] = Item(j, 2)["nameEng"]; });
         },
         "weapons.json",
         "items[3].nameEng: \"Rusty Revolver\" is already the name of weapons.json items[2]"},
        {"blank English name",
         [](const ContentFolder& f) {
             f.Edit("helmets.json", [](ordered_json& j) { Item(j, 1)["nameEng"] = " \t "; });
         },
         "helmets.json", "items[1].nameEng: is blank"},
        {"name on two lines",
         [](const ContentFolder& f) {
             // The message shows the line break as the two characters \n, so a problem stays on
             // one line even when the name does not.
             f.Edit("stuff.json", [](ordered_json& j) { Item(j, 5)["nameRus"] = "Лист\nовки"; });
         },
         "stuff.json", "items[5].nameRus: \"Лист\\nовки\" must be one line of text"},
        {"name with a NUL",
         [](const ContentFolder& f) {
             // The length of 9 counts the NUL: three letters, the NUL and five letters. Without it
             // the string would end at "Lea", a valid name.
             f.Edit("stuff.json",
                    [](ordered_json& j) { Item(j, 5)["nameEng"] = std::string("Lea\0flets", 9); });
         },
         "stuff.json", "items[5].nameEng: \"Lea\\u0000flets\" must be one line of text"},
        {"sound outside its folder",
         [](const ContentFolder& f) {
             f.Edit("consumables.json", [](ordered_json& j) { Item(j, 3)["audioName"] = "../x"; });
         },
         "consumables.json", "items[3].audioName: \"../x\" may not hold"},
        // The text of a file: one JSON value, each key once, nothing after it.
        {"key written twice",
         [](const ContentFolder& f) {
             // A JSON object in memory holds a key once, so the double has to be written into the
             // text. The 8 characters of "price": are found first in items[0] and replaced by two
             // members of that name.
             std::string text = f.Read("helmets.json").dump(2);
             text.replace(text.find("\"price\":"), 8, "\"price\": 1, \"price\":");
             f.Write("helmets.json", text);
         },
         "helmets.json", "items[0].price: written twice in one object"},
        {"NUL and more after the JSON",
         [](const ContentFolder& f) {
             // The NUL is added as a counted string, because a literal would end at it. The
             // expected text stops before the byte number, which depends on the length of the
             // file.
             f.Write("helmets.json", f.Read("helmets.json").dump() + std::string(1, '\0') + "{]");
         },
         "helmets.json", "(file): holds a NUL byte at byte"},
        // Only regular files of a sane size are read.
        {"folder named like a content file",
         [](const ContentFolder& f) {
             // The file has to go first, since a folder cannot take a name in use.
             fs::remove(f.path() / "stuff.json");
             fs::create_directory(f.path() / "stuff.json");
         },
         "stuff.json", "(file): is a folder, not a file"},
        {"FIFO named like a content file",
         [](const ContentFolder& f) {
             // Opening a FIFO to read waits for a writer, so the loader has to look at the type
             // before it opens the file, or this case would hang.
             fs::remove(f.path() / "stuff.json");
             ASSERT_EQ(mkfifo((f.path() / "stuff.json").c_str(), 0600), 0);
         },
         "stuff.json", "(file): is a FIFO, not a file"},
        {"link to a device",
         [](const ContentFolder& f) {
             // The link is judged by what it leads to. Reading /dev/zero has no end, so it must be
             // refused before reading.
             fs::remove(f.path() / "stuff.json");
             fs::create_symlink("/dev/zero", f.path() / "stuff.json");
         },
         "stuff.json", "(file): is a device, not a file"},
        {"huge file",
         [](const ContentFolder& f) {
             // The JSON takes 13 bytes and the spaces 5 << 20, or 5242880, which makes 5242893.
             // Spaces after the value are valid JSON, so the limit of 4194304 is the reason for
             // refusal.
             f.Write("stuff.json", "{\"items\": []}" + std::string(5 << 20, ' '));
         },
         "stuff.json", "(file): is 5242893 bytes, more than the 4194304"},
    };
    ExpectEachProblem(cases);
}

// A problem is said once, where it stands, and not again by the checks that depend on it.
TEST(ContentTest, EachProblemIsSaidOnce) {
    const BrokenCase cases[] = {
        {"refused start weapon",
         [](const ContentFolder& f) {
             // Refuses the start weapon itself. The start equipment names it, and must not add
             // that no such item exists.
             f.Edit("weapons.json", [](ordered_json& j) { Item(j, 0)["weight"] = 0; });
         },
         "weapons.json", "items[0].weight: 0 is outside 1..15"},
        {"refused fixed item",
         [](const ContentFolder& f) {
             // The first stuff item is the grenade, a name the game looks up, so its refusal must
             // not also be told as a missing name.
             f.Edit("stuff.json", [](ordered_json& j) { Item(j, 0)["price"] = -5; });
         },
         "stuff.json", "items[0].price: -5 is outside 1..100000"},
        {"refused only mythical backpack",
         [](const ContentFolder& f) {
             // Only items[7] is mythical. Once it is refused, the check that each quality is
             // present must not complain as well.
             f.Edit("backpacks.json", [](ordered_json& j) {
                 for (auto& item : j["items"])
                     if (item["quality"] == "myth") item["nameEng"] = "";
             });
         },
         "backpacks.json", "items[7].nameEng: is blank"},
        {"folder named like a content file",
         [](const ContentFolder& f) {
             // With the whole file unread, its fixed names and its qualities are all absent, and
             // none of that may be told again.
             fs::remove(f.path() / "consumables.json");
             fs::create_directory(f.path() / "consumables.json");
         },
         "consumables.json", "(file): is a folder, not a file"},
    };
    // ExpectEachProblem allows further problems beside the wanted one, so this table has its own
    // loop that compares the count and the whole text.
    for (const BrokenCase& one : cases) {
        ContentFolder folder;
        one.breakIt(folder);
        std::vector<std::string> problems = Problems(folder.path());
        std::string all;
        for (const auto& problem : problems)
            all += "\n  " + problem;
        // Must stop the test on failure, since problems[0] is read next.
        ASSERT_EQ(problems.size(), 1u) << one.what << ":" << all;
        EXPECT_EQ(problems[0], (folder.path() / one.file).string() + ": " + one.expected)
            << one.what;
    }
}

TEST(ContentTest, LeftOutMembersTakeTheItemsDefaults) {
    ContentFolder folder;
    // Not the start weapon, which must ask no skill of a new hero.
    folder.Edit("weapons.json", [](ordered_json& j) {
        // The default for requiredSkill is 1, above a new hero's skill of 0, so leaving it out of
        // the start weapon would make the load fail.
        for (const char* member : {"quality", "category", "requiredSkill", "minDamage"})
            Item(j, 1).erase(member);
    });
    std::vector<std::string> problems;
    ASSERT_TRUE(content::Load(folder.path(), problems)) << problems.front();
    // Templates keep the order of the file, so the second entry edited above is weapons[1].
    auto& weapon = static_cast<Weapon&>(*ItemTemplates::Current().weapons[1]);
    EXPECT_EQ(weapon.quality, "common");
    EXPECT_EQ(weapon.category, "Легкое");
    EXPECT_EQ(weapon.requiredSkill, 1);
    EXPECT_EQ(weapon.minDamage, 0);
    EXPECT_EQ(weapon.durability, 100);
}

// Loads the game's own content and answers its grenade, by which a case sees whether the
// templates were replaced.
ItemMain* LoadTheGamesGrenade() {
    std::vector<std::string> problems;
    EXPECT_TRUE(content::Load(ASHEN_CONTENT_DIR, problems));
    // The pointer is borrowed from the templates and serves as their identity. After a load that
    // replaces them it may be compared but not dereferenced.
    return ItemTemplates::Current().Find("Граната");
}

TEST(ContentTest, AFailedLoadKeepsTheTemplatesAsTheyWere) {
    ItemMain* before = LoadTheGamesGrenade();
    std::vector<std::string> problems;
    ContentFolder folder;
    // Valid JSON, but a list where an object with items is expected.
    folder.Write("stuff.json", "[]");
    EXPECT_FALSE(content::Load(folder.path(), problems));
    EXPECT_EQ(ItemTemplates::Current().Find("Граната"), before);
}

// The page loads in steps, drawing between them: every item file is still read and said in
// the one run, and the templates change only at the last step.
TEST(ContentTest, ALoadInStepsSaysEveryItemFileAndChangesTheTemplatesOnlyAtTheEnd) {
    ItemMain* before = LoadTheGamesGrenade();
    std::vector<std::string> problems;
    ContentFolder broken;
    // The first and the last item files are broken, so the second problem shows up only if loading
    // goes on after the first.
    broken.Write("weapons.json", "{");
    broken.Edit("consumables.json", [](ordered_json& j) { Item(j, 0)["weight"] = 0; });
    content::Loading failing(broken.path(), problems);
    // The work is done in Step itself, which answers false once there is nothing left to do.
    while (failing.Step()) {
    }
    EXPECT_FALSE(failing.Loaded());
    ASSERT_EQ(problems.size(), 2u);
    // Only the start is compared here, because the rest of the line is the parser's own wording.
    EXPECT_EQ(
        problems[0].rfind((broken.path() / "weapons.json").string() + ": (file): invalid JSON", 0),
        0u)
        << problems[0];
    EXPECT_EQ(problems[1], (broken.path() / "consumables.json").string() +
                               ": items[0].weight: 0 is outside 1..15");
    EXPECT_EQ(ItemTemplates::Current().Find("Граната"), before);

    // Both loads write to the same list, so the two problems of the first must go before the
    // second one starts.
    problems.clear();
    ContentFolder sound;
    content::Loading loading(sound.path(), problems);
    int steps = 0;
    // The body runs only while steps remain. The templates are replaced in the call that answers
    // false, so inside the loop the old grenade must still be found.
    while (loading.Step()) {
        ++steps;
        EXPECT_EQ(ItemTemplates::Current().Find("Граната"), before) << "after step " << steps;
    }
    EXPECT_TRUE(loading.Loaded()) << (problems.empty() ? "" : problems.front());
    // The old templates stay until the new ones are built, so the new grenade cannot have been
    // given the old one's address.
    EXPECT_NE(ItemTemplates::Current().Find("Граната"), before);
}

TEST(ContentTest, CheckCommandPrintsEveryProblemOrContentOk) {
    std::ostringstream good;
    // The result serves as an exit code: 0 for sound content, anything else for problems.
    EXPECT_EQ(content::CheckCommand(ASHEN_CONTENT_DIR, good), 0);
    EXPECT_EQ(good.str(), "content OK\n");

    // Two files are broken at once, to see that the command does not stop at the first.
    ContentFolder folder;
    folder.Edit("weapons.json", [](ordered_json& j) { Item(j, 0).erase("weight"); });
    folder.Edit("helmets.json", [](ordered_json& j) { Item(j, 0)["armor"] = -1; });
    std::ostringstream bad;
    EXPECT_NE(content::CheckCommand(folder.path(), bad), 0);
    std::string out = bad.str();
    // The line break is part of the search, so the message must end there and have a line to
    // itself.
    EXPECT_NE(out.find("weapons.json: items[0].weight: missing\n"), std::string::npos) << out;
    EXPECT_NE(out.find("helmets.json: items[0].armor: -1 is outside"), std::string::npos) << out;

    std::ostringstream missing;
    // A folder that does not exist is told as one problem of its own, before any file in it is
    // looked for.
    EXPECT_NE(content::CheckCommand(folder.path() / "nowhere", missing), 0);
    EXPECT_NE(missing.str().find("is not a folder"), std::string::npos);
}

}  // namespace
