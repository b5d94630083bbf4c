/*
 * Builds a new player's record with its defaults and turns records into JSON and back. Overloaded
 * Read and Write functions handle one type each and call one another for nested values, while a
 * single macro list of fields drives both directions. A reader that meets a wrong value throws
 * BadField; Member puts the field's name in front of the message on the way up, and FromJson turns
 * the exception into false with a reason. The daily task date is held as ticks of 100 nanoseconds
 * since 0001-01-01 and stored as ISO text, using the calendar helpers near the top.
 */
#include "GameMain/Scripts/Data/Player/UserData.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <stdexcept>

#include "Framework/Log.h"

namespace Quillo {
using Json = UserData::Json;

// These defaults matter when loading too: FromJson leaves a field alone when the stored record
// lacks it, so the value set here stays. Each construction draws a new userID, which a stored one
// then replaces.
UserData::UserData(int32_t level) : userID(NewIdentifier()), level(level) {
    // Three closed slots are the count FromJson insists on, so a record stored without skillSlots
    // still passes that check.
    skillSlots.assign(3, SkillSlot(SkillSlotState::Lock, EnumSkillNone));
    for (int step = 1; step <= 5; ++step) GuideInfo[static_cast<GuideStep>(step)] = false;
    sevenDaysRewardInfo.assign(7, {0, 0});
    isNeedAutoPopupUIFormDic[UIStarterPackageFormId] = true;
    isNeedAutoPopupUIFormDic[UIPrivilegeFormId] = true;
    uiFormManualPopupDic[UIStarterPackageFormId] = false;
    uiFormManualPopupDic[UIPrivilegeFormId] = false;
}

std::string UserData::NewIdentifier() {
    // Identifies an installation, so it comes from the system's entropy, not the seeded game streams.
    std::random_device device;
    uint32_t words[4];
    for (auto& w : words) w = device();
    // Overwrites the top four bits of the low half, so the third group starts with 4: 0x1234ABCD
    // becomes 0x12344BCD and prints as 1234-4bcd.
    words[1] = (words[1] & 0xFFFF0FFFu) | 0x00004000u;  // version 4
    // Forces the two highest bits to 10, so the fourth group starts with 8, 9, a or b.
    words[2] = (words[2] & 0x3FFFFFFFu) | 0x80000000u;  // variant 1
    // The text takes 36 characters and its terminator, which fits in 40.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%04x%08x", words[0], words[1] >> 16, words[1] & 0xFFFFu,
                  words[2] >> 16, words[2] & 0xFFFFu, words[3]);
    return buf;
}

// ---- dates ---------------------------------------------------------------------------------

namespace {
// One tick is 100 nanoseconds, so the seven decimals of the ISO text hold a tick count without
// loss.
constexpr int64_t TicksPerSecond = 10000000;
constexpr int64_t TicksPerDay = 86400 * TicksPerSecond;
constexpr int64_t DaysToUnixEpoch = 719162;  // 0001-01-01 to 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the very end.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to round down to the
    // right 400-year era.
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    // The 153 formula gives the days before a month counted from March: 0 for March, 31 for April,
    // 61 for May.
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 is the distance from 0000-03-01 to 1970-01-01. For
    // 1970-01-01 the year is 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 -
    // 719468 gives 0.
    return era * 146097 + doe - 719468;
}
// Undoes DaysFromCivil step by step. Day 0 becomes 719468, which is era 4 and doe 135080, then yoe
// 369, doy 306 and mp 10, and so 1970-01-01.
void CivilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
    z += 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Takes the leap days out of doe before dividing by 365; without the corrections, days near
    // the end of a year would land in the next one.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February go back to the calendar year that follows their March-based year.
    y = yoe + era * 400 + (m <= 2);
}
// Reads exactly count decimal digits and accepts no sign or space. The length is checked first, so
// callers may pass positions past the end; out is meaningful only when the result is true.
bool Digits(const std::string& s, size_t at, size_t count, int64_t& out) {
    if (at + count > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}
}  // namespace

std::string UserData::TicksToIso(int64_t ticks) {
    // Clamping keeps the divisions below on non-negative values; a negative count prints like 0,
    // as 0001-01-01T00:00:00.0000000.
    if (ticks < 0) ticks = 0;
    int64_t days = ticks / TicksPerDay;
    int64_t rest = ticks % TicksPerDay;
    int64_t y, m, d;
    CivilFromDays(days - DaysToUnixEpoch, y, m, d);
    int64_t secs = rest / TicksPerSecond;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%07lld", (long long)y, (long long)m,
                  (long long)d, (long long)(secs / 3600), (long long)(secs / 60 % 60), (long long)(secs % 60),
                  (long long)(rest % TicksPerSecond));
    return buf;
}

