// Where the rewarded-ad adapter sends its analytics ad events: the analytics client by default;
// tests install a sink of their own to record them.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "Platform/AnalyticsClient.h"

namespace Quillo {

// These numbers reach the analytics client as plain ints, so renumbering a value changes what is
// reported.
enum class AdEventAction {
    Undefined = 0,
    Clicked = 1,
    Show = 2,
    FailedShow = 3,
    RewardReceived = 4,
    Request = 5,
    Loaded = 6
};
enum class AdEventType {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6
};
// Undefined shares its 0 with an event that carries no reason; the client cannot tell the two
// apart.
enum class AdErrorReason {
    Undefined = 0,
    Unknown = 1,
    Offline = 2,
    NoFill = 3,
    InternalError = 4,
    InvalidRequest = 5,
    UnableToPrecache = 6
};

struct AdAnalyticsEvent {
    AdEventAction action = AdEventAction::Undefined;
    AdEventType adType = AdEventType::Undefined;
    std::string adSdkName;
    std::string adPlacement;
    std::optional<AdErrorReason> noAdReason;
};

class AdAnalyticsSeam {
public:
    using Sink = std::function<void(const AdAnalyticsEvent&)>;
    // An installed sink replaces the client instead of running beside it; setting an empty one
    // restores the client.
    static void SetSink(Sink sink) { SinkRef() = std::move(sink); }
    static void Send(const AdAnalyticsEvent& e) {
        if (SinkRef()) {
            SinkRef()(e);
            return;
        }
        Platform::AnalyticsClient::AddAdEvent(static_cast<int>(e.action), static_cast<int>(e.adType), e.adSdkName,
                                              e.adPlacement, e.noAdReason ? static_cast<int>(*e.noAdReason) : 0);
    }

private:
    // The function-local static gives the header a single sink for the whole program, built at
    // first use, with no definition needed in a source file.
    static Sink& SinkRef() {
        static Sink sink;
        return sink;
    }
};

}  // namespace Quillo
