// The id index answers as a map does through growth, collisions, wrap-around and erases.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "Engine/IdIndex.h"

namespace {

struct Item {
    int id;
};

void ExpectSame(const Engine::IdIndex<Item>& index, const std::map<int, Item*>& model, int from, int to) {
    ASSERT_EQ(index.size(), model.size());
    for (int id = from; id <= to; ++id) {
        auto it = model.find(id);
        ASSERT_EQ(index.Find(id), it == model.end() ? nullptr : it->second) << "id " << id;
    }
}

}  // namespace

TEST(IdIndex, AnswersAsAMapDoes) {
    // Serial ids with gaps, ids a table size apart (one home place) and negative ids, put and
    // erased in a pseudo-random order, so erases inside runs and runs across the table's end occur.
    static Item items[4096];
    for (int i = 0; i < 4096; ++i) items[i].id = i;
    Engine::IdIndex<Item> index;
    std::map<int, Item*> model;
    uint32_t s = 12345;
    auto next = [&s] { return s = s * 1664525u + 1013904223u; };
    for (int step = 0; step < 20000; ++step) {
        uint32_t r = next();
        int id;
        switch (r % 4) {
            case 0:
                id = static_cast<int>(step / 4);  // counting up, as serial ids do
                break;
            case 1:
                id = static_cast<int>((r >> 8) % 8) * 64 + 63;  // the same home place while small
                break;
            case 2:
                id = -static_cast<int>((r >> 8) % 50);
                break;
            default:
                id = static_cast<int>((r >> 8) % 6000);
                break;
        }
        Item* item = &items[(r >> 4) % 4096];
        if ((r >> 20) % 3 == 0) {
            index.Erase(id);
            model.erase(id);
        } else {
            index.Put(id, item);
            model[id] = item;
        }
        if (step % 1000 == 0) ExpectSame(index, model, -60, 6100);
    }
    ExpectSame(index, model, -60, 6100);

    // A null pointer erases; clearing leaves nothing to find.
    index.Put(7, &items[7]);
    index.Put(7, nullptr);
    EXPECT_EQ(index.Find(7), nullptr);
    index.Clear();
    EXPECT_EQ(index.size(), 0u);
    for (auto& [id, item] : model) EXPECT_EQ(index.Find(id), nullptr);
}

TEST(IdIndex, EmptyIndexFindsNothing) {
    Engine::IdIndex<Item> index;
    EXPECT_EQ(index.Find(0), nullptr);
    index.Erase(3);
    EXPECT_EQ(index.size(), 0u);
}
