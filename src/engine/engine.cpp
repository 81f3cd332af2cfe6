#include "engine/engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/log.h"
#include "engine/shown_changes.h"
#include "engine/store/store.h"

namespace {
Engine* current = nullptr;
// After a stall, catch up at most this many fixed ticks in one frame.
constexpr int64_t kMaxTicksPerFrame = 17;
}  // namespace

Engine::Engine(Clock& clock) : clock_(clock) {
    assert(!current && "one engine at a time");
    current = this;
    frameMicros_ = clock_.NowMicros();
    tickBaseMicros_ = frameMicros_;
    scene_ = std::make_unique<Scene>("Boot");
    scene_->BecomeLive();
}

Engine::~Engine() {
    if (scene_) scene_->TearDown();
    scene_.reset();
    current = nullptr;
}

Engine& Engine::Get() {
    assert(current && "no engine");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

Node* FindWithTag(std::string_view tag) {
    if (!Engine::Exists() || !Engine::Get().ActiveScene()) return nullptr;
    return Engine::Get().ActiveScene()->FindTagged(tag);
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

bool Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Write("Scene \"" + name + "\" is not registered; staying on \"" +
                   (scene_ ? scene_->name : std::string()) + "\"");
        return false;
    }
    nextScene_ = name;
    return true;
}

bool Engine::LoadSceneNow(const std::string& name) {
    // Inside a frame the nodes being called must stay alive: switch at its end instead.
    if (inFrame_) return LoadScene(name);
    if (!LoadScene(name)) return false;
    nextScene_.clear();
    SwitchScene(name);
    return true;
}

void Engine::SwitchScene(const std::string& name) {
    if (scene_) scene_->TearDown();
    scene_.reset();
    assert(stepping_.empty() && waiting_.empty() && "the old scene's nodes are all gone");
    // Built while not live, so every reference is wired before any creation step runs. It is
    // already the active scene, so copies made by the builder land in it.
    scene_ = std::make_unique<Scene>(name);
    builders_.at(name)(*scene_);
    scene_->BecomeLive();
}

void Engine::PostInput(std::function<void()> input) {
    input_.push_back(std::move(input));
}

void Engine::After(double seconds, const Node* owner, std::function<void()> run) {
    // A negative or NaN wait means the next frame; a year is as good as forever.
    double micros = std::fmin(std::fmax(seconds, 0.0), 3.2e7) * 1e6;
    int64_t due = frameMicros_ + std::llround(micros);
    pending_.push_back(
        {due, pendingOrder_++, owner ? owner->Cell() : nullptr, owner != nullptr, std::move(run)});
}

void Engine::EveryFrame(const Node* owner, std::function<bool()> poll) {
    polls_.push_back({owner ? owner->Cell() : nullptr, owner != nullptr, std::move(poll)});
}

void Engine::AddTickObserver(std::function<void()> observer) {
    tickObservers_.push_back(std::move(observer));
}

void Engine::AddFrameObserver(std::function<void()> observer) {
    frameObservers_.push_back(std::move(observer));
}

void Engine::RequestDestroy(Node* node) {
    if (!node || node->destroyRequested_) return;
    node->destroyRequested_ = true;
    if (node->live_) ShownChanges::Note();
    destroyQueue_.push_back(node->Cell());
    node->ForEach([this](Node& going) { NodeGone(going); });
}

void Engine::NodeEnabled(Node& node) {
    // Nothing more is called inside a subtree that goes at the end of the frame.
    for (const Node* at = &node; at; at = at->parent_) {
        if (at->destroyRequested_) return;
    }
    if (!node.started_ && node.startQueue_ == Node::StartQueue::None) {
        node.startQueue_ = Node::StartQueue::Waiting;
        waiting_.push_back(&node);
    }
    node.steps_ = node.OverriddenSteps();
    if (node.steps_ == 0 || node.stepping_) return;
    node.stepping_ = true;
    // Screens are built, and panels shown, in tree order, so a new node most often goes last
    // or right after the one enabled before it.
    auto at = stepping_.end();
    if (!stepping_.empty() && !TreeOrderBefore(stepping_.back(), &node)) {
        size_t after = lastEnabled_ + 1;
        bool followsLast = after < stepping_.size() &&
                           TreeOrderBefore(stepping_[lastEnabled_], &node) &&
                           TreeOrderBefore(&node, stepping_[after]);
        at = followsLast
                 ? stepping_.begin() + static_cast<std::ptrdiff_t>(after)
                 : std::upper_bound(stepping_.begin(), stepping_.end(), &node, TreeOrderBefore);
    }
    lastEnabled_ = static_cast<size_t>(stepping_.insert(at, &node) - stepping_.begin());
}

void Engine::NodeGone(Node& node) {
    if (node.stepping_) {
        stepping_.erase(std::find(stepping_.begin(), stepping_.end(), &node));
        node.stepping_ = false;
    }
    // One being started now is looked at in its turn.
    if (node.startQueue_ == Node::StartQueue::Waiting) {
        waiting_.erase(std::find(waiting_.begin(), waiting_.end(), &node));
        node.startQueue_ = Node::StartQueue::None;
    }
}

