#pragma once

#include <memory>
#include <string>
#include <vector>

class SpecialEventOption;

// One choice as designed: the words on its button and what taking it does. The option is a
// template that hangs in no scene; each button carries a copy.
struct SpecialEventChoice {
    std::string textRus;
    std::string textEng;
    std::unique_ptr<SpecialEventOption> option;
};

// One special event: a situation and two to four choices.
struct SpecialEventDesign {
    std::string id;  // the panel's node name
    std::string titleRus;
    std::string titleEng;
    std::string textRus;
    std::string textEng;
    std::vector<SpecialEventChoice> choices;
};

// The special events that came with the content, for the whole run.
struct SpecialEventTemplates {
    std::vector<SpecialEventDesign> events;

    SpecialEventTemplates();
    SpecialEventTemplates(SpecialEventTemplates&&) noexcept;
    SpecialEventTemplates& operator=(SpecialEventTemplates&&) noexcept;
    ~SpecialEventTemplates();

    static SpecialEventTemplates& Current();
};
