// Finite state machines: states by type, one current state, named data. A state changes the
// current state through its machine; OnLeave of the old state runs before OnEnter of the new.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "Framework/GameFrameworkException.h"
#include "Framework/ReferencePool.h"
#include "Framework/Text.h"
#include "Framework/Variable.h"

namespace GameFramework {

// Lets machines with different owner types be held and driven through one interface. The derived
// constructor fills in m_Name, since this base has no constructor that takes it.
class FsmBase {
public:
    virtual ~FsmBase() = default;
    const std::string& Name() const { return m_Name; }
    virtual bool IsRunning() const = 0;
    virtual bool IsDestroyed() const = 0;
    virtual float CurrentStateTime() const = 0;
    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    virtual void Shutdown() = 0;

protected:
    std::string m_Name;
};

template <class TOwner>
class Fsm;

// The hooks do nothing by default, so a state overrides just those it needs. A state stores no
// pointer to its machine; each hook receives it and passes it on to ChangeState.
template <class TOwner>
class FsmState {
public:
    virtual ~FsmState() = default;
    virtual void OnInit(Fsm<TOwner>& /*fsm*/) {}
    virtual void OnEnter(Fsm<TOwner>& /*fsm*/) {}
    virtual void OnUpdate(Fsm<TOwner>& /*fsm*/, float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void OnLeave(Fsm<TOwner>& /*fsm*/, bool /*isShutdown*/) {}
    virtual void OnDestroy(Fsm<TOwner>& /*fsm*/) {}

protected:
    template <class TState>
    void ChangeState(Fsm<TOwner>& fsm) {
        fsm.template ChangeState<TState>();
    }
    void ChangeState(Fsm<TOwner>& fsm, std::type_index type) { fsm.ChangeState(type); }
};

template <class TOwner>
class Fsm : public FsmBase {
public:
    // Takes ownership of the states and keeps the owner as a plain pointer. An empty list, a null
    // entry or two states of the same class throw before any OnInit has run.
    Fsm(std::string name, TOwner* owner, std::vector<std::unique_ptr<FsmState<TOwner>>> states) : m_Owner(owner) {
        if (states.empty()) throw GameFrameworkException("FSM states is invalid.");
        m_Name = std::move(name);
        for (auto& s : states) {
            if (!s) throw GameFrameworkException("FSM states is invalid.");
            // The states are polymorphic, so typeid gives the concrete class rather than FsmState;
            // that class is the key for Start, GetState and ChangeState.
            std::type_index t = typeid(*s);
            if (m_States.count(t))
                throw GameFrameworkException(Text::Format("FSM '{0}' state '{1}' is already exist.", m_Name, t.name()));
            // The map sorts by type_index, which says nothing about the order given by the caller;
            // this list keeps that order for OnInit, OnDestroy and GetAllStates.
            m_Order.push_back(t);
            m_States.emplace(t, std::move(s));
        }
        // A second loop, so that each OnInit can already find the other states in the machine.
        for (auto t : m_Order) m_States[t]->OnInit(*this);
    }
    // Frees the states without calling OnLeave or OnDestroy; those hooks run at the end of life
    // only through Shutdown.
    ~Fsm() override = default;

    TOwner* Owner() const { return m_Owner; }
    bool IsRunning() const override { return m_Current != nullptr; }
    bool IsDestroyed() const override { return m_Destroyed; }
    FsmState<TOwner>* CurrentState() const { return m_Current; }
    float CurrentStateTime() const override { return m_CurrentStateTime; }
    int FsmStateCount() const { return static_cast<int>(m_States.size()); }

    template <class TState>
    void Start() {
        Start(typeid(TState));
    }
    // Enters the first state. It throws while a state is current, and for an unknown type before
    // anything is changed.
    void Start(std::type_index type) {
        if (IsRunning()) throw GameFrameworkException("FSM is running, can not start again.");
        FsmState<TOwner>* s = GetState(type);
        if (!s)
            throw GameFrameworkException(
                Text::Format("FSM '{0}' can not start state '{1}' which is not exist.", m_Name, type.name()));
        m_CurrentStateTime = 0;
        m_Current = s;
        m_Current->OnEnter(*this);
    }

