/*
 * Tests the changes that PageView reports for a web page. A look walks the active scene, compares
 * it with what earlier looks have told and returns the differences as a JSON list, or empty text
 * for none; a new scene begins with a reset. An operation is an array led by its kind, with the
 * element's id next in make, set and order. The tests change nodes between looks and read the
 * operations by position.
 */
#include "frontends/web/page_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/popup_canvas.h"

namespace {

using nlohmann::json;

class PageViewTest : public ::testing::Test {
protected:
    VirtualClock clock;
    Engine engine{clock};
    PageView view;
    Label* status = nullptr;
    Node* hidden = nullptr;
    PopupCanvas* popupTemplate = nullptr;

    void SetUp() override {
        // The builder runs again when the page is reloaded, so status, hidden and popupTemplate
        // then point into the new scene.
        engine.RegisterScene("Page", [this](Scene& scene) {
            auto& column = scene.Add<Column>("Panel");
            status = &column.Add<Label>("Status", "<color=red>Hurt</color> badly");
            column.Add<Button>("Go").Add<Label>("Label", "Go");
            hidden = &scene.Add<Node>("Hidden");
            hidden->Add<Label>("Secret", "Secret");
            hidden->SetActive(false);
            popupTemplate = &scene.Add<PopupCanvas>("Message");
            popupTemplate->Add<Label>("Title", "Note");
            popupTemplate->SetActive(false);
        });
        engine.LoadSceneNow("Page");
        engine.RunFrame();
    }

    // The operations of one look, parsed.
    json Look() {
        const std::string& text = view.Update(*engine.ActiveScene());
        // Empty text is not JSON and parse would throw on it, so no change becomes an empty list.
        return text.empty() ? json::array() : json::parse(text);
    }

    static std::vector<std::string> Kinds(const json& ops) {
        std::vector<std::string> kinds;
        for (const json& op : ops)
            kinds.push_back(op[0]);
        return kinds;
    }

    PopupCanvas& OpenPopup(int sortingOrder) {
        auto& popup = Instantiate(*popupTemplate);
        popup.sortingOrder = sortingOrder;
        popup.SetActive(true);
        engine.RunFrame();
        return popup;
    }
};

// In a make operation the id is at 1 and the name at 4. The first match wins, and 0 stands for not
// found, which the tests compare against.
int IdOf(const json& ops, const std::string& name) {
    for (const json& op : ops) {
        if (op[0] == "make" && op[4] == name) return op[1];
    }
    return 0;
}

TEST_F(PageViewTest, FirstLookMakesTheShownTreeAndALookAtNoChangeSaysNothing) {
    json first = Look();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first[0][0], "reset");
    EXPECT_NE(IdOf(first, "Status"), 0);
    EXPECT_NE(IdOf(first, "Hidden"), 0);
    EXPECT_EQ(IdOf(first, "Secret"), 0) << "a hidden subtree is not looked into";
    for (int frame = 0; frame < 3; ++frame) {
        engine.RunFrame();
        EXPECT_EQ(view.Update(*engine.ActiveScene()), "") << "frame " << frame;
    }
}

TEST_F(PageViewTest, AChangedTextSetsThatLabelAloneWithItsColouredSpans) {
    int label = IdOf(Look(), "Status");
    status->text = "<color=lime>Well</color>";
    json ops = Look();
    ASSERT_EQ(ops.size(), 1u) << ops.dump();
    EXPECT_EQ(ops[0][0], "set");
    EXPECT_EQ(ops[0][1], label);
    // The raw string needs its own delimiter, since the colour ends in a bracket and a quote,
    // which would close a plain one. Lime is 0,255,0.
    EXPECT_EQ(ops[0][2]["spans"], json::parse(R"j([["Well","rgba(0,255,0,1)"]])j"));
    EXPECT_FALSE(ops[0][2].contains("description")) << "none to write";
    EXPECT_EQ(view.NodeOf(label), status);

    // What the colour shows, in words, goes with the label's state and is sent once.
    status->SetDescription("Rare item");
    ops = Look();
    ASSERT_EQ(ops.size(), 1u) << ops.dump();
    EXPECT_EQ(ops[0][2]["description"], "Rare item");
    status->SetDescription("Rare item");
    EXPECT_EQ(view.Update(*engine.ActiveScene()), "");
    // Emptying the description is a change too: a set is sent, and the absent key tells that there
    // is none now.
    status->SetDescription("");
    ops = Look();
    ASSERT_EQ(ops.size(), 1u) << ops.dump();
    EXPECT_FALSE(ops[0][2].contains("description"));
}

