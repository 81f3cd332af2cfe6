/*
 * Exercises WriteJson and ReadJson on structs that describe themselves through a static Fields()
 * tuple of names and member pointers. Record joins its base's tuple to its own, so one object
 * covers numbers, text, flags, a nested struct, vectors and a fixed array. Its default values are
 * the baseline: the reading tests fill a fresh Record and compare it with one changed by hand.
 * ReadJson's answer is about the text as a whole; a member of the wrong type leaves the answer
 * true and keeps its old value.
 */
#include "engine/json/json_record.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Clock3 {
    float x = 0, y = 0, z = 0;
    static constexpr auto Fields() {
        return std::tuple{JsonField{"x", &Clock3::x}, JsonField{"y", &Clock3::y},
                          JsonField{"z", &Clock3::z}};
    }
};

struct Base {
    int level = 1;
    std::string player_name = "Мирон";
    static constexpr auto Fields() {
        return std::tuple{JsonField{"level", &Base::level},
                          JsonField{"player_name", &Base::player_name}};
    }
};

// Fields of every supported kind, the base's first.
struct Record : Base {
    double money = 500.5;
    bool alive = true;
    // 0.1f widened to double would print as 0.10000000149011612. The first test expects 0.1, so
    // floats have to be written at their own precision.
    Clock3 clock{1, 2.5f, 0.1f};
    std::vector<std::string> effects{"кровотечение"};
    // vector<bool> hands out proxies instead of bool references, so it needs covering apart from
    // the vector of strings.
    std::vector<bool> opened{true, false};
    std::array<bool, 3> skills{true, false, true};
    // Left out of Fields(), so it is neither written nor read. operator== still compares it, which
    // exposes a reader that touches it.
    int notStored = 9;
    static constexpr auto Fields() {
        // This Fields() hides the base's, so the base's tuple has to be joined in by hand;
        // otherwise level and player_name would drop out of the text.
        return std::tuple_cat(
            Base::Fields(),
            std::tuple{JsonField{"money", &Record::money}, JsonField{"alive", &Record::alive},
                       JsonField{"clock", &Record::clock}, JsonField{"effects", &Record::effects},
                       JsonField{"opened", &Record::opened}, JsonField{"skills", &Record::skills}});
    }
};

