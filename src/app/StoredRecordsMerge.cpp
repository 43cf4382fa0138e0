// The records merge that the page's storage (platform/web/StoredFiles.js)
// calls inside its IndexedDB transaction: the game's own, so that the browser
// merges a records file as the desktops do.
#include "game/BestRecords.h"

#include <cstdlib>
#include <cstring>
#include <new>

// Merges the stored records file `other` into this tab's `own`: the merged
// file's size, its bytes in `*merged` (the caller frees them); -1 when
// `other` holds no larger record, -2 when memory ran out.
extern "C" int zavolant_merge_records(const char* own, int own_size, const char* other, int other_size, char** merged) {
    try {
        const auto result = game::with_larger_records(std::string(own, static_cast<std::size_t>(own_size)),
                                                      std::string(other, static_cast<std::size_t>(other_size)));
        if (!result) return -1;
        *merged = static_cast<char*>(std::malloc(result->size() + 1));
        if (!*merged) return -2;
        std::memcpy(*merged, result->data(), result->size());
        return static_cast<int>(result->size());
    } catch (const std::bad_alloc&) {
        return -2;
    }
}
