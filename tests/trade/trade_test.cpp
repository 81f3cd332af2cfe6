/*
 * Trades with the trader through popups and checks the money, the goods and the messages that
 * result. A trade takes two steps: an offer or a mirrored bag cell opens a popup, and the popup's
 * button makes the deal, with a tick after each so that its effects can be read. The tests set
 * both purses in the hero's record before trading, since those amounts decide between a sale and a
 * refusal. Others move the hero's clock and check what it does to the goods, the cash and the
 * cover over the stall.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "items/backpack.h"
#include "items/item_storage.h"
#include "tests/trade/trade_fixture.h"
#include "trade/inventory_slot_trader.h"
#include "trade/trade_prices.h"
#include "ui/cover.h"

namespace {

class TradeTest : public TradeFixture {
protected:
    // The buy popup of offer `index`, pressed.
    void Buy(int index) {
        Offer(index).BuyThisItem();
        Ticks(1);
        // A failed assertion leaves only this helper, so the test that called it carries on.
        ASSERT_NE(TopTrade(), nullptr);
        TopTrade()->buyButton->Click();
        Ticks(1);
    }
    // The sell popup of cell `index`'s mirror, pressed.
    void Sell(int index) {
        // The seller's side is reached by node name, Sell0 being the mirror of the first inventory
        // cell.
        scene()
            .Find<InventorySlotTrader>("Town/Trader/Goods/Mine/Sell" + std::to_string(index))
            ->SellThisItem();
        Ticks(1);
        ASSERT_NE(TopTrade(), nullptr);
        TopTrade()->sellButton->Click();
        Ticks(1);
    }
};

TEST(TradePricesTest, TheTraderAsksElevenTenthsAndPaysFourTenthsCutToWholeRubles) {
    struct Case {
        int price, buy, sell;
    };
    // The cut shows where the result is not whole: 7 gives 7.7 and 2.8, so 7 and 2, and 45 gives
    // 49.5, so 49. At 100 and 5500 the result is whole, so a rounding error that fell just short
    // would lose a ruble and fail.
    const Case cases[] = {{100, 110, 40}, {7, 7, 2},    {1, 1, 0},
                          {0, 0, 0},      {45, 49, 18}, {5500, 6050, 2200}};
    for (const Case& c : cases) {
        EXPECT_EQ(BuyPriceOf(c.price), c.buy) << c.price;
        EXPECT_EQ(SellPriceOf(c.price), c.sell) << c.price;
    }
}

TEST_F(TradeTest, BuyingWithExactlyThePriceLeavesNothingAndTheSameOfferSellsAgain) {
    OpenTown();
    ItemMain& offered = *Offer(0).Item();
    int price = BuyPriceOf(offered.price);
    // Twice the price lets the first purchase leave exactly one price, so the second tests the
    // edge where purse and price are equal.
    hero.rubles = 2 * price;
    hero.traderRubles = 800;
    // Drains the sounds made so far, so the list read at the end holds only the two purchases.
    Played();
    Buy(0);
    EXPECT_EQ(hero.rubles, price);
    Buy(0);
    EXPECT_EQ(hero.rubles, 0) << "exactly the price is enough";
    EXPECT_EQ(hero.traderRubles, 800 + 2 * price) << "the trader's cash has no ceiling";
    EXPECT_EQ(Carried(offered.nameRus), 2) << "each buy hands over a copy";
    EXPECT_EQ(Offer(0).Item(), &offered) << "the offer stays with the trader";
    EXPECT_EQ(Played(), (std::vector<std::string>{"Покупка", "Покупка"}));
}

TEST_F(TradeTest, AFullBagRefusesBeforeAnEmptyPurseAndEachRefusalChangesNothing) {
    OpenTown();
    const std::string firstName = Offer(0).Item()->names;
    // Both reasons to refuse now hold at once, so the title of the popup tells which one is tested
    // first.
    FillBag();
    hero.rubles = 0;
    Hero::Data before = hero;
    Buy(0);
    EXPECT_EQ(TopTitle(), "Не могу купить");
    EXPECT_EQ(TopText(), "В моем рюкзаке не хватает места для новых предметов.");
    EXPECT_EQ(hero.rubles, before.rubles);
    EXPECT_EQ(hero.traderRubles, before.traderRubles);

    // One free cell removes the first reason and leaves only the empty purse.
    inventory().inventory[0]->Empty();
    Ticks(1);
    Buy(0);
    EXPECT_EQ(TopTitle(), "Недостаточно средств");
    EXPECT_EQ(TopText(), "Мне не хватает денег на покупку: " + firstName + ".");
    EXPECT_EQ(InCell(0), nullptr);
    EXPECT_EQ(hero.traderRubles, before.traderRubles);
}

TEST_F(TradeTest, SellingToATraderWithExactlyThePriceEmptiesTheTraderAndTakesTheItem) {
    inventory().AddItem(Item("Тушенка"));
    OpenTown();
    int price = SellPriceOf(Item("Тушенка").price);
    ASSERT_GT(price, 0);
    hero.rubles = 10;
    // One ruble short must refuse; the second half then gives the trader exactly the price.
    hero.traderRubles = price - 1;
    Sell(0);
    EXPECT_EQ(TopTitle(), "Ошибка");
    EXPECT_EQ(TopText(), "У торговца не хватает рублей для покупки этого предмета.");
    EXPECT_NE(InCell(0), nullptr);
    EXPECT_EQ(hero.rubles, 10);
    // The refusal's popup and sounds are cleared, so the later checks see only the sale.
    CloseAll();
    Played();

    hero.traderRubles = price;
    Sell(0);
    EXPECT_EQ(hero.traderRubles, 0);
    EXPECT_EQ(hero.rubles, 10 + price);
    EXPECT_EQ(InCell(0), nullptr);
    EXPECT_EQ(Top(), nullptr) << "the sale closes its popup, so it cannot sell twice";
    EXPECT_EQ(Played(), std::vector<std::string>{"Покупка"});
}

TEST_F(TradeTest, AnItemPricedOneSellsForNothingAndIsStillTaken) {
    inventory().AddItem(Item("Бинт"));
    // Four tenths of 1 is cut to 0, so even a trader with no rubles can pay. The price is set by
    // hand, so the item is marked changed.
    InCell(0)->price = 1;
    InCell(0)->MarkChanged();
    OpenTown();
    hero.traderRubles = 0;
    int rubles = hero.rubles;
    Sell(0);
    EXPECT_EQ(InCell(0), nullptr);
    EXPECT_EQ(hero.rubles, rubles);
    EXPECT_EQ(hero.traderRubles, 0);
}

TEST_F(TradeTest, EveryHourBringsNewGoodsOfEachSlotsKindAndResetsTheCash) {
    OpenTown();
    std::vector<ItemMain*> before;
    for (int i = 0; i < Trader::kSlotCount; ++i)
        before.push_back(Offer(i).Item());
    // A sum far above the range checked below, so the test also shows that the hour replaces the
    // cash and does not add to it.
    hero.traderRubles = 99999;
    // Time holds day, hour and minute: day 4 at 10:00, which the 60 minutes take to 11:00.
    hero.time = {4, 10, 0};
    hero.currentLocationNum = 2;
    hero.GetTime(60);
    Ticks(1);
    const char* kinds[] = {"cons", "cons", "cons", "cons", "cons",
                           "wepn", "body", "head", "bag",  "stuff"};
    for (int i = 0; i < Trader::kSlotCount; ++i) {
        ItemMain* now = Offer(i).Item();
        ASSERT_NE(now, nullptr) << i;
        // Items are compared by address, so drawing the same kind of goods again still counts as
        // new.
        EXPECT_NE(now, before[static_cast<size_t>(i)]) << "slot " << i << " was not drawn again";
        EXPECT_EQ(now->types, kinds[i]) << i;
    }
    // The cash is 550 to 749 plus 150 for each day and 250 times the location number: on day 4 at
    // location 2 that is 1650 to 1849.
    EXPECT_GE(hero.traderRubles, 550 + 4 * 150 + 2 * 250);
    EXPECT_LE(hero.traderRubles, 749 + 4 * 150 + 2 * 250);

    // At midnight the day is still the old one.
    hero.time = {1, 23, 30};
    hero.currentLocationNum = 0;
    hero.GetTime(30);
    EXPECT_EQ(hero.time.x, 2);
    // Day 1 at location 0 gives 550 + 150 = 700 up to 749 + 150 = 899. Counted as day 2 it would
    // be 850 to 1049.
    EXPECT_GE(hero.traderRubles, 700);
    EXPECT_LE(hero.traderRubles, 899);
}

TEST_F(TradeTest, EveryHourDrawsGoodsAndCashEvenBeforeTheTradeScreenWasOpened) {
    // Starting from nothing, any cash found afterwards must come from the passing hours.
    hero.traderRubles = 0;
    hero.GetTime(180);
    EXPECT_GE(hero.traderRubles, 700);
    for (int i = 0; i < Trader::kSlotCount; ++i)
        EXPECT_NE(Offer(i).Item(), nullptr) << "the hour's draw takes its rolls, slot " << i;
    ItemMain* drawnByTheHour = Offer(9).Item();
    OpenTown();
    ASSERT_NE(Offer(9).Item(), nullptr);
    EXPECT_EQ(Offer(9).Item(), drawnByTheHour) << "the screen's start keeps the hour's goods";
}

TEST_F(TradeTest, TheTraderSleepsFrom23To8AsTheHourStoodWhenTheScreenOpened) {
    struct Case {
        int hour;
        bool closed;
    };
    // The cases sit on both sides of each edge, 22 and 23, 7 and 8. Midnight is there because the
    // closed span wraps past it, so a plain test for between the two hours would not do.
    for (Case c : {Case{23, true}, Case{7, true}, Case{0, true}, Case{8, false}, Case{22, false}}) {
        hero.time.y = static_cast<float>(c.hour);
        OpenTown();
        EXPECT_EQ(trader().closeTab->ActiveSelf(), c.closed) << c.hour;
        EXPECT_EQ(scene().Find("Town/Trader/Goods")->ActiveSelf(), !c.closed) << c.hour;
    }
    hero.time.y = 22;
    OpenTown();
    // Ninety minutes from 22 o'clock run past 23, into the closed hours, while the screen stays
    // open.
    hero.GetTime(90);
    Ticks(1);
    EXPECT_FALSE(trader().closeTab->ActiveSelf()) << "the cover waits for the screen to open again";
}

TEST_F(TradeTest, AMirroredCellShowsTheInventorysItemWithinATick) {
    OpenTown();
    auto* mirror = scene().Find<InventorySlotTrader>("Town/Trader/Goods/Mine/Sell3");
    EXPECT_FALSE(mirror->face->ActiveSelf()) << "nothing to sell";
    inventory().inventory[3]->Put(Item("Самогон"));
    Ticks(1);
    ASSERT_NE(mirror->item.get(), nullptr);
    EXPECT_EQ(mirror->item.get(), InCell(3)) << "the inventory's own item, not a copy";
    EXPECT_TRUE(mirror->face->ActiveSelf());
    // The frame takes its colour from the quality of the backpack, not of the item in the cell.
    EXPECT_EQ(mirror->frame->color, ItemStorage::SwitchQualityColor(*hero.backpack));
    inventory().inventory[3]->Empty();
    Ticks(2);
    EXPECT_EQ(mirror->item.get(), nullptr);
    // An empty cell's frame goes back to white at a fifth of full opacity.
    EXPECT_EQ(mirror->frame->color, (Color{1, 1, 1, 0.2f}));
}

class EnglishTradeTest : public TradeTest {
protected:
    // The base fixtures have already reset the hero's record by now, so the language set here is
    // not overwritten.
    EnglishTradeTest() { hero.language = "ENG"; }
};

TEST_F(EnglishTradeTest, EachFormShowsOnlyItsButtonAndAnEnglishPlayerReadsEnglish) {
    inventory().AddItem(Item("Тушенка"));
    OpenTown();
    Offer(0).BuyThisItem();
    Ticks(1);
    TradeMessage* buy = TopTrade();
    ASSERT_NE(buy, nullptr);
    EXPECT_TRUE(buy->buyButton->ActiveSelf());
    EXPECT_FALSE(buy->sellButton->ActiveSelf());
    EXPECT_EQ(buy->buyText->text,
              "Buy(-" + std::to_string(BuyPriceOf(Offer(0).Item()->price)) + "₽)");
    EXPECT_EQ(buy->nameText->text, Offer(0).Item()->nameEng);
    CloseAll();

    scene().Find<InventorySlotTrader>("Town/Trader/Goods/Mine/Sell0")->SellThisItem();
    Ticks(1);
    TradeMessage* sell = TopTrade();
    ASSERT_NE(sell, nullptr);
    EXPECT_FALSE(sell->buyButton->ActiveSelf());
    EXPECT_TRUE(sell->sellButton->ActiveSelf());
    // The amount is written out: 18 is what four tenths of a price from 45 to 47 comes to once
    // cut.
    EXPECT_EQ(sell->sellText->text, "Sell(+18₽)");
    EXPECT_EQ(sell->qualityText->text, "Common item");
    CloseAll();

    // A full bag forces the refusal, so its title can be checked in English too.
    FillBag();
    Offer(0).BuyThisItem();
    Ticks(1);
    TopTrade()->buyButton->Click();
    Ticks(1);
    EXPECT_EQ(TopTitle(), "Can’t buy");
}

}  // namespace
