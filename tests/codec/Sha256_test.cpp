/*
 * Hashes messages of chosen lengths with sha256Hex() and compares the hexadecimal text with known
 * digests. The lengths centre on the 64-byte block, where padding is easiest to get wrong, and the
 * longest message runs through many blocks.
 */
#include "codec/Sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace codec::test {
namespace {

std::string digestOf(std::string_view text) {
    // The characters are copied into a byte vector, the form in which sha256Hex() gets its input
    // here.
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    return sha256Hex(bytes);
}

TEST(Sha256, TheStandardTestVectorsGiveTheirDigests) {
    // 55 bytes leave room for the length in the last block, 56 do not, 64 fill a whole block before the padding.
    const struct {
        const char* name;
        // A string rather than a literal, since several messages are made by repeating a
        // character.
        std::string message;
        const char* digest;
    } cases[] = {
        {"empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"448 bits", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"896 bits",
         "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
         "nopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {"55 bytes", std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {"56 bytes", std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {"64 bytes", std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {"a million a", std::string(1'000'000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // Padding adds one marker byte and an 8-byte length: 55 + 1 + 8 fills one block exactly, while
    // 56 bytes spill into a second.
    for (const auto& c : cases) EXPECT_EQ(digestOf(c.message), c.digest) << c.name;
}

}  // namespace
}  // namespace codec::test
