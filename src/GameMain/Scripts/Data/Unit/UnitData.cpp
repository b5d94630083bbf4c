/*
 * Builds a two-line debug text from the unit's accessors, so MoveSpeed and AttackRange appear
 * already scaled by 0.47, while Damage, AttackDuration and Hp appear as in the table.
 */
#include "GameMain/Scripts/Data/Unit/UnitData.h"

#include "Framework/Text.h"

namespace Quillo {

std::string UnitData::ToString() const {
    namespace Text = GameFramework::Text;
    return Text::Format("id: {0} Name: {1} Type: {2} SpriteName : {3} SpineName :{4}", Id(), Name(), Type(),
                        SpriteName(), SpineName()) +
           "\n" +
           Text::Format("MoveSpeed : {0} AttackRange : {1} Damage : {2} AttackDuration : {3} Hp :{4} ", MoveSpeed(),
                        AttackRange(), Damage(), AttackDuration(), Hp()) +
           "\n";
}

}  // namespace Quillo
