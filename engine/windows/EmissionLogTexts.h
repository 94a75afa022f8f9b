/*
 * Holds the fixed pieces of the emitter's two warning entries, a refusal and an abandonment. Each
 * entry has a narrow event name and UTF-16 message fragments. The fragments carry their own
 * leading and trailing spaces and punctuation, so they are joined as they stand, and editing one
 * changes the logged line character for character.
 */
#pragma once
// The emitter's warning lines, word for word as the error log keeps them.
#include <string_view>

namespace varlune::EmissionLogTexts {

// Event names are narrow strings, while the message fragments below are UTF-16.
inline constexpr std::string_view kRefusedEvent = "EmissionRefusee";
inline constexpr std::u16string_view kRefusedSentNothingFor = u"SendInput a rendu 0 pour ";
inline constexpr std::u16string_view kRefusedEventsWin32Error = u" evenement(s) ; erreur Win32 ";
inline constexpr std::u16string_view kRefusedSeparator = u" ; ";
inline constexpr std::u16string_view kRefusedSeries = u"serie ";
inline constexpr std::u16string_view kRefusedTotal = u", total ";

inline constexpr std::string_view kAbandonedEvent = "ReparationAbandonnee";
inline constexpr std::u16string_view kAbandonedAttempts = u"8";
inline constexpr std::u16string_view kAbandonedRefusedLast =
    u" essais de reparation refuses ; dernier : ";
inline constexpr std::u16string_view kAbandonedSlash = u"/";
inline constexpr std::u16string_view kAbandonedEvents = u" evenement(s), ";
inline constexpr std::u16string_view kAbandonedWin32Error = u"erreur Win32 ";
inline constexpr std::u16string_view kAbandonedKeysLeft =
    u" ; touches du lot laissees a l'etat ou Windows les tient";

}  // namespace varlune::EmissionLogTexts
