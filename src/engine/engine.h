#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/scene.h"

// Our stand-in for the game engine: the frame loop, the fixed tick, continuations,
// deferred destruction and scenes by name. One thread; nothing locks.
//
// A frame: input -> due fixed ticks (each followed by the store's flush) -> per-frame work
// -> due continuations -> end-of-frame destruction -> scene change. Clip loads asked for in
// one frame finish at the start of the next.
//
// Each tick and the frame's work first start the nodes enabled since the last start, in tree
// order, then call the nodes that override that step, in tree order, as they stood when the
// step began: a node enabled during a step waits for the next one. The engine keeps the list
// of such nodes as nodes are enabled, disabled and destroyed; it never walks the tree for it.
class Engine {
public:
    static constexpr int64_t kFixedTickMicros = 20000;
    static constexpr double kFixedDelta = 0.02;

    explicit Engine(Clock& clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();

    // Time, as of the running frame.
    double Time() const { return static_cast<double>(frameMicros_) / 1e6; }
    double DeltaTime() const { return static_cast<double>(deltaMicros_) / 1e6; }
    int64_t TickCount() const { return tickCount_; }
    int64_t FrameCount() const { return frameCount_; }
    // How long the front end may sleep before a fixed tick or a continuation is due.
    double SecondsUntilDue();

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return builders_.count(name) != 0; }
    // Switches at the end of the frame. An unknown name is logged and changes nothing.
    bool LoadScene(const std::string& name);
    // Switches now; for program start and tests. Asked for inside a frame, it waits for the
    // end of the frame like LoadScene.
    bool LoadSceneNow(const std::string& name);
    Scene* ActiveScene() { return scene_.get(); }

    // The frame loop.
    void RunFrame();
    // A frame, then as many more as it takes (a few at most) for what came into view (a new
    // scene, a panel or notice a start step opened) to run its start steps, where labels take
    // the language: a front end draws after this, so it never shows a node before them.
    void RunFrameToDraw();
    // For the virtual clock: advance exactly one fixed tick and run its frame.
    void StepTick(VirtualClock& clock);
    void PostInput(std::function<void()> input);
    // Ends the tick for a quit or a page going out of sight: the nodes that store state on
    // their tick store it now (OnStore), and the store writes it as one batch, so what an
    // action wrote early is never stored next to an older rest of the state.
    void StoreNow();

    // Continuations. Both are dropped when their owner node is destroyed.
    void After(double seconds, const Node* owner, std::function<void()> run);
    void EveryFrame(const Node* owner, std::function<bool()> poll);  // until poll is true

    // Hooks: after every fixed tick (after the store's batch is flushed), and once per
    // frame before per-frame work (after pending asset loads are pumped).
    void AddTickObserver(std::function<void()> observer);
    void AddFrameObserver(std::function<void()> observer);

    void RequestDestroy(Node* node);

private:
    struct Pending {
        int64_t dueMicros;
        uint64_t order;
        std::weak_ptr<NodeCell> owner;
        bool hasOwner;
        std::function<void()> run;
    };
    struct Poll {
        std::weak_ptr<NodeCell> owner;
        bool hasOwner;
        std::function<bool()> poll;
    };

    friend class Node;
    // A live node was enabled; a node was disabled or is to be destroyed.
    void NodeEnabled(Node& node);
    void NodeGone(Node& node);
    // Starts the nodes waiting to, then sets aside the stepping nodes for a step.
    void BeginStep();
    static bool Calls(const Node& node, NodeStep step);
    void RunContinuations();
    void RunDestruction();
    void SwitchScene(const std::string& name);

    Clock& clock_;
    int64_t frameMicros_ = 0;
    int64_t deltaMicros_ = 0;
    int64_t tickCount_ = 0;
    int64_t frameCount_ = 0;
    bool inFrame_ = false;
    uint64_t pendingOrder_ = 0;
    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> scene_;
    std::string nextScene_;
    std::vector<std::function<void()>> input_;
    std::vector<Pending> pending_;
    std::vector<Poll> polls_;
    std::vector<std::shared_ptr<NodeCell>> destroyQueue_;
    // Enabled nodes that override a per-tick or per-frame step, in tree order.
    std::vector<Node*> stepping_;
    size_t lastEnabled_ = 0;  // where the last node went in stepping_: a hint, checked first
    // Enabled nodes not yet started, in the order they were enabled.
    std::vector<Node*> waiting_;
    // Kept for their room, so a steady frame allocates nothing: the stepping nodes as the
    // running step found them, and the nodes being started.
    std::vector<Node*> step_;
    std::vector<Node*> starting_;
    int64_t tickBaseMicros_ = 0;
    std::vector<std::function<void()>> tickObservers_;
    std::vector<std::function<void()>> frameObservers_;
};
