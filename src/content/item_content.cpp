/*
 * Reads the item files and the start equipment into ItemTemplates, collecting problems instead of
 * stopping at the first. ItemsLoading takes one file per step, driven by the KindFiles() table:
 * LoadKind checks each object, claims its two names and only then makes a template. The names seen
 * and refused are shared by all steps, so clashes between files are caught and a refused item is
 * not reported again as missing. The start equipment comes last, because it is looked up among the
 * finished templates.
 */
#include "content/item_content.h"

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "content/json_file.h"
#include "content/member_check.h"
#include "hero/hero_data.h"
#include "inventory/inventory.h"
#include "items/backpack.h"
#include "items/body.h"
#include "items/head.h"
#include "items/item_kinds.h"
#include "items/item_main.h"
#include "items/item_templates.h"
#include "items/weapon.h"

namespace content {
namespace {
using json = nlohmann::ordered_json;

// The Russian name is also a picture path under the kind's folder: it must stay inside it.
std::string ItemName(const json& value) {
    // Name goes first and its message wins; the folder rule is asked only of a name that passed.
    // get_ref throws on anything but a string, so the type must be settled before this runs.
    if (std::string wrong = Name(value); !wrong.empty()) return wrong;
    const std::string& text = value.get_ref<const std::string&>();
    if (!NameStaysInFolder(text)) {
        return Quoted(text) + " may not hold \"/\" or \"\\\" nor be \".\" or \"..\"";
    }
    return {};
}

// A sound's name is a path under the sounds' folder, when one is given.
std::string SoundName(const json& value) {
    return value.get_ref<const std::string&>().empty() ? "" : ItemName(value);
}

// This check and those below answer with what is wrong, in words, or with an empty string when the
// value is fine.
std::string Weight(const json& value) {
    return IntIn(value, 1, 15);
}
// Every number has a range, so no rule that adds them up can overflow.
std::string Price(const json& value) {
    return IntIn(value, 1, 100000);
}
std::string Protection(const json& value) {
    return IntIn(value, 0, 100);
}
// A weapon may do 0 at the least, but its maximum starts at 1. Each check sees one value, so the
// order of the two is left to CheckItem.
std::string MinDamage(const json& value) {
    return IntIn(value, 0, 1000);
}
std::string MaxDamage(const json& value) {
    return IntIn(value, 1, 1000);
}
// A consumable's change to a survival value, which runs 0..100.
std::string Change(const json& value) {
    return IntIn(value, -1000, 1000);
}
std::string Category(const json& value) {
    return OneOf(value, {"Легкое", "Тяжелое"});
}
std::string RequiredSkill(const json& value) {
    return IntIn(value, 0, 30);
}
// The upper end is the inventory's own cell count, so no backpack can promise more slots than
// there are cells.
std::string SlotsCount(const json& value) {
    return IntIn(value, 1, kInventoryCellCount);
}
std::string Effect(const json& value) {
    if (value.get_ref<const std::string&>().empty()) return {};
    return OneOf(value, {"кровотечение", "болезнь", "бодрость", "сонливость"});
}

// "types" has no check here because the right value depends on the file; CheckItem compares it
// with the kind's tag.
const std::vector<Member> kCommonMembers = {
    {"nameRus", Type::String, true, ItemName}, {"nameEng", Type::String, true, Name},
    {"types", Type::String, true, nullptr},    {"quality", Type::String, false, Quality},
    {"weight", Type::Int, true, Weight},       {"price", Type::Int, true, Price},
};

const std::vector<Member> kArmourMembers = {
    {"armor", Type::Int, false, Protection},
    {"radArmor", Type::Int, false, Protection},
};

// One row per item file. The types tag is both what each item in the file must carry and what
// MakeItemOfKind is given, and list is a pointer to member, so LoadKind can fill the right vector
// of whichever templates it was handed.
struct KindFile {
    const char* file;
    const char* types;
    std::vector<Member> members;
    std::vector<std::unique_ptr<ItemMain>> ItemTemplates::*list;
};

// The table is built on the first call and lives on, so references into it stay good between
// steps. Its order is the reading order, and ItemsLoading::Step counts by its size: a new row is
// picked up without any change there.
const std::vector<KindFile>& KindFiles() {
    static const std::vector<KindFile> kinds = {
        {"weapons.json",
         "wepn",
         {{"minDamage", Type::Int, false, MinDamage},
          {"maxDamage", Type::Int, true, MaxDamage},
          {"category", Type::String, false, Category},
          {"requiredSkill", Type::Int, false, RequiredSkill}},
         &ItemTemplates::weapons},
        {"helmets.json", "head", kArmourMembers, &ItemTemplates::head},
        {"body_armour.json", "body", kArmourMembers, &ItemTemplates::body},
        {"backpacks.json",
         "bag",
         {{"slotsCount", Type::Int, true, SlotsCount}},
         &ItemTemplates::backpack},
        {"stuff.json",
         "stuff",
         {{"description", Type::String, true, NotEmpty},
          {"descriptionEng", Type::String, true, NotEmpty}},
         &ItemTemplates::stuff},
        {"consumables.json",
         "cons",
         {{"audioName", Type::String, false, SoundName},
          {"health", Type::Int, false, Change},
          {"energy", Type::Int, false, Change},
          {"hungry", Type::Int, false, Change},
          {"thirst", Type::Int, false, Change},
          {"radiation", Type::Int, false, Change},
          {"removeEffect", Type::String, false, Effect},
          {"addEffect", Type::String, false, Effect}},
         &ItemTemplates::consumables},
    };
    return kinds;
}

// Names the game looks items up by, and the file each belongs in.
struct FixedName {
    const char* nameRus;
    const char* file;
};
// Looked for once the last kind file is read; the file here only says where the problem is
// reported, as a name found in another item file also counts.
const FixedName kFixedNames[] = {
    {"Граната", "stuff.json"},
    {"Сухпаек", "consumables.json"},
    {"Батарейки", "stuff.json"},
};

const char* const kQualities[] = {"common", "rare", "legend", "myth"};

// Checks one item object; true when it can be made into a template.
bool CheckItem(const std::filesystem::path& file, const std::string& at, const json& item,
               const KindFile& kind, std::vector<std::string>& problems) {
    // Problems from earlier items and files are already in the list, so the verdict rests on
    // whether it grew during this call.
    size_t before = problems.size();
    CheckMembers(file, at, item, {&kCommonMembers, &kind.members}, problems);
    if (!item.is_object()) return false;
    auto types = item.find("types");
    // A missing or non-string tag is passed over here, being a matter for CheckMembers; only a
    // wrong text, such as "head" in weapons.json, gets this message.
    if (types != item.end() && types->is_string() && *types != kind.types) {
        problems.push_back(Problem(file, at + ".types",
                                   "must be \"" + std::string(kind.types) + "\" in this file"));
    }
    auto low = item.find("minDamage");
    auto high = item.find("maxDamage");
    // Compared only when both are present and whole numbers. Minimum 5 with maximum 3 is refused,
    // 5 with 5 passes.
    if (low != item.end() && high != item.end() && low->is_number_integer() &&
        high->is_number_integer() && *low > *high) {
        problems.push_back(Problem(file, at + ".maxDamage", "is below minDamage"));
    }
    return problems.size() == before;
}

// Where a name was first taken: the file and the place in it, such as items[3].
// CheckStartEquipment also uses it to report a problem at the item itself.
struct Seen {
    std::filesystem::path file;
    std::string at;
};

// What the item files hold: every name in each language and where it stands, and the
// Russian names of the items refused, which later checks need not name a second time.
struct Names {
    // One map per language for all the item files together, so a weapon and a consumable cannot
    // share a name.
    std::map<std::string, Seen> rus;
    std::map<std::string, Seen> eng;
    std::set<std::string> refused;
};

// The name must not stand anywhere before: false (and a problem) when it does.
bool TakeName(std::map<std::string, Seen>& seen, const std::string& name,
              const std::filesystem::path& file, const std::string& at, const char* member,
              std::vector<std::string>& problems) {
    // emplace leaves an existing entry alone, so a third use of a name is also reported against
    // the first.
    auto [earlier, fresh] = seen.emplace(name, Seen{file, at});
    if (fresh) return true;
    problems.push_back(Problem(file, at + "." + member,
                               Quoted(name) + " is already the name of " +
                                   earlier->second.file.filename().string() + " " +
                                   earlier->second.at));
    return false;
}

// The pointer leads into item's own text and lasts only as long as that JSON does; null stands for
// no object, no such member or no string.
const std::string* StringMember(const json& item, const char* member) {
    if (!item.is_object()) return nullptr;
    auto found = item.find(member);
    return found != item.end() && found->is_string() ? &found->get_ref<const std::string&>()
                                                     : nullptr;
}

// False when the file itself could not be read as a list of items.
bool LoadKind(const std::filesystem::path& dir, const KindFile& kind, ItemTemplates& templates,
              Names& names, std::vector<std::string>& problems) {
    std::filesystem::path file = dir / kind.file;
    std::optional<json> text = ReadJsonFile(file, problems);
    // False leads ItemsLoading to stop resolving names. Refused items do not count for that: the
    // function still returns true after them.
    if (!text) return false;
    if (!text->is_object()) {
        problems.push_back(Problem(file, "(file)", "must be an object with \"items\""));
        return false;
    }
    auto items = text->find("items");
    if (items == text->end()) {
        problems.push_back(Problem(file, "items", "missing"));
        return false;
    }
    if (!items->is_array()) {
        problems.push_back(Problem(file, "items", "must be an array"));
        return false;
    }
    // The tiers are counted for each file on its own: a rare weapon does not cover for a missing
    // rare helmet.
    std::set<std::string> qualities;
    for (size_t i = 0; i < items->size(); ++i) {
        const json& item = (*items)[i];
        std::string at = "items[" + std::to_string(i) + "]";
        // A refused item still counts for its tier, so its one problem brings no other.
        const std::string* quality = StringMember(item, "quality");
        // An item without a quality counts as common. A text outside the four tiers is stored too,
        // but fills none of them.
        qualities.insert(quality ? *quality : "common");
        bool sound = CheckItem(file, at, item, kind, problems);
        const std::string* nameRus = StringMember(item, "nameRus");
        if (!sound) {
            // Kept even though the item is dropped, so a start slot or a fixed name that points to
            // it adds no second problem.
            if (nameRus) names.refused.insert(*nameRus);
            continue;
        }
        // Both checks run, so each clash is said.
        bool uniqueRus = TakeName(names.rus, *nameRus, file, at, "nameRus", problems);
        bool uniqueEng =
            TakeName(names.eng, item["nameEng"].get<std::string>(), file, at, "nameEng", problems);
        // With only the English name taken, the Russian one is by now in both names.rus and
        // names.refused, though no template is made for it. Being in names.rus therefore does not
        // prove that a template exists.
        if (!uniqueRus || !uniqueEng) {
            names.refused.insert(*nameRus);
            continue;
        }
        // The item reads itself from text, so the checked object is written back out for it. The
        // name is copied after FromJson, since nameRus comes from that text.
        std::unique_ptr<ItemMain> made = MakeItemOfKind(kind.types);
        made->FromJson(item.dump());
        made->name = made->nameRus;
        made->ComposeDescription();
        (templates.*kind.list).push_back(std::move(made));
    }
    // Every tier can drop, and a failed draw falls back to common.
    for (const char* quality : kQualities) {
        // Refused items were counted above, so a file whose only legend item is faulty gets no
        // extra message about the tier. An empty list brings four problems, one per tier.
        if (!qualities.count(quality)) {
            problems.push_back(Problem(file, "items", "no \"" + std::string(quality) + "\" item"));
        }
    }
    return true;
}

// Fills one start slot from the member's Russian name; T is the class the item must have. Each
// failing path returns with the slot untouched, and CheckStartEquipment skips empty slots.
template <class T>
void TakeStart(const std::filesystem::path& file, const json& start, const char* member,
               const char* kindName, const ItemTemplates& templates, bool resolve,
               const Names& names, Ref<T>& slot, std::vector<std::string>& problems) {
    auto found = start.find(member);
    if (found == start.end()) {
        problems.push_back(Problem(file, member, "missing"));
        return;
    }
    if (!found->is_string()) {
        problems.push_back(Problem(file, member, "must be a string"));
        return;
    }
    // Without resolve only the presence and the type of the member are checked, as a name could be
    // missing merely because its file was not read.
    if (!resolve) return;
    const std::string& nameRus = found->get_ref<const std::string&>();
    ItemMain* item = templates.Find(nameRus);
    if (!item) {
        // A refused item has had its say where it stands.
        if (!names.refused.count(nameRus))
            problems.push_back(Problem(file, member, "no item named " + Quoted(nameRus)));
        return;
    }
    // Find searches by name whatever the kind, so a helmet named under "weapon" is found and then
    // turned away here.
    T* typed = dynamic_cast<T*>(item);
    if (!typed) {
        problems.push_back(Problem(file, member, Quoted(nameRus) + " is not " + kindName));
        return;
    }
    slot = typed;
}

// A new hero starts common, with a light weapon and the smallest backpack: one with fewer
// slots than the worn one can never be put on.
void CheckStartEquipment(const std::filesystem::path& file, const ItemTemplates& templates,
                         const Names& names, std::vector<std::string>& problems) {
    const std::pair<const char*, const ItemMain*> start[] = {
        {"weapon", templates.startWeapon.get()},
        {"head", templates.startHead.get()},
        {"body", templates.startBody.get()},
        {"backpack", templates.startBackpack.get()},
    };
    for (const auto& [member, item] : start) {
        if (item && item->quality != "common") {
            problems.push_back(Problem(file, member, Quoted(item->nameRus) + " is not common"));
        }
    }
    const Weapon* weapon = templates.startWeapon.get();
    if (weapon && weapon->category != "Легкое") {
        problems.push_back(
            Problem(file, "weapon", Quoted(weapon->nameRus) + " is not a light weapon"));
    }
    // A fresh hero can take the start weapon in hand again after putting on another.
    const int freshSkill = Hero::Data{}.lightWeapon;
    // A heavy start weapon has had its message above, so the skill is compared only for a light
    // one. A required skill equal to the fresh one passes; one point more is a problem.
    if (weapon && weapon->category == "Легкое" && weapon->requiredSkill > freshSkill) {
        // at() would throw for an unknown name, but LoadKind enters each name before it makes the
        // template. The problem is placed at the weapon's own entry, where the number stands.
        const Seen& seen = names.rus.at(weapon->nameRus);
        problems.push_back(Problem(seen.file, seen.at + ".requiredSkill",
                                   std::to_string(weapon->requiredSkill) +
                                       " is above the light-weapon skill of a new hero (" +
                                       std::to_string(freshSkill) +
                                       "), who could not take the start weapon again"));
    }
    const Backpack* least = templates.startBackpack.get();
    if (!least) return;
    for (const auto& item : templates.backpack) {
        // The cast holds because LoadKind fills this list only from the "bag" row.
        const auto& bag = static_cast<const Backpack&>(*item);
        // With a start backpack of 10 slots, one of 8 is reported and another of 10 is not; the
        // start backpack itself passes as equal.
        if (bag.slotsCount >= least->slotsCount) continue;
        const Seen& seen = names.rus.at(bag.nameRus);
        problems.push_back(Problem(seen.file, seen.at + ".slotsCount",
                                   std::to_string(bag.slotsCount) + " is below the " +
                                       std::to_string(least->slotsCount) +
                                       " of the start backpack, so it could never be put on"));
    }
}

// Names are looked up only when every item file could be read.
void LoadStartEquipment(const std::filesystem::path& dir, ItemTemplates& templates, bool resolve,
                        const Names& names, std::vector<std::string>& problems) {
    std::filesystem::path file = dir / "start_equipment.json";
    std::optional<json> start = ReadJsonFile(file, problems);
    if (!start) return;
    if (!start->is_object()) {
        problems.push_back(Problem(file, "(file)", "must be an object"));
        return;
    }
    // Runs before the slots are read, so a misspelt key brings two problems: the unknown member
    // and the missing one.
    for (const auto& [key, value] : start->items()) {
        if (key != "weapon" && key != "head" && key != "body" && key != "backpack") {
            problems.push_back(Problem(file, key, "unknown member"));
        }
    }
    TakeStart(file, *start, "weapon", "a weapon", templates, resolve, names, templates.startWeapon,
              problems);
    TakeStart(file, *start, "head", "a helmet", templates, resolve, names, templates.startHead,
              problems);
    TakeStart(file, *start, "body", "a body armour", templates, resolve, names, templates.startBody,
              problems);
    TakeStart(file, *start, "backpack", "a backpack", templates, resolve, names,
              templates.startBackpack, problems);
    // Skipped when names were not resolved, since the slots would not have been filled by this
    // load.
    if (resolve) CheckStartEquipment(file, templates, names, problems);
}
}  // namespace

struct ItemsLoading::Read {
    Names names;
    // Once false it stays false for the rest of the load, and then neither the fixed names nor the
    // start equipment is looked up.
    bool allRead = true;
    size_t next = 0;  // the kind file to read, or the start equipment after the last
};

// templates and problems are held by reference and must outlive the loading.
ItemsLoading::ItemsLoading(std::filesystem::path dir, ItemTemplates& templates,
                           std::vector<std::string>& problems)
    : dir_(std::move(dir)),
      templates_(templates),
      problems_(problems),
      read_(std::make_unique<Read>()) {}

// Defined here and not in the header, because unique_ptr can delete a Read only where the struct
// is complete.
ItemsLoading::~ItemsLoading() = default;

bool ItemsLoading::Step() {
    Read& read = *read_;
    const std::vector<KindFile>& kinds = KindFiles();
    if (read.next < kinds.size()) {
        const KindFile& kind = kinds[read.next++];
        // LoadKind must stand left of &&: the other way round, one unreadable file would keep all
        // later ones from being read.
        read.allRead = LoadKind(dir_, kind, templates_, read.names, problems_) && read.allRead;
        return true;
    }
    // With six kinds, next runs 0 to 5 for the item files and is 6 for the start equipment, which
    // moves it to 7. Further calls end here and report nothing twice.
    if (read.next > kinds.size()) return false;
    ++read.next;
    // An unreadable file or a refused item already says why a name is missing.
    for (const FixedName& fixed : kFixedNames) {
        if (read.allRead && !read.names.rus.count(fixed.nameRus) &&
            !read.names.refused.count(fixed.nameRus)) {
            problems_.push_back(
                Problem(dir_ / fixed.file, "items",
                        "no item named \"" + std::string(fixed.nameRus) + "\"; the game needs it"));
        }
    }
    LoadStartEquipment(dir_, templates_, read.allRead, read.names, problems_);
    // This call did work and still returns false: the start equipment is the last step, so callers
    // may weigh the problems as soon as they see false.
    return false;
}

// Runs to the end whatever is found, so templates holds the items that passed even when problems
// were added; CheckCommand uses such a partial list to check assets.
void LoadItems(const std::filesystem::path& dir, ItemTemplates& templates,
               std::vector<std::string>& problems) {
    ItemsLoading loading(dir, templates, problems);
    while (loading.Step()) {
    }
}

}  // namespace content
