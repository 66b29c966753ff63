/*
 * Writes and reads the fixed 80-byte text cards of the settings file. A value ends at its first
 * apostrophe, so a text holding one reads back cut short.
 */
#include "settings/SettingsCards.h"

#include <algorithm>
#include <cstring>

namespace orvex {

void EncodeCard(const char* prefix, const std::string& text, std::uint8_t* card) {
    std::memset(card, ' ', CARD_BYTES);
    std::memcpy(card, prefix, CARD_PREFIX_BYTES);
    std::size_t length = std::min(text.size(), CARD_TEXT_LIMIT);
    std::memcpy(card + CARD_PREFIX_BYTES, text.data(), length);
    // With at most 68 text bytes the apostrophe lands at index 79 at most, still inside the card.
    card[CARD_PREFIX_BYTES + length] = '\'';
}

void EncodeChunkCards(const char* prefix, const std::string& text, std::uint8_t* cards) {
    for (std::size_t i = 0; i < CHUNK_CARDS; ++i) {
        std::uint8_t* card = cards + i * CARD_BYTES;
        std::memset(card, ' ', CARD_BYTES);
        std::memcpy(card, prefix, CARD_PREFIX_BYTES);
        std::size_t start = i * CARD_TEXT_LIMIT;
        if (start < text.size()) {
            std::size_t length = std::min(text.size() - start, CARD_TEXT_LIMIT);
            std::memcpy(card + CARD_PREFIX_BYTES, text.data() + start, length);
        }
        // The apostrophe always sits in the last byte, so a short chunk reads back with its
        // padding; "AB" comes back as "AB" followed by 66 spaces.
        card[CARD_BYTES - 1] = '\'';
    }
}

std::string CardValue(const std::uint8_t* card) {
    std::string value;
    for (std::size_t i = CARD_PREFIX_BYTES; i < CARD_BYTES; ++i) {
        char c = static_cast<char>(card[i]);
        if (c == '\'' || c == '\0') break;
        value += c;
    }
    return value;
}

std::string ChunkCardsValue(const std::uint8_t* cards) {
    std::string value;
    for (std::size_t i = 0; i + 1 < CHUNK_CARDS; ++i) value += CardValue(cards + i * CARD_BYTES);
    // Three full cards give 204 characters; adding 51 makes 255.
    value += CardValue(cards + (CHUNK_CARDS - 1) * CARD_BYTES).substr(0, LAST_CHUNK_READ_LIMIT);
    return value;
}

}  // namespace orvex
