// Base of every event payload. Events are pooled: the event system releases an event to the
// reference pool once it has been delivered.
#pragma once
#include "Framework/ReferencePool.h"

namespace GameFramework {

class BaseEventArgs : public IReference {
public:
    virtual int Id() const = 0;
};

class GameEventArgs : public BaseEventArgs {};

}  // namespace GameFramework
