// The store contract: what the lobby server relies on, whichever database holds it.
#include <algorithm>
#include <cctype>

#include "StoreContract.h"
#include "server/PasswordHasher.h"

namespace tv::testing {
namespace {

// Names are unique without regard to letter case. Lookups in any case return the spelling first
// stored, and a lookup that misses yields an empty result instead of failing.
TEST_P(StoreContract, UsersByNameInAnyLetterCase) {
    server::PasswordHasher hasher(1, 8);
    ASSERT_TRUE(store->addUser("Ann", hasher.hash("correct horse"), "ann@example.org", "North"));
    // The duplicate is refused through the return value. Its different hash must not replace
    // Ann's, which the verify below checks.
    EXPECT_FALSE(store->addUser("ANN", hasher.hash("x"), "", ""));
    auto ann = store->findUser("aNN");
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->name, "Ann");
    // The hash string is kept verbatim, so its argon2id prefix and its verification both survive
    // storage.
    EXPECT_TRUE(ann->passwordHash.starts_with("$argon2id$"));
    EXPECT_TRUE(hasher.verify(ann->passwordHash, "correct horse"));
    auto byId = store->findUserById(ann->id);
    ASSERT_TRUE(byId);
    EXPECT_EQ(byId->name, "Ann");
    EXPECT_FALSE(store->findUser("bob"));
    // The id is 1000 above that of the only user added here.
    EXPECT_FALSE(store->findUserById(ann->id + 1000));
}

// Values are data, never statement text; and text is kept byte for byte,
// as clients send it in their ANSI code page.
TEST_P(StoreContract, KeepsAnyTextAsItIs) {
    // The names are statement text, a name with non-ASCII bytes, the placeholder forms $1, %s and
    // ?1, and raw high bytes. All must be bound as values and returned unchanged.
    const std::string names[] = {"x'); DROP TABLE users;--", "Zo\xEB", "\\$1 %s ?1", "\x81\x8D\x9D\xFF"};
    for (const auto& name : names) ASSERT_TRUE(store->addUser(name, "h", "e", "r")) << name;
    for (const auto& name : names) {
        auto user = store->findUser(name);
        ASSERT_TRUE(user) << name;
        EXPECT_EQ(user->name, name);
    }
    ASSERT_TRUE(store->addUser("ann", "h", "", ""));
    // findUser is used before ann's id is known, because addUser returns only success.
    ASSERT_TRUE(store->addGuild({0, "Wolves", "WLV", "h", "", store->findUser("ann")->id}));
    auto wolves = store->findGuild("wolves")->id;
    // The last argument caps the board. GuildsMembersAndBoard shows that a cap of 50 trims older
    // messages.
    store->addBoardMessage(wolves, {"ann", "2024-01-01 10:00", "caf\xE9 :/ ' \" ;"}, 50);
    EXPECT_EQ(store->board(wolves, 10).at(0).text, "caf\xE9 :/ ' \" ;");
}

// Founding makes the leader a member. A name or abbreviation already taken in any case is refused
// whole.
TEST_P(StoreContract, GuildsMembersAndBoard) {
    ASSERT_TRUE(store->addUser("ann", "h", "", ""));
    ASSERT_TRUE(store->addUser("Bob", "h", "", ""));
    ASSERT_TRUE(store->addUser("carl", "h", "", ""));
    auto ann = *store->findUser("ann");
    auto bob = *store->findUser("bob");
    ASSERT_TRUE(store->addGuild({0, "Wolves", "WLV", "h", "http-less.example/logo.gif", ann.id}));
    EXPECT_FALSE(store->addGuild({0, "wolves", "ABC", "h", "", bob.id}));  // the name is taken
    EXPECT_FALSE(store->addGuild({0, "Bears", "wlv", "h", "", bob.id}));   // the abbreviation is
    EXPECT_FALSE(store->findGuild("Bears"));  // and nothing of it stays
    EXPECT_FALSE(store->isMember(bob.id, 0));
    EXPECT_TRUE(store->abbreviationTaken("wlv"));
    EXPECT_FALSE(store->abbreviationTaken("BRS"));
    auto wolves = *store->findGuild("WOLVES");
    EXPECT_EQ(wolves.name, "Wolves");
    EXPECT_EQ(wolves.leaderId, ann.id);
    EXPECT_EQ(wolves.logo, "http-less.example/logo.gif");
    EXPECT_TRUE(store->isMember(ann.id, wolves.id));
    store->addMember(bob.id, wolves.id);
    store->addMember(bob.id, wolves.id);  // twice is once
    store->addMember(store->findUser("carl")->id, wolves.id);
    auto members = store->members(wolves.id);
    ASSERT_EQ(members.size(), 3u);
    // The order ignores case: a byte order would put "Bob" before "ann".
    EXPECT_EQ(members[0].name, "ann");  // by name, in any letter case
    EXPECT_EQ(members[1].name, "Bob");
    EXPECT_EQ(members[2].name, "carl");
    store->removeMember(bob.id, wolves.id);
    EXPECT_FALSE(store->isMember(bob.id, wolves.id));
    store->setGuildPassword(wolves.id, "new hash");
    EXPECT_EQ(store->findGuild("wolves")->passwordHash, "new hash");
    // Sixty messages under a cap of 50 drop messages 0 to 9.
    for (int i = 0; i < 60; ++i) store->addBoardMessage(wolves.id, {"ann", "today", "message " + std::to_string(i)}, 50);
    auto board = store->board(wolves.id, 1000);  // the oldest ten are gone
    ASSERT_EQ(board.size(), 50u);
    EXPECT_EQ(board.front().text, "message 10");
    EXPECT_EQ(board.back().text, "message 59");
    // A limit of 3 keeps the newest three, still listed oldest first: 57, 58 and 59.
    auto newest = store->board(wolves.id, 3);
    ASSERT_EQ(newest.size(), 3u);
    EXPECT_EQ(newest.front().text, "message 57");
}

TEST_P(StoreContract, OpeningAgainKeepsEverythingAtTheSameSchema) {
    EXPECT_EQ(store->schemaVersion(), server::Store::kSchemaVersion);
    ASSERT_TRUE(store->addUser("ann", "h", "", ""));
    // The first store is destroyed before reopen(), so anything found again was kept by the store
    // and not by that object.
    store.reset();
    auto again = reopen();
    EXPECT_EQ(again->schemaVersion(), server::Store::kSchemaVersion);
    EXPECT_TRUE(again->findUser("ann"));
    // Case-insensitive uniqueness still holds after reopening.
    EXPECT_FALSE(again->addUser("Ann", "h", "", ""));
}

}  // namespace
}  // namespace tv::testing
