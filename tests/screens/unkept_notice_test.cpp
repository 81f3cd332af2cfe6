#include "engine/widgets/label.h"
#include "engine_services/flaky_store.h"
#include "save/save_fixture.h"

namespace {

class UnkeptNoticeTest : public SaveFixture {
protected:
    std::string Notice() { return scene().Find<Label>("Periphery/Strip/Unkept")->text; }
};

// The top strip says all the time that nothing is kept, while that is so: a popup alone is
// closed and forgotten.
TEST_F(UnkeptNoticeTest, TheStripSaysSoForAsLongAsNothingIsKept) {
    auto flaky = std::make_unique<FlakyStore>();
    FlakyStore& store = *flaky;
    Store::SetCurrent(std::move(flaky));
    store.SetString("Hero", "{}");
    Launch("English");
    EXPECT_EQ(Notice(), "") << "a store that keeps says nothing";
    store.failing = true;
    Ticks(1);
    EXPECT_EQ(Notice(), "<color=yellow>Progress is not kept</color>");
    store.failing = false;
    Ticks(1);
    EXPECT_EQ(Notice(), "");

    // A second copy on the same folder plays on a store that keeps nothing, from its first
    // picture on.
    Store::SetCurrent(std::make_unique<MemoryStore>());
    Store::Current().SetString("Hero", "{}");
    Launch("Russian");
    EXPECT_EQ(Notice(), "<color=yellow>Игра не сохраняется</color>");
}

}  // namespace
