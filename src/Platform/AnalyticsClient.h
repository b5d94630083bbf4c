// The analytics service client: every event becomes one JSON line appended to
// DATA_DIR/analytics.jsonl. No keys, no network.
#pragma once
#include <string>
#include <vector>

namespace Platform {

enum class GAProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class GAResourceFlowType { Undefined = 0, Source = 1, Sink = 2 };

class AnalyticsClient {
public:
    // Starts a session; events sent before it are still recorded.
    static void Initialize();
    static bool IsInitialized();

    static void AddProgressionEvent(GAProgressionStatus status, const std::vector<std::string>& parts);
    static void AddResourceEvent(GAResourceFlowType flowType, const std::string& currency, float amount,
                                 const std::string& itemType, const std::string& itemId);
    static void AddDesignEvent(const std::string& eventName, float value);

    static std::string FilePath();
    // Forgets the session (tests).
    static void Reset();
};

}  // namespace Platform
