/*
 * Drives the engine through the line protocol of the headless front end: JSON commands go in, one
 * to a line, and JSON answers come back in the same order. Effects are checked in the answers and
 * also apart from them, in the engine's tick and frame counts and in the log of what the test
 * scene's widgets did. A refused command answers with ok false and an error, and must leave the
 * state as it was. The last tests feed malformed and oversized lines to hold the reader to that.
 */
#include <gtest/gtest.h>

#include "engine/inspect.h"
#include "frontends/headless/headless.h"
#include "frontends/headless/session.h"
#include "test_scene.h"

using nlohmann::json;

namespace {

// Googletest builds a new object for every test, and the HeadlessFixture part with it, so the
// counts the tests expect start from zero.
class Headless : public ::testing::Test, public HeadlessFixture {};

// Returns a pointer into screen, so the json must outlive it, or null when no node has the path.
// The const lookup needs the "nodes" key to exist. Callers that dereference the result at once
// rely on the path being there.
const json* NodeAt(const json& screen, const std::string& path) {
    for (const json& node : screen["nodes"]) {
        if (node["path"] == path) return &node;
    }
    return nullptr;
}

TEST_F(Headless, StepsTicksFramesAndSecondsOnTheVirtualClock) {
    std::vector<json> answers = Send(R"({"op":"tick","count":5}
{"op":"tick"}
{"op":"frames","count":3}
{"op":"seconds","seconds":1}
{"op":"tick","count":0}
)");
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[0], (json{{"ok", true}, {"tick", 5}, {"time", 0.1}, {"scene", "TestScene"}}));
    EXPECT_EQ(answers[1]["tick"], 6);
    EXPECT_EQ(answers[2]["tick"], 6) << "frames do not move the clock";
    // The first answer puts five ticks at 0.1 seconds, so a tick is 0.02 and a second is 50 ticks:
    // 6 + 50 = 56, and 56 * 0.02 = 1.12.
    EXPECT_EQ(answers[3]["tick"], 56);
    EXPECT_DOUBLE_EQ(answers[3]["time"].get<double>(), 1.12);
    EXPECT_EQ(answers[4]["tick"], 56);
    // Every tick also makes a frame, so 56 ticks and 3 bare frames follow the first one, 60 in
    // all.
    EXPECT_EQ(engine->FrameCount(), 1 + 56 + 3) << "and one frame started the first screen";
}

TEST_F(Headless, ClickRunsTheButtonAndShowsItsEffectsInTheAnswer) {
    std::vector<json> answers = Send(R"({"op":"click","path":"TestScene/Panel/Go"}
{"op":"store"}
{"op":"click","path":"TestScene/Panel/Leave"}
{"op":"screen"}
)");
    EXPECT_EQ(answers[0]["ok"], true);
    EXPECT_EQ(log.goClicks, 1);
    EXPECT_EQ(log.goPresses, 1) << "a tap presses too";
    EXPECT_EQ(answers[1]["store"], (json{{"clicks", 1}}));
    EXPECT_EQ(answers[2]["scene"], "NextScene") << "the scene change shows in the click's answer";
    // Comparing the whole object also proves that this label has no further keys, such as tag or
    // blocked.
    EXPECT_EQ(answers[3]["nodes"][0], (json{{"path", "NextScene/Hello"},
                                            {"kind", "label"},
                                            {"active", true},
                                            {"text", "Next, started"},
                                            {"plain", "Next, started"}}))
        << "the new screen is shown after its start step, as a player sees it";
}

