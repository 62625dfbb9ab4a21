/*
 * Writes a number with a fixed count of decimals in the style of a named language. Fixed gets the
 * locale through CultureCase::LocaleFor, lets ICU round and format the value, and returns UTF-8.
 * If ICU reports a failure, it falls back to a plain format with a dot.
 */
#include "game/i18n/CultureNumber.h"

#include "game/i18n/CultureCase.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include <fmt/format.h>

namespace game {

// ICU accepts 0 to 999 decimals, so `decimals` must not be negative. Missing digits are filled
// with zeros and extra ones rounded, with exact ties going to the even digit: 12.5 with two
// decimals gives "12.50" in English and "12,50" in French, and 0.125 gives "0.12" in English.
std::string CultureNumber::Fixed(double value, int decimals, std::string_view languageName,
                                 bool grouping) {
    const std::string localeId = CultureCase::LocaleFor(languageName);
    // An unknown language is formatted with the root locale and not with the device's own, so the
    // result is the same everywhere.
    const icu::Locale locale =
        localeId.empty() ? icu::Locale::getRoot() : icu::Locale(localeId.c_str());
    // ICU reads this status before it writes to it and does nothing if it already holds an error,
    // so it must start at U_ZERO_ERROR. Both calls below share it, which is why one check after
    // the chain is enough.
    UErrorCode status = U_ZERO_ERROR;
    // UNUM_GROUPING_AUTO leaves the details to the locale's data, so asking for grouping doesn't
    // promise a separator: Spanish, for one, leaves four-digit numbers unbroken and groups from
    // five digits on.
    const icu::UnicodeString formatted =
        icu::number::NumberFormatter::withLocale(locale)
            .precision(icu::number::Precision::fixedFraction(decimals))
            .grouping(grouping ? UNUM_GROUPING_AUTO : UNUM_GROUPING_OFF)
            .formatDouble(value, status)
            .toString(status);
    // U_FAILURE is true for errors only. ICU's warnings, such as the use of fallback data, still
    // count as success and keep the formatted text.
    if (U_FAILURE(status)) {
        // ICU without the locale's data: the plain form still reads.
        return fmt::format("{:.{}f}", value, decimals);
    }
    // Starts empty because toUTF8String appends. A separator can be a character outside ASCII,
    // such as the narrow space in French, so the string may hold more bytes than visible
    // characters.
    std::string out;
    formatted.toUTF8String(out);
    return out;
}

}  // namespace game
