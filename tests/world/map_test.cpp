/*
 * Checks the map screen and the travel, discovery and faction rules behind it by driving a loaded
 * scene through WorldFixture. Tests write into the shared Hero::data or a Location, open the map
 * or hold a travel bar, let ticks pass, then read nodes, labels and popups. Setup comes before
 * OpenMap(), because known places and the radiation icon are brought up to date on opening. Popups
 * stay in the list in the order they came, so later checks in a test index past the earlier ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/store/store.h"
#include "engine/widgets/label.h"
#include "hero/hero_data.h"
#include "tests/world/world_fixture.h"
#include "ui/message.h"

namespace {

using Strings = std::vector<std::string>;

class MapTest : public WorldFixture {};

// rfind with a start position of 0 can match at the very beginning or not at all, so a hit further
// on does not count. An empty start matches any text.
bool StartsWith(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// Keeps the order of locationList, so entry i can be compared with Hero::data.locationList[i].
std::vector<bool> Shown(Map& map) {
    std::vector<bool> shown;
    for (const Ref<Location>& location : map.locationList)
        shown.push_back(location->ActiveSelf());
    return shown;
}

TEST_F(MapTest, AFreshHeroKnowsOnlyTheStartAndTheMapShowsWhatIsKnown) {
    ASSERT_EQ(map().locationList.size(), 11u);
    EXPECT_EQ(Hero::data.currentLocation.get(), &LocationAt(0));
    EXPECT_TRUE(LocationAt(0).livingLocation);
    OpenMap();
    std::vector<bool> expected(11, false);
    expected[0] = true;
    EXPECT_EQ(Shown(map()), expected);
    EXPECT_EQ(scene().Find<Label>("Map/Current/Name")->text, LocationAt(0).nameRus);

    // Learning of a place changes the hero's record alone. The visible cards follow at the next
    // OpenMap(), which is why the same expectation is checked once more before entry 4 is set.
    Hero::data.locationList[4] = true;
    EXPECT_EQ(Shown(map()), expected) << "a place found while the map is open waits";
    OpenMap();
    expected[4] = true;
    EXPECT_EQ(Shown(map()), expected);
}

TEST_F(MapTest, TravelCostsOneRationAndSwapsMarkerAndTravelBarWithinATick) {
    Hero::data.locationList[2] = true;
    // Two rations, so that a second trip made by mistake would show: one trip leaves 1, another
    // would leave 0.
    GiveRations(2);
    OpenMap();
    Location& start = LocationAt(0);
    Location& station = LocationAt(2);
    EXPECT_TRUE(start.playerHere->ActiveSelf());
    EXPECT_FALSE(start.moveButton->ActiveSelf()) << "no travel to where I am";
    EXPECT_TRUE(station.moveButton->ActiveSelf());
    HeroTime clockBefore = Hero::data.time;
    int energyBefore = Hero::data.energy;

    Slider& bar = TravelBar(2);
    bar.Press();
    int ticks = 0;
    // Stops on the tick of arrival, so ticks holds the exact filling time. The cap of 100, twice
    // the expected 50, ends the loop if the bar never finishes.
    while (Hero::data.currentLocation.get() != &station && ticks < 100) {
        Ticks(1);
        ++ticks;
    }
    ASSERT_EQ(Hero::data.currentLocation.get(), &station);
    EXPECT_EQ(ticks, 50) << "the bar fills in a second";
    EXPECT_EQ(Hero::data.currentLocationNum, 2);
    EXPECT_EQ(Rations(), 1);
    ASSERT_EQ(PopupTitles(), Strings{"Успешно"});
    EXPECT_EQ(Popups()[0]->descText->text,
              "Я добрался до локации: <color=lime>Станция Узловая</color>. "
              "<color=lime>Сухпаек</color> удалён из моего инвентаря.");
    // The hero's record changes first; marker and travel button are checked a tick later, when
    // both cards must have swapped.
    Ticks(1);
    EXPECT_TRUE(station.playerHere->ActiveSelf());
    EXPECT_FALSE(station.moveButton->ActiveSelf());
    EXPECT_FALSE(start.playerHere->ActiveSelf());
    EXPECT_TRUE(start.moveButton->ActiveSelf());
    EXPECT_EQ(scene().Find<Label>("Map/Current/Name")->text, "Станция Узловая");

    // The bar is still pressed here. Arrival must have ended the trip, and neither the clock nor
    // the hero's energy may have moved.
    Ticks(20);
    EXPECT_EQ(Rations(), 1) << "a full bar held on does not travel again";
    EXPECT_EQ(Hero::data.time.y, clockBefore.y);
    EXPECT_EQ(Hero::data.time.z, clockBefore.z);
    EXPECT_EQ(Hero::data.energy, energyBefore);
    bar.Release();
}

// The place is known and the bar is held, so the missing ration is what stops the trip. The hero's
// record, its number and the marker must all stay on the start.
TEST_F(MapTest, TravelWithoutARationLeavesTheHeroWhereTheyAre) {
    Hero::data.locationList[1] = true;
    OpenMap();
    Hold(TravelBar(1));
    EXPECT_EQ(Hero::data.currentLocation.get(), &LocationAt(0));
    EXPECT_EQ(Hero::data.currentLocationNum, 0);
    ASSERT_EQ(PopupTitles(), Strings{"Ошибка"});
    EXPECT_EQ(Popups()[0]->descText->text,
              "Для перемещения между локациями в моем инвентаре должен быть "
              "<color=lime>сухпаек</color>. ");
    EXPECT_TRUE(LocationAt(0).playerHere->ActiveSelf());
}

TEST_F(MapTest, AnEarlyReleaseDoesNotTravel) {
    Hero::data.locationList[1] = true;
    GiveRations(1);
    OpenMap();
    Slider& bar = TravelBar(1);
    bar.Press();
    // 40 of the 50 ticks a full bar takes, so it is let go at about four fifths. The ration must
    // be kept and the bar must fall back to 0 rather than keep its progress.
    Ticks(40);
    bar.Release();
    Ticks(2);
    EXPECT_EQ(Hero::data.currentLocation.get(), &LocationAt(0));
    EXPECT_EQ(Rations(), 1);
    EXPECT_EQ(bar.Value(), 0);
}

TEST_F(MapTest, InformationTellsTheLocationsValues) {
    Location& location = LocationAt(0);
    location.livingLocation = true;
    location.consumablesDropChance = 30;
    location.weaponDropChance = 4;
    // Body 5 and head 10 share one line of the text, where 7 is expected: their mean with the half
    // dropped, 15 / 2 = 7.
    location.bodyDropChance = 5;
    location.headDropChance = 10;
    location.enemyChance = 12;
    location.radiation = 1;
    OpenMap();
    Click("Map/Board/Location0/Actions/Info");
    ASSERT_EQ(PopupTitles(), Strings{"Поселок Отрадное"});
    EXPECT_EQ(Popups()[0]->descText->text,
              "<color=lime>ЖИЛАЯ ЛОКАЦИЯ</color>"
              "\nЕДА: <color=lime>30</color>"
              "\nОРУЖИЕ: <color=lime>4</color>"
              "\nОДЕЖДА: <color=lime>7</color>"
              "\nОПАСНОСТЬ: <color=orange>12</color>"
              "\nРАДИАЦИЯ: <color=orange>1</color>");
    location.livingLocation = false;
    // The text is composed again after the flag changed, so Description() can be checked without
    // opening the map or a popup.
    location.ComposeDescription();
    EXPECT_TRUE(StartsWith(location.Description(), "<color=red>НЕЖИЛАЯ ЛОКАЦИЯ</color>\nЕДА"));
}

TEST_F(MapTest, RadiationAboveTwoShowsItsIconWhenTheMapOpens) {
    Hero::data.locationList[1] = true;
    Hero::data.locationList[2] = true;
    // The two sides of the limit: 2 keeps the icon hidden, 3 shows it.
    LocationAt(1).radiation = 2;
    LocationAt(2).radiation = 3;
    OpenMap();
    EXPECT_FALSE(LocationAt(1).radiationIcon->ActiveSelf());
    EXPECT_TRUE(LocationAt(2).radiationIcon->ActiveSelf());
    LocationAt(2).radiation = 0;
    OpenMap();
    EXPECT_TRUE(LocationAt(2).radiationIcon->ActiveSelf()) << "never hidden again";
}

// A share larger than both others shows its icon. Ties differ: red level with third at 40 goes to
// red, while second level with either of them at the top changes nothing.
TEST_F(MapTest, TheDominantFactionsIconAndItsTies) {
    struct Case {
        int red, second, third;
        const char* shown;  // "red", "second", "third" or "unchanged"
    };
    const Case cases[] = {
        {30, 30, 40, "third"},     {40, 20, 40, "red"},    {20, 40, 40, "unchanged"},
        {45, 45, 10, "unchanged"}, {10, 60, 30, "second"}, {49, 1, 50, "third"},
    };
    Location& location = LocationAt(0);
    for (const Case& c : cases) {
        // Each case starts with the second icon alone lit. A case that changes nothing must
        // therefore end with that icon, which is why "unchanged" is read as "second" below.
        for (const Ref<Node>* icon :
             {&location.redCommitteIcon, &location.consignmentIcon, &location.communeIcon})
            (*icon)->SetActive(icon == &location.consignmentIcon);  // a known state to keep
        location.redCommitte = c.red;
        location.consignment = c.second;
        location.commune = c.third;
        location.ChangeFractionIcon();
        std::string shown = std::string(c.shown) == "unchanged" ? "second" : c.shown;
        EXPECT_EQ(location.redCommitteIcon->ActiveSelf(), shown == "red") << c.red << c.second;
        EXPECT_EQ(location.consignmentIcon->ActiveSelf(), shown == "second") << c.red << c.second;
        EXPECT_EQ(location.communeIcon->ActiveSelf(), shown == "third") << c.red << c.second;
    }
}

// Red and second are each rolled from 1 to 49 and the third takes the rest, so it lies between 2
// and 98. Many rolls are made because a wrong bound would show in few of them.
TEST_F(MapTest, RolledSharesAlwaysAddUpToAHundred) {
    Location& location = LocationAt(3);
    for (int i = 0; i < 2000; ++i) {
        location.ChangeFractionLevel();
        ASSERT_GE(location.redCommitte, 1);
        ASSERT_LE(location.redCommitte, 49);
        ASSERT_GE(location.consignment, 1);
        ASSERT_LE(location.consignment, 49);
        ASSERT_EQ(location.redCommitte + location.consignment + location.commune, 100);
    }
}

TEST_F(MapTest, ANewHerosStartKeepsTheSharesRolledForItAndStoresThem) {
    // The new-hero screen stores the record but no shares: the first start-up must not read
    // the missing keys as 0 / 0 / 0.
    Store& store = Store::Current();
    for (const char* key : {"redCommite", "consignment", "commune"})
        store.DeleteKey(key);
    store.SetString("Hero", WriteJson(Hero::Data{}));
    // Loading must follow the writes above, since start-up reads the store. The tick afterwards
    // lets the scene settle before the shares are read.
    engine.LoadSceneNow("MainScene");
    Ticks(1);
    const Location& start = *Hero::data.currentLocation;
    EXPECT_EQ(&start, &LocationAt(0));
    EXPECT_GE(start.redCommitte, 1);
    EXPECT_GE(start.consignment, 1);
    EXPECT_EQ(start.redCommitte + start.consignment + start.commune, 100);
    // What was rolled must also be in the store under the same three keys, or the next start would
    // find other shares.
    EXPECT_EQ(store.GetInt("redCommite"), start.redCommitte);
    EXPECT_EQ(store.GetInt("consignment"), start.consignment);
    EXPECT_EQ(store.GetInt("commune"), start.commune);
}

TEST_F(MapTest, LocationsAreDiscoveredInListOrder) {
    Hero::data.locationList[1] = true;
    // The start and place 1 are known, so the search from the front of the list ends at 2.
    Hero::data.OpenNewLocation();
    EXPECT_TRUE(Hero::data.locationList[2]) << "the first unknown one, not the next after 1";
    ASSERT_EQ(PopupTitles(), Strings{"Новая локация"});
    EXPECT_EQ(Popups()[0]->descText->text,
              "Я узнал координаты локации: <color=lime>Станция Узловая</color>. Уже отметил на "
              "карте.");
    Hero::data.locationList.fill(true);
    Hero::data.OpenNewLocation();
    EXPECT_EQ(Popups().size(), 1u) << "with all known nothing more is said";
}

TEST_F(MapTest, ZoomScalesTheMapBetweenItsLimits) {
    OpenMap();
    Node& board = *map().map;
    // Each click moves the zoom by 0.25, so from 1.25 three clicks give 1.0, 0.75 and 0.5, the
    // lower limit. The later 9 is cut to the upper limit, 1.5.
    map().scaleMapSlider->SetValue(1.25f);
    EXPECT_FLOAT_EQ(board.scaleX, 1.25f);
    EXPECT_FLOAT_EQ(board.scaleY, 1.25f);
    auto* zoomOut = scene().Find<Button>("Map/Zoom/ZoomOut");
    auto* zoomIn = scene().Find<Button>("Map/Zoom/ZoomIn");
    for (int i = 0; i < 3; ++i)
        Click("Map/Zoom/ZoomOut");
    EXPECT_FLOAT_EQ(board.scaleX, 0.5f);
    EXPECT_FALSE(zoomOut->interactable) << "no further out";
    Click("Map/Zoom/ZoomIn");
    EXPECT_FLOAT_EQ(board.scaleY, 0.75f);
    EXPECT_TRUE(zoomOut->interactable);
    map().scaleMapSlider->SetValue(9);
    EXPECT_FLOAT_EQ(board.scaleX, 1.5f);
    EXPECT_FALSE(zoomIn->interactable) << "no further in";
    EXPECT_FALSE(map().scaleMapSlider->interactable) << "the bar only shows the zoom";
}

// The same world started with "ENG" as its language, so names and messages can be compared with
// their English texts.
class EnglishMapTest : public WorldFixture {
protected:
    EnglishMapTest() : WorldFixture("ENG") {}
};

// The popups pile up through the test: information at 0, the refused trip at 1, the successful one
// at 2 and the discovery at 3. A step added in between shifts the later indices.
TEST_F(EnglishMapTest, NamesInformationAndTravelAreEnglish) {
    Hero::data.locationList[1] = true;
    OpenMap();
    EXPECT_EQ(LocationAt(0).nameText->text, "Otradnoye");
    EXPECT_EQ(scene().Find<Label>("Map/Current/Name")->text, "Otradnoye");
    Click("Map/Board/Location0/Actions/Info");
    ASSERT_EQ(PopupTitles(), Strings{"Otradnoye"});
    EXPECT_TRUE(
        StartsWith(Popups()[0]->descText->text, "<color=lime>INHABITED LOCATION</color>\nFOOD:"));

    Hold(TravelBar(1));
    ASSERT_EQ(PopupTitles(), (Strings{"Otradnoye", "Error"}));
    EXPECT_EQ(Popups()[1]->descText->text,
              "To move between locations in my inventory should be <color=lime>MRE</color>. ");
    GiveRations(1);
    Hold(TravelBar(1));
    ASSERT_EQ(Popups().size(), 3u);
    EXPECT_EQ(Popups()[2]->nameText->text, "Success");
    EXPECT_EQ(Popups()[2]->descText->text,
              "I got to the location: <color=lime>Old Motor Depot</color>. <color=lime>MRE</color> "
              "removed from my inventory.");
    Hero::data.OpenNewLocation();
    EXPECT_EQ(Popups()[3]->descText->text,
              "I found out the coordinates of the location: <color=lime>Junction Station</color>. "
              "Already marked on the map.");
}

}  // namespace
