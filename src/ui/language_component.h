#pragma once

#include <string>

#include "engine/node.h"

class Label;

// Sits on a fixed label (as its child): once, when the label starts, shows engText if the
// language is "ENG". The label's designed text is the Russian one.
class LanguageComponent : public Node {
    ASHEN_NODE(LanguageComponent, "language")
public:
    std::string rusText;  // kept for the designer; the label's own text is used
    std::string engText;

    LanguageComponent() : Node("Language") {}
    void OnStart() override;
};

// A label named labelName under parent, showing rus, or eng in English.
Label& AddTranslatedLabel(Node& parent, const std::string& labelName, const std::string& rus,
                          const std::string& eng);