TEST_F(Headless, PressAndReleaseDriveAHoldBySteps) {
    std::vector<json> answers = Send(R"({"op":"press","path":"TestScene/Panel/Explore"}
{"op":"tick","count":3}
{"op":"release","path":"TestScene/Panel/Explore"}
{"op":"screen"}
{"op":"tick"}
{"op":"screen"}
)");
    for (const json& answer : answers)
        EXPECT_EQ(answer["ok"], true) << answer;
    // The bar gains 10 a tick while held, so three ticks give 30. Releasing does not reset it at
    // once; the next tick does, as the second screen shows.
    EXPECT_EQ((*NodeAt(answers[3], "TestScene/Panel/Explore"))["value"], 30);
    EXPECT_EQ((*NodeAt(answers[5], "TestScene/Panel/Explore"))["value"], 0);
    EXPECT_EQ(log.actionsFired, 0);
}

TEST_F(Headless, HoldFiresTheSliderActionOnlyWhenItFills) {
    json shortHold = SendOne(R"({"op":"hold","path":"TestScene/Panel/Explore","ticks":5})");
    EXPECT_EQ(shortHold["released"], true);
    EXPECT_EQ(shortHold["value"], 50);
    EXPECT_EQ(log.actionsFired, 0);
    // This tick lets the released bar fall back to 0; without it the second hold would start at
    // 50.
    SendOne(R"({"op":"tick"})");

    // Ten of the 15 ticks fill the bar from 0 to 100, and the last five run with it full.
    json fullHold = SendOne(R"({"op":"hold","path":"TestScene/Panel/Explore","ticks":15})");
    EXPECT_EQ(fullHold["value"], 100);
    EXPECT_EQ(log.actionsFired, 1) << "the full slider stops changing, so it fires once";
    EXPECT_EQ(fullHold["tick"], 1 + 5 + 15);
    SendOne(R"({"op":"tick"})");
    json screen = SendOne(R"({"op":"screen"})");
    EXPECT_EQ((*NodeAt(screen, "TestScene/Panel/Explore"))["value"], 0) << "released";
}

TEST_F(Headless, HoldEndsQuietlyWhenTheSliderGoesWithItsScreen) {
    // The screen changes after 10 of the 50 ticks asked for. With the slider gone there is nothing
    // to release and no value to report, yet the command still counts as done.
    json hold = SendOne(R"({"op":"hold","path":"TestScene/Panel/Travel","ticks":50})");
    EXPECT_EQ(hold["ok"], true);
    EXPECT_EQ(hold["scene"], "NextScene");
    EXPECT_EQ(hold["released"], false);
    EXPECT_EQ(hold["value"], nullptr);
    EXPECT_EQ(hold["tick"], 10) << "the hold stops with its slider";
}

TEST_F(Headless, SetAndTypeChangeWidgetsWithinTheirLimits) {
    // 0.3 has no exact float form, and widening it to double would print as 0.30000001192092896,
    // so the printed text is compared, not the number.
    json small = SendOne(R"({"op":"set","path":"TestScene/Panel/Explore","value":0.3})");
    EXPECT_EQ(small["value"].dump(), "0.3") << "a float reads as the decimal it was given";
    json set = SendOne(R"({"op":"set","path":"TestScene/Panel/Explore","value":150.5})");
    // 150.5 is cut to the slider's maximum of 100, which fires the action just as holding it until
    // full does.
    EXPECT_EQ(set["value"], 100);
    EXPECT_EQ(log.actionsFired, 1);

    json typed = SendOne(R"({"op":"type","path":"TestScene/Panel/Name","text":"Странник Долгий"})");
    // The limit counts characters, not bytes: the eight Cyrillic letters kept take 16 bytes in
    // UTF-8.
    EXPECT_EQ(typed["text"], "Странник") << "cut to the field's eight characters";
    EXPECT_EQ(log.edits, std::vector<std::string>{"Странник"});
}