// Exact, with no tolerance: a float must survive the trip through text unchanged. NaN never equals
// itself, so it appears only in the test that compares texts.
bool operator==(const Clock3& a, const Clock3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// A member added to Record must be added here too, or the reading tests cannot notice a change in
// it.
bool operator==(const Record& a, const Record& b) {
    return a.level == b.level && a.player_name == b.player_name && a.money == b.money &&
           a.alive == b.alive && a.clock == b.clock && a.effects == b.effects &&
           a.opened == b.opened && a.skills == b.skills && a.notStored == b.notStored;
}

TEST(JsonRecordTest, WritesStoredFieldsInDeclarationOrder) {
    EXPECT_EQ(WriteJson(Record{}),
              "{\"level\":1,\"player_name\":\"Мирон\",\"money\":500.5,\"alive\":true,"
              "\"clock\":{\"x\":1.0,\"y\":2.5,\"z\":0.1},\"effects\":[\"кровотечение\"],"
              "\"opened\":[true,false],\"skills\":[true,false,true]}");
}

TEST(JsonRecordTest, ReadsBackWhatItWrote) {
    Record written;
    written.level = std::numeric_limits<int>::min();
    written.player_name = "quote \" backslash \\ newline \n";
    // Far outside a float's range, so money has to travel as a double all the way.
    written.money = -1e300;
    written.alive = false;
    written.clock = {std::numeric_limits<float>::max(), -0.3f, 1e-30f};
    // The Record being read starts with one effect, so an empty array must clear the vector and
    // not count as absent.
    written.effects = {};
    written.opened = {false, false, true};
    written.skills = {false, true, false};
    Record read;
    ASSERT_TRUE(ReadJson(read, WriteJson(written)));
    EXPECT_EQ(read, written);
}

TEST(JsonRecordTest, OverwritesOnlyMembersPresentWithTheRightTypeAndRange) {
    struct Case {
        std::string text;
        std::function<void(Record&)> expectedChange;
    };
    // The integer limits are tried one step outside: 2147483648 and -2147483649.
    // 18446744073709551615 would become -1 if merely cut down to an int. A whole number is
    // accepted for a double, but 7.5 is not for an int, and 1e39 is past a float's range. The last
    // text nests 100000 arrays in a known member: it is well formed, so it must be accepted and
    // ignored without exhausting the stack.
    std::vector<Case> cases = {
        {"{}", [](Record&) {}},
        {"{\"unknown\":1,\"notStored\":5}", [](Record&) {}},
        {"{\"level\":7}", [](Record& r) { r.level = 7; }},
        {"{\"level\":\"7\"}", [](Record&) {}},
        {"{\"level\":7.5}", [](Record&) {}},
        {"{\"level\":2147483648}", [](Record&) {}},
        {"{\"level\":-2147483649}", [](Record&) {}},
        {"{\"level\":18446744073709551615}", [](Record&) {}},
        {"{\"level\":null}", [](Record&) {}},
        {"{\"money\":3}", [](Record& r) { r.money = 3; }},
        {"{\"money\":true}", [](Record&) {}},
        {"{\"clock\":{\"y\":4}}", [](Record& r) { r.clock.y = 4; }},
        {"{\"clock\":{\"x\":\"a\",\"y\":4,\"z\":null}}", [](Record& r) { r.clock.y = 4; }},
        {"{\"clock\":{\"x\":1e39}}", [](Record&) {}},
        {"{\"clock\":[1,2,3]}", [](Record&) {}},
        {"{\"alive\":0}", [](Record&) {}},
        {"{\"alive\":false}", [](Record& r) { r.alive = false; }},
        {"{\"player_name\":5}", [](Record&) {}},
        {"{\"effects\":[\"a\",\"b\"]}",
         [](Record& r) {
             // A vector is replaced whole, so the default entry goes. One wrong element, as in
             // ["a",5], keeps the old vector whole.
             r.effects = {"a", "b"};
         }},
        {"{\"effects\":[\"a\",5]}", [](Record&) {}},
        {"{\"effects\":\"a\"}", [](Record&) {}},
        {"{\"opened\":[]}", [](Record& r) { r.opened = {}; }},
        {"{\"opened\":[true,1]}", [](Record&) {}},
        // A fixed array takes the leading elements that fit and keeps the rest.
        {"{\"skills\":[false]}",
         [](Record& r) {
             // From true, false, true only the first element is replaced.
             r.skills = {false, false, true};
         }},
        {"{\"skills\":[false,true,false,true]}",
         [](Record& r) {
             // Four elements for three places: the fourth is dropped.
             r.skills = {false, true, false};
         }},
        {"{\"skills\":[false,\"x\"]}", [](Record&) {}},
        {"{\"level\":\"bad\",\"alive\":false}", [](Record& r) { r.alive = false; }},
        {"{\"clock\":" + std::string(100000, '[') + std::string(100000, ']') + "}", [](Record&) {}},
    };
    for (const auto& c : cases) {
        Record read, expected;
        read.notStored = expected.notStored = 9;
        c.expectedChange(expected);
        // True is expected even where no member was taken. Cutting the text to 40 characters keeps
        // the message short for the case with 200000 brackets.
        EXPECT_TRUE(ReadJson(read, c.text)) << c.text.substr(0, 40);
        EXPECT_EQ(read, expected) << c.text.substr(0, 40) << " gave " << WriteJson(read);
    }
}

TEST(JsonRecordTest, BadTextIsRefusedAndChangesNothing) {
    // Arrays, strings, numbers and null are good JSON but not objects, so they are refused as a
    // record. The explicit length 12 keeps the NUL and the brace after it, where a plain C string
    // would end at the NUL.
    std::vector<std::string> texts = {
        "",
        "   ",
        "{",
        "{\"level\":}",
        "[1,2]",
        "\"text\"",
        "42",
        "null",
        "{\"level\":1} trailing",
        "{\"player_name\":\"\xff\xfe\"}",  // not UTF-8
        std::string(100000, '[') + std::string(100000, ']'),
        "{\"money\":1e999}",  // the parser refuses numbers past a double's range
        std::string("{\"level\":3\0}", 12),
    };
    for (const auto& text : texts) {
        Record read;
        EXPECT_FALSE(ReadJson(read, text)) << text.substr(0, 40);
        // In the text with "trailing", level 1 comes before the error. Members may therefore be
        // set only once the whole text has proved good.
        EXPECT_EQ(read, Record{}) << text.substr(0, 40);
    }
}

TEST(JsonRecordTest, TextThatIsNotUtf8IsWrittenWithoutFailing) {
    Base record;
    record.player_name = "bad \xff byte";
    std::string text = WriteJson(record);
    Base read;
    ASSERT_TRUE(ReadJson(read, text));
    // The three bytes are U+FFFD, the replacement character, standing in for the one bad byte.
    EXPECT_EQ(read.player_name, "bad \xEF\xBF\xBD byte");
}

// The stored texts are written without a tree; they must stay what the tree wrote, byte for
// byte, or every stored key would be written again and old saves compared unequal.
TEST(JsonRecordTest, WritesWhatTheTreeWrites) {
    const std::string texts[] = {
        "",
        "plain",
        "quote \" backslash \\ slash /",
        "\b\f\n\r\t and \x01\x1f\x7f",
        std::string("nul \0 inside", 12),
        "Мирон ☢ 𝄞",
        "bad \xff byte",
        "cut \xd0",           // a lead byte with nothing after it
        "overlong \xc0\xaf",  // "/" in two bytes
        "surrogate \xed\xa0\x80",
        "past the end \xf4\x90\x80\x80",
        "stray \x80 continuation",
    };
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Includes negative zero, whose sign must survive, 2 to the 24th, where floats stop holding
    // every whole number, and infinity and NaN, which JSON cannot express and the tree dumps as
    // null.
    const float numbers[] = {0,
                             -0.0f,
                             0.1f,
                             1,
                             30,
                             -5,
                             2.5f,
                             1e-7f,
                             16777216.0f,
                             1e7f,
                             123456789.0f,
                             999999.9f,
                             1e15,
                             3.4e38f,
                             1e20f,
                             kInfinity,
                             std::numeric_limits<float>::quiet_NaN()};
    for (const std::string& text : texts) {
        for (float number : numbers) {
            Record record;
            record.player_name = text;
            record.effects = {text, "кровотечение"};
            record.clock.y = number;
            // Computed in double, so money gets digits that a float would not have.
            record.money = -number * 3.0;
            record.clock.z = -number;
            // The literal 2147483648 does not fit an int, so the lowest int is reached by a
            // subtraction.
            record.level = -2147483647 - 1;
            // -1 asks for compact output, false leaves non-ASCII text unescaped, and replace swaps
            // bad bytes for U+FFFD where dump would otherwise throw.
            EXPECT_EQ(WriteJson(record),
                      json_record::ToTree(record).dump(
                          -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
                << "name \"" << text << "\", number " << number;
        }
    }
}

}  // namespace
