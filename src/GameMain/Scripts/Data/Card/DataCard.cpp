/*
 * Builds card and card-level records from two tables and works out what a card's effects are worth
 * at a given level. OnLoad wraps each table row in a record that points back into the table, so
 * the records must not outlive the tables. GetCardEffectValue joins a card with a level record and
 * asks EffectValue for each effect's bonus, expressed as a percentage above 100. The quality
 * look-ups need no table: they map a quality number straight to a colour or a sprite.
 */
#include "GameMain/Scripts/Data/Card/DataCard.h"

#include <cmath>
#include <exception>

#include "Engine/Debug.h"
#include "Framework/Log.h"
#include "GameMain/Scripts/Utility/LoadManage.h"
#include "GameMain/Scripts/Utility/NumericalValueUtility.h"
#include "Platform/Decimal.h"

namespace Quillo {

const std::vector<EffectType> DataCard::ChanceValueEffect = {EffectType::CriticalChance, EffectType::BlockChance,
                                                             EffectType::ExtraCoins, EffectType::ExtraFood};

namespace {

// trunc(f * 100 - 100), with f taken as the decimal of its seven significant digits, so the
// float 1.15 gives exactly 15.
BigInteger FactorToPercentBonus(float f) {
    Platform::Decimal y;
    try {
        // The multiplication is done in decimal because the binary float nearest 1.15 lies
        // slightly below it, and truncating its product could give 14 instead of 15.
        y = Platform::Decimal::FromFloat(f) * Platform::Decimal(100);
    } catch (const std::exception& e) {
        GameFramework::Log::Error("Card level factor {0} cannot be turned into a bonus: {1}", f, e.what());
        // A factor the decimal type cannot hold counts as no bonus.
        return 0;
    }
    const int64_t whole = y.TruncateToInt64Saturated();
    const std::string text = y.ToString();
    const std::size_t point = text.find('.');
    // Only a non-zero digit after the point makes a fraction, so a text like "115.00" counts as
    // whole. It matters below 100: a factor of 0.985 gives y = 98.5 and whole = 98, and the result
    // is 98 + 1 - 100 = -1, the truncation of -1.5. Plain subtraction would give -2.
    const bool fractional = point != std::string::npos && text.find_first_not_of('0', point + 1) != std::string::npos;
    // y - 100 is negative for 0 <= y < 100; truncating it toward zero rounds the fraction up.
    if (!y.IsNegative() && fractional && whole < 100) return BigInteger(whole + 1 - 100);
    return BigInteger(whole) - 100;
}

BigInteger DoubleCurveBonus(int cardLevel, double step) {
    // Widened before subtracting, so that even the lowest int cannot overflow.
    const double levelsAbove1 = static_cast<double>(static_cast<long long>(cardLevel) - 1);
    // Level 1 gives 1.5 * 100 - 100 = 50 whatever the step. Level 2 with step 0.035 gives 153.5,
    // cut to 153, so the bonus is 53.
    return BigInteger(static_cast<long long>(std::trunc((levelsAbove1 * step + 1.5) * 100))) - 100;
}

const Engine::Sprite* CardSprite(const std::string& atlas, const char* name) {
    return SpriteLoadManage::Sprite(atlas, name);
}

}  // namespace

// Health and damage of units take their factor from the level row, in the column chosen by rarity;
// the other effects are computed from the level number alone. An unknown effect or rarity yields
// 0, not an error.
BigInteger DataCard::EffectValue(int effectType, int rarity, int cardLevel, const CardLevelData& levelData) {
    switch (effectType) {
        case 1:  // UnitHealth
        case 2:  // UnitDamage
            switch (rarity) {
                case 1:
                    return FactorToPercentBonus(levelData.Multiple1());
                case 2:
                    return FactorToPercentBonus(levelData.Multiple2());
                case 3:
                    return FactorToPercentBonus(levelData.Multiple3());
                case 4:
                    return FactorToPercentBonus(levelData.Multiple4());
                default:
                    return 0;
            }
        case 3:  // BaseHealth
            // The exception is caught here so that a level without a base-health value costs only
            // this effect, and the card's other effects are still listed.
            try {
                return NumericalValueUtility::BaseHealthInCard(cardLevel) - 100;
            } catch (const std::exception& e) {
                GameFramework::Log::Error("Card level {0} has no base-health bonus: {1}", cardLevel, e.what());
                return 0;
            }
        case 4:
            return DoubleCurveBonus(cardLevel, 0.035);  // CoinsGained
        case 5:
            return DoubleCurveBonus(cardLevel, 0.015);  // FoodProduction
        default:
            return 0;
    }
}

// An empty optional means that the card or the level does not exist; an empty list means that the
// card exists but names no effects. Values come in the order of the card's effect column.
std::optional<DataCard::CardEffectValue> DataCard::GetCardEffectValue(int cardId, int cardLevel) const {
    const CardData* card = GetCardData(cardId);
    if (!card) return std::nullopt;
    const CardLevelData* level = GetCardLevelData(cardLevel);
    if (!level) return std::nullopt;
    CardEffectValue result;
    for (int effect : card->EffectType()) {
        bool repeated = false;
        for (const auto& [e, x] : result) repeated = repeated || e == effect;
        if (repeated) {
            // The table names each effect at most once; a repeat keeps the first.
            GameFramework::Log::Warning("Card {0} names effect type {1} twice; the second is ignored.", cardId, effect);
            continue;
        }
        result.emplace_back(effect, EffectValue(effect, card->Rarity(), cardLevel, *level));
    }
    return result;
}

std::string DataCard::CardQualityColor(int quality) {
    switch (static_cast<Quality>(quality)) {
        case Quality::Rare:
            return "00a1fd";
        case Quality::Epic:
            return "8601ff";
        case Quality::Legendary:
            return "ff5f00";
        // Any other number, even one outside the enum, falls back to white.
        default:
            return "ffffff";
    }
}

const Engine::Sprite* DataCard::CardQualityBg(int quality) {
    switch (static_cast<Quality>(quality)) {
        case Quality::Rare:
            return CardSprite("Card", "kp_lankuang");
        case Quality::Epic:
            return CardSprite("Card", "kp_zikuang");
        case Quality::Legendary:
            return CardSprite("Card", "kp_huangkuang");
        default:
            return CardSprite("Card", "kp_baikuang");
    }
}

const Engine::Sprite* DataCard::CardQualityBgLight(int quality) {
    switch (static_cast<Quality>(quality)) {
        case Quality::Rare:
            return CardSprite("Card", "kp_lankuang_bian");
        case Quality::Epic:
            return CardSprite("Card", "kp_zikuang_bian");
        // Legendary has no case of its own here: it shares this sprite with every value other than
        // Rare and Epic.
        default:
            return CardSprite("Card", "kp_huangkuang_bian");
    }
}

const Engine::Sprite* DataCard::CardQualityBgItem(int quality) {
    switch (static_cast<Quality>(quality)) {
        case Quality::Rare:
            return CardSprite("SevenDaysLogin", "ui_meiriqiandao_jiangli_2");
        case Quality::Epic:
            return CardSprite("SevenDaysLogin", "ui_meiriqiandao_jiangli_3");
        case Quality::Legendary:
            return CardSprite("SevenDaysLogin", "ui_meiriqiandao_jiangli_4");
        default:
            return CardSprite("SevenDaysLogin", "ui_meiriqiandao_jiangli_1");
    }
}

void DataCard::OnPreload() {
    LoadDataTable("Card");
    LoadDataTable("CardLevel");
}

void DataCard::OnLoad() {
    // The string only names the table in the exception; the table itself is found by its row
    // class.
    drCard = RequireDataTable<DRCard>("Card");
    // Emptied first because Add throws on an id that is already present, which would make a second
    // load fail.
    dicCardData.Clear();
    for (const DRCard* row : drCard->GetAllDataRows()) dicCardData.Add(row->Id(), std::make_unique<CardData>(row));
    drCardLevel = RequireDataTable<DRCardLevel>("CardLevel");
    dicCardLevelData.Clear();
    for (const DRCardLevel* row : drCardLevel->GetAllDataRows()) {
        dicCardLevelData.Add(row->Id(), std::make_unique<CardLevelData>(row));
    }
}

void DataCard::OnUnload() {
    // The records go before the tables, since each one holds a pointer to a row that
    // DestroyDataTable takes away.
    dicCardData.Clear();
    dicCardLevelData.Clear();
    if (auto* component = GameEntry::DataTable()) {
        component->DestroyDataTable<DRCard>();
        component->DestroyDataTable<DRCardLevel>();
    }
    drCard = nullptr;
    drCardLevel = nullptr;
}

}  // namespace Quillo
