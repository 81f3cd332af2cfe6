/*
 * Shows the message log a page at a time on a popup and makes the button that opens it. Opening
 * the screen, turning a page and a change in the log's version all end in Refresh, which rebuilds
 * the text, the range line and the button states from the log's current entries. The log keeps its
 * newest entry last, so pages are read from the back.
 */
#include "screens/message_log_screen.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "hero/hero_data.h"
#include "ui/message_log.h"

namespace {
// Above every popup, whose orders run from -50 to 50.
constexpr int kAbovePopups = 1000;

// The day is part of the stamp: the log reaches back over many of them.
void AppendEntry(std::string& shown, const MessageLog::Entry& entry) {
    // The gap goes before each entry but the first, so a page neither starts nor ends with blank
    // lines.
    if (!shown.empty()) shown += "\n\n";
    shown += "<color=grey>[" + Hero::data.Text("День ", "Day ") + std::to_string(entry.day) + ", " +
             entry.stamp + "]</color> ";
    // An entry without a title runs straight from its stamp to its text.
    if (!entry.title.empty()) shown += "<color=yellow>" + entry.title + "</color>: ";
    shown += entry.text;
}

Button& AddButton(Node& parent, const std::string& name, const std::string& caption,
                  std::vector<std::string> keys) {
    auto& button = parent.Add<Button>(name);
    button.Add<Label>("Label", caption);
    button.keys = std::move(keys);
    return button;
}
}  // namespace

void MessageLogScreen::OnEnable() {
    page = 0;
    Refresh();
}

void MessageLogScreen::OnFixedTick() {
    if (shown_ != MessageLog::Version()) Refresh();
}

void MessageLogScreen::TurnPage(int step) {
    // The page may leave the valid range here; Refresh clamps it.
    page += step;
    Refresh();
}

// Each widget reference is tested before use, so this can run before AddMessageLog has set them
// all.
void MessageLogScreen::Refresh() {
    shown_ = MessageLog::Version();
    const auto& entries = MessageLog::Entries();
    const int count = static_cast<int>(entries.size());
    // Rounds up: 60 entries give (60 + 24) / 25 = 3 pages. An empty log still counts as one page,
    // which keeps the upper bound of the clamp below from falling under zero.
    const int pages = std::max(1, (count + kPerPage - 1) / kPerPage);
    page = std::clamp(page, 0, pages - 1);
    // With 60 entries, page 2 has first = 50 and last = min(60, 75) = 60, so the loop reads
    // entries 9 down to 0 and the range line says 51–60 of 60.
    const int first = page * kPerPage;  // counted from the newest
    const int last = std::min(count, first + kPerPage);
    const Hero::Data& hero = Hero::data;
    std::string shown;
    for (int i = first; i < last; ++i)
        AppendEntry(shown, entries[static_cast<size_t>(count - 1 - i)]);
    if (shown.empty()) shown = hero.Text("Пока ничего не случилось.", "Nothing has happened yet.");
    if (text) text->SetText(shown);
    if (pageText) {
        pageText->SetText(count == 0 ? std::string()
                                     : hero.Text("Записи ", "Entries ") +
                                           std::to_string(first + 1) + "–" + std::to_string(last) +
                                           hero.Text(" из ", " of ") + std::to_string(count));
    }
    // On a single page both buttons are off.
    if (newer) newer->SetInteractable(page > 0);
    if (older) older->SetInteractable(page < pages - 1);
}

Button& AddMessageLog(Scene& scene, Node& parent) {
    const Hero::Data& hero = Hero::data;
    auto& screen = scene.Add<MessageLogScreen>("MessageLog");
    screen.sortingOrder = kAbovePopups;
    screen.Add<Label>("Title",
                      hero.Text("Все сообщения, новые сверху", "All messages, newest first"));
    screen.pageText = screen.Add<Label>("Page", "");
    screen.text = screen.Add<Label>("Text", "");
    Ref<MessageLogScreen> log(screen);
    // Newer steps by −1 because page 0 is the newest. Б and Ю share the keys of the comma and the
    // full stop on a Russian layout.
    screen.newer = AddButton(screen, "Newer", hero.Text("Новее", "Newer"), {"<", ",", "Б", "б"});
    screen.newer->AddListener([log] {
        if (log) log->TurnPage(-1);
    });
    screen.older = AddButton(screen, "Older", hero.Text("Раньше", "Older"), {">", ".", "Ю", "ю"});
    screen.older->AddListener([log] {
        if (log) log->TurnPage(1);
    });
    AddButton(screen, "Close", hero.Text("Закрыть", "Close"), kMessageLogKeys).AddListener([log] {
        if (log) log->SetActive(false);
    });
    screen.SetActive(false);

    // Made under parent, outside the screen, so it stays in reach while the screen is hidden.
    Button& open =
        AddButton(parent, "OpenLog", hero.Text("Сообщения", "Messages"), kMessageLogKeys);
    open.AddListener([log] {
        if (log) log->SetActive(true);
    });
    return open;
}
