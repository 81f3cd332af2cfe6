#include "frontends/simulator/policy.h"

namespace simulator {

namespace {

// Explores and nothing else: always attacks, presses the lock at once, takes the first
// choice that works and never eats, drinks or mends.
class NaivePolicy : public Policy {
public:
    void Fight(Life& life) override { life.Fight(BattleAction::Attack); }

    void PickLock(Life& life) override { life.hands.Click("Journal/Lockbreak/Box/Break"); }

    void AnswerEvent(Life& life, Node& panel) override {
        for (const auto& choice : panel.Children()) {
            if (!choice->name.starts_with("Choice")) continue;
            life.hands.Click(dynamic_cast<Button*>(choice.get()));
            if (!Hands::Shown(&panel)) return;
            life.hands.CloseAll();  // refused: it needs an item the hero lacks
        }
    }
};

}  // namespace

std::unique_ptr<Policy> MakeNaivePolicy() {
    return std::make_unique<NaivePolicy>();
}

}  // namespace simulator
