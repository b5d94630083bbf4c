// Puts the service bridge into the running scene: the main-thread queue and the native message
// pump, the service facade, the rewarded-ad adapter and the store-review facade.
#pragma once

namespace Quillo {

class ServiceBridgeSetup {
public:
    // Call once at start-up, after the first scene exists and before its first frame.
    // Reads the native scenario from the data directory (a healthy device when there is none).
    static void Create();
};

}  // namespace Quillo
