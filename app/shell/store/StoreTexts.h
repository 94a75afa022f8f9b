/*
 * Fixed UTF-8 texts for the store: log tags that name the calling method, French messages,
 * prefixes for logged values, and the names of the data files and of the packaged folder. They are
 * written byte for byte, so changing one changes every file and log line written afterwards, and
 * any match against older text would no longer find it.
 */
#pragma once
// Texts the store writes to its files and its log, exactly as the program has always written them.
#include <string_view>

namespace varlune::shell::texts {

inline constexpr std::string_view kSaveRetryTagStart = "ConfigManager.Save (nouvel essai dans ";
inline constexpr std::string_view kSaveRetryTagEnd = " s)";
inline constexpr std::string_view kSaveSkippedMessage =
    "Sauvegarde ignoree: config.json existant non charge.";
inline constexpr std::string_view kFlushUnderLockMessage =
    "ConfigManager.Flush appelé sous verrou.";
inline constexpr std::string_view kConfigNotObjectMessage =
    "La configuration doit être un objet JSON.";
inline constexpr std::string_view kLoneSurrogateMessage =
    "Chaîne illisible (demi-caractère isolé).";
inline constexpr std::string_view kConfigReadRecovered = "ConfigReadRecovered";
// Each prefix ends in "=", and a value follows it in the written line.
inline constexpr std::string_view kChangesKept = "changesKept=";
inline constexpr std::string_view kConfigFinalWriteLost = "ConfigFinalWriteLost";
inline constexpr std::string_view kFailedWrites = "failedWrites=";
// The escaped backslash leaves one backslash after the closing bracket.
inline constexpr std::string_view kUserDirMask = "<UserDir>\\";
// Placed between a file's name and what follows it in that name.
inline constexpr std::string_view kQuarantineInfix = ".illisible-";
inline constexpr std::string_view kTagFlushInBackground = "ConfigManager.FlushInBackground";
inline constexpr std::string_view kTagRemoveOrphanTemps = "FileQuarantine.RemoveOrphanTemps";
inline constexpr std::string_view kTagQuarantine = "ConfigManager.Quarantine";
inline constexpr std::string_view kTagReread = "ConfigManager.Reread";
inline constexpr std::string_view kTagEnsureLoaded = "ConfigManager.EnsureLoaded";
inline constexpr std::string_view kTagSave = "ConfigManager.Save";
inline constexpr std::string_view kConfigFileName = "config.json";
inline constexpr std::string_view kLogFileName = "error.log";
inline constexpr std::string_view kOldLogFileName = "error.log.old";
inline constexpr std::string_view kFatalLevel = "FATAL";
inline constexpr std::string_view kPackagedFolderName = "Varlune";

}  // namespace varlune::shell::texts
