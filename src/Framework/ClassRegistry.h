// Factories by full class name ("Quillo.ProcedureLaunch"), registered explicitly, per base type.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace GameFramework {

// Each Base has its own map, so the same name can be registered under two base types without a
// clash.
template <class Base>
class ClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    template <class T>
    static void Register(const std::string& fullName) {
        // Registering a name again replaces the earlier factory. T must derive from Base and be
        // constructible without arguments.
        Map()[fullName] = [] { return std::unique_ptr<Base>(std::make_unique<T>()); };
    }
    static void Register(const std::string& fullName, Factory f) { Map()[fullName] = std::move(f); }
    static bool Has(const std::string& fullName) { return Map().count(fullName) > 0; }
    // Null when no class of that name is registered.
    static std::unique_ptr<Base> Create(const std::string& fullName) {
        auto it = Map().find(fullName);
        return it == Map().end() ? nullptr : it->second();
    }
    // The names come out sorted, as std::map keeps its keys in order.
    static std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (auto& [k, v] : Map()) out.push_back(k);
        return out;
    }

private:
    static std::map<std::string, Factory>& Map() {
        // Built on first use, so Register may run during static initialisation of another source
        // file.
        static std::map<std::string, Factory> m;
        return m;
    }
};

}  // namespace GameFramework
