/*
 * Turns the event designs of the content into hidden panels for the journal. AddSpecialEventPanels
 * builds one framed column per design, calls AddChoice for each of its choices and files the
 * finished panel in the journal's list. Texts are picked through Hero::data while building, so the
 * labels receive one finished string rather than a pair of languages.
 */
#include "screens/special_event_panels.h"

#include <string>

#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"
#include "hero/hero_data.h"
#include "journal/event_journal.h"
#include "journal/special_event_option.h"
#include "journal/special_event_templates.h"

namespace {
void AddChoice(EventJournal& journal, Node& panel, const SpecialEventChoice& design, int index) {
    const Hero::Data& hero = Hero::data;
    auto& button = panel.Add<Button>("Choice" + std::to_string(index));
    // Index 0 gets the key "1", index 1 the key "2".
    button.keys = {std::to_string(index + 1)};
    const SpecialEventOption& option = *design.option;
    std::string face = hero.Text(design.textRus, design.textEng);
    // What it needs is said on the button, so the refusal never comes as a surprise.
    if (!option.desiredItemRus.empty()) {
        face += hero.Text(" <color=grey>(нужно: " + option.desiredItemRus + ")</color>",
                          " <color=grey>(needs: " + option.desiredItemEng + ")</color>");
    }
    button.Add<Label>("Label", face);
    // The design keeps its own option; the clone becomes a child of the button and is the one that
    // is told its journal and run on a click. The cast relies on AddChild returning the node just
    // passed in.
    auto& copy = static_cast<SpecialEventOption&>(button.AddChild(option.CloneSelf()));
    copy.eventJournal = journal;
    Ref<SpecialEventOption> chosen(copy);
    button.AddListener([chosen] {
        if (chosen) chosen->SpecialEvent();
    });
}
}  // namespace

void AddSpecialEventPanels(EventJournal& journal) {
    const Hero::Data& hero = Hero::data;
    auto& all = journal.Add<Node>("SpecialEvents");
    for (const SpecialEventDesign& design : SpecialEventTemplates::Current().events) {
        auto& panel = all.Add<Column>(design.id);
        panel.framed = true;
        panel.title = hero.Text(design.titleRus, design.titleEng);
        panel.spacing = 1;
        panel.Add<Label>("Text", hero.Text(design.textRus, design.textEng));
        for (size_t i = 0; i < design.choices.size(); ++i)
            AddChoice(journal, panel, design.choices[i], static_cast<int>(i));
        panel.SetActive(false);
        // Panels are appended in the order of the designs, so if the list was empty before, an
        // index into events fits here too.
        journal.specialEvent.emplace_back(panel);
    }
}
