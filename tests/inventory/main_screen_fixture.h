#pragma once

#include <string>
#include <vector>

#include "content/content.h"
#include "screens/screens.h"
#include "tests/ui/game_fixture.h"

// The game's content and the real main screen, one tick in.
class MainScreenFixture : public GameFixture {
protected:
    MainScreenFixture() {
        std::vector<std::string> problems;
        EXPECT_TRUE(content::Load(ASHEN_CONTENT_DIR, problems));
        RegisterScreens(engine);
        engine.LoadSceneNow("MainScene");
        Ticks(1);
    }
};
