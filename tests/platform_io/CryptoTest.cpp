/*
 * Checks MD5, triple DES, Base64 and UTF-8 validation against fixed values, by round trips and
 * with broken input. The ciphers and the Base64 decoder give a result that is tested for success
 * first and then holds either the bytes or an error message. Hex turns bytes into text so that a
 * failed comparison can be read, and KeyFromHex goes the other way for a key. Longer inputs come
 * from a small number generator with a fixed start, so each run tests the same bytes.
 */
#include "platform/io/Crypto.h"

#include <gtest/gtest.h>

namespace {

// Bytes are taken as unsigned: a signed 0xfb would be negative and index before the digits. As
// unsigned it gives 15 and 11, "fb".
std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string Hex(const Crypto::Md5Digest& digest) {
    return Hex(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
}

// Needs two hex digits for each byte of the key, 32 in all; shorter text makes substr or stoi
// throw. Byte 1 of "0123..." comes from the characters at 2 and 3, "23", and is 0x23.
Crypto::Md5Digest KeyFromHex(const std::string& hex) {
    Crypto::Md5Digest key{};
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<uint8_t>(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
    return key;
}

}  // namespace

TEST(CryptoTest, Md5KnownDigests) {
    EXPECT_EQ(Hex(Crypto::Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Hex(Crypto::Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Hex(Crypto::Md5("The quick brown fox jumps over the lazy dog")),
              "9e107d9d372bb6826bd81d3542a419d6");
}

// Reference values from the two-key cipher of `openssl enc -des-ede-ecb`.
TEST(CryptoTest, TripleDesUsesTheTwoKeyFormWithPkcs7Padding) {
    const auto key = KeyFromHex("0123456789abcdeffedcba9876543210");
    auto sixteen = Crypto::TripleDesEcbEncrypt(key, "0123456789abcdef");
    ASSERT_TRUE(sixteen);
    // Sixteen bytes fill two blocks, and the padding adds a third made of padding alone. ECB
    // ciphers each block by itself, so this last block, 2e24eeb85aef49ae, is also the whole result
    // for empty text below.
    EXPECT_EQ(Hex(*sixteen), "3bfd3355a8582f5eb2c7b637b28072252e24eeb85aef49ae");
    auto empty = Crypto::TripleDesEcbEncrypt(key, "");
    ASSERT_TRUE(empty);
    EXPECT_EQ(Hex(*empty), "2e24eeb85aef49ae");
}

TEST(CryptoTest, TripleDesRoundTripsEveryPaddingLength) {
    const auto key = Crypto::Md5("wqf");
    std::string plain;
    for (int n = 0; n <= 17; ++n) {
        auto cipher = Crypto::TripleDesEcbEncrypt(key, plain);
        ASSERT_TRUE(cipher);
        // Padding adds 1 to 8 bytes, never none: 7 bytes become 8, 8 become 16 and 17 become 24.
        EXPECT_EQ(cipher->size(), (plain.size() / 8 + 1) * 8) << n;
        auto back = Crypto::TripleDesEcbDecrypt(key, *cipher);
        ASSERT_TRUE(back) << back.ErrorMessage();
        EXPECT_EQ(*back, plain);
        plain += static_cast<char>('a' + n);
    }
}

TEST(CryptoTest, TripleDesDecryptRejectsBrokenInput) {
    const auto key = Crypto::Md5("wqf");
    auto cipher = Crypto::TripleDesEcbEncrypt(key, "some saved record text");
    ASSERT_TRUE(cipher);
    EXPECT_FALSE(Crypto::TripleDesEcbDecrypt(key, ""));
    EXPECT_FALSE(Crypto::TripleDesEcbDecrypt(key, cipher->substr(0, 7)));
    EXPECT_FALSE(Crypto::TripleDesEcbDecrypt(key, *cipher + "x"));
    // ECB with this padding carries no check value, so a wrong key shows only when the padding
    // comes out malformed. Another key or text could by chance give valid padding; a change to
    // this pair may therefore break the test without a change in the cipher.
    EXPECT_FALSE(Crypto::TripleDesEcbDecrypt(Crypto::Md5("abc"), *cipher));
}

TEST(CryptoTest, Base64StandardVectors) {
    // One, two and three bytes in the last group give "==", "=" and no padding. The last case
    // reaches the two signs of the alphabet: fb ff fe splits into 62, 63, 63, 62, which is "+//+".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xfe", "+//+"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Crypto::Base64Encode(bytes), text);
        auto decoded = Crypto::Base64Decode(text);
        ASSERT_TRUE(decoded) << text;
        EXPECT_EQ(*decoded, bytes);
    }
    std::string appended = "Zm9v";
    // "foo" fills its group, so its text has no padding and the appended text equals that of
    // "foobar" encoded at once.
    Crypto::Base64EncodeAppend("bar", appended);
    EXPECT_EQ(appended, "Zm9vYmFy");
}

TEST(CryptoTest, Base64DecodeRejectsMalformedText) {
    for (const char* bad :
         {"Zg=", "Zm9v!", "Z===", "=Zg=", "Zg==Zg==", "Zm9v\n", "Zm 9", "Zm9v Zm9v", "é..."})
        EXPECT_FALSE(Crypto::Base64Decode(bad)) << bad;
}

// The reason and the first bad position are what the player's error report shows.
TEST(CryptoTest, Base64DecodeNamesTheFirstBadCharacter) {
    const std::string length = "not Base64 text: its length is not a multiple of 4";
    const std::string at = "not Base64 text: unexpected character at position ";
    // Positions count bytes from 0. The length is judged first, so "Zm9vYmFy!" with 9 characters
    // names no position. An "=" that is not followed by proper padding is itself the bad
    // character: "Zg=A" names 2 and not 3, and so does "Zg==Zg==", where the padding comes before
    // the last group.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Zg=", length},
        {"Zm9vYmFy!", length},
        {"Zm9v!AAA", at + "4"},
        {"Zm9vYm!y", at + "6"},
        {"Z===", at + "1"},
        {"====", at + "0"},
        {"=Zg=", at + "0"},
        {"Zg=A", at + "2"},
        {"Zg==Zg==", at + "2"},
        {"Zm9v\n   ", at + "4"},
        {std::string("Zm9v\0AAA", 8), at + "4"},
        {"Zm9vYmFyYmF6cXV4\xc3\xa9==", at + "16"},
    };
    for (const auto& [text, message] : cases) {
        auto decoded = Crypto::Base64Decode(text);
        ASSERT_FALSE(decoded) << text;
        EXPECT_EQ(decoded.ErrorMessage(), message) << text;
    }
    // Every byte outside the alphabet ("=" is in the table above), in each place of a group.
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
    for (int c = 0; c < 256; ++c) {
        if (alphabet.find(static_cast<char>(c)) != std::string::npos) continue;
        for (std::size_t place = 0; place < 4; ++place) {
            // The "=" at 6 ends the text too early and must be named, although the bad byte at 8
            // to 11 is wrong as well: the first fault in the text counts, not the first one found.
            std::string text = "QUJDRA==QUJD";
            text.replace(8 + place, 1, 1, static_cast<char>(c));
            auto decoded = Crypto::Base64Decode(text);
            ASSERT_FALSE(decoded) << c;
            EXPECT_EQ(decoded.ErrorMessage(), at + "6") << c;
            // Without the early padding the bad byte stands in the second group and is named
            // itself, at 4 to 7.
            auto late = Crypto::Base64Decode("QUJD" + text.substr(8));
            ASSERT_FALSE(late) << c;
            EXPECT_EQ(late.ErrorMessage(), at + std::to_string(4 + place)) << c;
        }
    }
}

TEST(CryptoTest, Base64RoundTripsEveryLengthAndByte) {
    std::string bytes;
    uint32_t state = 11;
    for (int n = 0; n < 400; ++n) {
        auto decoded = Crypto::Base64Decode(Crypto::Base64Encode(bytes));
        ASSERT_TRUE(decoded) << n;
        ASSERT_EQ(*decoded, bytes) << n;
        state = state * 1103515245u + 12345u;
        // The string is tested before it grows, so the lengths run from 0 to 399. The first 256
        // bytes added are each value once; after that the top byte of the generator is used.
        bytes += static_cast<char>(n < 256 ? n : state >> 24);
    }
}

TEST(CryptoTest, Utf8Validation) {
    // One sequence of each length from one to four bytes, and U+10FFFF, the highest code point.
    for (const char* good : {"", "plain", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xf4\x8f\xbf\xbf"})
        EXPECT_TRUE(Crypto::IsValidUtf8(good)) << good;
    // In order: a continuation byte alone, a lead byte alone, "/" written too long in two and in
    // three bytes, a surrogate, a value above U+10FFFF, a byte that UTF-8 never uses, and a
    // sequence cut short.
    for (const char* bad :
         {"\x80", "\xc3", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xff", "\xe2\x82"})
        EXPECT_FALSE(Crypto::IsValidUtf8(bad)) << bad;
}

// Equal blocks are ciphered once and copied; the result must be that of ciphering block by block.
TEST(CryptoTest, TripleDesOfRepeatedBlocksEqualsBlockByBlock) {
    const auto key = Crypto::Md5("wqf");
    // Each piece is exactly 8 bytes long, so every one stays a cipher block of its own in the
    // joined text.
    const std::vector<std::string> pieces = {"<MapLeve", "l>\n     ", "<id>1</i", "d>\n     ", "AAAAAAAA"};
    std::string plain;
    std::string expected;
    uint32_t state = 7;
    for (int i = 0; i < 3000; ++i) {
        state = state * 1103515245u + 12345u;
        std::string block = pieces[(state >> 16) % pieces.size()];
        // Now and then a block differs from its piece in one byte, so a copy taken from a merely
        // similar block would show.
        if (i % 97 == 0) block[3] = static_cast<char>('0' + i % 10);
        plain += block;
        auto single = Crypto::TripleDesEcbEncrypt(key, block);
        ASSERT_TRUE(single);
        // A single full block comes back as 16 bytes, the second 8 being padding. The joined text
        // has padding only at its end, so the first 8 are kept here and the tail's block is kept
        // whole.
        expected += single->substr(0, 8);
    }
    const std::string tail = "tail";
    plain += tail;
    auto last = Crypto::TripleDesEcbEncrypt(key, tail);
    ASSERT_TRUE(last);
    expected += *last;

    auto cipher = Crypto::TripleDesEcbEncrypt(key, plain);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(Hex(*cipher), Hex(expected));
    auto back = Crypto::TripleDesEcbDecrypt(key, *cipher);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, plain);
}