// Accepts a date alone, a date with a time to the second, or that with one to seven decimals; a
// zone suffix is refused. ticks is written only on success.
bool UserData::IsoToTicks(const std::string& s, int64_t& ticks) {
    int64_t y, mo, d, h = 0, mi = 0, se = 0, frac = 0;
    // The order of the tests matters: the length is known to be at least 10 before s[4] and s[7]
    // are read, and the time part below checks for 19 in the same way.
    if (!Digits(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d))
        return false;
    size_t at = 10;
    if (at < s.size()) {
        if (s[at] != 'T' || !Digits(s, 11, 2, h) || s.size() < 19 || s[13] != ':' || !Digits(s, 14, 2, mi) ||
            s[16] != ':' || !Digits(s, 17, 2, se))
            return false;
        at = 19;
        if (at < s.size()) {
            if (s[at] != '.') return false;
            size_t n = s.size() - at - 1;
            if (n < 1 || n > 7 || !Digits(s, at + 1, n, frac)) return false;
            // Pads the decimals to seven places so they count ticks: ".5" gives 5, then six
            // multiplications make 5000000, half a second.
            for (size_t i = n; i < 7; ++i) frac *= 10;
        }
    }
    // The month must be in range before it indexes monthDays below; the upper limit of the day
    // depends on the month and is tested there.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || se > 59) return false;
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap years only when divisible by 400, so 2000-02-29 is accepted and
    // 1900-02-29 is refused.
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (d > monthDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return false;
    // 0001-01-01 is day -719162 from the Unix epoch, so the sum starts at 0 there.
    int64_t days = DaysFromCivil(y, mo, d) + DaysToUnixEpoch;
    ticks = days * TicksPerDay + (h * 3600 + mi * 60 + se) * TicksPerSecond + frac;
    return true;
}

// ---- JSON ----------------------------------------------------------------------------------

namespace {

// Carries a reading failure from any depth to FromJson. The readers test the JSON type before
// calling get, so a wrong type surfaces as this exception and not as one of the JSON library's,
// which FromJson does not catch.
struct BadField : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every reader and writer is declared first: they call each other through templates.
void Read(const Json& j, bool& v);
void Read(const Json& j, int64_t& v);
void Read(const Json& j, int32_t& v);
void Read(const Json& j, float& v);
void Read(const Json& j, std::string& v);
template <class E>
requires std::is_enum_v<E>
void Read(const Json& j, E& v);
template <class A, class B>
void Read(const Json& j, std::pair<A, B>& v);
template <class A, class B, class C>
void Read(const Json& j, std::tuple<A, B, C>& v);
template <class T>
void Read(const Json& j, std::vector<T>& v);
template <size_t N>
void Read(const Json& j, std::array<bool, N>& v);
template <class K, class V>
void Read(const Json& j, OrderedMap<K, V>& v);
void Read(const Json& j, SkillSlot& v);
void Read(const Json& j, RuneTreeNode& v);
void Read(const Json& j, PrivilegeInfo& v);
void Read(const Json& j, TaskStage& v);
void Read(const Json& j, DailyTaskData& v);

Json Write(bool v);
Json Write(int32_t v);
Json Write(int64_t v);
Json Write(float v);
Json Write(const std::string& v);
template <class E>
requires std::is_enum_v<E> Json Write(E v);
template <class A, class B>
Json Write(const std::pair<A, B>& v);
template <class A, class B, class C>
Json Write(const std::tuple<A, B, C>& v);
template <class T>
Json Write(const std::vector<T>& v);
template <size_t N>
Json Write(const std::array<bool, N>& v);
template <class K, class V>
Json Write(const OrderedMap<K, V>& v);
Json Write(const SkillSlot& v);
Json Write(const RuneTreeNode& v);
Json Write(const PrivilegeInfo& v);
Json Write(const TaskStage& v);
Json Write(const DailyTaskData& v);

void Read(const Json& j, bool& v) {
    if (!j.is_boolean()) throw BadField("expected true or false");
    v = j.get<bool>();
}
void Read(const Json& j, int64_t& v) {
    // Must come before the next test, because the library's is_number_integer is also true for
    // unsigned values, and one above the int64 maximum would wrap to a negative number.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) throw BadField("integer out of range");
        v = static_cast<int64_t>(u);
    } else if (j.is_number_integer()) {
        v = j.get<int64_t>();
    } else {
        // A number with a fraction part is refused, even 5.0, because the parser keeps it as
        // floating point.
        throw BadField("expected an integer");
    }
}
void Read(const Json& j, int32_t& v) {
    int64_t wide = 0;
    // Reads at full width first, so a value such as 2147483648 is refused instead of being cut to
    // 32 bits.
    Read(j, wide);
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
        throw BadField("integer out of range");
    v = static_cast<int32_t>(wide);
}
void Read(const Json& j, float& v) {
    if (!j.is_number()) throw BadField("expected a number");
    double d = j.get<double>();
    // Checked while still a double, since converting a value beyond the range of float is
    // undefined.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) throw BadField("number out of range");
    v = static_cast<float>(d);
}
void Read(const Json& j, std::string& v) {
    if (!j.is_string()) throw BadField("expected a text");
    v = j.get<std::string>();
}
// Enums are stored as their numbers, so renumbering an enum changes the meaning of records already
// saved.
template <class E>
requires std::is_enum_v<E>
void Read(const Json& j, E& v) {
    int32_t raw = 0;
    Read(j, raw);
    v = static_cast<E>(raw);
}

template <class A, class B>
void Read(const Json& j, std::pair<A, B>& v) {
    if (!j.is_array() || j.size() != 2) throw BadField("expected a pair");
    Read(j[0], v.first);
    Read(j[1], v.second);
}
template <class A, class B, class C>
void Read(const Json& j, std::tuple<A, B, C>& v) {
    if (!j.is_array() || j.size() != 3) throw BadField("expected a triple");
    Read(j[0], std::get<0>(v));
    Read(j[1], std::get<1>(v));
    Read(j[2], std::get<2>(v));
}

template <class T>
void Read(const Json& j, std::vector<T>& v) {
    if (!j.is_array()) throw BadField("expected a list");
    // Filled aside and moved in at the end, so the stored list replaces the default one instead of
    // being appended to it, and v is unchanged if an item fails.
    std::vector<T> out;
    out.reserve(j.size());
    for (const auto& item : j) {
        T value{};
        Read(item, value);
        out.push_back(std::move(value));
    }
    v = std::move(out);
}

void ReadKey(const std::string& text, std::string& key) {
    key = text;
}
void ReadKey(const std::string& text, int32_t& key) {
    // Keys are written by us as plain decimal integers; anything else is a wrong key.
    size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    // Refuses an empty text and a lone minus. Eleven characters is the length of "-2147483648",
    // and the limit also keeps the int64 sum below from overflowing.
    if (i == text.size() || text.size() > 11) throw BadField("wrong key '" + text + "'");
    int64_t value = 0;
    for (size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') throw BadField("wrong key '" + text + "'");
        value = value * 10 + (text[k] - '0');
    }
    if (i) value = -value;
    // Ten digits can still exceed int32: "2147483648" gets this far and is refused here.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw BadField("wrong key '" + text + "'");
    key = static_cast<int32_t>(value);
}
template <class E>
requires std::is_enum_v<E>
void ReadKey(const std::string& text, E& key) {
    int32_t raw = 0;
    ReadKey(text, raw);
    key = static_cast<E>(raw);
}

template <class K, class V>
void Read(const Json& j, OrderedMap<K, V>& v) {
    if (!j.is_object()) throw BadField("expected a map");
    // The stored map replaces the default one as a whole. A stored GuideInfo with just step 1
    // therefore leaves no entries for steps 2 to 5, although the constructor had put them in.
    OrderedMap<K, V> out;
    for (const auto& [text, item] : j.items()) {
        K key{};
        ReadKey(text, key);
        V value{};
        Read(item, value);
        out.Set(key, std::move(value));
    }
    v = std::move(out);
}

// A member of a record: absent or null keeps the default; a wrong type names the field.
template <class T>
void Member(const Json& j, const char* name, T& field) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    try {
        Read(*it, field);
    } catch (const BadField& e) {
        // Names pile up from the inside out, giving for example "dailyTaskData: taskStages:
        // configId: expected an integer".
        throw BadField(std::string(name) + ": " + e.what());
    }
}