void Engine::BeginStep() {
    step_.assign(stepping_.begin(), stepping_.end());
    if (waiting_.empty()) return;
    starting_.swap(waiting_);
    for (Node* node : starting_)
        node->startQueue_ = Node::StartQueue::Starting;
    // Enabled one at a time, they may stand in any order.
    if (!std::is_sorted(starting_.begin(), starting_.end(), TreeOrderBefore))
        std::sort(starting_.begin(), starting_.end(), TreeOrderBefore);
    for (Node* node : starting_) {
        node->startQueue_ = Node::StartQueue::None;
        if (node->started_ || !node->enabled_ || node->destroyRequested_) continue;
        node->started_ = true;
        node->OnStart();
    }
    starting_.clear();
}

// A node disabled or destroyed by an earlier call of the same step is skipped.
void Engine::StoreNow() {
    // Nodes not yet started have stored nothing of their own yet: none is started here.
    step_.assign(stepping_.begin(), stepping_.end());
    for (Node* node : step_) {
        if (Calls(*node, kStoreStep)) node->OnStore();
    }
    Store::Current().Flush();
}

bool Engine::Calls(const Node& node, NodeStep step) {
    return (node.steps_ & step) && node.enabled_ && !node.destroyRequested_;
}

double Engine::SecondsUntilDue() {
    int64_t now = clock_.NowMicros();
    int64_t due = tickBaseMicros_ + (tickCount_ + 1) * kFixedTickMicros;
    for (const Pending& p : pending_)
        due = std::min(due, p.dueMicros);
    if (!polls_.empty() || !input_.empty() || !nextScene_.empty()) due = now;
    return std::max<int64_t>(0, due - now) / 1e6;
}

void Engine::RunFrameToDraw() {
    constexpr int kMostStartFrames = 4;  // start steps that open what starts in turn
    RunFrame();
    for (int extra = 0; extra < kMostStartFrames && (!scene_->IsStarted() || !waiting_.empty());
         ++extra)
        RunFrame();
}

void Engine::RunFrame() {
    int64_t now = clock_.NowMicros();
    deltaMicros_ = now - frameMicros_;
    frameMicros_ = now;
    ++frameCount_;
    inFrame_ = true;
    // Clips asked for during the previous frame finish now, so none finishes in the frame
    // that asked for it.
    Assets::PumpRequests();

    std::vector<std::function<void()>> input;
    input.swap(input_);
    for (auto& handle : input)
        handle();

    int64_t due = (now - tickBaseMicros_) / kFixedTickMicros - tickCount_;
    if (clock_.CanStall() && due > kMaxTicksPerFrame) {
        tickBaseMicros_ += (due - kMaxTicksPerFrame) * kFixedTickMicros;
        due = kMaxTicksPerFrame;
    }
    // Inside a fixed tick the step is the tick's, as game code expects of its timers.
    const int64_t frameDelta = deltaMicros_;
    deltaMicros_ = kFixedTickMicros;
    for (int64_t i = 0; i < due; ++i) {
        ++tickCount_;
        BeginStep();
        for (Node* node : step_) {
            if (Calls(*node, kFixedTickStep)) node->OnFixedTick();
        }
        // Everything written since the last tick goes to disk as one batch.
        Store::Current().Flush();
        for (auto& observer : tickObservers_)
            observer();
    }

    deltaMicros_ = frameDelta;

    for (auto& observer : frameObservers_)
        observer();
    BeginStep();
    for (Node* node : step_) {
        if (Calls(*node, kFrameStep)) node->OnFrame();
    }
    for (Node* node : step_) {
        if (Calls(*node, kLateFrameStep)) node->OnLateFrame();
    }

    RunContinuations();
    RunDestruction();
    inFrame_ = false;
    if (!nextScene_.empty()) {
        std::string name;
        name.swap(nextScene_);
        SwitchScene(name);
    }
}

void Engine::StepTick(VirtualClock& clock) {
    clock.Advance(kFixedDelta);
    RunFrame();
}

void Engine::RunContinuations() {
    auto ownerGone = [](bool hasOwner, const std::weak_ptr<NodeCell>& owner) {
        if (!hasOwner) return false;
        auto cell = owner.lock();
        return !cell || !cell->node || cell->node->destroyRequested_;
    };
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (Pending& p : pending_) {
        if (ownerGone(p.hasOwner, p.owner)) continue;
        (p.dueMicros <= frameMicros_ ? due : later).push_back(std::move(p));
    }
    pending_ = std::move(later);
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.dueMicros != b.dueMicros ? a.dueMicros < b.dueMicros : a.order < b.order;
    });
    for (Pending& p : due) {
        if (!ownerGone(p.hasOwner, p.owner)) p.run();
    }

    std::vector<Poll> polls;
    polls.swap(polls_);
    for (Poll& p : polls) {
        if (ownerGone(p.hasOwner, p.owner)) continue;
        if (!p.poll()) polls_.push_back(std::move(p));
    }
}

void Engine::RunDestruction() {
    while (!destroyQueue_.empty()) {
        std::vector<std::shared_ptr<NodeCell>> queue;
        queue.swap(destroyQueue_);
        for (auto& cell : queue) {
            Node* node = cell->node;
            if (!node) continue;  // went with an ancestor
            node->TearDown();
            if (node->parent_) node->parent_->DetachChild(node);  // deletes it
        }
    }
}
