#include "engine/signal.h"

#include <algorithm>

// An owner asked to be destroyed is gone already: it hears nothing more this frame.
bool Signal::Handler::Gone() const {
    if (!hasOwner) return false;
    auto cell = owner.lock();
    return !cell || !cell->node || cell->node->IsDestroyRequested();
}

void Signal::Subscribe(const Node* owner, std::function<void()> handler) {
    Handler added{{}, owner != nullptr, std::move(handler)};
    if (owner) added.owner = owner->Cell();
    handlers_.push_back(std::move(added));
}

void Signal::Raise() {
    std::erase_if(handlers_, [](const Handler& handler) { return handler.Gone(); });
    // A handler may subscribe others, which moves the list: take each by index.
    size_t count = handlers_.size();
    for (size_t i = 0; i < count && i < handlers_.size(); ++i) {
        if (handlers_[i].Gone()) continue;
        std::function<void()> run = handlers_[i].run;
        run();
    }
}

size_t Signal::HandlerCount() const {
    return static_cast<size_t>(std::count_if(handlers_.begin(), handlers_.end(),
                                             [](const Handler& h) { return !h.Gone(); }));
}
