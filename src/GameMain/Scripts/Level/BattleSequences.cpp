/*
 * Plays lists of timed steps on the frame time passed to Update. Create hands out a sequence to be
 * filled by the Append calls, and Update advances each live one and then deletes those that
 * finished or were killed. Killing only sets a flag while a pass is running, so callbacks may kill
 * or create sequences from inside it.
 */
#include "GameMain/Scripts/Level/BattleSequences.h"

#include <algorithm>

namespace Quillo {

BattleSequences::Sequence& BattleSequences::Sequence::AppendCallback(std::function<void()> fn) {
    m_Steps.push_back(Step{0, std::move(fn), nullptr});
    return *this;
}

BattleSequences::Sequence& BattleSequences::Sequence::AppendInterval(float seconds) {
    m_Steps.push_back(Step{std::max(0.0f, seconds), nullptr, nullptr});
    return *this;
}

BattleSequences::Sequence& BattleSequences::Sequence::AppendTween(float seconds, std::function<void(float)> onUpdate) {
    m_Steps.push_back(Step{std::max(0.0f, seconds), nullptr, std::move(onUpdate)});
    return *this;
}

bool BattleSequences::Sequence::Advance(float dt) {
    // Time left over from a finished step flows into the next: with dt 0.5, a wait of 0.2 ends and
    // a following one-second tween reaches progress 0.3. Steps of zero length pass at once.
    float left = dt;
    while (!m_Killed && m_Step < m_Steps.size()) {
        Step& step = m_Steps[m_Step];
        if (step.callback) {
            auto fn = step.callback;  // the callback may kill this sequence or add others
            ++m_Step;
            fn();
            continue;
        }
        float need = step.duration - m_StepTime;
        if (left < need) {
            m_StepTime += left;
            if (step.onUpdate) step.onUpdate(step.duration > 0 ? m_StepTime / step.duration : 1.0f);
            return !m_Killed;
        }
        left -= need;
        m_StepTime = 0;
        ++m_Step;
        if (step.onUpdate) step.onUpdate(1.0f);
    }
    return false;
}

BattleSequences::Sequence& BattleSequences::Create() {
    auto s = std::make_unique<Sequence>();
    s->m_Id = ++m_NextId;
    m_Sequences.push_back(std::move(s));
    return *m_Sequences.back();
}

void BattleSequences::Kill(int id) {
    for (auto& s : m_Sequences)
        if (s->m_Id == id) s->m_Killed = true;
}

void BattleSequences::KillAll() {
    for (auto& s : m_Sequences) s->m_Killed = true;
    // During Update the loop still refers to these objects, so they are only marked here and
    // erased at the end of the pass.
    if (!m_Updating) m_Sequences.clear();
}

bool BattleSequences::IsRunning(int id) const {
    return std::any_of(m_Sequences.begin(), m_Sequences.end(),
                       [id](const auto& s) { return s->m_Id == id && !s->m_Killed; });
}

void BattleSequences::Update(float dt) {
    m_Updating = true;
    // By index: callbacks may append sequences, which then run from time 0 in this pass.
    for (size_t i = 0; i < m_Sequences.size(); ++i) {
        Sequence& s = *m_Sequences[i];
        if (s.m_Killed) continue;
        // The frame in which a sequence first runs does not count towards its waits, since part of
        // it passed before the sequence existed.
        float step = s.m_Fresh ? 0.0f : dt;
        s.m_Fresh = false;
        if (!s.Advance(step)) s.m_Killed = true;
    }
    m_Updating = false;
    std::erase_if(m_Sequences, [](const auto& s) { return s->m_Killed; });
}

}  // namespace Quillo
