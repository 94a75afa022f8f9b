/*
 * Checks the shape both history documents share and passes each top-level member to the caller's
 * callback. Shape problems become a false result and one log line. Only the three caught error
 * types are turned into false; any other exception propagates to the caller.
 */
#include "app/lessons/LessonHistoryReader.h"

#include <string>

#include "app/shell/store/ConfigManager.h"
#include "app/shell/store/StoreErrors.h"
#include "engine/core/Utf.h"

namespace varlune::lessons {

bool ReadHistoryDocument(
    std::span<const std::uint8_t> utf8Json, std::string_view logTag,
    const std::function<void(const std::string&, std::span<const json::Value>)>& entry) {
    try {
        const json::Value root = json::Parse(DecodeTextWithBom(utf8Json));
        if (!root.IsObject()) {
            // A non-object root is raised as a type error so it reaches the same logging path as a
            // parse error.
            throw json::JsonTypeError(json::JsonKind::Object, root.Kind());
        }
        for (const json::Member& member : root.Members()) {
            if (!member.value.IsArray()) {
                // Reading stops at the first non-array member. Members before it have already
                // reached the callback, which is why callers discard their results when this
                // returns false.
                throw shell::InvalidOperationError("History entry '" + member.name +
                                                   "' is not an array.");
            }
            entry(member.name, member.value.Items());
        }
        return true;
    } catch (const json::JsonParseError& error) {
        shell::ConfigManager::LogError(logTag, error);
    } catch (const json::JsonTypeError& error) {
        shell::ConfigManager::LogError(logTag, error);
    } catch (const shell::InvalidOperationError& error) {
        shell::ConfigManager::LogError(logTag, error);
    }
    // Reached only after one of the handlers has logged.
    return false;
}

}  // namespace varlune::lessons
