// Shop files, the goods list, buying with exact jades; item pictures and their problems.
#include <gtest/gtest.h>

#include "InventoryFixture.h"
#include "inventory/ItemShowing.h"
#include "inventory/Shop.h"

namespace tv {
namespace {

using inventory_test::TestCharacter;

// The fixture root from the INVENTORY_FIXTURES macro, with a slash added so relative paths can be
// appended straight after it.
const std::string FOLDER = INVENTORY_FIXTURES "/";

// The ten goods indexes are kept exactly as the file gives them, -1, the zeros and the repeated 19
// included; ShopEntries does the skipping later.
TEST(ShopFile, ReadsPortraitTextAndTenIndexes) {
    ShopFile shop = ReadShopFile(FOLDER + "shops/village.shp");
    EXPECT_EQ(shop.portrait, "merchant.bmp");
    EXPECT_EQ(shop.text, "Fine wares.");
    std::array<int, SHOP_PLACES> goods{19, 5, -1, 43, 18, 19, 0, 0, 0, 0};  // 18 or less: an empty place
    EXPECT_EQ(shop.goods, goods);
}

// From the village goods only 19, 43 and the second 19 survive, in file order; each entry pairs
// 'name: price' with its record index, and a repeated index gives a second identical entry.
TEST(ShopFile, GoodsSkipStatisticsAndSlotsAndMayRepeat) {
    CharacterState c = TestCharacter();
    std::vector<ItemListEntry> expected{{"Healing Potion: 8", 19}, {"Long Sword: 80", 43}, {"Healing Potion: 8", 19}};
    EXPECT_EQ(ShopEntries(c.items, ReadShopFile(FOLDER + "shops/village.shp")), expected);
    EXPECT_TRUE(ShopEntries(c.items, ReadShopFile(FOLDER + "shops/empty.shp")).empty());
}

TEST(ShopFile, BrokenFilesNameTheFileAndTheLine) {
    struct Case {
        const char* file;
        int line;
        const char* problem;
    };
    for (Case k : {Case{"short.shp", 5, "ends here"}, Case{"outside.shp", 4, "outside the item table"},
                   Case{"climbing.shp", 1, "inside its folder"}, Case{"absent.shp", 0, ""}}) {
        try {
            ReadShopFile(FOLDER + "shops/" + k.file);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << k.file << " was read";
        } catch (const DataError& e) {
            EXPECT_NE(e.file().find(k.file), std::string::npos) << e.what();
            EXPECT_EQ(e.line(), k.line) << e.what();
            EXPECT_NE(e.problem().find(k.problem), std::string::npos) << e.what();
        }
    }
}

// One purchase of record 43: jades held, price set, whether the buy should succeed, jades expected
// after and the message.
struct Sale {
    const char* what;
    float jades;
    int price;
    bool bought;
    float jadesAfter;
    const char* message;
};

class Sales : public ::testing::TestWithParam<Sale> {};

// Record 43 starts owned once, so a successful buy leaves 2 and a refused one leaves 1.
TEST_P(Sales, ChargeThePriceWhenTheJadesReach) {
    const Sale& s = GetParam();
    CharacterState c = TestCharacter();
    c.items[REC_JADES].value = s.jades;
    c.items[43].price = static_cast<Integer>(s.price);
    c.items[43].value = 1;
    Purchase p = Buy(c.items, 43);
    EXPECT_EQ(p.bought, s.bought);
    EXPECT_EQ(p.message, s.message);
    EXPECT_EQ(c.items[REC_JADES].value, s.jadesAfter);
    EXPECT_EQ(c.items[43].value, s.bought ? 2 : 1);
}

// A 79.5 balance is refused against a price of 80, so fractions are not rounded up, and a price of
// 0 succeeds with no jades at all; each case is named by its what field.
INSTANTIATE_TEST_SUITE_P(Cases, Sales,
                         ::testing::Values(Sale{"more", 100, 80, true, 20, "Bought Long Sword"},
                                           Sale{"exact", 80, 80, true, 0, "Bought Long Sword"},
                                           Sale{"one_short", 79, 80, false, 79, "You don't have enough money."},
                                           Sale{"free", 0, 0, true, 0, "Bought Long Sword"},
                                           Sale{"fraction_short", 79.5f, 80, false, 79.5f,
                                                "You don't have enough money."}),
                         [](const auto& info) { return std::string(info.param.what); });

// The long sword costs 80 here, so two buys from 170 leave 10, and the low power stops neither.
TEST(Buying, TwiceAddsTwoAndChargesTwiceIgnoringTheRequirement) {
    CharacterState c = TestCharacter();
    c.items[REC_POWER].value = 1;  // far below the long sword's requirement
    c.items[REC_JADES].value = 170;
    EXPECT_TRUE(Buy(c.items, 43).bought);
    EXPECT_TRUE(Buy(c.items, 43).bought);
    EXPECT_EQ(c.items[43].value, 2);
    EXPECT_EQ(c.items[REC_JADES].value, 10);
}

TEST(Buying, MoneyLine) {
    CharacterState c = TestCharacter();
    c.items[REC_JADES].value = 250;
    EXPECT_EQ(MoneyLine(c.items), "You have 250 jades");
}

DataFolders FixtureFolders() {
    DataFolders f;
    f.templateFolder = FOLDER + "tpl/";
    f.itemPictureFolder = FOLDER + "item/";
    return f;
}

// Item 19's template yields the picture item/19.bmp and its caption, and no problem is set.
TEST(ItemShowing, ATemplateGivesThePictureAndTheCaption) {
    ItemShowing shown = ShowItem(FixtureFolders(), 19);
    EXPECT_EQ(shown.picture, FOLDER + "item/19.bmp");
    EXPECT_EQ(shown.caption, "Restores a little health.");
    EXPECT_FALSE(shown.problem);
}

// When something fails, the path of the failing file stands where the picture would be: the
// template for items 20, 22 and 24, the missing picture for 23; 23 and 24 still give their
// captions, and the problem names that same file.
TEST(ItemShowing, ProblemsNameTheFileAndLeaveAPlaceholder) {
    struct Case {
        int item;
        const char* picture;    // what stands in the picture's place
        const char* caption;
        const char* namedFile;  // the file the problem names
    };
    for (Case k : {Case{20, "tpl/20.tpl", "", "20.tpl"}, Case{22, "tpl/22.tpl", "", "22.tpl"},
                   Case{23, "item/missing.bmp", "Blue and cold.", "missing.bmp"},
                   Case{24, "tpl/24.tpl", "Bluer.", "24.tpl"}}) {
        ItemShowing shown = ShowItem(FixtureFolders(), k.item);
        EXPECT_EQ(shown.picture, FOLDER + k.picture) << k.item;
        EXPECT_EQ(shown.caption, k.caption) << k.item;
        ASSERT_TRUE(shown.problem) << k.item;
        EXPECT_NE(shown.problem->file().find(k.namedFile), std::string::npos) << shown.problem->what();
    }
}

}  // namespace
}  // namespace tv
