// Framework variables: typed values kept by name (procedure data, data nodes).
#pragma once
#include <cstdint>
#include <string>
#include <typeinfo>

#include "Framework/ReferencePool.h"
#include "Framework/Text.h"

namespace GameFramework {

class Variable : public IReference {
public:
    virtual const std::type_info& Type() const = 0;
    virtual std::string ToString() const = 0;
};

// The value is held by value, and Type() reports the wrapped T, not the wrapper class: a VarInt32
// answers typeid(int32_t). T needs a default constructor for Clear() and must be something
// Text::Format can print.
template <class T>
class GenericVariable : public Variable {
public:
    using ValueType = T;
    GenericVariable() = default;
    explicit GenericVariable(T v) : m_Value(std::move(v)) {}
    const T& Value() const { return m_Value; }
    void SetValue(T v) { m_Value = std::move(v); }
    // Implicit conversion hands out a copy, whereas Value() returns a reference into the variable
    // that later changes show through.
    operator T() const { return m_Value; }
    const std::type_info& Type() const override { return typeid(T); }
    std::string ToString() const override { return Text::Format("{0}", m_Value); }
    // Falls back to T{}: 0 for the numbers, false for bool, an empty string for text.
    void Clear() override { m_Value = T{}; }

private:
    T m_Value{};
};

// The using declaration sits in the private part, yet inherited constructors keep their access
// from the base, so VarInt32(5) works anywhere.
class VarInt32 : public GenericVariable<int32_t> {
    using GenericVariable::GenericVariable;
};
class VarInt64 : public GenericVariable<int64_t> {
    using GenericVariable::GenericVariable;
};
class VarBoolean : public GenericVariable<bool> {
    using GenericVariable::GenericVariable;
};
class VarSingle : public GenericVariable<float> {
    using GenericVariable::GenericVariable;
};
class VarString : public GenericVariable<std::string> {
    using GenericVariable::GenericVariable;
};

}  // namespace GameFramework
