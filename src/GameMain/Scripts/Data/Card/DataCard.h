// The cards and their levels, the rule that turns a card at a level into percent bonuses, and
// the look of a card's quality.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameMain/Scripts/Data/Base/DataBase.h"
#include "GameMain/Scripts/Data/Base/RecordMap.h"
#include "GameMain/Scripts/Data/Card/CardData.h"
#include "GameMain/Scripts/Data/Card/CardLevelData.h"
#include "GameMain/Scripts/Data/Card/Quality.h"
#include "GameMain/Scripts/Data/Player/ProfileEnums.h"
#include "GameMain/Scripts/Utility/BIorF.h"

namespace Engine {
struct Sprite;
}

namespace Quillo {

class DataCard : public DataBase {
public:
    // (EffectType id, percent bonus) in the order of the card's EffectType array.
    using CardEffectValue = std::vector<std::pair<int, BigInteger>>;

    // The effect types that are chances: their combined factors are taken minus 1.
    static const std::vector<EffectType> ChanceValueEffect;

    const CardData* GetCardData(int id) const { return dicCardData.Find(id); }
    const CardLevelData* GetCardLevelData(int level) const { return dicCardLevelData.Find(level); }
    const RecordMap<CardData>& GetAllCardData() const { return dicCardData; }

    // The card's bonuses at a level; nothing when the card or the level has no record.
    std::optional<CardEffectValue> GetCardEffectValue(int cardId, int cardLevel) const;
    // The bonus of one effect type of a card of that rarity at level L with level record levelData.
    static BigInteger EffectValue(int effectType, int rarity, int cardLevel, const CardLevelData& levelData);

    // The hex colour of a quality's name.
    static std::string CardQualityColor(int quality);
    static const Engine::Sprite* CardQualityBg(int quality);
    static const Engine::Sprite* CardQualityBgLight(int quality);
    static const Engine::Sprite* CardQualityBgItem(int quality);

protected:
    void OnPreload() override;
    void OnLoad() override;
    void OnUnload() override;

private:
    GameFramework::DataTable<DRCard>* drCard = nullptr;
    RecordMap<CardData> dicCardData;
    GameFramework::DataTable<DRCardLevel>* drCardLevel = nullptr;
    RecordMap<CardLevelData> dicCardLevelData;
};

}  // namespace Quillo
