/*
 * Checks how the item catalogue draws random items: how often each quality tier comes up, which
 * random numbers a draw uses, and what happens to the item drawn. A draw rolls for a tier, picks a
 * template from it, recomposes its texts in the current language and returns the template itself,
 * while a copy goes to the inventory. Statistical tests use a separate catalogue without an
 * inventory; those about the copy use the fixture's storage().
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/random.h"
#include "items/item_templates.h"
#include "tests/items/item_fixture.h"

namespace {

class CatalogueTest : public ItemFixture {
protected:
    // A catalogue of its own with no inventory, so that many draws add nothing.
    ItemStorage catalogue;

    // With exactly one template per tier, the quality of the item drawn tells which tier won.
    std::vector<Ref<ItemMain>> OnePerTier(const std::string& kind) {
        std::vector<Ref<ItemMain>> list;
        for (const char* quality : {"common", "rare", "legend", "myth"})
            list.emplace_back(&Make<Stuff>(kind + " " + quality, quality));
        return list;
    }
};

using Draw = ItemMain* (ItemStorage::*)();

struct ShareCase {
    const char* name;
    std::vector<Ref<ItemMain>> ItemStorage::*list;
    Draw draw;
    // The weapons row works out as a common roll of 55%, then rolls of 25, 15 and 5%: rare 45 ×
    // 0.25 = 11.25, legend 45 × 0.75 × 0.15 = 5.06, myth 45 × 0.75 × 0.85 × 0.05 = 1.43. What is
    // left, 27.25, goes back to common and makes 82.25.
    double common, rare, legend, myth;  // per cent
};

TEST_F(CatalogueTest, EachDrawYieldsTheTiersInTheirShares) {
    const ShareCase cases[] = {
        {"consumables", &ItemStorage::consumables, &ItemStorage::DropConsumable, 69.91, 19.80, 8.04,
         2.25},
        {"weapons", &ItemStorage::weapons, &ItemStorage::DropWeapons, 82.25, 11.25, 5.06, 1.43},
        {"head", &ItemStorage::head, &ItemStorage::DropHead, 70.87, 19.80, 8.04, 1.29},
        {"body", &ItemStorage::body, &ItemStorage::DropBody, 70.87, 19.80, 8.04, 1.29},
        {"backpack", &ItemStorage::backpack, &ItemStorage::DropBackpack, 70.55, 19.80, 8.04, 1.61},
        {"stuff", &ItemStorage::stuff, &ItemStorage::DropStuff, 69.91, 19.80, 8.04, 2.25},
    };
    constexpr int kDraws = 40000;
    // The fixed seed makes the counts repeatable, so a passing run cannot fail later by bad luck.
    Random::Seed(2024);
    for (const ShareCase& one : cases) {
        catalogue.*one.list = OnePerTier(one.name);
        std::map<std::string, int> counts;
        for (int i = 0; i < kDraws; ++i)
            ++counts[(catalogue.*one.draw)()->quality];
        auto share = [&](const char* quality) { return 100.0 * counts[quality] / kDraws; };
        // Over 40000 draws a share near 70% has a standard deviation of about 0.23 points; rarer
        // tiers vary less and get tighter limits.
        EXPECT_NEAR(share("common"), one.common, 0.8) << one.name;
        EXPECT_NEAR(share("rare"), one.rare, 0.8) << one.name;
        EXPECT_NEAR(share("legend"), one.legend, 0.5) << one.name;
        EXPECT_NEAR(share("myth"), one.myth, 0.3) << one.name;
    }
}

TEST_F(CatalogueTest, EveryRollIsMadeEvenWhenItsTierIsEmpty) {
    catalogue.weapons = {&Make<Weapon>("Палка"), &Make<Weapon>("Камень")};
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        // The draws the algorithm must make: the common roll, and when it fails the three
        // others, each made although its tier is empty; then the index.
        Random::Seed(seed);
        if (Random::Int(0, 100) >= 55) {
            for (int roll = 0; roll < 3; ++roll)
                Random::Int(0, 100);
        }
        // The upper bound is exclusive: Int(0, 2) picks index 0 or 1 of the two weapons.
        int expectedIndex = Random::Int(0, 2);
        // One number more than the draw needs. If DropWeapons used too many or too few, the number
        // following it would almost surely differ from this one.
        int next = Random::Int(0, 1000000);

        Random::Seed(seed);
        ItemMain* drawn = catalogue.DropWeapons();
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn, catalogue.weapons[expectedIndex].get()) << seed;
        EXPECT_EQ(Random::Int(0, 1000000), next) << "the same numbers were drawn, seed " << seed;
    }
}

TEST_F(CatalogueTest, EmptyQualityCountsAsCommonAndAnUnlistedOneNeverDrops) {
    auto& plain = Make<Head>("Кепка", "");
    auto& odd = Make<Head>("Корона", "Myth");
    auto& rare = Make<Head>("Шлем", "rare");
    catalogue.head = {&plain, &odd, &rare};
    // Sorts the list into the four tier lists. "Myth" with a capital letter matches no tier, so
    // that item lands in none of them and can never be drawn.
    catalogue.FillRarityLists(catalogue.head);
    ASSERT_EQ(catalogue.commonList.size(), 1u);
    EXPECT_EQ(catalogue.commonList[0].get(), &plain);
    EXPECT_EQ(catalogue.rareList.size(), 1u);
    EXPECT_TRUE(catalogue.legendList.empty());
    EXPECT_TRUE(catalogue.mythList.empty());
    for (int i = 0; i < 300; ++i)
        EXPECT_NE(catalogue.DropHead(), &odd);
}

TEST_F(CatalogueTest, WithNoCommonTemplateAFailedDrawYieldsNothing) {
    catalogue.body = {&Make<Body>("Латы", "myth")};
    int nothing = 0;
    for (int i = 0; i < 200; ++i)
        nothing += catalogue.DropBody() == nullptr;
    // The common tier is the fallback when the other rolls fail, and here it is empty. The single
    // myth item turns up in just a few of 200 draws, so 150 is a loose limit.
    EXPECT_GT(nothing, 150);
}

TEST_F(CatalogueTest, DrawRecomposesInTheLanguageOfTheMomentAndCarriesACopy) {
    auto& rifle = Make<Weapon>("Винтовка");
    rifle.durability = 64;
    storage().weapons = {&rifle};
    Hero::data.language = "ENG";
    ItemMain* drawn = storage().DropWeapons();
    EXPECT_EQ(drawn, &rifle) << "the template itself is returned";
    // The template was made while the language was Russian, so the English name shows that the
    // draw composed it again.
    EXPECT_EQ(drawn->names, "Винтовка (eng)");
    ASSERT_NE(InCell(0), nullptr);
    EXPECT_NE(InCell(0), &rifle);
    EXPECT_EQ(InCell(0)->ToJson(), rifle.ToJson()) << "every field, durability included";
    EXPECT_EQ(rifle.durability, 64);
    // The test never saves, so the draw itself must have stored the cell.
    EXPECT_TRUE(Store::Current().HasKey("Slot0"));
}

TEST_F(CatalogueTest, AMaterialTemplateFollowsTheLanguageOfEachRun) {
    ItemTemplates& templates = ItemTemplates::Current();
    ASSERT_FALSE(templates.stuff.empty());
    auto& bolts = static_cast<Stuff&>(*templates.stuff.front());
    // Taken before the English draw, which rewrites texts on the shared template itself.
    const std::string russian = bolts.description;
    storage().stuff = {&bolts};
    Hero::data.language = "ENG";
    storage().DropStuff();
    EXPECT_EQ(InCell(0)->description, bolts.descriptionEng);
    // The player goes back to the start and chooses Russian.
    Hero::data.language = "RUS";
    // The start of a run and the Russian draw after it must together undo the English text;
    // otherwise the second copy, in cell 1, would carry it on.
    templates.StartRun();
    storage().DropStuff();
    EXPECT_EQ(bolts.description, russian);
    EXPECT_EQ(InCell(1)->description, russian) << "a Russian run's copy is in Russian";
}

TEST_F(CatalogueTest, AFullInventoryStillDrawsButAddsNothing) {
    Wear(2);
    FillCells(2);
    storage().consumables = {&Make<Consumables>("Вода")};
    // The draw still returns its template when there is no room, so a result that is not null does
    // not mean the hero received anything.
    EXPECT_NE(storage().DropConsumable(), nullptr);
    EXPECT_EQ(PopupTitles(), std::vector<std::string>{"Инвентарь полон"});
}

}  // namespace
