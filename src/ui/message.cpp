/*
 * Gives each popup its drawing order and makes its Close button destroy it.
 */
#include "ui/message.h"

#include "engine/widgets/button.h"

int Message::orderCounter = -50;

namespace {
constexpr int kFirstOrder = -50;
constexpr int kLastOrder = 50;

Button* FindCloseButton(Node& popup) {
    Button* found = nullptr;
    popup.ForEach([&](Node& node) {
        auto* button = dynamic_cast<Button*>(&node);
        // The first match is kept; a later button named Close stays unbound.
        if (!found && button && button->name == "Close") found = button;
    });
    return found;
}
}  // namespace

void Message::OnCreate() {
    sortingOrder = orderCounter;
    ++orderCounter;
    // After 50 the next popup gets -50, so an order repeats after 101 popups.
    if (orderCounter > kLastOrder) orderCounter = kFirstOrder;
    if (Button* close = FindCloseButton(*this)) {
        Ref<Message> self(this);
        close->AddListener([self] {
            if (self) self->CloseMessage();
        });
    }
}

void Message::CloseMessage() {
    Destroy(this);
}