TEST_F(Headless, ScreenShowsTheVisibleTreeAndHiddenNodesOnRequest) {
    json screen = SendOne(R"({"op":"screen"})");
    EXPECT_EQ(screen["scene"], "TestScene");
    EXPECT_EQ(screen["modal"], nullptr);
    EXPECT_EQ(*NodeAt(screen, "TestScene/Panel/Greeting"),
              (json{{"path", "TestScene/Panel/Greeting"},
                    {"kind", "label"},
                    {"active", true},
                    {"text", "<color=red>Hi</color> there"},
                    {"plain", "Hi there"}}));
    EXPECT_EQ((*NodeAt(screen, "TestScene/Panel"))["tag"], "Controls");
    const json* go = NodeAt(screen, "TestScene/Panel/Go");
    ASSERT_TRUE(go);
    EXPECT_EQ((*go)["plain"], "Go now");
    EXPECT_EQ((*go)["interactable"], true);
    EXPECT_EQ((*NodeAt(screen, "TestScene/Panel/Disabled"))["interactable"], false);
    const json* slider = NodeAt(screen, "TestScene/Panel/Explore");
    EXPECT_EQ((*slider)["max"], 100);
    EXPECT_EQ((*slider)["kind"], "slider");
    EXPECT_EQ((*NodeAt(screen, "TestScene/Panel/Name"))["kind"], "input");
    EXPECT_FALSE(NodeAt(screen, "TestScene/Hidden")) << "inactive panels are not shown";
    EXPECT_FALSE(NodeAt(screen, "TestScene/Templates/Message")) << "nor popup templates";

    json all = SendOne(R"({"op":"screen","hidden":true})");
    const json* secret = NodeAt(all, "TestScene/Hidden/Secret");
    ASSERT_TRUE(secret);
    EXPECT_EQ((*secret)["active"], false);
}

TEST_F(Headless, PopupsAreListedTopFirstAndAreModal) {
    // Two copies of the same popup open side by side in the tree, so one of them gets the suffix
    // [2]. Of the three clicks that follow, the first two are refused and the last is accepted, so
    // the log shows whether a refused click still reached its handler.
    std::vector<json> answers = Send(R"({"op":"click","path":"TestScene/Panel/OpenTwo"}
{"op":"popups"}
{"op":"click","path":"TestScene/Panel/Go"}
{"op":"click","path":"TestScene/Message/Ok"}
{"op":"click","path":"TestScene/Message[2]/Ok"}
{"op":"screen"}
)");
    json popups = answers[1]["popups"];
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0]["path"], "TestScene/Message[2]");
    EXPECT_EQ(popups[0]["sortingOrder"], -49);
    EXPECT_EQ(popups[1]["path"], "TestScene/Message");
    EXPECT_EQ(popups[0]["title"], "Находка");
    EXPECT_EQ(popups[0]["text"], "Found <color=lime>a knife</color>");
    EXPECT_EQ(popups[0]["plain"]["text"], "Found a knife");
    EXPECT_EQ(popups[0]["quality"], "");
    ASSERT_EQ(popups[0]["buttons"].size(), 2u);
    EXPECT_EQ(popups[0]["buttons"][1], (json{{"path", "TestScene/Message[2]/Close"},
                                             {"name", "Close"},
                                             {"plain", "X"},
                                             {"interactable", true}}));

    EXPECT_EQ(answers[2]["ok"], false);
    EXPECT_EQ(answers[2]["error"],
              "\"TestScene/Panel/Go\" is under the popup \"TestScene/Message[2]\"");
    EXPECT_EQ(answers[3]["ok"], false) << "the lower popup is covered too";
    EXPECT_EQ(answers[4]["ok"], true);
    EXPECT_EQ(log.goClicks, 0);
    EXPECT_EQ(log.okClicks, 1);
    // Ok does not close this popup, so it is still the modal one and goes on covering the screen's
    // button and the other popup.
    EXPECT_EQ(answers[5]["modal"], "TestScene/Message[2]");
    EXPECT_EQ((*NodeAt(answers[5], "TestScene/Panel/Go"))["blocked"], true);
    const json* topClose = NodeAt(answers[5], "TestScene/Message[2]/Close");
    const json* lowerClose = NodeAt(answers[5], "TestScene/Message/Close");
    ASSERT_TRUE(topClose && lowerClose);
    // A node inside the top popup carries no blocked key at all, so its absence is tested rather
    // than the value false.
    EXPECT_FALSE(topClose->contains("blocked")) << "inside the top popup";
    EXPECT_EQ((*lowerClose)["blocked"], true);
}

