/*
 * Builds the new-hero screen and wires its widgets to one CreateHero node. The portrait and
 * profession buttons pass their value to that node, while the name field and the profession text
 * are handed to it as refs. ChosenMarks closes the loop from the other side: it reads the choice
 * back from Hero::data on every tick and recolours the buttons, so the click handlers need not
 * know about the marks.
 */
#include "screens/hero_screen.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "hero/create_hero.h"
#include "hero/hero_data.h"
#include "hero/professions.h"
#include "screens/screen_services.h"
#include "ui/button_controller.h"
#include "ui/language_component.h"

namespace {
constexpr int kNameLimit = 24;

// The portrait and the profession chosen so far stand out as an open tab does, so a front
// end that shows every portrait with the same glyph still says which one is chosen.
class ChosenMarks : public Node {
    ASHEN_NODE(ChosenMarks, "chosen-marks")
public:
    // One button's backing image and the value that button stands for, compared as text with the
    // hero's current choice.
    struct Mark {
        Ref<Image> backing;
        std::string value;
    };
    std::vector<Mark> portraits;
    std::vector<Mark> professions;

    ChosenMarks() : Node("ChosenMarks") {}
    // Marks the choice at the start as well, without waiting for the first tick.
    void OnStart() override { OnFixedTick(); }
    void OnFixedTick() override {
        MarkChosen(portraits, Hero::data.player_skin);
        MarkChosen(professions, Hero::data.player_proff);
    }

private:
    static void MarkChosen(const std::vector<Mark>& marks, const std::string& chosen) {
        for (const auto& mark : marks) {
            if (!mark.backing) continue;
            Color shown = mark.backing->color;
            // Only the alpha changes, so the backing keeps its own colour: 0.5 for the chosen
            // button, 1 for the rest.
            shown.a = mark.value == chosen ? 0.5f : 1.0f;
            mark.backing->SetColor(shown);
        }
    }
};

// Gives the screen's buttons their common set-up, a ButtonController and one listener. The caller
// adds the picture or the label to the button returned.
template <class Handler>
Button& AddButton(Node& parent, const std::string& name, Handler handler) {
    auto& button = parent.Add<Button>(name);
    button.Add<ButtonController>();
    button.AddListener(std::move(handler));
    return button;
}
}  // namespace

void BuildHeroScreen(Scene& scene) {
    AddScreenServices(scene);
    auto& create = scene.Add<CreateHero>("CreateHero");
    // The handlers below capture this ref by value and test it before use, as they outlive this
    // function.
    Ref<CreateHero> self(create);
    AddTranslatedLabel(scene, "Title", "Новый герой", "New hero");

    auto& nameRow = scene.Add<Row>("NameRow");
    AddTranslatedLabel(nameRow, "Caption", "Имя:", "Name:");
    auto& name = nameRow.Add<InputField>("Name");
    name.characterLimit = kNameLimit;
    name.accepts = &CreateHero::NameCharacter;
    name.placeholder = "…";
    create.player_name = name;

    auto& portraitRow = scene.Add<Row>("PortraitRow");
    AddTranslatedLabel(portraitRow, "Caption", "Портрет:", "Portrait:");
    create.portrait = portraitRow.Add<Image>("Chosen");
    auto& portraits = portraitRow.Add<Row>("Portraits");
    auto& marks = scene.Add<ChosenMarks>();
    int number = 0;
    for (std::string_view portrait : Portraits()) {
        // An owned copy, because the handler and the mark keep the name after the loop has moved
        // on.
        std::string skin(portrait);
        auto& button = AddButton(portraits, "Portrait" + std::to_string(number), [self, skin] {
            if (self) self->ChangeSkin(skin);
        });
        // This backing is what ChosenMarks recolours; the picture is a separate child and keeps
        // its colour.
        marks.portraits.push_back({button.Add<Image>("Back"), skin});
        button.Add<Image>("Picture").picture = Assets::LoadPicture("Image/Персонажи/" + skin);
        // Typed on the keyboard, the number picks the portrait; a front end shows it.
        button.keys = {std::to_string(++number)};
    }

    AddTranslatedLabel(scene, "ProffCaption", "Профессия:", "Profession:");
    auto& professions = scene.Add<Row>("Professions");
    for (const Profession& profession : Professions()) {
        // The Russian name is the value passed to ChangeProff and compared with player_proff,
        // whichever language the label shows. The English one also names the node.
        std::string proff(profession.nameRus);
        auto& button = AddButton(professions, std::string(profession.nameEng), [self, proff] {
            if (self) self->ChangeProff(proff);
        });
        marks.professions.push_back({button.Add<Image>("Back"), proff});
        AddTranslatedLabel(button, "Label", proff, std::string(profession.nameEng));
    }
    // Starts empty; the text is left to CreateHero, which gets the label here.
    create.proffText = scene.Add<Label>("ProffText", "");

    auto& choices = scene.Add<Row>("Choices");
    auto& enter = AddButton(choices, "Begin", [self] {
        if (self) self->EnterInfo();
    });
    AddTranslatedLabel(enter, "Label", "Начать", "Begin");
    // Leaves for the start screen without calling EnterInfo, so the hero is not confirmed.
    auto& back = AddButton(choices, "Back", [] { Engine::Get().LoadScene("StartScene"); });
    AddTranslatedLabel(back, "Label", "Назад", "Back");
}
