/*
 * Checks that IncrementalEncryptor, which keeps its last result and reuses the part for the
 * unchanged start of the text, gives exactly what XMLHelper::Encrypt gives for the whole text. One
 * encryptor is fed successive versions of a text, because reuse depends on the previous call.
 */
#include "progress/IncrementalEncryptor.h"

#include <gtest/gtest.h>

#include <random>

#include "RecordTestSupport.h"
#include "progress/XMLHelper.h"

namespace {

std::string FullEncrypt(const std::string& text) {
    auto value = XMLHelper::Encrypt(text);
    EXPECT_TRUE(value);
    return value ? *value : std::string();
}

}  // namespace

TEST(IncrementalEncryptorTest, MatchesFullEncryptionOverManyRandomEdits) {
    std::mt19937 rng(20261223);
    std::string text = SaveFixture("mid-game.xml");
    ASSERT_FALSE(text.empty());
    IncrementalEncryptor encryptor;
    std::size_t reusedSomething = 0;
    for (int round = 0; round < 600; ++round) {
        // The range includes text.size(), so inserting and erasing can also happen at the very
        // end; changing a byte clamps the position to the last one.
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size())(rng);
        switch (rng() % 5) {
            case 0:  // change one byte
                if (!text.empty()) text[std::min(at, text.size() - 1)] = static_cast<char>('0' + rng() % 10);
                break;
            case 1:  // insert a run
                text.insert(at, std::string(rng() % 30, static_cast<char>('a' + rng() % 26)));
                break;
            case 2:  // erase a run
                text.erase(at, rng() % 30);
                break;
            case 3:  // cut the end, often across a padding boundary
                text.resize(text.size() - std::min<std::size_t>(text.size(), rng() % 20));
                break;
            default:  // grow the end
                text.append(rng() % 20, 'z');
                break;
        }
        if (rng() % 50 == 0) text.clear();
        ASSERT_TRUE(encryptor.Encrypt(text));
        ASSERT_EQ(encryptor.Value(), FullEncrypt(text)) << "round " << round << ", length " << text.size();
        // 24 bytes are three 8-byte Triple DES blocks and become 32 Base64 characters without
        // padding, so a cut there is a clean boundary in both encodings.
        ASSERT_EQ(encryptor.ReusedBytes() % 24, 0u);
        if (encryptor.ReusedBytes() > 0) ++reusedSomething;
        auto back = XMLHelper::Decrypt(encryptor.Value());
        ASSERT_TRUE(back);
        ASSERT_EQ(*back, text);
    }
    EXPECT_GT(reusedSomething, 200u) << "the reuse path was hardly taken";
}

TEST(IncrementalEncryptorTest, ChangeNearTheEndReusesAlmostEverything) {
    std::string text = SaveFixture("mid-game.xml");
    IncrementalEncryptor encryptor;
    ASSERT_TRUE(encryptor.Encrypt(text));
    EXPECT_EQ(encryptor.ReusedBytes(), 0u);
    const std::size_t gold = text.find("1234567");
    ASSERT_NE(gold, std::string::npos);
    text.replace(gold, 7, "1234568");
    ASSERT_TRUE(encryptor.Encrypt(text));
    // Rounds down to a whole group: an offset of 1000 would give 984. The digit that changes is at
    // gold + 6, so this holds only while both offsets fall in the same group of the fixture.
    EXPECT_EQ(encryptor.ReusedBytes(), gold / 24 * 24);
    EXPECT_EQ(encryptor.Value(), FullEncrypt(text));
    ASSERT_TRUE(encryptor.Encrypt(text));
    // With unchanged text only the incomplete last group, under 24 bytes, is encrypted again.
    EXPECT_EQ(encryptor.ReusedBytes(), text.size() / 24 * 24);
    EXPECT_EQ(encryptor.Value(), FullEncrypt(text));
}