TEST_F(Headless, CloseShutsTheTopPopupUntilNoneIsLeft) {
    std::vector<json> answers = Send(R"({"op":"click","path":"TestScene/Panel/OpenTwo"}
{"op":"close"}
{"op":"close"}
{"op":"close"}
{"op":"click","path":"TestScene/Panel/Go"}
)");
    EXPECT_EQ(answers[1]["closed"], "TestScene/Message[2]");
    EXPECT_EQ(answers[1]["open"], 1);
    EXPECT_EQ(answers[2]["closed"], "TestScene/Message");
    EXPECT_EQ(answers[2]["open"], 0);
    EXPECT_EQ(answers[3], (json{{"ok", false}, {"error", "no popup is open"}}));
    EXPECT_EQ(answers[4]["ok"], true) << "the screen is usable again";
}

TEST_F(Headless, SoundsListWhatStartedSinceTheLastAsk) {
    std::vector<json> answers = Send(R"({"op":"sounds"}
{"op":"click","path":"TestScene/Panel/Sound"}
{"op":"sounds"}
{"op":"sounds"}
)");
    EXPECT_EQ(answers[0]["sounds"], json::array());
    json sounds = answers[2]["sounds"];
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["name"], "Кнопка0");
    EXPECT_EQ(sounds[0]["clip"], "GameSounds/Sounds/Кнопка0");
    json music = answers[2]["music"];
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["name"], "Фоновая");
    EXPECT_EQ(music[0]["loop"], true);
    // Asking empties both lists. The looping music is absent here too, since they hold what has
    // started, not what is playing.
    EXPECT_EQ(answers[3]["sounds"], json::array());
    EXPECT_EQ(answers[3]["music"], json::array());
}

TEST_F(Headless, HeroAnswersTheRegisteredReport) {
    EXPECT_EQ(SendOne(R"({"op":"hero"})"),
              (json{{"ok", false}, {"error", "there is no hero yet"}}));
    Inspect::Register("hero", [] { return std::string(R"({"player_name":"Гриша","level":1})"); });
    json hero = SendOne(R"({"op":"hero"})");
    // The registration is not held by the fixture, so the report is taken out before the check
    // below; another test expects that there is no hero.
    Inspect::Unregister("hero");
    EXPECT_EQ(hero["hero"], (json{{"player_name", "Гриша"}, {"level", 1}}));
}

TEST_F(Headless, SessionEchoesIdsSkipsBlankLinesAndStopsAtQuit) {
    // The empty line and the one of spaces and a carriage return get no answer, and the tick after
    // quit is not run, so five lines give two answers.
    std::vector<json> answers =
        Send("{\"op\":\"tick\",\"id\":7}\n\n   \r\n{\"op\":\"quit\"}\n{\"op\":\"tick\"}\n");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["id"], 7);
    EXPECT_EQ(answers[1], (json{{"ok", true}}));
    EXPECT_EQ(engine->TickCount(), 1) << "nothing runs after quit";
}

