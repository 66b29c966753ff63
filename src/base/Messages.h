#pragma once
// User messages: every numbered report the program shows goes through
// ShowMessage, which owns the canned texts. Code 50 (MSG_FREE_TEXT) shows a
// text the caller composed (positions, values, the processing history).

#include <string>

namespace orvex {

constexpr unsigned MSG_FREE_TEXT = 50;
constexpr unsigned MSG_BITMAP_CREATE_FAILED = 8;    // "Failed to create temp bitmap"
constexpr unsigned MSG_BITMAP_HEADER_FAILED = 9;    // "Unable to create temp bitmap file header"
constexpr unsigned MSG_BITMAP_WRITE_FAILED = 10;    // "Unable to create temp bitmap file"
constexpr unsigned MSG_CANNOT_OPEN_BITMAP = 32;     // "Cannot open bitmap file"

constexpr const char* MESSAGE_CAPTION = "ORVEX_K7";
constexpr std::size_t MESSAGE_BUFFER_SIZE = 500;
constexpr std::size_t FREE_TEXT_LIMIT = 498;  // characters of a caller's text shown

// The box text for `code`: the canned text of codes 1..49 and 51..59, the
// first 498 characters of `text` for code 50, and "" for any other code.
std::string MessageText(unsigned code, const std::string& text = {});

// Shows MessageText(code, text) in a plain OK box captioned "ORVEX_K7" and
// waits for OK. Returns the box result (always MB_OK).
int ShowMessage(unsigned code, const std::string& text = {});

}  // namespace orvex
