/*
 * Tests the fights that the journal runs, from the opening entry through attack, cover, grenade
 * and escape to victory, and the fight kept in the store over a restart. A test sets the hero's
 * stats, starts a fight on a copy of a made enemy, acts, and reads back the journal entry, hero
 * data, popups and sounds. Chance is tamed by stats that push a roll to 0 or 100 in 100, by
 * replaying a seed, or by counting over many exchanges. Hero::data and Inventory::weight are
 * static, so loops reset what an exchange changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/random.h"
#include "hero/matan.h"
#include "items/item_templates.h"
#include "tests/journal/journal_fixture.h"

namespace {

// The effect is stored under this Russian word whichever language is set; the seeds played in
// English look for it too.
constexpr const char* kBleeding = "кровотечение";

class BattleTest : public JournalFixture {
protected:
    // The expected entries below quote these numbers: body armour 2 and helmet 3 appear as the
    // blocked damage. WornChanged has to follow each direct edit of a worn item, here and in the
    // tests, so that the rest of the game takes up the new values.
    BattleTest() {
        Hero::data.weapon->minDamage = 4;
        Hero::data.weapon->maxDamage = 9;
        Hero::data.body->armor = 2;
        Hero::data.head->armor = 3;
        WornChanged();
    }

    bool Bleeding() const {
        const auto& effects = Hero::data.effects;
        return std::find(effects.begin(), effects.end(), kBleeding) != effects.end();
    }
    // Turns days, hours and minutes into one count, so a difference stays right across an hour or
    // midnight: day 1, 02:05 gives 1440 + 120 + 5 = 1565.
    int Minutes() const {
        const HeroTime& time = Hero::data.time;
        return static_cast<int>(time.x) * 1440 + static_cast<int>(time.y) * 60 +
               static_cast<int>(time.z);
    }
    // Puts back what an exchange wears down, so that wounds, exhaustion and bleeding do not carry
    // over into the next one. Time, the enemy's health and the inventory are left as they are.
    void Heal() {
        Hero::data.health = Hero::data.maxHealth;
        Hero::data.energy = Hero::data.maxEnergy;
        Hero::data.effects.clear();
    }
    // Returns void because ASSERT_NE needs that; a failed assert leaves this helper and not the
    // calling test.
    void Press(const std::string& action) {
        auto* button = engine.ActiveScene()->Find<Button>("Journal/Battle/Actions/" + action);
        ASSERT_NE(button, nullptr) << action;
        button->Click();
    }
    // Moves on by one byte after each match. In UTF-8 that may land inside a Cyrillic letter, but
    // a match cannot begin there, so nothing is counted twice.
    int Count(const std::string& text) {
        int found = 0;
        for (size_t at = Newest().find(text); at != std::string::npos;
             at = Newest().find(text, at + 1))
            ++found;
        return found;
    }
};

TEST_F(BattleTest, StartShowsTheBattlePanelOnACopyWithItsMusic) {
    // 20 of 50 health: the two numbers differ so that the checks can tell which one the fight, the
    // opening entry and the experience are taken from.
    Enemy& wounded = MakeEnemy(20, 50, 3, 7, "rare");
    Played();
    journal().StartBattle(wounded);
    EXPECT_EQ(Played(), std::vector<std::string>{"ДляБоя"});
    ASSERT_TRUE(journal().currentEnemy);
    EXPECT_NE(journal().currentEnemy.get(), &wounded);
    EXPECT_EQ(journal().currentEnemy.get(), journal().Find("Enemy")) << "the journal holds it";
    EXPECT_EQ(Fought().health, 20) << "a wounded template starts the fight wounded";
    EXPECT_EQ(NewestText(),
              "На меня напал <color=#37a49d>[Крысолюд]</color>. У него <color=red>[20]</color> "
              "здоровья и <color=red>[3-7]</color> урона.");
    EXPECT_FALSE(journal().standartInterface->ActiveSelf());
    EXPECT_TRUE(journal().battleInterface->ActiveInHierarchy());
    EXPECT_TRUE(journal().journal->ActiveInHierarchy());

    // These stats make the rest of the fight certain for the hero. The shot hits at accuracy / 2 +
    // 70 = 100 in 100, the weapon fires at durability + 40 = 100, and the reply lands at 75 -
    // agility = 0.
    Hero::data.accuracy = 60;
    Hero::data.weapon->durability = 60;
    WornChanged();
    Hero::data.agility = 75;
    // A body shot deals 4 to 8, as the upper bound 9 is never rolled, and a head shot twice that.
    // The copy's 20 health thus lasts two to five presses.
    while (journal().currentEnemy)
        Press("Attack");
    EXPECT_EQ(wounded.health, 20) << "the template never changes";
    EXPECT_EQ(wounded.names, "Крысолюд");
    // Twice the full health, whatever the fight started from.
    EXPECT_EQ(Hero::data.exp, 100);
}

TEST_F(BattleTest, EnglishWordsAndNames) {
    Hero::data.language = "ENG";
    // The entry prints the damage bounds as they are given, [2-3], although a roll between them
    // yields 2.
    Enemy& enemy = MakeEnemy(30, 30, 2, 3, "myth");
    journal().StartBattle(enemy);
    EXPECT_EQ(Fought().names, "Ratman");
    EXPECT_EQ(NewestText(),
              "<color=#ffd528>[Ratman]</color> attacked me. He has <color=red>[30]</color> health "
              "and <color=red>[2-3]</color> damage.");
}

// The exchanges whose every roll is certain, word for word in both languages.
TEST_F(BattleTest, CertainExchangesInBothLanguages) {
    struct Case {
        const char* what;
        const char* language;
        // -140 gives -140 / 2 + 70 = 0, a sure miss, and 60 gives 100, a sure hit.
        int accuracy;
        // The weapon fires at durability + 40 in 100, so -40 is a sure misfire. The cover cases do
        // not shoot and leave it at 0.
        int weaponDurability;
        // After an attack the enemy hits at 75 - agility in 100, in cover at 40 - agility. So 75
        // and 40 are sure dodges, and -60 in cover is a sure hit.
        int agility;
        const char* action;
        // Compared whole, spaces included: the attack entries here end in a space and the cover
        // entries do not.
        std::string entry;
    };
    const Case cases[] = {
        {"miss, dodged", "RUS", -140, 60, 75, "Attack",
         "Я атакую <color=#7a9c65>[Крысолюд]</color> и трачу <color=yellow>[4]</color> энергии. "
         "Мои выстрелы летят в молоко. К счастью, мне удалось уклониться от его атаки. "},
        {"miss, dodged", "ENG", -140, 60, 75, "Attack",
         "I attack <color=#7a9c65>[Ratman]</color> and spend <color=yellow>[4]</color> energy. My "
         "shots flew past. Fortunately, I managed to dodge the attack. "},
        {"misfire", "RUS", 60, -40, 75, "Attack",
         "Я атакую <color=#7a9c65>[Крысолюд]</color> и трачу <color=yellow>[4]</color> энергии. "
         "Чёрт! Мой <color=#7a9c65>[Самопал]</color> даёт осечку. К счастью, мне удалось "
         "уклониться от его атаки. "},
        {"misfire", "ENG", 60, -40, 75, "Attack",
         "I attack <color=#7a9c65>[Ratman]</color> and spend <color=yellow>[4]</color> energy. "
         "Shit! My <color=#7a9c65>[Zip Gun]</color> misfired. Fortunately, I managed to dodge the "
         "attack. "},
        {"cover, dodged", "RUS", 0, 0, 40, "Defense",
         "Я прячуь в укрытии от <color=#7a9c65>[Крысолюд]</color> и восстанавливаю "
         "<color=lime>[15]</color> энергии. К счастью, мне удалось уклониться от его атаки."},
        {"cover, dodged", "ENG", 0, 0, 40, "Defense",
         "I hide in cover from <color=#7a9c65>[Ratman]</color> and restoring "
         "<color=lime>[15]</color> energy. Fortunately, I managed to dodge the attack."},
        {"cover, hit", "RUS", 0, 0, -60, "Defense",
         "Я прячуь в укрытии от <color=#7a9c65>[Крысолюд]</color> и восстанавливаю "
         "<color=lime>[15]</color> энергии. <color=#7a9c65>[Крысолюд]</color> успевает нанести "
         "атаку и я теряю <color=red>[8]</color> здоровья. Моя броня заблокировала "
         "<color=lime>[2]</color> урона."},
        {"cover, hit", "ENG", 0, 0, -60, "Defense",
         "I hide in cover from <color=#7a9c65>[Ratman]</color> and restoring "
         "<color=lime>[15]</color> energy. <color=#7a9c65>[Ratman]</color> manages to attack and i "
         "lose <color=red>[8]</color> health. My armor blocked <color=lime>[2]</color> damage."},
    };
    for (const Case& c : cases) {
        // Set before the weapon is composed and the fight begins, since both the weapon and the
        // enemy take their displayed names from the language at that moment.
        Hero::data.language = c.language;
        Heal();
        Hero::data.accuracy = c.accuracy;
        Hero::data.weapon->durability = c.weaponDurability;
        WornChanged();
        // The misfire entry names the weapon, which has to read [Самопал] in one pass and [Zip
        // Gun] in the next.
        Hero::data.weapon->ComposeDescription();
        Hero::data.agility = c.agility;
        // A roll from 10 up to but not including 11 is 10, and body armour 2 leaves the [8] health
        // lost in the cover entries.
        FightTough(10, 11);
        // An attack costs a third of the load, rounded down: 14 / 3 gives the [4] energy in the
        // entries.
        Inventory::weight = 14;
        Press(c.action);
        EXPECT_EQ(NewestText(), c.entry) << c.what << " " << c.language;
    }
}

// Every roll of an exchange in its order: the same seed replayed through the rules as
// written gives the same time, damage, wounds, popups and words.
TEST_F(BattleTest, AttackRollsComeInTheirOrder) {
    Hero::data.accuracy = 20;
    Hero::data.agility = 10;
    Hero::data.weapon->durability = 30;
    Hero::data.body->durability = 10;
    Hero::data.head->durability = 5;
    WornChanged();
    const Weapon& weapon = *Hero::data.weapon;
    const Body& body = *Hero::data.body;
    const Head& head = *Hero::data.head;
    Enemy& enemy = FightTough(3, 12);
    // How often each outcome came up: 0 dodged, 1 body armour held, 2 body armour failed, 3 helmet
    // held, 4 helmet failed, 5 bleeding took its extra health.
    int branches[6] = {};
    for (int seed = 0; seed < 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Language goes by two and bleeding by three, so all four pairings come up: seed 0 is
        // Russian and bleeding, 1 English and not, 2 Russian and not, 3 English and bleeding.
        const bool rus = seed % 2 == 0;
        Hero::data.language = rus ? "RUS" : "ENG";
        Heal();
        // Must come after Heal, which clears the effects.
        if (seed % 3 == 0) Hero::data.effects = {kBleeding};
        const bool wasBleeding = Bleeding();
        const int minutes = Minutes();
        const int enemyHealth = Fought().health;

        Random::Seed(seed);
        journal().Attack();
        // Everything the exchange changed is read before the replay. Heal has just filled the
        // health, so the distance from the maximum is this exchange's loss alone.
        const int lost = Hero::data.maxHealth - Hero::data.health;
        const std::string entry = NewestText();
        const std::vector<std::string> titles = PopupTitles();

        // From here the same seed feeds the test's own copy of the rules. Each roll has to be
        // drawn in the same order and under the same conditions as in Attack; one extra or missing
        // draw shifts all that follow.
        Random::Seed(seed);
        const int expectMinutes = Matan::Rnd(3, 8);
        int expectDealt = 0;
        std::string shot;
        // Accuracy 20 gives 80 in 100. A miss draws neither the misfire, the body or head roll nor
        // the damage, which is why these are nested and not drawn up front.
        if (!Matan::Fortune(20 / 2 + 70)) {
            shot = rus ? "Мои выстрелы летят в молоко. " : "My shots flew past. ";
        } else if (!Matan::Fortune(30 + 40)) {
            shot = rus ? "даёт осечку. " : "misfired. ";
        } else {
            // Where the shot lands is drawn before its damage. The text shows the plain roll: a
            // head shot of 7 reads [7х2] and takes 14 from the enemy.
            const bool bodyShot = Matan::Fortune(75);
            const int d = Matan::Rnd(weapon.minDamage, weapon.maxDamage);
            expectDealt = bodyShot ? d : 2 * d;
            shot = "<color=lime>[" + std::to_string(d) + (bodyShot ? "]" : "х2]") + "</color>";
        }
        int expectLost = 0;
        bool bleeds = wasBleeding;
        std::string bleedingText;
        std::string reply;
        // Agility 10 leaves the enemy 65 chances in 100. This is drawn after a miss or a misfire
        // as well, since the reply does not depend on the shot.
        if (!Matan::Fortune(75 - 10)) {
            reply = rus ? "К счастью, мне удалось уклониться от его атаки. "
                        : "Fortunately, I managed to dodge the attack. ";
            ++branches[0];
        } else if (Matan::Fortune(75)) {
            // Body durability 10 holds in 50 of 100. Armour that holds lowers the damage and
            // halves the chance of a wound, from 20 to 10.
            const bool held = Matan::Fortune(10 + 40);
            // Fortune stands before the test of bleeds on purpose: the roll is drawn even when the
            // hero already bleeds. Swapping the two would skip a draw and put the damage roll out
            // of step.
            if (Matan::Fortune(held ? 10 : 20) && !bleeds) {
                bleeds = true;
                bleedingText = held ? "колено" : "плечо";
            }
            // The enemy rolls 3 to 11, so held armour of 2 leaves 1 to 9 and failed armour the
            // full roll. The floor of 1 keeps a hit from costing nothing.
            expectLost =
                std::max(1, Matan::Rnd(enemy.minDamage, enemy.maxDamage) - (held ? body.armor : 0));
            reply = "<color=red>[" + std::to_string(expectLost) + "]</color>";
            reply +=
                held ? (rus ? " здоровья. Моя броня заблокировала <color=lime>[2]</color> урона. "
                            : " health. My body armor blocked <color=lime>[2]</color> damage. ")
                     : (rus ? " здоровья. Моя броня на смогла заблокировать урон. Нужно её "
                              "починить. "
                            : " health. My armor could not block the damage. Need to repair "
                              "it. ");
            ++branches[held ? 1 : 2];
        } else {
            // Helmet durability 5 holds in 45 of 100. A head hit draws no roll for a new wound,
            // unlike a body hit.
            const bool held = Matan::Fortune(5 + 40);
            const int h =
                std::max(1, Matan::Rnd(enemy.minDamage, enemy.maxDamage) - (held ? head.armor : 0));
            // The helmet's 3 comes off before the doubling: a roll of 8 leaves 5, is written [5х2]
            // and costs 10 health.
            expectLost = 2 * h;
            reply = "<color=red>[" + std::to_string(h) + "х2]</color>";
            reply += held
                         ? (rus ? " здоровья. Мой шлем заблокировал <color=lime>[3]</color> урона. "
                                : " health. My helmet blocked <color=lime>[3]</color> damage. ")
                         : (rus ? " здоровья. Моя шлем не смог заблокировать урон. Нужно заняться "
                                  "его ремонтом. "
                                : " health. My helmet could not block the damage. Need to fix it.");
            ++branches[held ? 3 : 4];
        }
        // A hit's health change rolls the bleeding check last, a bleeding just begun included.
        if (expectLost > 0 && bleeds && Matan::Fortune(25)) {
            // These 5 go into the health lost but not into the reply, whose number was fixed
            // before the bleeding check.
            expectLost += 5;
            ++branches[5];
        }

        EXPECT_EQ(Minutes() - minutes, expectMinutes);
        EXPECT_EQ(enemyHealth - Fought().health, expectDealt);
        EXPECT_EQ(lost, expectLost);
        EXPECT_EQ(Bleeding(), bleeds);
        // The shot is looked for anywhere in the entry, as other words surround it, while the
        // reply has to close the entry down to its last space.
        EXPECT_NE(entry.find(shot), std::string::npos) << entry;
        EXPECT_TRUE(entry.ends_with(reply)) << entry;
        const std::string bandage = rus ? "Нужна перевязка!" : "Need a bandage!";
        // The popup belongs to a wound opened in this exchange; a hero who was bleeding already
        // gets none.
        EXPECT_EQ(std::count(titles.begin(), titles.end(), bandage), bleedingText.empty() ? 0 : 1);
        // bleedingText holds the Russian word for the knee or the shoulder, so the English seeds
        // check the popup's title alone.
        if (!bleedingText.empty() && rus) {
            bool told = false;
            for (Message* popup : Popups())
                told |= popup->descText->text.find(bleedingText) != std::string::npos;
            EXPECT_TRUE(told) << bleedingText;
        }
        // Otherwise this seed's bandage popup would be counted again for the next one.
        CloseAllPopups();
    }
    // Without this, a branch that no seed reached would pass untested.
    for (int count : branches)
        EXPECT_GT(count, 0) << "every branch was taken";
}

TEST_F(BattleTest, TheEnemyRepliesEvenToTheKillingShot) {
    Hero::data.accuracy = 60;
    Hero::data.weapon->durability = 60;
    WornChanged();
    Hero::data.agility = -25;  // every reply lands
    // A hit costs at least 1, so any reply that lands brings the health to 0.
    Hero::data.health = 1;
    // With one health left, even the weakest shot of 4 kills.
    journal().StartBattle(MakeEnemy(1, 20, 5, 6));
    Played();
    Press("Attack");
    // The exchange, reply included, then the victory; the reply took the hero's life.
    EXPECT_NE(BeforeText().find("<color=red>["), std::string::npos) << BeforeText();
    // rfind from position 0 can match only at the start, so this tests that the victory entry
    // begins with these words.
    EXPECT_EQ(NewestText().rfind("С <color=#7a9c65>[Крысолюд]</color> покончено.", 0), 0u);
    EXPECT_EQ(Hero::data.health, 0);
    EXPECT_TRUE(loseTab->ActiveSelf());
    EXPECT_FALSE(journal().currentEnemy);
    // The shots come first, then the usual music returns, and the victory sound is last.
    EXPECT_EQ(Played(), (std::vector<std::string>{"Выстрелы", "Фоновая", "Победил"}));
}

// Stats and durabilities at which a roll can no longer fail, and at 0, where it fails
// as often as the rules say.
TEST_F(BattleTest, CertainAndLeastChances) {
    struct Case {
        const char* what;
        int accuracy, agility, weaponDurability, bodyDurability, headDurability;
        const char* action;
        // Russian fragments, each found in one kind of entry. The failed body armour says "на
        // смогла" and the failed helmet "не смог", so neither is counted for the other.
        const char* counted;  // a piece of the entry
        // The ranges leave room around the expected count. Misfires at durability 0 come in 60 of
        // 100, so about 240 in 400; failed body armour in 0.75 * 0.60 = 45 of 100, about 180; a
        // failed helmet in 0.25 * 0.60 = 15 of 100, about 60; a hit in cover at agility 39 in 1 of
        // 100, about 4.
        int least, most;      // how many of 400 exchanges show it
    };
    const Case cases[] = {
        {"accuracy 60 never misses", 60, 75, 60, 60, 60, "Attack", "молоко", 0, 0},
        {"agility 75: no reply to an attack", 60, 75, 60, 60, 60, "Attack", "уклониться", 400, 400},
        {"agility 40: never hit in cover", 0, 40, 0, 0, 0, "Defense", "уклониться", 400, 400},
        {"agility 39: hit in cover now and then", 0, 39, 0, 0, 0, "Defense", "успевает", 1, 20},
        {"weapon at 60 never misfires", 60, 75, 60, 60, 60, "Attack", "осечку", 0, 0},
        {"weapon at 0 fires 40 in 100", 60, 75, 0, 60, 60, "Attack", "осечку", 200, 280},
        {"armour at 60 always holds", 60, -25, 60, 60, 60, "Attack", "на смогла", 0, 0},
        {"armour at 0 fails 60 of its 75 in 100", 60, -25, 60, 0, 60, "Attack", "на смогла", 140,
         220},
        {"helmet at 60 always holds", 60, -25, 60, 60, 60, "Attack", "не смог", 0, 0},
        {"helmet at 0 fails 60 of its 25 in 100", 60, -25, 60, 60, 0, "Attack", "не смог", 40, 80},
    };
    for (const Case& c : cases) {
        Hero::data.accuracy = c.accuracy;
        Hero::data.agility = c.agility;
        Hero::data.weapon->durability = c.weaponDurability;
        Hero::data.body->durability = c.bodyDurability;
        Hero::data.head->durability = c.headDurability;
        WornChanged();
        FightTough(1, 2);
        int seen = 0;
        for (int i = 0; i < 400; ++i) {
            // Each exchange starts at full health and energy, so 400 in a row neither kill nor
            // exhaust the hero.
            Heal();
            Press(c.action);
            // Adds one per exchange that shows the fragment, however often the entry repeats it.
            seen += Count(c.counted) > 0;
        }
        EXPECT_GE(seen, c.least) << c.what;
        EXPECT_LE(seen, c.most) << c.what;
        CloseAllPopups();
    }
}

TEST_F(BattleTest, HeldHitsCostAtLeastOneOrTwo) {
    struct Case {
        const char* what;
        int minDamage, maxDamage, armor;
        // The floor of 1 applies before a head hit is doubled. Armour 100 against 3 to 7 leaves 1
        // and 2, as does 5 against 5, while 7 with no armour gives 7 and 14.
        std::vector<int> losses;  // a body hit, a head hit
    };
    const Case cases[] = {
        {"armour above the damage", 3, 7, 100, {1, 2}},
        {"armour equal to the damage", 5, 5, 5, {1, 2}},
        {"one damage only, no armour", 7, 7, 0, {7, 14}},
    };
    // The hero misses each time, so the enemy outlasts the exchanges, and agility -25 makes each
    // reply land at 75 + 25 = 100 in 100.
    Hero::data.accuracy = -140;
    Hero::data.agility = -25;
    for (const Case& c : cases) {
        Hero::data.body->armor = c.armor;
        Hero::data.head->armor = c.armor;
        // At 60 the armour and the helmet hold in 100 of 100, so no hit gets past them unreduced.
        Hero::data.body->durability = 60;
        Hero::data.head->durability = 60;
        WornChanged();
        FightTough(c.minDamage, c.maxDamage);
        std::vector<int> seen;
        // One reply in four goes to the head, so 200 exchanges show both losses all but certainly.
        for (int i = 0; i < 200; ++i) {
            Heal();
            Press("Attack");
            // With the bleeding a body hit of 1 could read as 6. Heal clears the wound before the
            // next press, so only this exchange is dropped.
            if (Bleeding()) continue;  // a wound just opened may bleed 5 more at once
            int lost = Hero::data.maxHealth - Hero::data.health;
            if (std::find(seen.begin(), seen.end(), lost) == seen.end()) seen.push_back(lost);
        }
        // The losses turn up in random order; sorted, the body hit stands before its double.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, c.losses) << c.what;
    }
}

TEST_F(BattleTest, TheLoadSetsTheAttacksEnergy) {
    Hero::data.accuracy = -140;
    Hero::data.agility = 75;
    FightTough();
    // The cost is the load divided by 3 and rounded down: 2 costs nothing, 3 costs 1 and 14 costs
    // 4.
    for (const auto& [load, spent] : {std::pair{0, 0}, {2, 0}, {3, 1}, {14, 4}, {30, 10}}) {
        Heal();
        // Set after Heal, and well above the largest cost of 10, so that exhaustion does not blur
        // the sum.
        Hero::data.energy = 50;
        Inventory::weight = load;
        Press("Attack");
        EXPECT_EQ(Hero::data.energy, 50 - spent) << load;
        EXPECT_NE(Newest().find("<color=yellow>[" + std::to_string(spent) + "]</color>"),
                  std::string::npos)
            << load;
    }
    // Spent below zero, the exhaustion rule takes its health, and the attack still happens.
    Heal();
    Hero::data.energy = 2;
    // 15 / 3 asks for 5 of the 2 energy left. The energy stops at 0 instead of -3, and the
    // shortfall costs 10 health.
    Inventory::weight = 15;
    Press("Attack");
    EXPECT_EQ(Hero::data.energy, 0);
    EXPECT_EQ(Hero::data.health, Hero::data.maxHealth - 10);
    EXPECT_NE(Newest().find("молоко"), std::string::npos);
}

TEST_F(BattleTest, CoverAtFullEnergyStillSaysFifteen) {
    // No hit lands in cover at 40, so no reply disturbs the exchange.
    Hero::data.agility = 40;
    FightTough();
    const int minutes = Minutes();
    Press("Defense");
    // The energy was full before, so the 15 in the entry is the fixed gain of cover and not what
    // was really added.
    EXPECT_EQ(Hero::data.energy, Hero::data.maxEnergy);
    EXPECT_NE(Newest().find("<color=lime>[15]</color> энергии"), std::string::npos);
    EXPECT_GE(Minutes() - minutes, 2);
    EXPECT_LE(Minutes() - minutes, 4);
}

TEST_F(BattleTest, GrenadeTakesOneFromTheInventoryAndGetsNoReply) {
    // After an attack each reply would land at this agility, so full health after the throw shows
    // that a grenade draws none.
    Hero::data.agility = -25;
    FightTough();
    // None left: refused with a popup that says why; nothing is spent, nothing written.
    Played();
    const int minutes = Minutes();
    const std::string entry = NewestText();
    Press("Grenade");
    EXPECT_EQ(Hero::data.energy, Hero::data.maxEnergy);
    EXPECT_EQ(Minutes(), minutes);
    EXPECT_EQ(NewestText(), entry);
    EXPECT_EQ(PopupTitles().back(), "Нет гранат");
    EXPECT_EQ(Popups().back()->descText->text, "В моем инвентаре не осталось гранат.");
    CloseAllPopups();
    EXPECT_EQ(Hero::data.health, Hero::data.maxHealth);
    EXPECT_EQ(Played(), std::vector<std::string>{"Сообщение"}) << "only the popup's sound";
    EXPECT_TRUE(journal().currentEnemy);
    Hero::data.language = "ENG";
    Press("Grenade");
    EXPECT_EQ(PopupTitles().back(), "No grenades");
    EXPECT_EQ(Popups().back()->descText->text, "There is no grenade left in my inventory.");
    CloseAllPopups();
    Hero::data.language = "RUS";
    // Drops the English popup's sound, so the throw below is heard alone.
    Played();

    ItemMain* grenade = ItemTemplates::Current().Find("Граната");
    ASSERT_NE(grenade, nullptr);
    Carry(*grenade, 0);
    // Two grenades, so that the checks can tell that one is used up and that it is the one in the
    // lower cell.
    Carry(*grenade, 1);
    Heal();
    const int before = Fought().health;
    Press("Grenade");
    // The damage is random, so it is measured from the enemy's health and then looked for in the
    // entry.
    const int g = before - Fought().health;
    EXPECT_GE(g, 25);
    EXPECT_LE(g, 49);
    EXPECT_EQ(NewestText(),
              "Я кидаю гранату в <color=#7a9c65>[Крысолюд]</color> и наношу "
              "<color=lime>[" +
                  std::to_string(g) +
                  "]</color> урона. Я потратил <color=yellow>[5]</color> энергии.");
    EXPECT_EQ(Hero::data.health, Hero::data.maxHealth);
    EXPECT_EQ(Played(), std::vector<std::string>{"Граната"});
    EXPECT_EQ(InCell(0), nullptr) << "the first grenade went";
    EXPECT_NE(InCell(1), nullptr);
}

TEST_F(BattleTest, EscapeNeedsThirtyEnergyAndAlwaysWorksWithIt) {
    journal().StartBattle(MakeEnemy(40, 40, 1, 2, "rare"));
    // One short of the 30 an escape takes, to pin the limit from below; exactly 30 follows.
    Hero::data.energy = 29;
    const int minutes = Minutes();
    Press("Escape");
    EXPECT_EQ(PopupTitles().back(), "Не могу бежать");
    EXPECT_EQ(Popups().back()->descText->text,
              "Мне не хватает энергии чтобы сбежать от <color=#37a49d>[Крысолюд]</color>.");
    EXPECT_EQ(Minutes(), minutes) << "a refused escape takes no time";
    EXPECT_TRUE(journal().currentEnemy) << "the fight goes on";
    EXPECT_EQ(Hero::data.energy, 29);
    CloseAllPopups();

    // The fight reaches the store on a tick. The check for its key makes sure there is a record,
    // without which its absence after the escape would show nothing.
    Ticks(1);
    ASSERT_TRUE(Store::Current().HasKey(EventJournal::kStoredFightKey));
    Played();
    Hero::data.energy = 30;
    Press("Escape");
    EXPECT_EQ(Hero::data.energy, 0);
    EXPECT_EQ(Hero::data.health, Hero::data.maxHealth - 35) << "the last energy exhausts";
    // One of two wordings is drawn, so either is accepted.
    EXPECT_TRUE(NewestText() == "Еле-еле унёс ноги от <color=#37a49d>[Крысолюд]</color>" ||
                NewestText() == "Смылся от <color=#37a49d>[Крысолюд]</color>")
        << NewestText();
    // The last sound is that of a popup, which opens as the energy runs out.
    EXPECT_EQ(Played(), (std::vector<std::string>{"Убежал", "Фоновая", "Сообщение"}));
    EXPECT_FALSE(journal().currentEnemy);
    EXPECT_TRUE(journal().standartInterface->ActiveSelf());
    EXPECT_FALSE(journal().battleInterface->ActiveSelf());
    EXPECT_EQ(Hero::data.exp, 0);
    EXPECT_FALSE(Store::Current().HasKey(EventJournal::kStoredFightKey))
        << "an escaped fight does not come back";

    Hero::data.language = "ENG";
    Heal();
    journal().StartBattle(MakeEnemy(40, 40, 1, 2));
    Hero::data.energy = 10;
    Press("Escape");
    EXPECT_EQ(PopupTitles().back(), "Can't escape");
    EXPECT_EQ(Popups().back()->descText->text,
              "I don't have enough energy to escape from the <color=#7a9c65>[Ratman]</color>.");
}

TEST_F(BattleTest, VictoryGivesExperienceAndLootWhenThereIsRoom) {
    struct Case {
        const char* language;
        // Of six usable cells, 5 filled leaves cell 5 free for the loot and 6 leaves no room. The
        // experience is 60 either way, twice the enemy's 30 health.
        int filled;
        std::string entry;
    };
    const Case cases[] = {
        {"RUS", 5,
         "С <color=#7a9c65>[Крысолюд]</color> покончено. У него было это: "
         "<color=#7a9c65>[Крысиный хвост].</color> Получено <color=lime>60</color> опыта."},
        {"RUS", 6,
         "С <color=#7a9c65>[Крысолюд]</color> покончено. Это был отличный бой. Получено "
         "<color=lime>60</color> опыта."},
        {"ENG", 5,
         "The <color=#7a9c65>[Ratman]</color> is over. He had this: <color=#7a9c65>[Крысиный хвост "
         "(eng)].</color> Recieved <color=lime>60</color> exp."},
        {"ENG", 6,
         "The <color=#7a9c65>[Ratman]</color> is over. It was a great fight. Recieved "
         "<color=lime>60</color> exp."},
    };
    Hero::data.accuracy = 60;
    Hero::data.weapon->durability = 60;
    // One shot deals at least 100 against 30 health, so the first press wins, and agility 75 rules
    // out a reply.
    Hero::data.weapon->minDamage = 100;
    Hero::data.weapon->maxDamage = 101;
    WornChanged();
    Hero::data.agility = 75;
    for (const Case& c : cases) {
        Hero::data.language = c.language;
        // The experience and the inventory are reset for each case, as both would otherwise carry
        // over from the victory before.
        Hero::data.exp = 0;
        inventory().DeleteAllInventory();
        Wear(6);
        FillCells(c.filled);
        Ticks(1);
        journal().StartBattle(MakeEnemy(30, 30, 1, 2));
        Ticks(1);
        Press("Attack");
        EXPECT_EQ(NewestText(), c.entry) << c.language << c.filled;
        EXPECT_EQ(Hero::data.exp, 60);
        // Cell 5 is the last usable one: it holds the loot if it was free, and the filler item if
        // it was not.
        ItemMain* looted = InCell(5);
        if (c.filled == 5) {
            ASSERT_NE(looted, nullptr);
            EXPECT_EQ(looted->nameRus, "Крысиный хвост");
        } else {
            EXPECT_EQ(looted->nameRus, "Хлам") << "the loot is lost";
        }
        EXPECT_FALSE(journal().currentEnemy);
        EXPECT_TRUE(journal().standartInterface->ActiveSelf());
        EXPECT_FALSE(journal().battleInterface->ActiveSelf());
        EXPECT_FALSE(Store::Current().HasKey(EventJournal::kStoredFightKey));
    }
}

TEST_F(BattleTest, AStoredFightComesBackAfterARestart) {
    Hero::data.accuracy = 60;
    Hero::data.weapon->durability = 60;
    WornChanged();
    Hero::data.agility = 75;
    Enemy& enemy = MakeEnemy(50, 50, 4, 9, "legend");
    // Stored loot is named by content items.
    enemy.loot = {Ref<ItemMain>(ItemTemplates::Current().Find("Граната"))};
    journal().StartBattle(enemy);
    Press("Attack");
    Ticks(1);
    // One shot deals at most 16 of the 50, so the fight is still on, and the lowered health shows
    // that the record holds the fight as it stands and not as it began.
    const int health = Fought().health;
    ASSERT_LT(health, 50);
    // Skills past their cap of 30 made the shot certain; the record stored for the restart
    // holds ones the game can reach, as a stored record beyond them is mended and told.
    Hero::data.accuracy = 30;
    Hero::data.agility = 30;
    Hero::Save();
    Store::Current().Flush();
    Played();

    // The game quits and starts again, in the other language this time.
    Hero::data.language = "ENG";
    engine.LoadSceneNow("Items");
    Rebuild();
    ASSERT_TRUE(journal().currentEnemy);
    EXPECT_EQ(Fought().health, health);
    EXPECT_EQ(Fought().maxHealth, 50);
    EXPECT_EQ(Fought().minDamage, 4);
    EXPECT_EQ(Fought().quality, "legend");
    EXPECT_EQ(journal().sliderImage->color, Enemy::SwitchQualityColor(Fought()))
        << "the health bar keeps its quality colour";
    EXPECT_NE(journal().sliderImage->color, Color{}) << "legend is not the bar's own colour";
    // The fight began in Russian, so the name is chosen again from the restored enemy's two names
    // and not kept as it was shown.
    EXPECT_EQ(Fought().names, "Ratman");
    ASSERT_EQ(Fought().loot.size(), 1u);
    EXPECT_EQ(Fought().loot[0]->nameRus, "Граната");
    // The opening entry is written again with the health that is left, not with the full 50.
    EXPECT_EQ(NewestText(), "<color=#c1599e>[Ratman]</color> attacked me. He has <color=red>[" +
                                std::to_string(health) +
                                "]</color> health and <color=red>[4-9]</color> damage.");
    EXPECT_TRUE(journal().battleInterface->ActiveInHierarchy());
    EXPECT_FALSE(journal().standartInterface->ActiveSelf());
    EXPECT_EQ(Played(), (std::vector<std::string>{"Фоновая", "ДляБоя"}));

    // A stored fight that is not a fight is let go.
    Store::Current().SetString(EventJournal::kStoredFightKey, "not a fight");
    engine.LoadSceneNow("Items");
    Rebuild();
    EXPECT_FALSE(journal().currentEnemy);
    EXPECT_FALSE(Store::Current().HasKey(EventJournal::kStoredFightKey));
}

// An edited save may store numbers no fight reaches; doubled for a head hit or for the
// experience they would overflow. They are brought within what the content allows, and the
// player is told as of any damaged save.
TEST_F(BattleTest, AStoredFightBeyondAnyEnemyIsKeptInRange) {
    struct Case {
        std::string stored;
        // The values expected after loading. Full health is kept within 1 to 1000000, health
        // within 0 to the full health, and damage within 0 to 1000000. So 1000000 health with a
        // full health of 22 becomes 22, and a full health of 0 becomes 1.
        int health, maxHealth, minDamage, maxDamage;
        bool toldByNow;
    };
    // Every member a stored fight has, with the numbers given.
    auto fight = [](std::string numbers) {
        return R"({"names":"Крыса","nameRus":"Крыса","nameEng":"Rat",)" + numbers +
               R"(,"quality":"common","loot":[]})";
    };
    const Case cases[] = {
        {fight(R"("health":30,"maxHealth":50,"minDamage":2,"maxDamage":6)"), 30, 50, 2, 6, false},
        {fight(R"("health":-40,"maxHealth":50,"minDamage":0,"maxDamage":0)"), 0, 50, 0, 0, true},
        {fight(R"("health":2000000000,"maxHealth":2000000000,"minDamage":2,"maxDamage":6)"),
         1000000, 1000000, 2, 6, true},
        {fight(R"("health":1000000,"maxHealth":22,"minDamage":2,"maxDamage":6)"), 22, 22, 2, 6,
         true},
        {fight(R"("health":-2147483648,"maxHealth":0,"minDamage":-5,"maxDamage":2147483647)"), 0, 1,
         0, 1000000, true},
    };
    // Kept outside the loop because it adds up over the cases; a notice given for the second case
    // still counts in those after it.
    bool told = false;
    for (const Case& c : cases) {
        Store& store = Store::Current();
        // Stored before the scene is loaded, because the journal takes up the fight while the
        // scene is built.
        store.SetString(EventJournal::kStoredFightKey, c.stored);
        engine.LoadSceneNow("Items");
        Rebuild();
        ASSERT_TRUE(journal().currentEnemy) << c.stored;
        EXPECT_EQ(Fought().health, c.health) << c.stored;
        EXPECT_EQ(Fought().maxHealth, c.maxHealth) << c.stored;
        EXPECT_EQ(Fought().minDamage, c.minDamage) << c.stored;
        EXPECT_EQ(Fought().maxDamage, c.maxDamage) << c.stored;
        // Told once a run, so `told` is "told by now"; the cases in range come first.
        told = told || std::any_of(store.unreadable.begin(), store.unreadable.end(),
                                   [](const std::string& line) {
                                       return line.starts_with(EventJournal::kStoredFightKey);
                                   });
        EXPECT_EQ(told, c.toldByNow) << c.stored;
        // Fought to its end with no overflow on the way.
        Hero::data.accuracy = 60;
        Hero::data.weapon->durability = 60;
        WornChanged();
        while (journal().currentEnemy) {
            // At 1 or less the next sure shot ends the fight even for an enemy of 1000000 health.
            // The experience still comes from the full health, so its doubling to 2000000 is
            // exercised.
            Fought().health = std::min(Fought().health, 1);
            // The replies may cost up to twice 1000000, so the hero is brought back to full health
            // before each shot.
            Hero::data.health = Hero::data.maxHealth;
            Press("Attack");
        }
        store.DeleteKey(EventJournal::kStoredFightKey);
    }
}

// The doubled numbers read "5х2" with the Cyrillic х in both languages.
TEST_F(BattleTest, DoubledNumbersCarryTheCyrillicX) {
    for (const char* language : {"RUS", "ENG"}) {
        const BattleTexts& texts = BattleTexts::For(language);
        // The patterns in which a doubled number is shown: the hero's head shot, and a hit to his
        // head with the helmet holding or failing. {A} is where the number goes.
        for (std::string_view pattern : {texts.headShot, texts.headHitHeld, texts.headHitFailed}) {
            EXPECT_NE(pattern.find("{A}\u0445"
                                   "2]</color>"),
                      std::string_view::npos)
                << language << ": " << pattern;
            // The Latin x looks the same on screen but is another character, and a search for the
            // Cyrillic one would miss it.
            EXPECT_EQ(pattern.find("x2"), std::string_view::npos) << language << ": " << pattern;
        }
    }
}

}  // namespace