// Needed before Member, whose find returns end() on anything but an object: a plain number would
// otherwise pass as a record with every field missing.
void RequireObject(const Json& j) {
    if (!j.is_object()) throw BadField("expected a record");
}

// Does not reset v first; the list reader hands in a newly made slot, so absent members keep the
// defaults of SkillSlot.
void Read(const Json& j, SkillSlot& v) {
    RequireObject(j);
    Member(j, "skillSlotState", v.skillSlotState);
    Member(j, "equippedSkill", v.equippedSkill);
}
void Read(const Json& j, RuneTreeNode& v) {
    RequireObject(j);
    Member(j, "runeTreeNodeState", v.runeTreeNodeState);
    Member(j, "currentNum", v.currentNum);
}
void Read(const Json& j, PrivilegeInfo& v) {
    RequireObject(j);
    // Starts from the defaults, so members absent from the JSON do not keep what v held before.
    v = PrivilegeInfo();
    Member(j, "enumPrivilege", v.enumPrivilege);
    Member(j, "endTimeStamp", v.endTimeStamp);
    Member(j, "isClaimToDay", v.isClaimToDay);
}
void Read(const Json& j, TaskStage& v) {
    RequireObject(j);
    v = TaskStage();
    Member(j, "configId", v.configId);
    Member(j, "targetValue", v.targetValue);
    Member(j, "progressValue", v.progressValue);
    Member(j, "isRewardSended", v.isRewardSended);
}

