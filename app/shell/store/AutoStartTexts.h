/*
 * Holds the fixed strings of start with Windows: the shortcut name, task identifier and registry
 * key path passed to the system, the English and French user texts chosen by interface language,
 * and the pieces of log events and tags. Some are fragments that AutoStart joins with other text.
 */
#pragma once
// The names and texts of start with Windows, exactly as the program has always used them.
#include <string_view>

namespace varlune::shell::autostart_texts {

inline constexpr std::u16string_view kShortcutFileName = u"Varlune.lnk";
// Passed unchanged to each start-up task call.
inline constexpr std::u16string_view kStartupTaskId = u"VarluneStartup";
// Opened under the current user's key by ReadBinaryValue; the value read under it is named
// kShortcutFileName.
inline constexpr std::u16string_view kApprovalKeyPath =
    u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\StartupFolder";
inline constexpr std::u16string_view kShortcutDescriptionEn = u"Varlune — Launch at startup";
inline constexpr std::u16string_view kShortcutDescriptionFr = u"Varlune — Lancement automatique";
inline constexpr std::u16string_view kBlockedEn =
    u"Windows is blocking launch at startup (turned off by you or by your organization).\nTurn it "
    u"back on in Windows Settings → Apps → Startup, then tick the box again.";
inline constexpr std::u16string_view kBlockedFr =
    u"Windows refuse le lancement automatique (désactivé par vous ou par votre "
    u"organisation).\nRéactivez-le dans Paramètres Windows → Applications → Démarrage, puis "
    u"recochez la case.";
inline constexpr std::u16string_view kRegistrationPackagedEn =
    u"Couldn’t register startup launch.\nCheck the permission in Windows Settings → Apps → "
    u"Startup.";
inline constexpr std::u16string_view kRegistrationPackagedFr =
    u"Impossible d’enregistrer le lancement automatique.\nVérifiez l’autorisation dans Paramètres "
    u"Windows → Applications → Démarrage.";
inline constexpr std::u16string_view kRegistrationUnpackagedEn =
    u"Couldn’t register startup launch.\nCheck the permissions of the Startup folder.";
inline constexpr std::u16string_view kRegistrationUnpackagedFr =
    u"Impossible d’enregistrer le lancement automatique.\nVérifiez les autorisations du dossier "
    u"Démarrage.";
inline constexpr std::string_view kPolicyNotAppliedEvent = "AutoStartPolicyNotApplied";
inline constexpr std::string_view kPolicyValueName = "AutoStartEnabled";
// This and kTagSetStart each open a parenthesis that AutoStart closes after adding its own word.
inline constexpr std::string_view kRefusedByWindows = ": refused by Windows (";
inline constexpr std::string_view kTagApplyPolicy = "AutoStart.ApplyPolicy";
inline constexpr std::string_view kTagSetStartupTask = "AutoStart.SetStartupTask";
inline constexpr std::string_view kTagSetStart = "AutoStart.Set(";

}  // namespace varlune::shell::autostart_texts
