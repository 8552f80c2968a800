// ICU's rule-based spell-out of numbers, asked directly.
#pragma once

#include <cstdint>
#include <string>

enum class Gender { masculine, feminine };
enum class NumberKind { cardinal, ordinal, year };

// ICU's words for `n` in `locale` ("en", "fr", "es", "nl"): in lower case,
// with spaces between them (the hyphens and the invisible soft hyphens of
// ICU's output become spaces). Empty when ICU has no rule for it. The
// formatter of a language is made on the thread's first number of it.
std::u32string spell_out(const char* locale, std::int64_t n, NumberKind kind, Gender gender);