TEST_F(PageViewTest, ShowingAHiddenNodeMakesItsChildren) {
    int id = IdOf(Look(), "Hidden");
    hidden->SetActive(true);
    json ops = Look();
    // The node already had an element while hidden, so it gets a set and not a make; the make is
    // for the child that can now be seen.
    EXPECT_EQ(Kinds(ops), (std::vector<std::string>{"set", "make", "order", "set"}));
    EXPECT_EQ(ops[0][1], id);
    EXPECT_EQ(ops[0][2]["on"], true);
    EXPECT_NE(IdOf(ops, "Secret"), 0);
}

TEST_F(PageViewTest, PopupsComeInDrawingOrderAndGoWithTheirElements) {
    // The hidden template has the same name as its copies and gets its element in this look; left
    // for the next one, it would spoil the count of three.
    Look();
    PopupCanvas& high = OpenPopup(5);
    PopupCanvas& low = OpenPopup(-5);
    PopupCanvas& sameAsLow = OpenPopup(-5);
    json ops = Look();
    int highId = 0;
    std::vector<int> made;
    for (const json& op : ops) {
        if (op[0] == "make" && op[4] == "Message") made.push_back(op[1]);
    }
    ASSERT_EQ(made.size(), 3u) << "the template's copies, in tree order";
    highId = made[0];
    // The orders are 5, -5 and -5 in tree order. The list runs from bottom to top, so it gives the
    // second, the third and then the first.
    EXPECT_EQ(ops.back(), json({"popups", {made[1], made[2], highId}}))
        << "higher orders on top; of equal orders the later one";
    EXPECT_EQ(view.NodeOf(highId), &high);

    Destroy(&low);
    Destroy(&sameAsLow);
    Destroy(&high);
    engine.RunFrame();
    ops = Look();
    EXPECT_EQ(Kinds(ops), (std::vector<std::string>{"drop", "drop", "drop", "order", "popups"}));
    EXPECT_EQ(ops.back(), json({"popups", json::array()}));
    EXPECT_EQ(view.NodeOf(highId), nullptr);
}

TEST_F(PageViewTest, ANodeMovedToAnotherParentKeepsItsElement) {
    json first = Look();
    int label = IdOf(first, "Status");
    int panel = IdOf(first, "Panel");
    engine.ActiveScene()->Adopt(*status);
    json ops = Look();
    // A drop and a make would give the label a new element; a move takes just a new child order
    // for both parents.
    for (const json& op : ops) {
        EXPECT_NE(op[0], "drop") << ops.dump();
        EXPECT_NE(op[0], "make") << ops.dump();
    }
    std::vector<int> orders;
    for (const json& op : ops) {
        if (op[0] == "order") orders.push_back(op[1]);
    }
    EXPECT_EQ(orders.size(), 2u) << "the scene's children and the panel's: " << ops.dump();
    EXPECT_NE(std::find(orders.begin(), orders.end(), panel), orders.end());
    EXPECT_EQ(view.NodeOf(label), status);
}

TEST_F(PageViewTest, ANewSceneStartsThePageAfresh) {
    Look();
    engine.LoadSceneNow("Page");
    engine.RunFrame();
    json ops = Look();
    EXPECT_EQ(ops[0][0], "reset");
    EXPECT_NE(IdOf(ops, "Status"), 0);
}

}  // namespace
