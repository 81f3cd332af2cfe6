#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "engine/json/parse_json.h"

// What the library's own reader gives, member order kept: the cases the builder must match.
TEST(ParseJsonTest, ReadsAsTheLibraryDoesKeepingMemberOrder) {
    struct Case {
        const char* text;
        const char* read;  // dumped; "discarded" when not JSON
    };
    const Case cases[] = {
        {R"({"b":1,"a":[true,null,{"z":"x","y":2.5}],"c":{}})",
         R"({"b":1,"a":[true,null,{"z":"x","y":2.5}],"c":{}})"},
        {R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
        {R"({"k":{"a":1,"a":{"b":1,"b":2}},"k":[1]})", R"({"k":[1]})"},
        {R"({"a":{"x":1,"x":2},"b":[{"y":1,"y":2}]})", R"({"a":{"x":2},"b":[{"y":2}]})"},
        {R"([1,[2,[3,[]]],"four"])", R"([1,[2,[3,[]]],"four"])"},
        {"-7", "-7"},
        {R"("text")", R"("text")"},
        {"", "discarded"},
        {R"({"a":1,})", "discarded"},
        {R"({"a":[1,2})", "discarded"},
        {"[1] 2", "discarded"},
    };
    for (const Case& c : cases) {
        nlohmann::ordered_json tree = ParseJson(c.text);
        std::string read = tree.is_discarded() ? "discarded" : tree.dump();
        EXPECT_EQ(read, c.read) << c.text;
        if (tree.is_discarded()) continue;
        EXPECT_EQ(tree, nlohmann::ordered_json::parse(c.text)) << c.text;
    }
}

// A repeated member found among many: the fold stays in order and keeps the last value.
TEST(ParseJsonTest, ManyMembersWithARepeatFoldInPlace) {
    std::string text = "{";
    for (int i = 0; i < 5000; ++i)
        text += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"m17\":-1}";
    nlohmann::ordered_json tree = ParseJson(text);
    ASSERT_TRUE(tree.is_object());
    EXPECT_EQ(tree.size(), 5000u);
    EXPECT_EQ(tree["m17"], -1);
    auto member = tree.items().begin();
    EXPECT_EQ(member.key(), "m0");
    std::advance(member, 17);
    EXPECT_EQ(member.key(), "m17");
}
