/*
 * Looks up pictures and sound clips by path without extension in small temporary trees and checks
 * which file is chosen. Pictures are answered at once, while a clip request stays open until
 * requests are pumped, either by hand or by a running engine. The asset roots and the find-nothing
 * switch are shared by the whole process, so a test has to put back what it changes.
 */
#include "engine/assets/assets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/engine.h"
#include "engine_services/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A small asset tree as a temporary root, the real root restored afterwards.
class AssetsTest : public testing::Test {
protected:
    void SetUp() override {
        saved = Assets::Root();
        Assets::SetRoot(dir.path());
        // Two files differ only in their extension, one has no extension and one has a space in
        // its name, so the cases below cover each of these.
        for (const char* file :
             {"Image/Оружие/Нож.png", "Image/Оружие/Нож.txt", "Image/Оружие/АК 74.jpg",
              "Image/Голова/Каска", "GameSounds/Sounds/Монетки.ogg"}) {
            fs::create_directories((dir.path() / file).parent_path());
            std::ofstream(dir.path() / file) << "data";
        }
        // A folder whose name looks like a picture file, for the case that must not match it.
        fs::create_directories(dir.path() / "Image/Оружие/Папка.png");
    }
    // Puts back the main root only; a test that sets a content root has to clear it itself.
    void TearDown() override { Assets::SetRoot(saved); }

    TempDir dir;
    fs::path saved;
};

