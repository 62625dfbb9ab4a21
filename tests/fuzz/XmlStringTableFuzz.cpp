// Reads the input as a language asset, keeping as many entries as the game has.

#include "game/i18n/StringTable.h"
#include "game/i18n/XmlStringTable.h"
#include "tests/fuzz/FuzzFolder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kLimit = game::StringTable::kEntries;
    const game::XmlStringTable::Result result = game::XmlStringTable::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), kLimit);
    if (result.ok()) {
        // `found` also counts the entries past the limit: three more than kLimit gives kLimit
        // entries kept, while a shorter document keeps all it has.
        fuzz::Check(result.entries.size() == std::min(result.found, kLimit),
                    "the first entries up to the limit are kept");
    } else {
        // A document that breaks off halfway must not hand over the entries read before the break.
        fuzz::Check(result.entries.empty() && result.found == 0,
                    "a document that cannot be read gives no entries");
    }
    return 0;
}