// The web page hands its lines one by one to the same reader stdin's lines go through.
TEST_F(Headless, OneLineAtATimeIsReadAsStdinsLinesAre) {
    headless::Session session{*engine, clock, headless::SoundRecorder(nullptr)};
    using namespace std::string_literals;
    EXPECT_EQ(headless::AnswerLine(session, ""), std::nullopt) << "a blank line gets no answer";
    EXPECT_EQ(headless::AnswerLine(session, " \t\r"), std::nullopt);
    // The s suffix keeps the NUL and the x behind it in the string; a plain literal would be read
    // as ending at the NUL. The command takes 13 bytes, so the NUL is byte 14, counted from 1.
    std::optional<std::string> nul = headless::AnswerLine(session, "{\"op\":\"tick\"}\0x"s);
    ASSERT_TRUE(nul);
    EXPECT_NE(nul->find("a NUL byte at byte 14"), std::string::npos) << *nul;
    EXPECT_EQ(engine->TickCount(), 0) << "the text before a NUL is not obeyed";
    EXPECT_EQ(json::parse(*headless::AnswerLine(session, "{\"op\":\"tick\"}\r"))["ok"], true);
    EXPECT_EQ(json::parse(*headless::AnswerLine(session, "{\"op\":\"quit\"}"))["ok"], true);
    EXPECT_EQ(headless::AnswerLine(session, "{\"op\":\"tick\"}"), std::nullopt)
        << "nothing is answered after quit";
    EXPECT_EQ(engine->TickCount(), 1);
}

struct BadLine {
    std::string line;
    std::string error;  // a part of the expected message
};

