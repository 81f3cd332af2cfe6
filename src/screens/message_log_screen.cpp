#include "screens/message_log_screen.h"

#include "engine/scene.h"
#include "engine/widgets/button.h"
#include "hero/hero_data.h"
#include "ui/message_log.h"

namespace {
// Above every popup, whose orders run from -50 to 50.
constexpr int kAbovePopups = 1000;

void AppendEntry(std::string& shown, const MessageLog::Entry& entry) {
    if (!shown.empty()) shown += "\n\n";
    shown += "<color=grey>[" + entry.stamp + "]</color> ";
    if (!entry.title.empty()) shown += "<color=yellow>" + entry.title + "</color>: ";
    shown += entry.text;
}

Button& AddKeyButton(Node& parent, const std::string& name, const std::string& caption) {
    auto& button = parent.Add<Button>(name);
    button.Add<Label>("Label", caption);
    button.keys = kMessageLogKeys;
    return button;
}
}  // namespace

void MessageLogScreen::OnFixedTick() {
    if (shown_ != MessageLog::Version()) Refresh();
}

void MessageLogScreen::Refresh() {
    shown_ = MessageLog::Version();
    if (!text) return;
    const auto& entries = MessageLog::Entries();
    std::string shown;
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        AppendEntry(shown, *entry);
    if (shown.empty())
        shown = Hero::data.Text("Пока ничего не случилось.", "Nothing has happened yet.");
    text->text = std::move(shown);
}

Button& AddMessageLog(Scene& scene, Node& parent) {
    const Hero::Data& hero = Hero::data;
    auto& screen = scene.Add<MessageLogScreen>("MessageLog");
    screen.sortingOrder = kAbovePopups;
    screen.Add<Label>("Title",
                      hero.Text("Все сообщения, новые сверху", "All messages, newest first"));
    screen.text = screen.Add<Label>("Text", "");
    Ref<MessageLogScreen> log(screen);
    AddKeyButton(screen, "Close", hero.Text("Закрыть", "Close")).AddListener([log] {
        if (log) log->SetActive(false);
    });
    screen.SetActive(false);

    Button& open = AddKeyButton(parent, "OpenLog", hero.Text("Сообщения", "Messages"));
    open.AddListener([log] {
        if (log) log->SetActive(true);
    });
    return open;
}
