/*
 * Builds what the terminal front end says in its own voice: the key hints of the bottom line, the
 * popup that lists the keys, and the quit prompt. The words stand in constant tables as Russian
 * and English pairs, and Say picks one or joins both. KeyHints chooses its entries by what has the
 * focus, while MakeKeyList filters its rows by what the screen holds. The popups are node trees
 * handed to the caller, with the caller's callbacks on their buttons. No state is kept between
 * calls, so a change of language or screen shows only in what is built afterwards.
 */
#include "frontends/terminal/input/front_end_texts.h"

#include <string_view>

#include "engine/store/store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"

namespace {

// Views of string literals, which live as long as the program, so the tables can be constexpr and
// the views stay valid.
struct Words {
    std::string_view rus;
    std::string_view eng;
};

// A hint of the bottom line; rank 0 is the last to give way to a narrow terminal.
struct HintWords {
    Words words;
    int rank;
};

// The ranks decide only what is dropped from a narrow line; the order on screen is set in
// KeyHints. With no popup open, a line for Hint::Move loses scroll (5) first, then keys (4), move
// (3) and press (2), and quit (0) is left.
constexpr HintWords kMove = {{"Tab ←↑↓→ выбор", "Tab ←↑↓→ move"}, 3};
constexpr HintWords kPress = {{"Enter нажать", "Enter press"}, 2};
constexpr HintWords kScroll = {{"PgUp/PgDn листать", "PgUp/PgDn scroll"}, 5};
constexpr HintWords kHold = {
    {"Держите Пробел или Enter, чтобы действовать", "Hold Space or Enter to act"}, 1};
constexpr HintWords kLatch = {{"Пробел/Enter — взяться", "Space/Enter: take hold"}, 1};
constexpr HintWords kHolding = {{"Держу… Пробел/Enter — отпустить", "Holding… Space/Enter lets go"},
                                1};
// The bar let go by itself: the next key starts it again, with all it costs.
constexpr HintWords kActed = {
    {"Готово. Пробел/Enter — ещё раз сначала", "Done. Space/Enter starts it again"}, 1};
constexpr HintWords kTurn = {{"← → крутить", "← → turn"}, 1};
// On a dial the left and right arrows turn it, so only Tab and the vertical arrows are offered for
// moving away.
constexpr HintWords kMoveAcross = {{"Tab ↑↓ выбор", "Tab ↑↓ move"}, 3};
constexpr HintWords kTyping = {{"Печатайте", "Type"}, 2};
constexpr HintWords kErase = {{"Backspace стереть", "Backspace deletes"}, 4};
constexpr HintWords kDone = {{"Enter готово", "Enter done"}, 2};
constexpr HintWords kNext = {{"Tab дальше", "Tab next"}, 3};
constexpr HintWords kPromptYes = {{"Y — выйти", "Y quit"}, 0};
constexpr HintWords kPromptNo = {{"N или Esc — остаться", "N or Esc stay"}, 0};
constexpr HintWords kClose = {{"Esc закрыть", "Esc close"}, 1};
constexpr HintWords kKeys = {{"? клавиши", "? keys"}, 4};
constexpr HintWords kKeysTyping = {{"F1 клавиши", "F1 keys"}, 4};
constexpr HintWords kQuit = {{"Q выход", "Q quit"}, 0};
constexpr HintWords kQuitTyping = {{"F10 выход", "F10 quit"}, 0};

constexpr Words kPromptTitle{"Выйти из игры?", "Quit Ashen?"};
constexpr Words kPromptText{
    "Игра сохраняет всё на каждом шаге, так что выйти можно в любой момент: ничего не "
    "пропадёт.",
    "The game stores its state every moment, so you can quit at any time and lose nothing."};
constexpr Words kPromptTextUnkept{
    "Сейчас игра ничего не сохраняет: всё, что было в этот раз, пропадёт.",
    "The game is keeping nothing right now: what happened in this run will be lost."};
// The letter in brackets names the key itself, so it is Latin in both languages. Interaction also
// accepts the Cyrillic letters that the same two keys type on the Russian layout.
constexpr Words kPromptQuit{"Выйти (Y)", "Quit (Y)"};
constexpr Words kPromptStay{"Остаться (N)", "Stay (N)"};

constexpr Words kKeysTitle{"Клавиши", "Keys"};
constexpr Words kKeysClose{"Закрыть", "Close"};

// One line of the key list, and when it applies.
enum class When {
    Always,
    // At most one of the three bar conditions holds at a time, so a screen with bars gets one
    // explanation of them and a screen without bars gets none.
    BarsWithReleases,
    BarsWithoutReleases,
    BarsTapped,
    Dials,
    TextFields,
    LetterKeys,
    // Of these two exactly one holds. Esc closes a window while a popup is open and asks to quit
    // otherwise, so it is listed with a different meaning in each case.
    Popup,
    NoPopup
};

struct KeyLine {
    Words keys;
    Words what;
    When when;
};

// Rows appear in the popup in this order. The same keys may stand in several rows, as Space and
// Enter do, as long as their conditions keep contradicting rows apart.
constexpr KeyLine kKeyLines[] = {
    {{"Tab, Shift+Tab", "Tab, Shift+Tab"},
     {"следующий, предыдущий элемент", "next, previous control"},
     When::Always},
    {{"← ↑ → ↓", "← ↑ → ↓"},
     {"ближайший элемент в ту сторону", "the nearest control that way"},
     When::Always},
    {{"Enter, Пробел", "Enter, Space"},
     {"нажать выбранную кнопку", "press the chosen button"},
     When::Always},
    {{"Подчёркнутая буква", "Underlined letter"},
     {"нажать её кнопку, на любой раскладке", "press its button, on either layout"},
     When::LetterKeys},
    {{"Пробел, Enter", "Space, Enter"},
     {"держите на полосе (или мышью), пока она не заполнится",
      "hold on a bar (or with the mouse) until it fills"},
     When::BarsWithReleases},
    {{"Пробел, Enter", "Space, Enter"},
     {"на полосе: взяться, ещё раз — отпустить (мышью: держать)",
      "on a bar: take hold, again to let go (mouse: hold it)"},
     When::BarsWithoutReleases},
    {{"Пробел, Enter, щелчок", "Space, Enter, click"},
     {"полоса: пуск, ещё раз — стоп (касанием)", "on a bar: start, again: stop (Tap to act)"},
     When::BarsTapped},
    {{"← →", "← →"},
     {"на шкале (как у радио): крутить; мышью — щёлкнуть по ней",
      "on a dial (such as the radio's): turn it; or click on it"},
     When::Dials},
    {{"Backspace, Enter", "Backspace, Enter"},
     {"в поле ввода: стереть букву, закончить", "in a text field: delete, finish"},
     When::TextFields},
    {{"PgUp, PgDn, Home, End", "PgUp, PgDn, Home, End"}, {"листать", "scroll"}, When::Always},
    {{"Esc", "Esc"}, {"закрыть верхнее окно", "close the top window"}, When::Popup},
    {{"Q, F10", "Q, F10"}, {"спросить о выходе", "ask to quit"}, When::Popup},
    {{"Esc, Q, F10", "Esc, Q, F10"}, {"спросить о выходе", "ask to quit"}, When::NoPopup},
    {{"Ctrl+Z", "Ctrl+Z"},
     {"приостановить (fg — вернуться)", "suspend (fg brings it back)"},
     When::Always},
    {{"Ctrl+C", "Ctrl+C"}, {"выйти сразу", "quit at once"}, When::Always},
    {{"?, F1", "?, F1"}, {"этот список", "this list"}, When::Always},
    {{"Мышь", "Mouse"},
     {"нажать кнопку, колесо листает", "click a button, the wheel scrolls"},
     When::Always},
};

// "Tap to act" outweighs key releases: with bars, keyReleases and tapToAct all true, only
// BarsTapped applies, because a press then starts or stops a bar whatever the terminal reports.
bool Applies(When when, const KeyListContext& context) {
    switch (when) {
        case When::Always:
            return true;
        case When::BarsWithReleases:
            return context.bars && context.keyReleases && !context.tapToAct;
        case When::BarsWithoutReleases:
            return context.bars && !context.keyReleases && !context.tapToAct;
        case When::BarsTapped:
            return context.bars && context.tapToAct;
        case When::Dials:
            return context.dials;
        case When::TextFields:
            return context.textFields;
        case When::LetterKeys:
            return context.letterKeys;
        case When::Popup:
            return context.popupOpen;
        case When::NoPopup:
            return !context.popupOpen;
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new condition is left unhandled.
    return false;
}

// Both languages stand side by side, or a whole sentence each on its own line.
std::string Say(const Words& words, Wording wording, std::string_view between = " / ") {
    switch (wording) {
        case Wording::Russian:
            return std::string(words.rus);
        case Wording::English:
            return std::string(words.eng);
        case Wording::Both:
            break;
    }
    // Wording::Both comes here. With the default separator the list's title reads "Клавиши /
    // Keys"; whole sentences pass a line break instead.
    return std::string(words.rus) + std::string(between) + std::string(words.eng);
}

// The bottom line has no room for both languages: before the choice it speaks English,
// which the start screen's own buttons already mix with Russian.
std::string SayShort(const Words& words, Wording wording) {
    return Say(words, wording == Wording::Russian ? Wording::Russian : Wording::English);
}

}  // namespace

std::vector<KeyHint> KeyHints(Hint hint, bool popupOpen, Wording wording) {
    // Points at the constants above, in the order shown. The language is applied once at the end,
    // so the choice of hints does not depend on it.
    std::vector<const HintWords*> shown;
    switch (hint) {
        case Hint::Move:
            shown = {&kMove, &kPress, &kScroll};
            break;
        case Hint::Hold:
            shown = {&kHold, &kMove};
            break;
        case Hint::Latch:
            shown = {&kLatch, &kMove};
            break;
        case Hint::Holding:
            // Moving is not offered here: in Interaction, taking the focus off a latched bar lets
            // go of it.
            shown = {&kHolding};
            break;
        case Hint::Acted:
            shown = {&kActed, &kMove};
            break;
        case Hint::Turn:
            shown = {&kTurn, &kMoveAcross};
            break;
        case Hint::Type:
            shown = {&kTyping, &kErase, &kDone, &kNext};
            break;
        case Hint::QuitPrompt:
            shown = {&kPromptYes, &kPromptNo};
            break;
    }
    // The prompt names all of its answers itself, Esc included, so the general close, keys and
    // quit hints are left out.
    if (hint != Hint::QuitPrompt) {
        // While a text field takes the letters, ? and Q are letters too.
        bool typing = hint == Hint::Type;
        if (popupOpen) shown.push_back(&kClose);
        // A text field in a popup thus reads: Type, Backspace deletes, Enter done, Tab next, Esc
        // close, F1 keys, F10 quit.
        shown.push_back(typing ? &kKeysTyping : &kKeys);
        shown.push_back(typing ? &kQuitTyping : &kQuit);
    }
    std::vector<KeyHint> hints;
    for (const HintWords* words : shown)
        hints.push_back({SayShort(words->words, wording), words->rank});
    return hints;
}

// The list is fixed to the context and language it was built with, so Interaction builds a new one
// each time it opens. The caller owns the popup, and whatever `close` captures must live as long
// as its button.
std::unique_ptr<PopupCanvas> MakeKeyList(Wording wording, const KeyListContext& context,
                                         std::function<void()> close) {
    auto list = std::make_unique<PopupCanvas>("Keys");
    list->Add<Label>("Title", Say(kKeysTitle, wording));
    std::string text;
    for (const KeyLine& line : kKeyLines) {
        if (!Applies(line.when, context)) continue;
        // The break goes before every row but the first one kept, so rows that do not apply leave
        // no blank lines behind.
        if (!text.empty()) text += "\n";
        // Keys named alike in both languages are said once.
        Wording keys = line.keys.rus == line.keys.eng ? Wording::English : wording;
        // In both languages a row reads "Enter, Пробел / Enter, Space", a dash, then the two
        // meanings. "Tab, Shift+Tab" is the same in both, so its keys are taken from the English
        // side alone and appear once.
        text += "<color=yellow>" + Say(line.keys, keys) + "</color> — " + Say(line.what, wording);
    }
    list->Add<Label>("Text", text);
    auto& closeButton = list->Add<Button>("Close");
    closeButton.Add<Label>("Label", Say(kKeysClose, wording));
    closeButton.AddListener(std::move(close));
    return list;
}

// Promises that nothing is lost only when the store is lasting and not failing; either one going
// wrong gives the warning. The store is asked at the moment of the call, so the answer can differ
// between two openings of the prompt.
std::string QuitPromptText(Wording wording) {
    const Store& store = Store::Current();
    return Say(store.Lasting() && !store.Failing() ? kPromptText : kPromptTextUnkept, wording,
               "\n");
}

// The callbacks serve the buttons; the Y and N keys are handled by Interaction itself, so a change
// to what quitting or staying does has to be made in both places. The wording is fixed here, and a
// change of language needs a new prompt.
std::unique_ptr<PopupCanvas> MakeQuitPrompt(Wording wording, std::function<void()> quit,
                                            std::function<void()> stay) {
    auto prompt = std::make_unique<PopupCanvas>("Quit");
    prompt->Add<Label>("Title", Say(kPromptTitle, wording));
    // Interaction::OpenPrompt finds this label by its name, "Text", to renew the words each time
    // the prompt opens, so the two names must stay the same.
    prompt->Add<Label>("Text", QuitPromptText(wording));
    auto& choices = prompt->Add<Row>("Choices");
    auto& quitButton = choices.Add<Button>("Quit");
    quitButton.Add<Label>("Label", Say(kPromptQuit, wording));
    quitButton.AddListener(std::move(quit));
    // Staying is the button named "Close", as in the key list, though its label says "Stay".
    auto& stayButton = choices.Add<Button>("Close");
    stayButton.Add<Label>("Label", Say(kPromptStay, wording));
    stayButton.AddListener(std::move(stay));
    return prompt;
}
