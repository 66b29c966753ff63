#pragma once
// The FITS-style text cards of the settings file. A card is 80 bytes: an
// 11-byte prefix (keyword padded to 8 characters, "= " and an apostrophe),
// the text, a closing apostrophe and spaces. The long texts (history and
// comment) take four chunk cards of 68 characters each.

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvex {

constexpr std::size_t CARD_BYTES = 80;
constexpr std::size_t CARD_PREFIX_BYTES = 11;
constexpr std::size_t CARD_TEXT_LIMIT = 68;  // keeps the closing apostrophe inside the card
constexpr std::size_t CHUNK_CARDS = 4;
constexpr std::size_t CHUNK_CARDS_BYTES = CHUNK_CARDS * CARD_BYTES;
// Of the last chunk card only this much comes back, so a long text reads
// back as exactly 255 characters (3 x 68 + 51).
constexpr std::size_t LAST_CHUNK_READ_LIMIT = 51;

// Fills the 80 bytes at `card`: `prefix` (11 characters), `text` cut to 68
// characters, an apostrophe, then spaces.
void EncodeCard(const char* prefix, const std::string& text, std::uint8_t* card);

// Fills the 320 bytes at `cards` with four cards, each `prefix`, the next 68
// characters of `text` padded with spaces, and an apostrophe as its last
// byte. Text beyond 272 characters is dropped.
void EncodeChunkCards(const char* prefix, const std::string& text, std::uint8_t* cards);

// The text of one 80-byte card: from index 11 up to the first apostrophe,
// NUL or the card's end (the prefix itself is not checked).
std::string CardValue(const std::uint8_t* card);

// The text of four chunk cards: the values of the first three cards and the
// first 51 characters of the fourth, joined. Padding spaces are kept.
std::string ChunkCardsValue(const std::uint8_t* cards);

}  // namespace orvex
