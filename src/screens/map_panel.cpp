/*
 * Builds the map panel: the line for the current place, a board with one pin per location of the
 * content, and the zoom row. Widgets are made here and handed to the Map and its Locations through
 * their reference fields. Travel and information presses go to the pin's own Location. The zoom
 * buttons only move the slider, whose change callback then rescales the map and switches the
 * buttons on or off. The hero and the hero record get the map at the end, once its pins exist.
 */
#include "screens/map_panel.h"

#include <string>

#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/slider.h"
#include "hero/hero.h"
#include "hero/hero_data.h"
#include "ui/language_component.h"
#include "ui/slider_controller.h"
#include "world/location.h"
#include "world/map.h"
#include "world/world_templates.h"

namespace {
constexpr float kTravelSpeed = 2;  // a full bar in a second
constexpr float kZoomMin = 0.5f;
constexpr float kZoomMax = 1.5f;
// From the starting zoom of 1, two presses reach either end: 1 + 2 × 0.25 = 1.5 and 1 − 2 × 0.25 =
// 0.5.
constexpr float kZoomStep = 0.25f;
constexpr int kPinWidth = 24;

// The label is made even when it is not shown, so the caller can keep a reference to it and switch
// it on later.
Label& AddIcon(Node& parent, const char* iconName, const char* glyph, bool shown) {
    auto& icon = parent.Add<Label>(iconName, glyph);
    icon.SetActive(shown);
    return icon;
}

// Dresses a cloned location as a pin and stores the new widgets in its fields. The name label
// takes its text from location.names here, after AddMapPanel has called GiveName.
void AddPinWidgets(Location& location) {
    auto& title = location.Add<Row>("Title");
    location.nameText = title.Add<Label>("Name", location.names);
    location.redCommitteIcon = AddIcon(title, "RedCommitteIcon", "<color=red>★</color>", false);
    location.consignmentIcon = AddIcon(title, "ConsignmentIcon", "<color=#ffd528>◆</color>", false);
    location.communeIcon = AddIcon(title, "CommuneIcon", "<color=lime>♣</color>", false);
    location.radiationIcon = AddIcon(title, "RadiationIcon", "<color=yellow>☢</color>", false);

    auto& actions = location.Add<Row>("Actions");
    auto& info = actions.Add<Button>("Info");
    info.Add<Label>("Label", "?");
    // The listeners below hold this reference and test it, so a press or a filled bar does nothing
    // once the location is gone.
    Ref<Location> self(location);
    info.AddListener([self] {
        if (self) self->ShowInfo();
    });
    auto& here = actions.Add<Node>("PlayerHere");
    AddTranslatedLabel(here, "Label", "<color=lime>◉ Я здесь</color>",
                       "<color=lime>◉ I am here</color>");
    location.playerHere = here;
    auto& move = actions.Add<Row>("Move");
    AddTranslatedLabel(move, "Label", "В путь", "Travel");
    AddHoldSlider(move, "Slider", kTravelSpeed, [self](Slider& bar) {
        if (self) self->ChangeCurrentLocation(bar);
    });
    location.moveButton = move;
}

// The sign of step gives the direction, so one helper serves both buttons. The slider is looked up
// through the map at the moment of the press, which is why "−" can be made before the slider
// exists.
Button& AddZoomButton(Node& row, const char* buttonName, const char* face, Map& map, float step) {
    auto& button = row.Add<Button>(buttonName);
    button.Add<Label>("Label", face);
    Ref<Map> target(map);
    button.AddListener([target, step] {
        if (target && target->scaleMapSlider)
            target->scaleMapSlider->SetValue(target->scaleMapSlider->Value() + step);
    });
    return button;
}
}  // namespace

Map& AddMapPanel(Scene& scene, Hero& hero) {
    const WorldTemplates& world = WorldTemplates::Current();
    auto& map = scene.Add<Map>("Map");

    auto& current = map.Add<Row>("Current");
    AddTranslatedLabel(current, "Caption", "Я нахожусь:", "I am at:");
    map.currentLocationText = current.Add<Label>("Name", "");

    auto& board = map.Add<Board>("Board");
    board.width = world.mapWidth;
    board.height = world.mapHeight;
    board.pinWidth = kPinWidth;
    board.framed = true;
    board.title = Hero::data.Text("Карта", "Map");
    board.ground = "·";
    map.map = board;
    // The country under the places, for a front end that can draw it (a board draws only
    // its pins otherwise): it spans the board's width × height at the board's scale.
    board.Add<Image>("Picture").picture = Assets::LoadPicture("Image/Интерфейс/Карта");
    for (size_t i = 0; i < world.locations.size(); ++i) {
        // Each pin is a clone, so what happens to it in play stays apart from the shared template.
        // The cast relies on a location's clone being a Location itself.
        auto& location = static_cast<Location&>(board.AddChild(world.locations[i]->CloneSelf()));
        // The number is the place's index in the content, and locationList is filled in the same
        // order: "Location3" is locationList[3].
        location.name = "Location" + std::to_string(i);
        location.map = map;
        location.GiveName();
        AddPinWidgets(location);
        location.ChangeFractionLevel();
        map.locationList.emplace_back(location);
    }

    auto& zoom = map.Add<Row>("Zoom");
    AddTranslatedLabel(zoom, "Caption", "Масштаб", "Zoom");
    Ref<Button> zoomOut = AddZoomButton(zoom, "ZoomOut", "−", map, -kZoomStep);
    auto& scale = zoom.Add<Slider>("ScaleSlider");
    scale.minValue = kZoomMin;
    scale.maxValue = kZoomMax;
    // Set before the change callback is attached below, so this first value does not call
    // ChangeScale.
    scale.SetValue(1);
    // It only shows the zoom: − and + change it. A bar to hold would do nothing here.
    scale.interactable = false;
    map.scaleMapSlider = scale;
    Ref<Button> zoomIn = AddZoomButton(zoom, "ZoomIn", "+", map, kZoomStep);
    Ref<Map> self(map);
    // At either end of the range its button has nothing left to do.
    scale.onValueChanged.push_back([self, zoomOut, zoomIn](float value) {
        if (self) self->ChangeScale();
        // Quarter steps are exact in a float, so these comparisons meet the ends exactly: at 0.5
        // "−" goes off, and at 0.75 it is on again.
        if (zoomOut) zoomOut->SetInteractable(value > kZoomMin);
        if (zoomIn) zoomIn->SetInteractable(value < kZoomMax);
    });

    hero.map = map;
    // With no locations in the content, the hero's startLocation is left as it was.
    Hero::data.map = map;
    // The start is the map's own pin of the first place, not the content's template.
    if (!map.locationList.empty()) hero.startLocation = map.locationList.front();
    return map;
}
