/*
 * Records analytics events as JSON lines appended to a local file. Each Add method builds an
 * ordered object with a category and its own fields, then hands it to Append, which puts the time
 * and session id in front and writes the line. One Session object holds the id and the
 * write-failure flag for the whole process. Events sent before Initialize are written too, but
 * with an empty session.
 */
#include "Platform/AnalyticsClient.h"

#include <nlohmann/json.hpp>

#include "Engine/Device.h"
#include "Framework/AtomicFile.h"
#include "Framework/Log.h"
#include "Platform/DateTime.h"

namespace Platform {
namespace {

struct Session {
    bool initialized = false;
    std::string id;
    bool writeFailed = false;  // logged once until a write succeeds again
};

Session& S() {
    static Session s;
    return s;
}

const char* StatusName(GAProgressionStatus s) {
    switch (s) {
        case GAProgressionStatus::Start:
            return "Start";
        case GAProgressionStatus::Complete:
            return "Complete";
        case GAProgressionStatus::Fail:
            return "Fail";
        default:
            return "Undefined";
    }
}

const char* FlowName(GAResourceFlowType f) {
    switch (f) {
        case GAResourceFlowType::Source:
            return "Source";
        case GAResourceFlowType::Sink:
            return "Sink";
        default:
            return "Undefined";
    }
}

void Append(nlohmann::ordered_json event) {
    nlohmann::ordered_json line;
    line["time"] = DateTime::UtcNow().ToIsoString() + "Z";
    line["session"] = S().id;
    // Copied after time and session, so those two lead the line; an event field with either name
    // would replace its value in place.
    for (auto& [k, v] : event.items()) line[k] = v;
    // Indent -1 keeps the object on one line, and line breaks inside strings are escaped. Invalid
    // UTF-8 is replaced, where the default handler would throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string path = AnalyticsClient::FilePath();
    GameFramework::AtomicFile::EnsureDirectory(Engine::Device::PersistentDataPath());
    std::string why;
    bool ok = GameFramework::AtomicFile::Append(path, text, &why);
    if (!ok && !S().writeFailed)
        GameFramework::Log::Error("Analytics: cannot write to '{0}' ({1}); events are dropped.", path, why);
    // A run of failed writes logs one error; a success clears the flag, so the next failure is
    // logged again.
    S().writeFailed = !ok;
}

}  // namespace

void AnalyticsClient::Initialize() {
    // A repeated call keeps the first id, so one session's events stay grouped.
    if (S().initialized) return;
    S().initialized = true;
    S().id = std::to_string(DateTime::UtcNow().Ticks());
}

bool AnalyticsClient::IsInitialized() {
    return S().initialized;
}

void AnalyticsClient::AddProgressionEvent(GAProgressionStatus status, const std::vector<std::string>& parts) {
    nlohmann::ordered_json e;
    e["category"] = "progression";
    e["status"] = StatusName(status);
    e["parts"] = parts;
    Append(std::move(e));
}

void AnalyticsClient::AddResourceEvent(GAResourceFlowType flowType, const std::string& currency, float amount,
                                       const std::string& itemType, const std::string& itemId) {
    nlohmann::ordered_json e;
    e["category"] = "resource";
    e["flowType"] = FlowName(flowType);
    e["currency"] = currency;
    // The float widens to double in the JSON, so 0.1f is written as 0.10000000149011612.
    e["amount"] = amount;
    e["itemType"] = itemType;
    e["itemId"] = itemId;
    Append(std::move(e));
}

void AnalyticsClient::AddDesignEvent(const std::string& eventName, float value) {
    nlohmann::ordered_json e;
    e["category"] = "design";
    e["eventId"] = eventName;
    e["value"] = value;
    Append(std::move(e));
}

void AnalyticsClient::AddAdEvent(int action, int adType, const std::string& adSdkName, const std::string& adPlacement,
                                 int noAdReason) {
    nlohmann::ordered_json e;
    e["category"] = "ads";
    e["action"] = action;
    e["adType"] = adType;
    e["adSdkName"] = adSdkName;
    e["adPlacement"] = adPlacement;
    // Zero means no reason was given, and the key is then left out of the line.
    if (noAdReason != 0) e["noAdReason"] = noAdReason;
    Append(std::move(e));
}

std::string AnalyticsClient::FilePath() {
    return Engine::Device::PersistentDataPath() + "/analytics.jsonl";
}

void AnalyticsClient::Reset() {
    S() = Session{};
}

}  // namespace Platform