// Gives a tick count a type of its own, so that Member picks the reader for ISO text and not the
// one for plain integers. The reference lets that reader write straight into the record.
struct DateText {
    int64_t& ticks;
};
void Read(const Json& j, DateText& v) {
    std::string text;
    // A value that is not a text at all still throws and fails the record; only a text that does
    // not parse is forgiven.
    Read(j, text);
    // A date we can not read counts as "never", which makes the chain start a new day.
    if (!UserData::IsoToTicks(text, v.ticks)) v.ticks = 0;
}

void Read(const Json& j, DailyTaskData& v) {
    RequireObject(j);
    v = DailyTaskData();
    // Bound to the field after the reset above, so an absent date leaves the default of
    // DailyTaskData.
    DateText date{v.dailyTaskDate};
    Member(j, "dailyTaskDate", date);
    Member(j, "taskStages", v.taskStages);
    // One long field is no reason to lose the whole profile: the chain keeps its first stages.
    if (v.taskStages.size() > static_cast<size_t>(DailyTaskData::MaxStageCount)) {
        GameFramework::Log::Warning("Saved daily task chain has {0} stages; the first {1} are kept.",
                                    v.taskStages.size(), DailyTaskData::MaxStageCount);
        v.taskStages.resize(static_cast<size_t>(DailyTaskData::MaxStageCount));
    }
    Member(j, "isDailyTaskCompleted", v.isDailyTaskCompleted);
}

// ---- writing -------------------------------------------------------------------------------

Json Write(bool v) {
    return v;
}
Json Write(int32_t v) {
    return v;
}
Json Write(int64_t v) {
    return v;
}
// Every float fits a double exactly, so the value read back and narrowed is the same float.
Json Write(float v) {
    return static_cast<double>(v);
}
Json Write(const std::string& v) {
    return v;
}
template <class E>
requires std::is_enum_v<E> Json Write(E v) {
    return static_cast<int32_t>(v);
}
// Pairs and triples become plain arrays without names, so the position alone tells the parts
// apart; swapping them would misread saved records.
template <class A, class B>
Json Write(const std::pair<A, B>& v) {
    return Json::array({Write(v.first), Write(v.second)});
}
template <class A, class B, class C>
Json Write(const std::tuple<A, B, C>& v) {
    return Json::array({Write(std::get<0>(v)), Write(std::get<1>(v)), Write(std::get<2>(v))});
}
Json Write(const SkillSlot& v) {
    Json j = Json::object();
    j["skillSlotState"] = Write(v.skillSlotState);
    j["equippedSkill"] = Write(v.equippedSkill);
    return j;
}
Json Write(const RuneTreeNode& v) {
    Json j = Json::object();
    j["runeTreeNodeState"] = Write(v.runeTreeNodeState);
    j["currentNum"] = v.currentNum;
    return j;
}
Json Write(const PrivilegeInfo& v) {
    Json j = Json::object();
    j["enumPrivilege"] = Write(v.enumPrivilege);
    j["endTimeStamp"] = v.endTimeStamp;
    j["isClaimToDay"] = v.isClaimToDay;
    return j;
}
Json Write(const TaskStage& v) {
    Json j = Json::object();
    j["configId"] = v.configId;
    j["targetValue"] = v.targetValue;
    j["progressValue"] = v.progressValue;
    j["isRewardSended"] = v.isRewardSended;
    return j;
}
template <class T>
Json Write(const std::vector<T>& v) {
    Json j = Json::array();
    for (const auto& item : v) j.push_back(Write(item));
    return j;
}
template <size_t N>
Json Write(const std::array<bool, N>& v) {
    Json j = Json::array();
    for (bool item : v) j.push_back(item);
    return j;
}
// JSON object keys must be texts, so each KeyText overload has a ReadKey that undoes it; the two
// sets have to change together.
std::string KeyText(const std::string& key) {
    return key;
}
std::string KeyText(int32_t key) {
    return std::to_string(key);
}
template <class E>
requires std::is_enum_v<E> std::string KeyText(E key) {
    return std::to_string(static_cast<int32_t>(key));
}
template <class K, class V>
Json Write(const OrderedMap<K, V>& v) {
    Json j = Json::object();
    // Json is the ordered variant, so the entries are saved in the map's own order and come back
    // in that order when read.
    for (const auto& [key, value] : v) j[KeyText(key)] = Write(value);
    return j;
}
Json Write(const DailyTaskData& v) {
    Json j = Json::object();
    // Written as text to match the DateText reader; 0 becomes 0001-01-01T00:00:00.0000000 and
    // reads back as 0.
    j["dailyTaskDate"] = UserData::TicksToIso(v.dailyTaskDate);
    j["taskStages"] = Write(v.taskStages);
    j["isDailyTaskCompleted"] = v.isDailyTaskCompleted;
    return j;
}