TEST_F(AssetsTest, PicturesAreFoundByPathWithAnyExtension) {
    struct Case {
        const char* path;
        const char* file;  // empty: missing
    };
    std::vector<Case> cases = {
        {"Image/Оружие/Нож", "Image/Оружие/Нож.png"},  // the first match by name
        {"Image/Оружие/АК 74", "Image/Оружие/АК 74.jpg"},
        {"Image/Голова/Каска", "Image/Голова/Каска"},
        {"Image/Оружие/Топор", ""},
        {"Image/Оружие/Папка", ""},  // a folder is not a picture
        {"Image/Нет такой папки/Нож", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        Picture picture = Assets::LoadPicture(c.path);
        EXPECT_EQ(picture.path, c.path);
        EXPECT_EQ(picture.found, c.file[0] != '\0') << c.path;
        // A picture that is not found keeps the path it was asked for, but its file is empty.
        EXPECT_EQ(picture.file, c.file[0] ? dir.path() / c.file : fs::path()) << c.path;
    }
}

// A content folder's own assets come first, the game's fill in the rest.
TEST_F(AssetsTest, AContentFoldersOwnAssetsAreFoundBeforeTheGames) {
    TempDir mod;
    for (const char* file : {"Image/Оружие/Нож.svg", "Image/Оружие/Обрез.svg",
                             "GameSounds/Sounds/Хруст.ogg", "GameSounds/Sounds/Монетки.wav"}) {
        fs::create_directories((mod.path() / file).parent_path());
        std::ofstream(mod.path() / file) << "mod";
    }
    Assets::SetContentRoot(mod.path());
    EXPECT_EQ(Assets::Roots(), (std::vector<fs::path>{mod.path(), dir.path()}));
    // By name alone the game's .png would come before this .svg, so the order of roots has to
    // count before the order of names. The .wav below wins over the game's .ogg in the same way.
    EXPECT_EQ(Assets::LoadPicture("Image/Оружие/Нож").file, mod.path() / "Image/Оружие/Нож.svg");
    EXPECT_EQ(Assets::LoadPicture("Image/Оружие/Обрез").file,
              mod.path() / "Image/Оружие/Обрез.svg");
    EXPECT_EQ(Assets::LoadPicture("Image/Голова/Каска").file, dir.path() / "Image/Голова/Каска");
    auto own = Assets::RequestClip("GameSounds/Sounds/Хруст");
    auto replaced = Assets::RequestClip("GameSounds/Sounds/Монетки");
    Assets::PumpRequests();
    // Stops the test here if a clip is missing, since the next lines read through both pointers.
    ASSERT_TRUE(own->Clip() && replaced->Clip());
    EXPECT_EQ(own->Clip()->file, mod.path() / "GameSounds/Sounds/Хруст.ogg");
    EXPECT_EQ(replaced->Clip()->file, mod.path() / "GameSounds/Sounds/Монетки.wav");
    // An empty path takes the content root away, and the game's own picture is found again.
    Assets::SetContentRoot({});
    EXPECT_EQ(Assets::LoadPicture("Image/Оружие/Нож").file, dir.path() / "Image/Оружие/Нож.png");
}

TEST_F(AssetsTest, ClipRequestsFinishOnALaterPumpFoundOrNot) {
    auto found = Assets::RequestClip("GameSounds/Sounds/Монетки");
    auto missing = Assets::RequestClip("GameSounds/Sounds/Тишина");
    // Asking finishes nothing, not even for a clip that does not exist; both wait for the pump.
    EXPECT_FALSE(found->Done());
    EXPECT_FALSE(missing->Done());
    EXPECT_EQ(found->Clip(), nullptr);

    Assets::PumpRequests();
    ASSERT_TRUE(found->Done());
    ASSERT_NE(found->Clip(), nullptr);
    EXPECT_EQ(found->Clip()->path, "GameSounds/Sounds/Монетки");
    EXPECT_EQ(found->Clip()->name, "Монетки");
    EXPECT_EQ(found->Clip()->file, dir.path() / "GameSounds/Sounds/Монетки.ogg");
    // Done means answered, not found: a missing clip is done with a null clip, so callers have to
    // check both.
    EXPECT_TRUE(missing->Done());
    EXPECT_EQ(missing->Clip(), nullptr);
}

// A front end that shows and plays nothing finds nothing, and finds again once it is done.
TEST_F(AssetsTest, WhileFindingNoneEveryAssetIsMissingThenFoundAgain) {
    // The call returns the setting it replaces: false here, and true when it is switched back
    // below.
    EXPECT_FALSE(Assets::FindNone(true));
    EXPECT_FALSE(Assets::LoadPicture("Image/Оружие/Нож").found);
    auto clip = Assets::RequestClip("GameSounds/Sounds/Монетки");
    Assets::PumpRequests();
    EXPECT_TRUE(clip->Done());
    EXPECT_EQ(clip->Clip(), nullptr);
    // Switched back before the test ends, or later tests would find no assets either.
    EXPECT_TRUE(Assets::FindNone(false));
    EXPECT_TRUE(Assets::LoadPicture("Image/Оружие/Нож").found);
}

// A node that asks for a clip in one of its steps and notes when it sees it done.
class Listener : public Node {
    ASHEN_NODE(Listener, "listener")
public:
    using Node::Node;
    std::shared_ptr<ClipRequest> request;
    int64_t askedIn = -1;
    int64_t doneIn = -1;
    bool askInFrame = true;
    void OnFixedTick() override {
        if (!askInFrame) Ask();
    }
    void OnFrame() override {
        if (askInFrame) Ask();
        // The check for a negative value keeps the first frame in which the clip was seen done.
        if (request && request->Done() && doneIn < 0) doneIn = Engine::Get().FrameCount();
    }
    void Ask() {
        // The steps call this again and again, but one request is made, so askedIn stays at the
        // first frame.
        if (request) return;
        request = Assets::RequestClip("GameSounds/Sounds/Монетки");
        askedIn = Engine::Get().FrameCount();
        // Seen again later in the same frame, after the continuations.
        Engine::Get().After(0, this, [this] {
            // If the clip were ready in the frame that asked for it, this would set doneIn equal
            // to askedIn, and the test below would fail.
            if (request->Done() && doneIn < 0) doneIn = Engine::Get().FrameCount();
        });
    }
};

TEST_F(AssetsTest, AClipAskedForInAFrameIsReadyInTheNextOneNeverTheSame) {
    // Asks once from the frame step and once from the tick, which come at different points of a
    // frame; the wait has to be one frame for both.
    for (bool askInFrame : {true, false}) {
        VirtualClock clock;
        Engine engine(clock);
        Listener& listener = engine.ActiveScene()->Add<Listener>("listener");
        listener.askInFrame = askInFrame;
        // The first step asks and the second sees the clip done; the third leaves room for a late
        // answer to show up as a wrong number.
        for (int i = 0; i < 3; ++i)
            engine.StepTick(clock);
        // Makes sure the node was called and did ask, before its frame numbers are compared.
        ASSERT_GE(listener.askedIn, 0);
        EXPECT_EQ(listener.doneIn, listener.askedIn + 1) << (askInFrame ? "frame" : "tick");
        ASSERT_NE(listener.request->Clip(), nullptr);
    }
}

}  // namespace
