// The level controller's settlement: victory and defeat, the early end from the pause popup, the
// reward, the battle's coin count and the ledger of coins still in flight.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "Engine/Math.h"

namespace Quillo {

class LevelControl;

class LevelSettlement {
public:
    explicit LevelSettlement(LevelControl& control) : control_(control) {}

    void SettleLevel(bool isEnemy);
    // The same, for the battle of that generation only (a base's destruction asks later).
    void SettleLevel(bool isEnemy, uint32_t generation);
    void PauseSettleLevel();
    int GetRealBattleCoinCount(int battleCoinCount) const;
    // Adds in 64 bits and saturates at the 32-bit limit of the settlement reward.
    void AddBattleCoin(int num);

    // Shows a flying coin whose credit runs once: at its arrival, or at the next settle or
    // set-up, whichever comes first.
    void CreateFlyCoin(Engine::Vector3 startPos, std::function<void()> completedCallback);
    // Credits every coin still in flight to the battle now.
    void CreditCoinsInFlight();

private:
    LevelControl& control_;
    // Credits of coins in flight by ticket; the flight's callback holds the ledger weakly, so a
    // flight that outlives its battle or the controller credits nothing twice.
    using CoinLedger = std::map<uint64_t, std::function<void()>>;
    std::shared_ptr<CoinLedger> coinsInFlight_ = std::make_shared<CoinLedger>();
    uint64_t nextCoinTicket_ = 0;
};

}  // namespace Quillo