    template <class TState>
    bool HasState() const {
        return m_States.count(typeid(TState)) > 0;
    }
    template <class TState>
    TState* GetState() const {
        // The cast needs no run-time check because the key is the exact class. Asking for a base
        // class of a stored state finds nothing and gives null.
        return static_cast<TState*>(GetState(typeid(TState)));
    }
    FsmState<TOwner>* GetState(std::type_index type) const {
        auto it = m_States.find(type);
        return it == m_States.end() ? nullptr : it->second.get();
    }
    std::vector<FsmState<TOwner>*> GetAllStates() const {
        std::vector<FsmState<TOwner>*> out;
        for (auto t : m_Order) out.push_back(m_States.at(t).get());
        return out;
    }

    template <class TState>
    void ChangeState() {
        ChangeState(typeid(TState));
    }
    // The target is looked up before OnLeave, so an unknown type throws with the current state
    // untouched. Changing to the current type is not special: it leaves and enters the same state
    // again.
    void ChangeState(std::type_index type) {
        if (!m_Current) throw GameFrameworkException("Current state is invalid.");
        FsmState<TOwner>* s = GetState(type);
        if (!s)
            throw GameFrameworkException(
                Text::Format("FSM '{0}' can not change state to '{1}' which is not exist.", m_Name, type.name()));
        // During this call CurrentState and CurrentStateTime still describe the state being left;
        // during OnEnter they describe the new one, with a time of 0.
        m_Current->OnLeave(*this, false);
        m_CurrentStateTime = 0;
        m_Current = s;
        m_Current->OnEnter(*this);
    }

    // Named data: each value is a framework variable owned by the machine.
    bool HasData(const std::string& name) const { return m_Datas.count(name) > 0; }
    // Gives null both for an unknown name and for a value of another variable type. The pointer
    // belongs to the machine and dies when the name is set again, removed, or cleared by Shutdown.
    template <class TVar>
    TVar* GetData(const std::string& name) const {
        auto it = m_Datas.find(name);
        return it == m_Datas.end() ? nullptr : dynamic_cast<TVar*>(it->second.get());
    }
    template <class TVar>
    void SetData(const std::string& name, typename TVar::ValueType value) {
        auto v = std::make_unique<TVar>();
        v->SetValue(std::move(value));
        m_Datas[name] = std::move(v);
    }
    bool RemoveData(const std::string& name) { return m_Datas.erase(name) > 0; }

    // The time is added before OnUpdate, so a first update of 0.5 shows the state 0.5, not 0. If
    // OnUpdate changes state, the new state keeps time 0 until the next update.
    void Update(float elapseSeconds, float realElapseSeconds) override {
        if (!m_Current) return;
        m_CurrentStateTime += elapseSeconds;
        m_Current->OnUpdate(*this, elapseSeconds, realElapseSeconds);
    }

    // The current state leaves first with isShutdown set, then each state gets OnDestroy, also
    // those never entered. Named data is cleared last, so both hooks can still read it. A repeated
    // call does nothing.
    void Shutdown() override {
        if (m_Destroyed) return;
        if (m_Current) m_Current->OnLeave(*this, true);
        for (auto t : m_Order) m_States[t]->OnDestroy(*this);
        m_Current = nullptr;
        m_Datas.clear();
        m_Destroyed = true;
    }

private:
    TOwner* m_Owner;
    std::map<std::type_index, std::unique_ptr<FsmState<TOwner>>> m_States;
    std::vector<std::type_index> m_Order;
    std::map<std::string, std::unique_ptr<Variable>> m_Datas;
    FsmState<TOwner>* m_Current = nullptr;
    float m_CurrentStateTime = 0;
    bool m_Destroyed = false;
};

}  // namespace GameFramework