// The length must match exactly, unlike a list's. Values go straight into v, so a failure can
// leave it partly changed.
template <size_t N>
void Read(const Json& j, std::array<bool, N>& v) {
    if (!j.is_array() || j.size() != N) throw BadField("expected " + std::to_string(N) + " values");
    for (size_t i = 0; i < N; ++i) Read(j[i], v[i]);
}

}  // namespace

// One list of the fields, used both ways, so the reader and the writer can not drift apart.
// clang-format off
#define QUILLO_USERDATA_FIELDS(X)                                                                                     \
    X(userID)                                                                                                         \
    X(level)                                                                                                          \
    X(coin) X(gem) X(blueBottle) X(redBottle) X(greenKey) X(adGreenKey) X(redKey) X(adRedKey) X(adGem) X(hasGiftGem)  \
        X(adCardGacha) X(ticketSkipAd) X(ticksForFreeTicket) X(UserActualVisitTimeStamp) X(LastActiveTime) X(DicItem) \
            X(BattleCountNum) X(CurrentTimeline) X(CurrentAge) X(CurrentUnitsUnlock) X(AgeFoodSpeedLevel)             \
                X(AgeBaseHealthLevel) X(NewestEnemyAge) X(CanTravel) X(isOpenAmbinence) X(isOpenSoundEffect)          \
                    X(NewestZombieRushLevel) X(NewestLegendsLevel) X(CollectedCards) X(hasLookedCardDetail)           \
                        X(hasLockedSkillDetail) X(GachaLevel) X(GachaExp) X(canAdUpgradeFood)                         \
                            X(canAdUpgradeBaseHealth) X(CollectedSkills) X(skillSlots) X(RuneTreeNodes)               \
                                X(dailyTaskData) X(lastSpeedUpTime) X(GuideInfo) X(userShopAdInfo) X(isRating)        \
                                    X(sevenDaysRewardInfo) X(starterRewardInfo) X(privilegeInfoDic)                   \
                                        X(isNeedAutoPopupUIFormDic) X(uiFormManualPopupDic) X(piggyBankValue)         \
                                            X(isPrivilegeAutoPopup)
// clang-format on

Json UserData::ToJson() const {
    Json j = Json::object();
// The member's name becomes the JSON key. Renaming a member therefore makes older records miss
// that field and fall back to its default, and a member left out of the list is not saved, though
// operator== still compares it.
#define QUILLO_WRITE_FIELD(name) j[#name] = Write(name);
    QUILLO_USERDATA_FIELDS(QUILLO_WRITE_FIELD)
#undef QUILLO_WRITE_FIELD
    return j;
}

bool UserData::FromJson(const Json& j, UserData& into, std::string* error) {
    try {
        RequireObject(j);
// Fields are read in list order straight into the target, so those before a failing one are
// already overwritten when the exception comes.
#define QUILLO_READ_FIELD(name) Member(j, #name, into.name);
        QUILLO_USERDATA_FIELDS(QUILLO_READ_FIELD)
#undef QUILLO_READ_FIELD
        // Battle code indexes the three slots directly.
        if (into.skillSlots.size() != 3) throw BadField("skillSlots: expected 3 slots");
        return true;
    } catch (const BadField& e) {
        // The reason is optional; callers may pass null and use the result alone.
        if (error) *error = e.what();
        return false;
    }
}

}  // namespace Quillo
