// The level controller's own timed sequences: callbacks, waits and timed updates run one after
// another on frame time. They are neither paused nor sped up with the battle, and they all die
// with their owner at a reset, so nothing of one battle reaches into the next.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Quillo {

class BattleSequences {
public:
    class Sequence {
    public:
        Sequence& AppendCallback(std::function<void()> fn);
        Sequence& AppendInterval(float seconds);
        // Calls onUpdate with the progress 0..1 every frame for that long (1 in its last frame).
        Sequence& AppendTween(float seconds, std::function<void(float)> onUpdate);
        int Id() const { return m_Id; }

    private:
        friend class BattleSequences;
        struct Step {
            float duration = 0;
            std::function<void()> callback;
            std::function<void(float)> onUpdate;
        };
        // Runs the sequence for dt seconds; false once it has finished or been killed.
        bool Advance(float dt);
        int m_Id = 0;
        bool m_Killed = false;
        bool m_Fresh = true;
        size_t m_Step = 0;
        float m_StepTime = 0;
        std::vector<Step> m_Steps;
    };

    // A new sequence; it starts in the next Update (its first callbacks run there at time 0).
    Sequence& Create();
    void Kill(int id);
    void KillAll();
    bool IsRunning(int id) const;
    size_t Count() const { return m_Sequences.size(); }
    // Runs every sequence for dt, in creation order; a sequence made during the run starts at 0.
    void Update(float dt);

private:
    std::vector<std::unique_ptr<Sequence>> m_Sequences;
    int m_NextId = 0;
    bool m_Updating = false;
};

}  // namespace Quillo
