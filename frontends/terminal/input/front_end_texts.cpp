#include "frontends/terminal/input/front_end_texts.h"

#include <string_view>

#include "engine/store/store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"

namespace {

struct Words {
    std::string_view rus;
    std::string_view eng;
};

constexpr Words kMoveHints{"Tab ←↑↓→ выбор · Enter нажать · PgUp/PgDn листать",
                           "Tab ←↑↓→ move · Enter press · PgUp/PgDn scroll"};
constexpr Words kScreenExit{" · Q выход", " · Q quit"};
constexpr Words kPopupExit{" · Esc закрыть · Q выход", " · Esc close · Q quit"};
constexpr Words kHoldHint{"Держите Пробел или Enter, чтобы действовать · Tab ←↑↓→ выбор",
                          "Hold Space or Enter to act · Tab ←↑↓→ move"};
constexpr Words kLatchHint{"Пробел/Enter — держать (ещё раз — отпустить) · Tab ←↑↓→ выбор",
                           "Space/Enter: hold (again to let go) · Tab ←↑↓→ move"};
constexpr Words kHoldingHint{"Держу… Пробел/Enter — отпустить", "Holding… Space/Enter lets go"};
constexpr Words kTypeHint{"Печатайте · Backspace стереть · Enter готово · Tab дальше",
                          "Type · Backspace deletes · Enter done · Tab next"};
constexpr Words kPromptHint{"Y — выйти · N или Esc — остаться", "Y quit · N or Esc stay"};
constexpr Words kPromptTitle{"Выйти из игры?", "Quit Ashen?"};
constexpr Words kPromptText{
    "Игра сохраняет всё на каждом шаге, так что выйти можно в любой момент: ничего не "
    "пропадёт.",
    "The game stores its state every moment, so you can quit at any time and lose nothing."};
constexpr Words kPromptTextUnkept{
    "Сейчас игра ничего не сохраняет: всё, что было в этот раз, пропадёт.",
    "The game is keeping nothing right now: what happened in this run will be lost."};
constexpr Words kPromptQuit{"Выйти (Y)", "Quit (Y)"};
constexpr Words kPromptStay{"Остаться (N)", "Stay (N)"};

std::string Say(const Words& words, bool english) {
    return std::string(english ? words.eng : words.rus);
}

const Words& HintWords(Hint hint) {
    switch (hint) {
        case Hint::Hold:
            return kHoldHint;
        case Hint::Latch:
            return kLatchHint;
        case Hint::Holding:
            return kHoldingHint;
        case Hint::Type:
            return kTypeHint;
        case Hint::QuitPrompt:
            return kPromptHint;
        case Hint::Move:
            break;
    }
    return kMoveHints;
}

}  // namespace

std::string KeyHints(Hint hint, bool popupOpen, bool english) {
    std::string hints = Say(HintWords(hint), english);
    if (hint != Hint::QuitPrompt) hints += Say(popupOpen ? kPopupExit : kScreenExit, english);
    return hints;
}

std::string QuitPromptText(bool english) {
    const Store& store = Store::Current();
    return Say(store.Lasting() && !store.Failing() ? kPromptText : kPromptTextUnkept, english);
}

std::unique_ptr<PopupCanvas> MakeQuitPrompt(bool english, std::function<void()> quit,
                                            std::function<void()> stay) {
    auto prompt = std::make_unique<PopupCanvas>("Quit");
    prompt->Add<Label>("Title", Say(kPromptTitle, english));
    prompt->Add<Label>("Text", QuitPromptText(english));
    auto& choices = prompt->Add<Row>("Choices");
    auto& quitButton = choices.Add<Button>("Quit");
    quitButton.Add<Label>("Label", Say(kPromptQuit, english));
    quitButton.AddListener(std::move(quit));
    auto& stayButton = choices.Add<Button>("Close");
    stayButton.Add<Label>("Label", Say(kPromptStay, english));
    stayButton.AddListener(std::move(stay));
    return prompt;
}