TEST_F(Headless, BadLinesAreRefusedAndChangeNothing) {
    // The cases run from lines that do not parse, through unknown ops and arguments, to wrong
    // values and targets. The first command with a NUL is 23 bytes long, so the NUL is byte 24. A
    // count may be 100000 at most: 100001 fails for its size, as does 18446744073709551615, the
    // largest unsigned 64-bit number, while -1, 2.5 and 1e300 are refused as not being whole
    // numbers in range. The 2000 seconds allowed are the same 100000 ticks, at 50 a second.
    const BadLine cases[] = {
        {"not json", "not JSON"},
        {"{\"op\":\"tick\"", "not JSON"},
        {"[1,2]", "a command is a JSON object"},
        {"42", "a command is a JSON object"},
        {"{}", "needs \"op\""},
        {R"({"op":7})", "needs \"op\""},
        {R"({"op":"dance"})", "unknown op \"dance\""},
        // Nothing may follow the command, a NUL included, and names are quoted whole.
        {std::string(R"({"op":"tick","count":3})") + '\0' + "garbage", "a NUL byte at byte 24"},
        {R"({"op":"tick","count":3} {"op":"tick"})", "not JSON"},
        {R"({"op":"da\u0000nce"})", "unknown op \"da\\u0000nce\"; the ops are"},
        {R"({"op":"tick","c\nount":1})", "takes no argument \"c\\nount\" (it takes"},
        {R"({"op":"click","path":"Test\u0000Scene"})", "no node at \"Test\\u0000Scene\""},
        {R"({"op":"tick","n":5})", "takes no argument \"n\""},
        {R"({"op":"tick","count":-1})", "whole number from 0 to 100000"},
        {R"({"op":"tick","count":2.5})", "whole number"},
        {R"({"op":"tick","count":"5"})", "whole number"},
        {R"({"op":"tick","count":100001})", "the most one command may run"},
        {R"({"op":"tick","count":18446744073709551615})", "the most one command may run"},
        {R"({"op":"tick","count":1e300})", "whole number"},
        {R"({"op":"frames","count":1000000000})", "the most one command may run"},
        {R"({"op":"seconds"})", "missing argument \"seconds\""},
        {R"({"op":"seconds","seconds":-1})", "must be from 0 to 2000"},
        {R"({"op":"seconds","seconds":2001})", "must be from 0 to 2000"},
        {R"({"op":"click"})", "missing argument \"path\""},
        {R"({"op":"click","path":5})", "\"path\" must be a string"},
        {R"({"op":"click","path":"TestScene/Panel/Nothing"})", "no node at"},
        {R"({"op":"click","path":"OtherScene/Panel/Go"})", "no node at"},
        {R"({"op":"click","path":""})", "no node at"},
        {R"({"op":"click","path":"TestScene/Panel/Explore"})",
         "is of kind \"slider\", not a button"},
        {R"({"op":"click","path":"TestScene/Panel/Disabled"})", "is not interactable"},
        {R"({"op":"click","path":"TestScene/Hidden/Secret"})", "is hidden"},
        {R"({"op":"click","path":"TestScene/Templates/Message/Ok"})", "is hidden"},
        {R"({"op":"press","path":"TestScene/Panel/Greeting"})",
         "is of kind \"label\", not a button or slider"},
        {R"({"op":"release","path":"TestScene/Panel/Name"})",
         "is of kind \"input\", not a button or slider"},
        {R"({"op":"hold","path":"TestScene/Panel/Explore"})", "missing argument \"ticks\""},
        {R"({"op":"hold","path":"TestScene/Panel/Explore","ticks":-3})", "whole number"},
        {R"({"op":"hold","path":"TestScene/Panel/Go","ticks":3})",
         "is of kind \"button\", not a slider"},
        {R"({"op":"set","path":"TestScene/Panel/Explore"})", "missing argument \"value\""},
        {R"({"op":"set","path":"TestScene/Panel/Explore","value":"high"})", "must be a number"},
        {R"({"op":"set","path":"TestScene/Panel/Explore","value":1e300})", "must be from"},
        {R"({"op":"type","path":"TestScene/Panel/Name","text":3})", "must be a string"},
        {R"({"op":"type","path":"TestScene/Panel/Go","text":"x"})", "not an input field"},
        {R"({"op":"screen","hidden":"yes"})", "must be true or false"},
        {R"({"op":"close"})", "no popup is open"},
        {R"({"op":"hero"})", "no hero yet"},
    };
    // Two ticks come first, so that the snapshot differs from a fresh start and a reset would
    // show.
    SendOne(R"({"op":"tick","count":2})");
    json before = Snapshot();
    for (const BadLine& bad : cases) {
        json answer = SendOne(bad.line);
        EXPECT_EQ(answer["ok"], false) << bad.line;
        // A missing error reads as an empty string, which fails the search instead of throwing.
        EXPECT_NE(answer.value("error", "").find(bad.error), std::string::npos)
            << bad.line << " → " << answer;
        EXPECT_EQ(answer.size(), 2u) << "only ok and error: " << answer;
    }
    // The snapshot is compared once, after all the cases, so a mismatch does not tell which line
    // caused it.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Headless, OverlongDeepOrBadUtf8LinesAreRefused) {
    // 2 << 20 is 2097152, twice the limit of 1048576 bytes.
    std::string huge = R"({"op":"tick","pad":")" + std::string(2 << 20, 'x') + "\"}\n";
    // At about 400000 bytes this line is within the length limit, so it is refused for its depth
    // alone.
    std::string deep =
        R"({"op":"tick","id":)" + std::string(200000, '[') + std::string(200000, ']') + "}\n";
    // 100 brackets would exceed the limit of 64 levels if they were counted without regard to
    // quotes.
    std::string deepInString = R"({"op":"tick","id":")" + std::string(100, '[') + "\"}\n";
    std::vector<json> answers =
        Send(huge + "{\"op\":\"tick\"}\n" + deep + "\xff\xfe\n" + deepInString);
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers[0]["error"], "line longer than 1048576 bytes");
    // The rest of the long line is dropped up to its newline, so the next command is read from its
    // own start.
    EXPECT_EQ(answers[1]["ok"], true) << "the session goes on after it";
    EXPECT_EQ(answers[2]["error"], "JSON nested deeper than 64 levels");
    EXPECT_EQ(answers[3]["ok"], false);
    EXPECT_EQ(answers[4]["ok"], true) << "brackets inside a string are text";
    // The two accepted lines tick once each; the three refused ones add nothing.
    EXPECT_EQ(engine->TickCount(), 2);
}

}  // namespace
